/*
 * Builds save files in memory, writes them to the test's directory, loads them into Session and
 * compares the result with positions and values worked out by hand. The first tests check where
 * each field comes from and how raw bytes become texts, options and flags. The later ones check
 * refusals: a bad scenario number, a missing, short or oversized file. For bad scenarios and short
 * files a good game is loaded first, so that a refusal can be shown to leave it alone. The exact
 * error texts are mostly checked too, so changing their wording means changing these tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/save_file.h"
#include "save_file_fixture.h"

using ReadTest = SaveFileTest;

// 21644 as "21,644", as the messages write sizes.
std::string Grouped(size_t n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right, so the positions still to come do not shift: 16777216 becomes
    // 16777,216 and then 16,777,216. Stopping at three digits keeps 197 plain and puts no comma in
    // front of a six-digit number.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// Scenario 1 with a distinct value in every field, checked at the file positions worked out by
// hand for Poland (grid 17 x 15).
TEST_F(ReadTest, PolandFieldsComeFromTheirPositions) {
    TSaveFileBuilder builder(1, 7);
    builder.Name("Fall Weiss")
        .Notes("Invasion")
        .TurnsLeft(17)
        .Date(3, 9, 39)
        .Prestige(0x1234, 0x0567)
        .AirTransports(21, 22)
        .SeaTransports(23, 24)
        .OptionBytes({1, 0, 1, 0, 0, 1})
        .Campaign(0)
        .ComputerPlay(0, 0);
    const std::vector<uint8_t> bytes = builder.Bytes();
    // The builder's bytes at the hand-computed positions.
    EXPECT_EQ(bytes[196], 1);
    // 20949 + 271, the end of the unit table plus the distance of the turns left from it.
    EXPECT_EQ(bytes[21220], 17);
    EXPECT_EQ(bytes[21222], 3);
    EXPECT_EQ(bytes[21223], 9);
    EXPECT_EQ(bytes[21224], 39);
    // Two-byte values are stored low byte first, so 0x1234 lies in the file as 0x34, 0x12.
    EXPECT_EQ(bytes[21603], 0x34);
    EXPECT_EQ(bytes[21604], 0x12);
    EXPECT_EQ(bytes[21605], 0x67);
    EXPECT_EQ(bytes[21606], 0x05);
    EXPECT_EQ(bytes[21611], 21);
    EXPECT_EQ(bytes[21614], 24);
    EXPECT_EQ(bytes[21624], 1);
    EXPECT_EQ(bytes[21629], 1);

    read = LoadInto(Session, WriteGame(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Error, TReadError::None);
    EXPECT_EQ(Session.SaveFile.ScenarioNumber, 1);
    // The 400 unit records of 49 bytes take 19600 bytes, so the table runs from 1349 up to, but
    // not including, 20949. The settings start 654 bytes after that.
    EXPECT_EQ(Session.SaveFile.UnitTableOffset, 1349);
    EXPECT_EQ(Session.SaveFile.UnitTableEnd, 20949);
    EXPECT_EQ(Session.SaveFile.SettingsOffset, 21603);
    const TGameInfo& info = Session.SaveFile.GameInfo;
    EXPECT_EQ(info.GetGameName(), "Fall Weiss");
    EXPECT_EQ(info.GetGameNotes(), "Invasion");
    EXPECT_EQ(info.TurnsLeft, 17);
    EXPECT_EQ(info.Day, 3);
    EXPECT_EQ(info.Month, 9);
    EXPECT_EQ(info.Year, 39);
    EXPECT_EQ(info.PrestigeAxis, 0x1234);
    EXPECT_EQ(info.PrestigeAllied, 0x0567);
    EXPECT_EQ(info.AirTransportAxis, 21);
    EXPECT_EQ(info.AirTransportAllied, 22);
    EXPECT_EQ(info.SeaTransportAxis, 23);
    EXPECT_EQ(info.SeaTransportAllied, 24);
    // File order hidden units, animations, weather, supply, sound, music.
    EXPECT_EQ(info.GameOptions, 1 | 2 | 16);
    EXPECT_FALSE(Session.SaveFile.CampaignGame);
    EXPECT_FALSE(Session.SaveFile.NotAgainstComputer);
    // The unit table is kept as raw bytes, exactly as it lies in the file.
    EXPECT_EQ(std::memcmp(Session.SaveFile.UnitTable.data(), bytes.data() + 1349, 19600), 0);
}

TEST_F(ReadTest, SkippedByteAndFieldNeighboursAreNotRead) {
    // Bytes around the fields carry values that would show if an offset were off by one.
    TSaveFileBuilder builder(1);
    // The turns left are at 21220 and the date at 21222 to 21224. The three poked bytes are the
    // one before the turns left, the one between them and the day, and the one after the year.
    builder.TurnsLeft(5).Date(1, 2, 40).Poke(21219, {99}).Poke(21221, {98}).Poke(21225, {97});
    ASSERT_TRUE(LoadInto(Session, WriteGame(builder)));
    EXPECT_EQ(Session.SaveFile.GameInfo.TurnsLeft, 5);
    EXPECT_EQ(Session.SaveFile.GameInfo.Day, 1);
    EXPECT_EQ(Session.SaveFile.GameInfo.Month, 2);
    EXPECT_EQ(Session.SaveFile.GameInfo.Year, 40);
}

TEST_F(ReadTest, UnitRecordsLandInTheirSlots) {
    TSaveFileBuilder builder(20);
    TUnitSpec tank;
    tank.Name = "1st Panzer";
    tank.Nation = 8;
    tank.Equipment = 31;
    // A column above 255 needs both of its bytes: 300 is stored as 0x2C, 0x01.
    tank.Column = 300;
    tank.Row = 2;
    tank.Experience = 250;
    TUnitSpec last = tank;
    last.Name = "Last";
    last.Nation = 16;
    builder.Unit(0, tank).Unit(399, last);
    ASSERT_TRUE(LoadInto(Session, WriteGame(builder)));
    const uint8_t* slot0 = Session.SaveFile.UnitTable.data();
    EXPECT_STREQ(reinterpret_cast<const char*>(slot0), "1st Panzer");
    EXPECT_EQ(slot0[20], 8);
    EXPECT_EQ(slot0[21] | slot0[22] << 8, 31);
    // The shift binds tighter than the or, so this is low + high * 256: 44 + 256 = 300.
    EXPECT_EQ(slot0[27] | slot0[28] << 8, 300);
    EXPECT_EQ(slot0[39], 50);
    EXPECT_EQ(slot0[40], 2);
    // Slot 399 is the last one. It starts at byte 19551 and its 49 bytes end exactly at the
    // table's 19600.
    const uint8_t* slot399 = Session.SaveFile.UnitTable.data() + 399 * 49;
    EXPECT_STREQ(reinterpret_cast<const char*>(slot399), "Last");
    EXPECT_EQ(slot399[20], 16);
    EXPECT_EQ(Session.SaveFile.UnitTable[49], 0);  // slot 1 is empty
}

TEST_F(ReadTest, AnyNonZeroOptionByteReadsAsOn) {
    // One option byte on at a time, in file order, with the bit it must set.
    const uint16_t expected[6] = {1, 32, 2, 4, 8, 16};
    for (size_t i = 0; i < 6; ++i) {
        std::array<uint8_t, 6> options = {0, 0, 0, 0, 0, 0};
        // 7 rather than 1, so that code testing for exactly 1, or copying the byte's own bits,
        // would fail.
        options[i] = 7;
        ASSERT_TRUE(LoadInto(Session, WriteGame(TSaveFileBuilder(3).OptionBytes(options))));
        // The bits do not follow the file order: the second byte, animations, sets bit 32, and the
        // bytes after it set 2, 4, 8 and 16.
        EXPECT_EQ(Session.SaveFile.GameInfo.GameOptions, expected[i]) << "option byte " << i;
    }
    ASSERT_TRUE(
        LoadInto(Session, WriteGame(TSaveFileBuilder(3).OptionBytes({255, 1, 2, 3, 4, 5}))));
    EXPECT_EQ(Session.SaveFile.GameInfo.GameOptions, 63);
}

TEST_F(ReadTest, NameWithoutNulLoadsItsFirstThirteenCharacters) {
    TSaveFileBuilder builder(1);
    // Both texts fill their fields completely, 14 and 160 bytes, with no NUL to end them. The
    // record has room for one character less in each, because its first byte holds the length.
    builder.Name("ABCDEFGHIJKLMN").Notes(std::string(160, 'x'));
    ASSERT_TRUE(LoadInto(Session, WriteGame(builder)));
    EXPECT_EQ(Session.SaveFile.GameInfo.GetGameName(), "ABCDEFGHIJKLM");
    EXPECT_EQ(Session.SaveFile.GameInfo.GetGameNotes(), std::string(159, 'x'));
}

TEST_F(ReadTest, GameInfoIsClearedBeyondTheTexts) {
    // Header bytes after the name's NUL never reach the record, so a dialog comparing records
    // sees only what was read.
    TSaveFileBuilder builder(1);
    // The name starts at file position 1, so A and b lie at 1 and 2, the NUL at 3 and the three Zs
    // at 4 to 6. A plain copy of the field would carry the Zs into the record.
    builder.Name("Ab").Poke(4, {'Z', 'Z', 'Z'});
    ASSERT_TRUE(LoadInto(Session, WriteGame(builder)));
    const uint8_t* name = Session.SaveFile.GameInfo.GameName;
    EXPECT_EQ(name[0], 2);
    for (size_t i = 3; i < 14; ++i)
        EXPECT_EQ(name[i], 0) << i;
}

struct ComputerPlayCase {
    uint8_t First;
    uint8_t Second;
    bool NotAgainstComputer;
};

// Each case puts a pair of bytes into an otherwise ordinary game. The flag is expected as soon as
// one of the two is not zero, whatever its value.
class ComputerPlayTest : public SaveFileTest,
                         public ::testing::WithParamInterface<ComputerPlayCase> {};

TEST_P(ComputerPlayTest, EitherByteMeansNotAgainstTheComputer) {
    const ComputerPlayCase& c = GetParam();
    ASSERT_TRUE(LoadInto(Session, WriteGame(TSaveFileBuilder(5).ComputerPlay(c.First, c.Second))));
    EXPECT_EQ(Session.SaveFile.NotAgainstComputer, c.NotAgainstComputer);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ComputerPlayTest,
                         ::testing::Values(ComputerPlayCase{0, 0, false},
                                           ComputerPlayCase{1, 0, true},
                                           ComputerPlayCase{0, 1, true},
                                           ComputerPlayCase{0, 128, true},
                                           ComputerPlayCase{255, 255, true}),
                         [](const auto& info) {
                             // The names of a suite's cases must be unique and made of letters,
                             // digits and underscores; the pair of byte values gives that here.
                             return "Bytes_" + std::to_string(info.param.First) + "_" +
                                    std::to_string(info.param.Second);
                         });

TEST_F(ReadTest, ComputerPlayBytesAreReadAtTheirOwnPositions) {
    // Non-zero bytes between and around the two tested ones change nothing.
    TSaveFileBuilder builder(1);
    builder.ComputerPlay(0, 0);
    // This covers everything from just after the campaign byte at 21630 to well past the second
    // tested byte, leaving out just the two tested positions, which stay zero.
    for (size_t pos = 21631; pos <= 21650; ++pos)
        if (pos != 21638 && pos != 21643) builder.Poke(pos, {0xFF});
    ASSERT_TRUE(LoadInto(Session, WriteGame(builder)));
    EXPECT_FALSE(Session.SaveFile.NotAgainstComputer);
}

// NoTurnsLeft is expected only when both conditions hold: a non-zero campaign byte and no turns
// left. A game outside a campaign with zero turns left does not set it.
struct CampaignCase {
    uint8_t CampaignByte;
    uint8_t TurnsLeft;
    bool Campaign;
    bool NoTurnsLeft;
};

class CampaignTest : public SaveFileTest, public ::testing::WithParamInterface<CampaignCase> {};

TEST_P(CampaignTest, FlagsFollowTheCampaignByteAndTurnsLeft) {
    const CampaignCase& c = GetParam();
    // Load is used instead of LoadInto because it also sets CurrentFileName, the file that the
    // save further down goes to.
    Load(WriteGame(TSaveFileBuilder(25).Campaign(c.CampaignByte).TurnsLeft(c.TurnsLeft)));
    EXPECT_EQ(Session.SaveFile.CampaignGame, c.Campaign);
    EXPECT_EQ(Session.SaveFile.CampaignNoTurnsLeft, c.NoTurnsLeft);

    // Editing and saving the turns left leaves the flags as loaded.
    Session.SaveFile.GameInfo.TurnsLeft = c.TurnsLeft == 0 ? 9 : 0;
    // The edit has turned zero turns into 9 and any other number into 0. For a campaign game,
    // flags worked out afresh during the save would therefore come out the other way round.
    ASSERT_TRUE(WriteSaveFile(Session));
    EXPECT_EQ(Session.SaveFile.CampaignGame, c.Campaign);
    EXPECT_EQ(Session.SaveFile.CampaignNoTurnsLeft, c.NoTurnsLeft);
}

INSTANTIATE_TEST_SUITE_P(Bytes, CampaignTest,
                         ::testing::Values(CampaignCase{0, 0, false, false},
                                           CampaignCase{0, 5, false, false},
                                           CampaignCase{1, 0, true, true},
                                           CampaignCase{1, 3, true, false},
                                           CampaignCase{200, 0, true, true}),
                         [](const auto& info) {
                             return "Campaign_" + std::to_string(info.param.CampaignByte) +
                                    "_TurnsLeft_" + std::to_string(info.param.TurnsLeft);
                         });

// Refused scenario numbers: the file is not used at all and the reason names the number.
class BadScenarioTest : public SaveFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadScenarioTest, IsRefusedWithItsNumber) {
    const int number = GetParam();
    Load(WriteGame(TSaveFileBuilder(2).Name("Earlier")));
    // A copy, because the refused load is given the same Session.
    const TSaveFile before = Session.SaveFile;

    TSaveFileBuilder builder(1);
    // The file is laid out for scenario 1 and only its number is replaced. At 40000 bytes it is
    // longer than that scenario needs, so its length is no reason to refuse it.
    builder.ScenarioByte(static_cast<uint8_t>(number)).Name("Other").Length(40000);
    read = LoadInto(Session, WriteGame(builder, "GAME.SV1"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, TReadError::BadScenario);
    EXPECT_EQ(read.Scenario, number);
    const std::string message = ReadErrorMessage(read);
    // The spaces around the number matter: a bare 0 would also be found in other digits, such as
    // those of a file size.
    EXPECT_NE(message.find(" " + std::to_string(number) + " "), std::string::npos) << message;
    EXPECT_TRUE(SameSaveFile(Session.SaveFile, before));
}

INSTANTIATE_TEST_SUITE_P(Numbers, BadScenarioTest, ::testing::Values(0, 39, 255),
                         [](const auto& info) { return "Scenario" + std::to_string(info.param); });

TEST_F(ReadTest, MissingFileAndDirectoryFailWithTheirCauses) {
    // No file of this name has been written, so opening it is what fails.
    read = LoadInto(Session, PathOf("GAME.SV5"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, TReadError::File);
    EXPECT_EQ(ReadErrorMessage(read),
              "Error reading file.\n" + PathOf("GAME.SV5") + ": No such file or directory");
    // A directory does exist under its name, so it needs a cause of its own in the message.
    std::filesystem::create_directory(PathOf("GAME.SV6"));
    read = LoadInto(Session, PathOf("GAME.SV6"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, TReadError::File);
    EXPECT_EQ(ReadErrorMessage(read),
              "Error reading file.\n" + PathOf("GAME.SV6") + ": not a regular file");
}

TEST_F(ReadTest, FileOfExactlyTheMinimumLengthLoads) {
    // Two scenarios, because the minimum length moves with the scenario's offsets.
    for (int scenario : {1, 35}) {
        TSaveFileBuilder builder(scenario);
        builder.Length(builder.Layout().MinimumLength);
        const std::vector<uint8_t> bytes = builder.Bytes();
        // The last byte a load needs is the second computer-play byte, 40 bytes into the settings:
        // 21603 + 40 = 21643 for scenario 1, which makes 21644 bytes.
        EXPECT_EQ(bytes.size(), scenario == 1 ? 21644u : 34636u);
        EXPECT_TRUE(LoadInto(Session, WriteGame(bytes))) << scenario;
    }
}

// A file that ends just before the byte a read step needs.
struct ShortFileCase {
    // Step only names the case, in the test's name and in its failure messages.
    const char* Step;
    bool FromSettings;  // relative to SettingsOffset, else to UnitTableEnd (or absolute)
    bool Absolute;
    // The offset of the first missing byte, which is also the number of bytes the file has from
    // its base on.
    size_t Position;
};

class ShortFileTest : public SaveFileTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFileTest, FailsAndKeepsWhatWasLoaded) {
    const ShortFileCase& c = GetParam();
    // Three scenarios with their own offsets, so that a length fixed for one of them would not do
    // for the others.
    for (int scenario : {1, 20, 26}) {
        Session = TOpenGame{};
        Load(WriteGame(TSaveFileBuilder(12).Name("Kept")));
        const TSaveFile before = Session.SaveFile;

        TSaveFileBuilder builder(scenario);
        const TBuiltLayout layout = builder.Layout();
        // Absolute is looked at first, so FromSettings has no effect when it is set.
        const size_t base =
            c.Absolute ? 0 : (c.FromSettings ? layout.SettingsOffset : layout.UnitTableEnd);
        // The length equals the position of the needed byte, which leaves the file one byte short
        // of it. For the day in scenario 1 that is 20949 + 273 = 21222 bytes, the last of them at
        // 21221.
        builder.Length(base + c.Position);
        const std::string path = WriteGame(builder, "GAME.SV1");
        read = LoadInto(Session, path);
        EXPECT_FALSE(read) << c.Step << " in scenario " << scenario;
        EXPECT_EQ(read.Error, TReadError::TooShort);
        EXPECT_TRUE(SameSaveFile(Session.SaveFile, before)) << c.Step;
        // The reason names the file's length and the length it needs.
        const bool hasHeader = base + c.Position >= 197;
        // The scenario byte is at 196, so a file under 197 bytes cannot say which scenario it is
        // and gets the general minimum. From 197 bytes on, the message names the scenario and its
        // full minimum, for example 21,644 for scenario 1, whichever field was cut off.
        const std::string needs = hasHeader
                                      ? "; a scenario " + std::to_string(scenario) +
                                            " save needs at least " + Grouped(layout.MinimumLength)
                                      : "; a save needs at least 197";
        EXPECT_EQ(ReadErrorMessage(read), "Error reading file.\n" + path + ": " +
                                              Grouped(base + c.Position) + " bytes" + needs);
    }
}

// The cases walk through the file from front to back. PrestigeAxisHighByte cuts a two-byte value
// in half: its low byte is there, its high byte is not.
INSTANTIATE_TEST_SUITE_P(Steps, ShortFileTest,
                         ::testing::Values(ShortFileCase{"Empty", false, true, 0},
                                           ShortFileCase{"Header", false, true, 196},
                                           ShortFileCase{"TurnsLeft", false, false, 271},
                                           ShortFileCase{"Day", false, false, 273},
                                           ShortFileCase{"Month", false, false, 274},
                                           ShortFileCase{"Year", false, false, 275},
                                           ShortFileCase{"PrestigeAxis", true, false, 0},
                                           ShortFileCase{"PrestigeAxisHighByte", true, false, 1},
                                           ShortFileCase{"PrestigeAllied", true, false, 3},
                                           ShortFileCase{"AirTransportAxis", true, false, 8},
                                           ShortFileCase{"AirTransportAllied", true, false, 9},
                                           ShortFileCase{"SeaTransportAxis", true, false, 10},
                                           ShortFileCase{"SeaTransportAllied", true, false, 11},
                                           ShortFileCase{"FirstOption", true, false, 21},
                                           ShortFileCase{"LastOption", true, false, 26},
                                           ShortFileCase{"Campaign", true, false, 27},
                                           ShortFileCase{"FirstComputerPlay", true, false, 35},
                                           ShortFileCase{"SecondComputerPlay", true, false, 40}),
                         [](const auto& info) { return std::string(info.param.Step); });

// The parse works on bytes alone: the same fields as a load of the same bytes from a file.
TEST_F(ReadTest, ParseOfTheBytesGivesWhatTheLoadGives) {
    TSaveFileBuilder builder(17, 3);
    builder.Name("Wacht am Rhein").Notes("Ardennes").TurnsLeft(8).Prestige(900, 40).Campaign(1);
    const std::vector<uint8_t> bytes = builder.Bytes();
    const TParsedSave parsed = ParseSaveImage(bytes);
    ASSERT_EQ(parsed.Error, TReadError::None) << parsed.Reason;
    EXPECT_EQ(parsed.Scenario, 17);
    // The parsed save keeps a copy of the complete input, not just the fields taken from it.
    EXPECT_TRUE(parsed.Save.Image == bytes);
    ASSERT_TRUE(LoadInto(Session, WriteGame(bytes)));
    EXPECT_TRUE(SameSaveFile(parsed.Save, Session.SaveFile));
    // Checked separately because SameSaveFile does not compare Image.
    EXPECT_TRUE(Session.SaveFile.Image == bytes);
}

// A file far larger than any saved game is refused before its bytes are read, with its size.
TEST_F(ReadTest, AFileLargerThanSixteenMebibytesIsRefusedWithItsSize) {
    struct Case {
        uint64_t Size;
        bool Loads;
    };
    // The limit itself must load and one byte more must not; the 512 MiB case lies far beyond it.
    for (const Case c : {Case{MaxSaveFileSize, true}, Case{MaxSaveFileSize + 1, false},
                         Case{uint64_t{512} << 20, false}}) {
        SCOPED_TRACE(c.Size);
        // A fresh session starts with an empty Image, so finding it empty after a refusal shows
        // that no bytes were kept.
        Session = TOpenGame{};
        // A valid game at the front; the rest is a hole in the file, so nothing is written.
        const std::string path = WriteGame(TSaveFileBuilder(1));
        // Growing a file this way makes the added part read as zeros, so the file of exactly the
        // limit is still a valid game with a long tail.
        std::filesystem::resize_file(path, c.Size);
        read = LoadInto(Session, path);
        EXPECT_EQ(static_cast<bool>(read), c.Loads);
        // The rest of the loop describes a refusal and does not apply to the size that loads.
        if (c.Loads) continue;
        EXPECT_EQ(read.Error, TReadError::TooLarge);
        EXPECT_TRUE(Session.SaveFile.Image.empty());
        EXPECT_EQ(ReadErrorMessage(read),
                  "Error reading file.\n" + path + ": " + Grouped(c.Size) +
                      " bytes, more than any saved game (at most 16,777,216)");
    }
}
