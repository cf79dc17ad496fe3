// The hostile games through the models alone: load, every listed unit of both sides through the
// information pane's rows and the two conversions, then a save; the file must then be exactly
// what the save rule allows, and the saved game must load again as it was stored.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/save_file.h"
#include "support/load_into.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "sys/backups.h"
#include "trust/expected_save.h"
#include "units/editor_session.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"
#include "units/unit_info_text.h"

namespace {

// Each hostile game is written to a temporary file and taken through one session: load, side
// lists, a walk over both sides, then a save onto the same path. The walk leans on session state,
// so its order matters: the side picks the list, loading a unit fills CurrentUnit, and UnitEdit is
// filled from that before it is stored back. What the save should hold is worked out from the
// builder's bytes, not from the session, so a mistake in the models can't hide itself.
TUnitSpec Unit(const std::string& name, uint8_t nation, uint16_t equipment, uint16_t transport) {
    TUnitSpec unit;
    unit.Name = name;
    unit.Nation = nation;
    unit.Equipment = equipment;
    unit.Organic = transport;
    unit.AirSea = transport;
    unit.Strength = 10;
    unit.Experience = 150;
    return unit;
}

struct THostileGame {
    const char* what;
    TSaveFileBuilder game;
};

std::vector<THostileGame> HostileGames() {
    std::vector<THostileGame> games;
    games.push_back({"texts without a NUL", TSaveFileBuilder(1, 21)
                                                .Name(std::string(14, 'N'))
                                                .Notes(std::string(160, 'n'))
                                                .Unit(0, Unit(std::string(20, 'A'), 8, 31, 0))
                                                .Unit(1, Unit(std::string(20, 'B'), 16, 235, 0))});
    // The same number serves as equipment and as both transports, so each lookup meets the edge
    // value; 65535 is the largest a uint16_t holds.
    for (uint16_t n : {0, 425, 65535}) {
        TSaveFileBuilder b(2, 22);
        b.Unit(0, Unit("Axis", 8, n, n)).Unit(1, Unit("Allied", 16, n, n));
        // The labels are literals because the struct keeps only a pointer; text built in this loop
        // would be gone before the test prints it.
        games.push_back({n == 0     ? "equipment 0"
                         : n == 425 ? "equipment 425"
                                    : "equipment 65535",
                         b});
    }
    TSaveFileBuilder full(12, 23);
    // Equipment is slot + 1, so it runs from 1 to 400 and no slot gets equipment 0. Odd slots,
    // which count as Allied, carry nation 8 too.
    for (int slot = 0; slot < 400; ++slot) {
        full.Unit(slot, Unit("U" + std::to_string(slot), 8, static_cast<uint16_t>(slot + 1), 0));
    }
    games.push_back({"all 400 slots", full});
    games.push_back({"no Allied units", TSaveFileBuilder(1, 24).Unit(0, Unit("One", 8, 31, 0))});
    games.push_back({"no units", TSaveFileBuilder(1, 25)});
    games.push_back({"unknown nations", TSaveFileBuilder(1, 26)
                                            .Unit(0, Unit("Who", 200, 31, 0))
                                            .Unit(1, Unit("Where", 255, 235, 0))});
    TSaveFileBuilder wild(20, 27);
    std::array<uint8_t, 49> raw;
    // With all 49 bytes at 0xFF, any two-byte field in the record reads as 65535.
    raw.fill(0xFF);
    TUnitSpec rawUnit;
    rawUnit.Raw = raw;
    // An even and an odd slot at each end of the table give both sides a first and a last unit.
    wild.Unit(0, rawUnit).Unit(1, rawUnit).Unit(398, rawUnit).Unit(399, rawUnit);
    wild.TurnsLeft(255).Date(255, 255, 255).Prestige(65535, 65535).AirTransports(255, 255);
    wild.SeaTransports(255, 255).OptionBytes({255, 7, 2, 1, 0, 128});
    games.push_back({"values above every range", wild});
    TSaveFileBuilder campaign(5, 28);
    campaign.Campaign(1).TurnsLeft(0);
    // Four even and three odd slots with gaps between them, so a position in a side's list can't
    // pass for a slot number.
    for (int slot : {0, 1, 158, 160, 161, 162, 399})
        campaign.Unit(slot, rawUnit);
    games.push_back({"a campaign without turns left", campaign});
    // Whatever its label says, this game runs through the same loop, which asserts that LoadInto
    // accepts it.
    games.push_back({"refused: not against the computer",
                     TSaveFileBuilder(1, 29).ComputerPlay(0, 1).Unit(0, Unit("X", 8, 31, 0))});
    return games;
}

class HostileModelsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetBackups(); }
    void TearDown() override { ResetBackups(); }
    TTempDir dir_;
};

