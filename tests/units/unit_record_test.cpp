/*
 * Pins where a unit record keeps its values and how it stores words and names, then how the edit
 * data stores its strings. The first test goes the long way, from the builder through a file and
 * the loader to the getters of the current unit; the others set up a bare object and look at its
 * bytes. Record names end in a nul while edit strings begin with a length byte, so one cannot be
 * copied over the other as it stands.
 */
#include "units/unit_record.h"

#include <gtest/gtest.h>

#include "units/unit_edit_data.h"
#include "units_fixture.h"

namespace {

using UnitRecordTest = UnitsTest;

// The builder places the fields on its own; the record must read them where it put them.
TEST_F(UnitRecordTest, ReadsTheFieldsTheBuilderWrote) {
    TUnitSpec unitSpec;
    unitSpec.Name = "Panzer Lehr";
    unitSpec.Nation = 8;
    // The two bytes of this word differ, as do those of the organic number and the column, so a
    // getter that swapped them would return another number.
    unitSpec.Equipment = 0x01A8;
    unitSpec.Organic = 0x0102;
    unitSpec.AirSea = 0xFFFF;
    unitSpec.Column = 0x1234;
    unitSpec.Row = 0x00FE;
    unitSpec.Strength = 11;
    unitSpec.TransportInUse = 2;
    unitSpec.Fuel = 45;
    unitSpec.Ammo = 6;
    unitSpec.Entrenchment = 3;
    // Comes back in two parts, 57 ones and 4 hundreds.
    unitSpec.Experience = 457;
    unitSpec.MovesLeft = 0;
    unitSpec.Suppression = 4;
    unitSpec.AltStrength = 13;
    LoadGame(TSaveFileBuilder().Unit(0, unitSpec));
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    const UnitRecord& unit = Session.CurrentUnit;
    EXPECT_TRUE(unit.InUse());
    EXPECT_EQ(unit.UnitName(20), "Panzer Lehr");
    EXPECT_EQ(unit.Nation(), 8);
    EXPECT_EQ(unit.EquipmentNo(), 0x01A8);
    EXPECT_EQ(unit.OrganicNo(), 0x0102);
    EXPECT_EQ(unit.AirSeaNo(), 0xFFFF);
    EXPECT_EQ(unit.Column(), 0x1234);
    EXPECT_EQ(unit.Row(), 0x00FE);
    EXPECT_EQ(unit.Strength(), 11);
    EXPECT_EQ(unit.TransportInUse(), 2);
    EXPECT_EQ(unit.Fuel(), 45);
    EXPECT_EQ(unit.Ammo(), 6);
    EXPECT_EQ(unit.Entrenchment(), 3);
    EXPECT_EQ(unit.ExpOnes(), 57);
    EXPECT_EQ(unit.ExpHundreds(), 4);
    EXPECT_EQ(unit.MovesLeft(), 0);
    EXPECT_EQ(unit.NoMoves1(), 1);
    EXPECT_EQ(unit.NoMoves2(), 1);
    EXPECT_EQ(unit.AltStrength(), 13);
    EXPECT_EQ(unit.Suppression(), 4);
}

TEST(UnitRecordWords, AreLittleEndian) {
    UnitRecord unit;
    unit.SetColumn(0x1234);
    unit.SetEquipmentNo(0xABCD);
    EXPECT_EQ(unit.Bytes[27], 0x34);
    EXPECT_EQ(unit.Bytes[28], 0x12);
    EXPECT_EQ(unit.Bytes[21], 0xCD);
    EXPECT_EQ(unit.Bytes[22], 0xAB);
}

// The field has 20 bytes, the last kept for the nul, so a name of 23 letters is cut to 19. The
// 0x77 filling shows how far a write reaches: after "Abc" the nul is at 3 and byte 4 is untouched,
// and the long name must not reach the nation at 20.
TEST(UnitRecordName, KeepsTheBytesAfterItsNulAndNeverFillsTheField) {
    UnitRecord unit;
    unit.Bytes.fill(0x77);
    unit.SetUnitName("Abc");
    EXPECT_EQ(unit.UnitName(20), "Abc");
    EXPECT_EQ(unit.Bytes[3], 0);
    EXPECT_EQ(unit.Bytes[4], 0x77);
    unit.SetUnitName("ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(unit.UnitName(20), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(unit.Bytes[19], 0);
    EXPECT_EQ(unit.Bytes[20], 0x77);  // Nation
}

// Byte 0 is the length and the text starts at 1. Unlike the record's setter, this one clears the
// rest: "None" fills bytes 1 to 4 and the 0x55 from byte 5 on must be gone.
TEST(UnitEditDataStrings, CapAtNineteenAndClearWhatFollows) {
    UnitEditData edit;
    std::fill(std::begin(edit.EquipLabel), std::end(edit.EquipLabel), uint8_t{0x55});
    edit.SetEquipLabel("None");
    EXPECT_EQ(edit.EquipLabel[0], 4);
    EXPECT_EQ(edit.EquipLabel[5], 0);
    EXPECT_EQ(edit.EquipLabel[19], 0);
    EXPECT_EQ(edit.GetEquipLabel(), "None");

    edit.SetUnitName("ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(edit.UnitName[0], 19);
    EXPECT_EQ(edit.GetUnitName(), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(edit.Column, 0);  // nothing written past the field

    // The getter has to cap the length too, or it would read on into the fields that follow.
    edit.OrganicLabel[0] = 200;  // a length byte no control would write
    EXPECT_EQ(edit.GetOrganicLabel().size(), 19u);
}

}  // namespace
