// The demo-save maker's game loads as a scenario game of Poland against the computer, with
// German units in the Axis slots and Polish ones in the Allied slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "equipment/equipment_table.h"
#include "game/save_file.h"
#include "save_file_fixture.h"
#include "support/platform.h"

class DemoSaveTest : public SaveFileTest {
  protected:
    // This override replaces the fixture's SetUp, so the fixture's own has to be called by hand,
    // after the platform check.
    void SetUp() override {
        TROMEK_POSIX_ONLY("the maker run through the POSIX shell; scripts/windows.sh runs it");
        SaveFileTest::SetUp();
    }
};

// The result is the raw value of std::system, which on POSIX is a wait status and not the exit
// code, so callers only compare it with 0. The shell reads arguments as they stand, so callers put
// paths in single quotes.
static int RunMaker(const std::string& arguments) {
    const std::string command =
        std::string(TROMEK_MAKE_DEMO_SAVE) + " " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST_F(DemoSaveTest, WritesAPlausibleGameOfPoland) {
    const std::string path = PathOf("GAME.SV0");
    ASSERT_EQ(RunMaker("'" + path + "'"), 0);
    ASSERT_TRUE(LoadInto(Session, path));
    EXPECT_EQ(Session.SaveFile.ScenarioNumber, 1);
    EXPECT_FALSE(Session.SaveFile.NotAgainstComputer);
    EXPECT_FALSE(Session.SaveFile.CampaignGame);
    const TGameInfo& info = Session.SaveFile.GameInfo;
    EXPECT_EQ(info.Day, 1);
    EXPECT_EQ(info.Month, 9);
    EXPECT_EQ(info.Year, 39);
    EXPECT_GT(info.TurnsLeft, 0);
    EXPECT_LE(info.TurnsLeft, 99);
    EXPECT_LE(info.PrestigeAxis, 30000);
    EXPECT_FALSE(info.GetGameName().empty());

    int axis = 0;
    int allied = 0;
    int withTrucks = 0;
    int aircraft = 0;
    // The table holds 400 records of 49 bytes; even slots belong to the Axis, odd ones to the
    // Allies.
    for (size_t slot = 0; slot < 400; ++slot) {
        const uint8_t* unit = Session.SaveFile.UnitTable.data() + slot * 49;
        // A record whose first byte is zero is an empty slot.
        if (unit[0] == 0) continue;
        // The record starts with text, which names the unit in any failure below.
        SCOPED_TRACE(reinterpret_cast<const char*>(unit));
        const bool isAxis = slot % 2 == 0;
        (isAxis ? axis : allied)++;
        EXPECT_EQ(unit[20], isAxis ? 8 : 16);  // German, Polish
        // Two bytes, the low one first: 168 and 1 give 168 + 256 = 424.
        const int equipment = unit[21] | unit[22] << 8;
        // EquipmentRow throws for a number outside the table, so the test stops here before it is
        // called.
        ASSERT_GE(equipment, 1);
        ASSERT_LE(equipment, EquipmentCount);
        // Zero means that the unit has no transport of its own.
        const int organic = unit[23] | unit[24] << 8;
        if (organic != 0) {
            ASSERT_LE(organic, EquipmentCount);
            EXPECT_EQ(EquipmentRow(organic).Class, 15);  // a truck
            ++withTrucks;
        }
        const int unitClass = EquipmentRow(equipment).Class;
        // Fighters, tactical bombers and level bombers.
        if (unitClass >= 8 && unitClass <= 10) ++aircraft;
        EXPECT_LE(unit[31], 15);  // strength
        // Byte 40 counts hundreds: 99 and 5 give 599, the highest value accepted.
        EXPECT_LE(unit[39] + 100 * unit[40], 599);
        EXPECT_LT(unit[27] | unit[28] << 8, 18);  // on the map of Poland
        EXPECT_LT(unit[29] | unit[30] << 8, 16);
    }
    EXPECT_GE(axis + allied, 24);
    EXPECT_GE(axis, 10);
    EXPECT_GE(allied, 10);
    EXPECT_GE(withTrucks, 3);
    EXPECT_GE(aircraft, 4);
}

TEST_F(DemoSaveTest, LeavesAnExistingFileAloneUnlessForced) {
    const std::vector<uint8_t> mine = {1, 2, 3};
    const std::string path = WriteGame(mine);
    EXPECT_NE(RunMaker("'" + path + "'"), 0);
    EXPECT_EQ(ReadBytes(path), mine);
    // The same path again: with the option the maker replaces the three bytes, and the load below
    // reads its game.
    EXPECT_EQ(RunMaker("--force '" + path + "'"), 0);
    EXPECT_TRUE(LoadInto(Session, path));
}

TEST_F(DemoSaveTest, RefusesAnUnknownOptionAndASecondFile) {
    // A mistyped option is not taken for a file name, and no file argument is dropped.
    const std::string path = PathOf("GAME.SV0");
    const std::string other = PathOf("GAME.SV1");
    EXPECT_NE(RunMaker("--forse '" + path + "'"), 0);
    EXPECT_NE(RunMaker("'" + path + "' '" + other + "'"), 0);
    // Checked after both calls, so neither refused run may have left a file.
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written";
    EXPECT_FALSE(std::filesystem::exists(other)) << "nothing is written";
}
