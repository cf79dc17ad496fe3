#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/save_file.h"
#include "game/save_flow.h"
#include "save_file_fixture.h"
#include "sys/backups.h"

using WriteTest = SaveFileTest;

// A file of random bytes that loads: a valid scenario and a game against the computer.
static std::vector<uint8_t> RandomGame(int scenario, size_t extra, uint32_t seed) {
    const TBuiltLayout layout = TSaveFileBuilder(scenario).Layout();
    std::vector<uint8_t> bytes(layout.MinimumLength + extra);
    std::mt19937 rng(seed);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng() >> 24);
    bytes[196] = static_cast<uint8_t>(scenario);
    bytes[layout.SettingsOffset + 35] = 0;
    bytes[layout.SettingsOffset + 40] = 0;
    return bytes;
}

// What a save without edits leaves: option bytes become 0 or 1, and each text field keeps its
// characters up to the first NUL (at most its width less one) and is NUL-padded after them.
static std::vector<uint8_t> AfterPlainSave(std::vector<uint8_t> bytes, const TBuiltLayout& layout) {
    auto normaliseText = [&bytes](size_t pos, size_t width) {
        size_t length = 0;
        while (length < width - 1 && bytes[pos + length] != 0)
            ++length;
        std::fill(bytes.begin() + pos + length, bytes.begin() + pos + width, uint8_t{0});
    };
    normaliseText(1, 14);
    normaliseText(15, 160);
    for (size_t i = 0; i < 6; ++i) {
        uint8_t& option = bytes[layout.SettingsOffset + 21 + i];
        option = option != 0 ? 1 : 0;
    }
    return bytes;
}

// A save that asks anything is not what these tests expect: every question is refused.
class TRefuseQuestions : public TSaveQuestions {
  public:
    bool GoOnAfterChange(const std::string&, TDiskChange, bool) override {
        ADD_FAILURE() << "asked about a change";
        return false;
    }
    bool SaveWithoutBackup(const std::string&, const TFileError&) override {
        ADD_FAILURE() << "asked about a backup";
        return false;
    }
};

class PreservationTest : public SaveFileTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        // A new file replaces nothing, but keep the user's state alone.
        Session.BackupsEnabled = false;
    }
};

// Every kind of save: in place as WriteSaveFile writes, whole over the file as Save does, in
// place where the file has a second name, and Save as to a new name and over another game.
enum class TSaveKind { InPlace, Whole, SecondName, SaveAsNew, SaveAsOverAnother };

struct TKindCase {
    const char* Name;
    TSaveKind Kind;
};

constexpr TKindCase SaveKinds[] = {
    {"in place", TSaveKind::InPlace},
    {"whole", TSaveKind::Whole},
    {"with a second name", TSaveKind::SecondName},
    {"Save as to a new name", TSaveKind::SaveAsNew},
    {"Save as over another game", TSaveKind::SaveAsOverAnother},
};