// Every listed unit of one side, as the unit dialogs reach it.
void WalkSide(TEditorSession& Session, TSide side) {
    Session.CurrentSide = side;
    const int count = CurrentSideCount(Session);
    // On an empty side even index 0 is out of range, so loading and storing must both return
    // false.
    if (count == 0) {
        EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 0), NoUnitsText);
        EXPECT_FALSE(LoadCurrentUnit(Session, Session.SaveFile, 0));
        EXPECT_FALSE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                                   Session, Session.SaveFile));
    }
    for (int i = 0; i < count; ++i) {
        // A failed ASSERT returns from WalkSide only; the test body then carries on with its next
        // statement.
        ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, i));
        for (int row = 0; row < UnitInfoRowCount; ++row)
            EXPECT_NO_THROW(UnitInfoLine(Session, Session.SaveFile, row));
        // Checked both ways: strength 0 must read "Inactive", and any other strength must not.
        EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 4) == "Inactive",
                  Session.CurrentUnit.Strength() == 0);
        // Nothing is edited between the two conversions, so a value that one of them clamps or
        // drops shows up in the byte comparison after the save.
        LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
        ASSERT_TRUE(StoreUnitEdit(static_cast<int16_t>(i), Session.UnitEdit, Session.CurrentSide,
                                  Session.CurrentUnit, Session, Session.SaveFile));
    }
}

TEST_F(HostileModelsTest, LoadShowStoreAndSaveKeepEveryByteTheSaveDoesNotOwn) {
    for (const THostileGame& hostile : HostileGames()) {
        SCOPED_TRACE(hostile.what);
        TEditorSession Session;
        const std::string path = dir_ / "GAME.SV0";
        ASSERT_TRUE(hostile.game.WriteTo(path));
        const std::vector<uint8_t> before = hostile.game.Bytes();
        const TFileLayout layout = *LayoutOfFile(before);

        ASSERT_TRUE(LoadInto(Session, path));
        // The lists must exist before WalkSide asks for a side's count.
        BuildSideLists(Session, Session.SaveFile);
        const std::vector<bool> listed = ListedSlots(before, layout);
        int axis = 0, allied = 0;
        for (size_t slot = 0; slot < 400; ++slot) {
            // Parity decides the side: slots 0, 1, 398 and 399, if listed, count as two Axis and
            // two Allied.
            if (listed[slot]) ++(slot % 2 == 0 ? axis : allied);
        }
        EXPECT_EQ(Session.AxisCount, axis);
        EXPECT_EQ(Session.AlliedCount, allied);
        WalkSide(Session, TSide::Axis);
        WalkSide(Session, TSide::Allied);

        Session.CurrentFileName = path;
        ASSERT_TRUE(WriteSaveFile(Session));
        const std::string text = TTempDir::ReadFile(path);
        const std::vector<uint8_t> after(text.begin(), text.end());
        const TSaveExpectation expected = ExpectedSave(before, layout, listed);
        // -1 means no byte outside the written mask changed; the next check also covers the bytes
        // inside it.
        EXPECT_EQ(FirstChangeOutside(expected.Written, before, after), -1);
        EXPECT_EQ(after, expected.Bytes);

        // Copied first, because the reload overwrites the session's table.
        const auto stored = Session.SaveFile.UnitTable;
        ASSERT_TRUE(LoadInto(Session, path));
        EXPECT_EQ(Session.SaveFile.UnitTable, stored);
        // The next game reuses this path, so it must not inherit this one's backup state.
        ResetBackups();
    }
}

}  // namespace
