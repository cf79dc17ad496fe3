/*
 * Checks the six text rows that describe the current unit, from nation down to strength. Focus
 * builds a game holding one unit, loads it, picks the side from the slot's parity and makes that
 * unit current; the tests then ask UnitInfoLine for rows by number. The text depends on the
 * session's side and current unit as well as on the file, so the side has to be set before the
 * unit is loaded. Other tests switch the side by hand to reach the state with no units.
 */
#include "units/unit_info_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/case_names.h"
#include "units_fixture.h"

namespace {

using Rows = std::array<std::string, 6>;

class UnitInfoTextTest : public UnitsTest {
  protected:
    // Rows holds six strings, so a UnitInfoRowCount above six would write past the array; with a
    // smaller count the last rows would stay empty.
    Rows AllRows() const {
        Rows rows;
        for (int row = 0; row < UnitInfoRowCount; ++row)
            rows[static_cast<size_t>(row)] = UnitInfoLine(Session, Session.SaveFile, row);
        return rows;
    }

    // Loads a game with the unit in the slot and focuses it.
    void Focus(int slot, const TUnitSpec& unit, uint8_t campaign = 0, uint8_t turnsLeft = 5) {
        LoadGame(TSaveFileBuilder().Campaign(campaign).TurnsLeft(turnsLeft).Unit(slot, unit));
        // Even slots belong to the Axis and odd ones to the Allies. The 0 given to the loader is a
        // place in that side's list, not a slot: a lone unit in slot 161 is the first Allied unit.
        Session.CurrentSide = slot % 2 == 0 ? TSide::Axis : TSide::Allied;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    }

    // Nation 8 reads as German. An organic number of 0 means no transport, which leaves the box
    // unticked.
    static TUnitSpec Unit(uint16_t equipment, uint8_t strength, uint16_t organic = 0) {
        TUnitSpec unit;
        unit.Name = "Unit";
        unit.Nation = 8;
        unit.Equipment = equipment;
        unit.Organic = organic;
        unit.Strength = strength;
        unit.Column = 5;
        unit.Row = 12;
        return unit;
    }
};

TEST_F(UnitInfoTextTest, AnActiveUnit) {
    Focus(0, Unit(1, 7));
    EXPECT_EQ(AllRows(), (Rows{"German", "Fighter", "BF109e", "[ ] Organic transport",
                               "Column, Row:  5, 12", "Strength:  7"}));
}

// Strength 0 alone makes the unit inactive: its column and row are still 5 and 12 in the record,
// but row 4 says so instead and row 5 is empty.
TEST_F(UnitInfoTextTest, AnInactiveUnitShowsNoPositionOrStrength) {
    Focus(0, Unit(424, 0));
    EXPECT_EQ(AllRows(), (Rows{"German", "Artillery", "Katyusha BM31", "[ ] Organic transport",
                               "Inactive", ""}));
}

TEST_F(UnitInfoTextTest, OrganicTransportTicksTheBox) {
    Focus(0, Unit(1, 7, 301));
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 3), "[X] Organic transport");
    Focus(0, Unit(1, 7, 425));  // an unknown transport is still a transport
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 3), "[X] Organic transport");
}

// Two positions are a minimum, not a limit: 0 is padded to two characters, while 65535 and 200 are
// written in full and push the rest of the line to the right.
TEST_F(UnitInfoTextTest, NumbersTakeTwoPositionsOrMore) {
    TUnitSpec unit = Unit(1, 15);
    unit.Column = 123;
    unit.Row = 0;
    Focus(0, unit);
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 4), "Column, Row: 123,  0");
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 5), "Strength: 15");
    unit.Column = 65535;
    unit.Strength = 200;
    Focus(0, unit);
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 4), "Column, Row: 65535,  0");
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 5), "Strength: 200");
}

struct AuxiliaryCase {
    // Also becomes the test's name through PhraseName, and names within a suite must differ, so
    // two cases cannot share this text.
    const char* What;
    int Slot;
    uint8_t Campaign;
    const char* Row0;
};

class AuxiliaryRowTest : public UnitInfoTextTest,
                         public ::testing::WithParamInterface<AuxiliaryCase> {};

// The cases put the border between slots 159 and 160 for either side, and slot 161 without a
// campaign shows that the slot is not enough. Nation 23 reads as British.
TEST_P(AuxiliaryRowTest, MarksAuxiliarySlotsOnlyInACampaign) {
    const AuxiliaryCase& c = GetParam();
    TUnitSpec unit = Unit(1, 7);
    unit.Nation = 23;
    Focus(c.Slot, unit, c.Campaign);
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 0), c.Row0) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, AuxiliaryRowTest,
    ::testing::Values(AuxiliaryCase{"Allied slot 161, campaign", 161, 1, "British auxiliary"},
                      AuxiliaryCase{"Allied slot 161, scenario", 161, 0, "British"},
                      AuxiliaryCase{"Allied slot 159, campaign", 159, 1, "British"},
                      AuxiliaryCase{"Axis slot 160, campaign", 160, 1, "British auxiliary"},
                      AuxiliaryCase{"Allied slot 399, campaign", 399, 1, "British auxiliary"}),
    [](const auto& info) { return PhraseName(info.param.What); });

TEST_F(UnitInfoTextTest, UnknownNationByName) {
    TUnitSpec unit = Unit(1, 7);
    unit.Nation = 255;
    Focus(0, unit);
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 0), "Unknown nation");
}

// Number 424 still has a name in an earlier test, so 425 tries the step just past it, and 0 and
// 65535 are the ends of the word. The position row must not suffer from the unknown equipment.
TEST_F(UnitInfoTextTest, EquipmentWithoutARowReadsAsUnknown) {
    for (uint16_t n : {uint16_t{0}, uint16_t{425}, uint16_t{65535}}) {
        Focus(0, Unit(n, 7));
        EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 1), "Unknown class") << n;
        EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 2), "Unknown #" + std::to_string(n)) << n;
        EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 4), "Column, Row:  5, 12");
    }
}

// The pane tests offset 31 also where the edit dialog shows AltStrength.
TEST_F(UnitInfoTextTest, StrengthIsAlwaysTheByteAtOffset31) {
    TUnitSpec unit = Unit(1, 0);
    unit.AltStrength = 9;
    // An Axis slot in a campaign with no turns left is the case in which the alternate strength
    // counts elsewhere; the 9 stored there must not make this unit active.
    Focus(0, unit, 1, 0);
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 4), "Inactive");
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 5), "");
}

// The answer follows the list of the current side, not the unit loaded last: with one Axis unit in
// the game, switching to the Allies is enough to get it.
TEST_F(UnitInfoTextTest, ASideWithoutUnitsSaysSo) {
    EXPECT_EQ(AllRows(), (Rows{"No units", "", "", "", "", ""}));  // nothing loaded yet
    LoadGame(TSaveFileBuilder().Unit(0, Unit(1, 7)));
    Session.CurrentSide = TSide::Allied;
    EXPECT_EQ(AllRows(), (Rows{"No units", "", "", "", "", ""}));
    Session.CurrentSide = TSide::Axis;
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 0), "German");
}

// Tries the numbers just outside 0 to 5, so a caller may ask for a row without checking it first.
TEST_F(UnitInfoTextTest, RowsOutsideThePaneAreEmpty) {
    Focus(0, Unit(1, 7));
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, -1), "");
    EXPECT_EQ(UnitInfoLine(Session, Session.SaveFile, 6), "");
}

}  // namespace