TEST_P(PreservationTest, EveryKindOfSaveWithoutEditsChangesOnlyOptionBytesAndTextPadding) {
    const int scenario = GetParam();
    const TBuiltLayout layout = TSaveFileBuilder(scenario).Layout();
    const std::string copy = PathOf("GAME.SV5");
    const std::string link = PathOf("LINK.SV0");
    for (uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<uint8_t> original = RandomGame(scenario, 777, seed * 100 + scenario);
        const std::vector<uint8_t> expected = AfterPlainSave(original, layout);
        for (const TKindCase& kind : SaveKinds) {
            SCOPED_TRACE(std::string(kind.Name) + ", seed " + std::to_string(seed));
            std::filesystem::remove(copy);
            std::filesystem::remove(link);
            const std::string path = WriteGame(original);
            if (kind.Kind == TSaveKind::SecondName) std::filesystem::create_hard_link(path, link);
            if (kind.Kind == TSaveKind::SaveAsOverAnother)
                WriteGame(TSaveFileBuilder(2, 5), "GAME.SV5");
            Load(path);
            ASSERT_FALSE(Session.SaveFile.NotAgainstComputer);
            // The image with the edits put in is the file a save leaves, whichever way.
            EXPECT_EQ(Session.SaveFile.Image, original);
            EXPECT_TRUE(ApplyEdits(Session.SaveFile) == expected);
            TRefuseQuestions questions;
            const bool saveAs =
                kind.Kind == TSaveKind::SaveAsNew || kind.Kind == TSaveKind::SaveAsOverAnother;
            if (kind.Kind == TSaveKind::InPlace) {
                ASSERT_TRUE(WriteSaveFile(Session));
            } else if (saveAs) {
                ASSERT_EQ(SaveGameAs(Session, copy, questions).Outcome, TSaveOutcome::Saved);
                EXPECT_EQ(Session.CurrentFileName, copy);
                EXPECT_TRUE(ReadBytes(path) == original) << "the open file is kept";
            } else {
                ASSERT_EQ(SaveGame(Session, questions).Outcome, TSaveOutcome::Saved);
            }
            const std::vector<uint8_t> saved = ReadBytes(saveAs ? copy : path);
            ASSERT_EQ(saved.size(), original.size());
            for (size_t i = 0; i < saved.size(); ++i)
                ASSERT_EQ(saved[i], expected[i]) << "byte " << i;
            EXPECT_TRUE(Session.SaveFile.Image == saved) << "the image follows the save";
            if (kind.Kind == TSaveKind::SecondName) {
                EXPECT_TRUE(ReadBytes(link) == expected) << "the second name is the same file";
            }
            // A second round changes nothing more.
            Load(saveAs ? copy : path);
            ASSERT_EQ(SaveGame(Session, questions).Outcome, TSaveOutcome::Saved);
            EXPECT_TRUE(ReadBytes(saveAs ? copy : path) == expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PreservationTest, ::testing::Range(1, 39),
                         [](const auto& info) { return "Scenario" + std::to_string(info.param); });

TEST_F(WriteTest, EditsLandAtTheirPositionsAndNothingElseChanges) {
    for (int scenario : {1, 15, 34}) {
        const TBuiltLayout layout = TSaveFileBuilder(scenario).Layout();
        const std::vector<uint8_t> original = RandomGame(scenario, 100, 42 + scenario);
        const std::string path = WriteGame(original);
        Load(path);

        TGameInfo& info = Session.SaveFile.GameInfo;
        info.SetGameName("Edited");
        info.SetGameNotes("New notes");
        info.TurnsLeft = 11;
        info.Day = 12;
        info.Month = 13;
        info.Year = 44;
        info.PrestigeAxis = 30000;
        info.PrestigeAllied = 258;
        info.AirTransportAxis = 101;
        info.AirTransportAllied = 102;
        info.SeaTransportAxis = 103;
        info.SeaTransportAllied = 104;
        info.GameOptions = goWeather | goMusic | goAnimations;
        Session.SaveFile.UnitTable[0] = 'Q';
        Session.SaveFile.UnitTable[19599] = 0xA5;
        Session.GameModified = true;
        ASSERT_TRUE(WriteSaveFile(Session));
        EXPECT_FALSE(Session.GameModified);

        std::vector<uint8_t> expected = original;
        const std::string name("Edited\0\0\0\0\0\0\0\0", 14);
        std::copy(name.begin(), name.end(), expected.begin() + 1);
        std::fill(expected.begin() + 15, expected.begin() + 175, uint8_t{0});
        const std::string notes = "New notes";
        std::copy(notes.begin(), notes.end(), expected.begin() + 15);
        expected[layout.UnitTableOffset] = 'Q';
        expected[layout.UnitTableEnd - 1] = 0xA5;
        const size_t end = layout.UnitTableEnd;
        expected[end + 271] = 11;
        expected[end + 273] = 12;
        expected[end + 274] = 13;
        expected[end + 275] = 44;
        const size_t s = layout.SettingsOffset;
        expected[s + 0] = 0x30;  // 30000, low byte first
        expected[s + 1] = 0x75;
        expected[s + 2] = 0x02;
        expected[s + 3] = 0x01;
        expected[s + 8] = 101;
        expected[s + 9] = 102;
        expected[s + 10] = 103;
        expected[s + 11] = 104;
        // File order: hidden units, animations, weather, supply, sound, music.
        const uint8_t options[6] = {0, 1, 1, 0, 0, 1};
        std::copy(std::begin(options), std::end(options), expected.begin() + s + 21);

        const std::vector<uint8_t> saved = ReadBytes(path);
        ASSERT_EQ(saved.size(), expected.size());
        for (size_t i = 0; i < saved.size(); ++i)
            ASSERT_EQ(saved[i], expected[i]) << "byte " << i << " in scenario " << scenario;
    }
}

TEST_F(WriteTest, EachOptionBitGoesToItsOwnByte) {
    const std::string path = WriteGame(TSaveFileBuilder(1).OptionBytes({9, 9, 9, 9, 9, 9}));
    const uint16_t bitInFileOrder[6] = {1, 32, 2, 4, 8, 16};
    for (size_t i = 0; i < 6; ++i) {
        Load(path);
        Session.SaveFile.GameInfo.GameOptions = bitInFileOrder[i];
        ASSERT_TRUE(WriteSaveFile(Session));
        const std::vector<uint8_t> saved = ReadBytes(path);
        for (size_t j = 0; j < 6; ++j)
            EXPECT_EQ(saved[21624 + j], i == j ? 1 : 0) << "bit of byte " << i << ", byte " << j;
    }
}

TEST_F(WriteTest, TextFieldsAreWrittenWithOneNulAndPadding) {
    const std::string path =
        WriteGame(TSaveFileBuilder(1).Name("ABCDEFGHIJKLMN").Notes(std::string(160, 'n')));
    Load(path);
    ASSERT_TRUE(WriteSaveFile(Session));
    std::vector<uint8_t> saved = ReadBytes(path);
    EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 15),
              std::string("ABCDEFGHIJKLM\0", 14));
    EXPECT_EQ(std::string(saved.begin() + 15, saved.begin() + 175), std::string(159, 'n') + '\0');

    Load(path);
    Session.SaveFile.GameInfo.SetGameName("");
    Session.SaveFile.GameInfo.SetGameNotes("");
    ASSERT_TRUE(WriteSaveFile(Session));
    saved = ReadBytes(path);
    EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 175), std::string(174, '\0'));
}

