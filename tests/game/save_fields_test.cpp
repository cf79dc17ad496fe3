// The table of the save file's fields: where each lies, and its reading and writing over the
// bytes of a built save.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>

#include "game/save_fields.h"
#include "support/case_names.h"
#include "support/save_file_builder.h"

namespace {

// The result of FindScenario is dereferenced unchecked, so the number must be one that it knows.
SaveOffsets OffsetsOf(int scenario) {
    return ComputeOffsets(*FindScenario(scenario));
}

struct PositionCase {
    const char* key;
    size_t position;  // in a save of scenario 1 (Poland), worked out by hand
};

class SaveFieldPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(SaveFieldPositionTest, LiesWhereTheGameKeepsIt) {
    const TSaveField* field = FindSaveField(GetParam().key);
    ASSERT_NE(field, nullptr);
    // Most positions are relative to a part of the file that moves with the scenario. In scenario
    // 1 the unit table ends at 20949 and the settings start at 21603, so turns-left is 20949 + 271
    // = 21220 and computer-play.first is 21603 + 35 = 21638. The name, the notes and the scenario
    // byte stay at fixed positions.
    EXPECT_EQ(FieldPosition(*field, OffsetsOf(1)), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Poland, SaveFieldPositionTest,
    ::testing::Values(
        PositionCase{"name", 1}, PositionCase{"notes", 15}, PositionCase{"scenario", 196},
        PositionCase{"turns-left", 21220}, PositionCase{"day", 21222}, PositionCase{"month", 21223},
        PositionCase{"year", 21224}, PositionCase{"prestige.axis", 21603},
        PositionCase{"prestige.allied", 21605}, PositionCase{"air-transport.axis", 21611},
        PositionCase{"air-transport.allied", 21612}, PositionCase{"sea-transport.axis", 21613},
        PositionCase{"sea-transport.allied", 21614}, PositionCase{"hidden-units", 21624},
        PositionCase{"animations", 21625}, PositionCase{"weather", 21626},
        PositionCase{"supply", 21627}, PositionCase{"sound", 21628}, PositionCase{"music", 21629},
        PositionCase{"campaign", 21630}, PositionCase{"computer-play.first", 21638},
        PositionCase{"computer-play.second", 21643}),
    [](const auto& info) { return PhraseName(info.param.key); });

TEST(SaveFieldsTest, NoTwoFieldsShareAByteAndEveryKeyIsFound) {
    const SaveOffsets offsets = OffsetsOf(20);  // the largest offsets
    std::set<size_t> taken;
    for (const TSaveField* field : AllSaveFields) {
        // Comparing pointers also catches a key used twice, since a lookup can return just one of
        // the two entries.
        EXPECT_EQ(FindSaveField(field->Key), field);
        const size_t at = FieldPosition(*field, offsets);
        // Each byte a field covers goes into the set; insert reports false for a position that an
        // earlier field has already claimed.
        for (size_t i = at; i < at + field->Width; ++i)
            EXPECT_TRUE(taken.insert(i).second) << field->Key << " at " << i;
        // A field must also end within the shortest settings part, or a file of the minimum length
        // would be too small to hold it.
        EXPECT_LE(at + field->Width,
                  size_t{offsets.SettingsOffset} + SaveLayout::SettingsMinLength);
    }
    EXPECT_EQ(FindSaveField("gold"), nullptr);
}

TEST(SaveFieldsTest, ReadsTheValuesTheBuilderWrote) {
    TSaveFileBuilder b(12, 4);  // Torch
    // 258 is 0x0102, so reading its two bytes in the wrong order would give 513.
    b.Name("Torch game").Notes("Landing").TurnsLeft(7).Date(8, 11, 42).Prestige(30000, 258);
    // The options mix 0, 1, 7 and 255 to show that any non-zero byte turns its option on.
    b.AirTransports(1, 2).SeaTransports(3, 127).OptionBytes({0, 7, 1, 0, 255, 0}).Campaign(9);
    b.ComputerPlay(4, 5);
    const std::vector<uint8_t> bytes = b.Bytes();
    TGameInfo info;
    // ReadField both fills info and returns a value. The returned values are kept by key for the
    // fields that are checked through them below.
    std::map<std::string_view, uint16_t> read;
    for (const TSaveField* field : AllSaveFields)
        read[field->Key] = ReadField(*field, bytes, OffsetsOf(12), info);

    EXPECT_EQ(info.GetGameName(), "Torch game");
    EXPECT_EQ(info.GetGameNotes(), "Landing");
    EXPECT_EQ(info.TurnsLeft, 7);
    EXPECT_EQ(info.Day, 8);
    EXPECT_EQ(info.Month, 11);
    EXPECT_EQ(info.Year, 42);
    EXPECT_EQ(info.PrestigeAxis, 30000);
    EXPECT_EQ(info.PrestigeAllied, 258);
    EXPECT_EQ(info.AirTransportAxis, 1);
    EXPECT_EQ(info.AirTransportAllied, 2);
    EXPECT_EQ(info.SeaTransportAxis, 3);
    EXPECT_EQ(info.SeaTransportAllied, 127);
    // File order: hidden units, animations, weather, supply, sound, music.
    EXPECT_EQ(info.GameOptions, goAnimations | goWeather | goSound);
    EXPECT_EQ(read["scenario"], 12);
    EXPECT_EQ(read["campaign"], 9);
    EXPECT_EQ(read["computer-play.first"], 4);
    EXPECT_EQ(read["computer-play.second"], 5);
}

TEST(SaveFieldsTest, EncodesEachEditedFieldAsTheSaveWritesIt) {
    TGameInfo info;
    info.SetGameName("Thirteen char");
    info.SetGameNotes("");
    // 30000 is 0x7530, and the file takes the low byte first: 0x30, then 0x75.
    info.PrestigeAxis = 30000;
    info.TurnsLeft = 0x1FF;  // only the low byte goes into the file
    // With one option set, its own byte must become 1 and the byte of another option 0, which
    // shows that each option is written separately.
    info.GameOptions = goMusic;
    struct Case {
        const TSaveField& field;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {SaveFields::Name, {'T', 'h', 'i', 'r', 't', 'e', 'e', 'n', ' ', 'c', 'h', 'a', 'r', 0}},
        {SaveFields::PrestigeAxis, {0x30, 0x75}},
        {SaveFields::TurnsLeft, {0xFF}},
        {SaveFields::Music, {1}},
        {SaveFields::Sound, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.Key);
        // The buffer is exactly as wide as the field and filled with 0xAA, so a byte that
        // EncodeField leaves alone shows up. The name therefore has to come out as 13 characters
        // and a closing NUL, without the length byte it has in memory.
        std::vector<uint8_t> bytes(c.field.Width, 0xAA);
        EncodeField(c.field, info, bytes);
        EXPECT_EQ(bytes, c.bytes);
    }
    std::vector<uint8_t> notes(SaveFields::Notes.Width, 0xAA);
    EncodeField(SaveFields::Notes, info, notes);
    // Empty notes must clear the whole field, not just write a NUL at its start.
    EXPECT_EQ(notes, std::vector<uint8_t>(SaveFields::Notes.Width, 0));
}

TEST(SaveFieldsTest, LimitToRangesShowsValuesAsTheEditGameDialogDoes) {
    TGameInfo info;
    info.Day = 0;
    info.Year = 99;
    info.AirTransportAxis = 200;
    info.PrestigeAllied = 30000;
    info.GameOptions = 0x3F;
    // Values outside a range move to its nearest end: day 0 becomes 1, year 99 becomes 50 and 200
    // air transports become 127. The prestige and the six option bits are already in range and
    // must come through unchanged.
    LimitToRanges(info);
    EXPECT_EQ(info.Day, 1);
    EXPECT_EQ(info.Year, 50);
    EXPECT_EQ(info.AirTransportAxis, 127);
    EXPECT_EQ(info.PrestigeAllied, 30000);
    EXPECT_EQ(info.GameOptions, 0x3F);
}

}  // namespace