TEST_F(WriteTest, ByteFieldsKeepOnlyTheirLowByte) {
    const std::string path = WriteGame(TSaveFileBuilder(1));
    Load(path);
    Session.SaveFile.GameInfo.AirTransportAxis = 0x0180;
    Session.SaveFile.GameInfo.TurnsLeft = 0x0203;
    ASSERT_TRUE(WriteSaveFile(Session));
    const std::vector<uint8_t> saved = ReadBytes(path);
    EXPECT_EQ(saved[21611], 0x80);
    EXPECT_EQ(saved[21612], 0);  // the neighbour is not touched by the high byte
    EXPECT_EQ(saved[21220], 0x03);
}

TEST_F(WriteTest, FailedWriteLeavesTheGameModified) {
    Load(WriteGame(TSaveFileBuilder(1)));
    Session.CurrentFileName = PathOf("GONE.SV0");
    Session.GameModified = false;
    written = WriteSaveFile(Session);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Error, TWriteError::Gone);
    EXPECT_TRUE(Session.GameModified);
    EXPECT_FALSE(std::filesystem::exists(Session.CurrentFileName));  // never created
}

TEST_F(WriteTest, NothingIsWrittenWhileNoGameIsLoaded) {
    const std::vector<uint8_t> bytes = TSaveFileBuilder(1).Bytes();
    Session.CurrentFileName = WriteGame(bytes);
    EXPECT_FALSE(WriteSaveFile(Session));
    EXPECT_EQ(ReadBytes(Session.CurrentFileName), bytes);
}

// The game may put another file under the name (another scenario's save, a later turn): the
// loaded game's fields written into it would scramble it, so nothing is written at all.
TEST_F(WriteTest, AnotherFileUnderTheNameIsLeftAlone) {
    const std::string path = WriteGame(TSaveFileBuilder(1));
    Load(path);
    Session.SaveFile.GameInfo.TurnsLeft = 77;
    Session.GameModified = true;
    struct Case {
        const char* What;
        std::vector<uint8_t> Bytes;
    };
    std::vector<uint8_t> laterTurn = ReadBytes(path);
    laterTurn[TSaveFileBuilder(1).Layout().UnitTableEnd + 271] = 9;
    const Case cases[] = {
        {"another scenario", TSaveFileBuilder(20, 99).Bytes()},
        {"a later turn", laterTurn},
        {"a longer file", TSaveFileBuilder(1).Length(40000).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteGame(c.Bytes);
        written = WriteSaveFile(Session);
        EXPECT_FALSE(written);
        EXPECT_EQ(written.Error, TWriteError::Changed);
        EXPECT_EQ(written.Failure.Path, path);
        EXPECT_TRUE(Session.GameModified);
        EXPECT_EQ(ReadBytes(path), c.Bytes);
    }
}

// The game may rewrite the file between the load and the save. A save into a file that has
// become too short for the loaded layout would write past its end and make it longer: it is
// refused, and the file keeps every byte it has.
TEST_F(WriteTest, AFileCutShortAfterTheLoadIsNotExtended) {
    const TBuiltLayout layout = TSaveFileBuilder(1).Layout();
    const std::vector<uint8_t> original = RandomGame(1, 0, 5);
    const std::string path = WriteGame(original);
    Load(path);
    for (size_t cut : {size_t{1}, size_t{14}, layout.MinimumLength - layout.UnitTableOffset}) {
        const std::vector<uint8_t> shorter(original.begin(), original.end() - cut);
        WriteGame(shorter);
        EXPECT_FALSE(WriteSaveFile(Session)) << cut;
        EXPECT_TRUE(Session.GameModified);
        EXPECT_EQ(ReadBytes(path), shorter) << cut;
    }
    // At exactly the length the layout needs, the save goes ahead.
    WriteGame(original);
    EXPECT_TRUE(WriteSaveFile(Session));
    EXPECT_EQ(ReadBytes(path).size(), original.size());
}
