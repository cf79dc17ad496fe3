// The table of the unit record's fields: every byte the editor knows, once, and the values the
// builder wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/save_file_builder.h"
#include "units/unit_fields.h"

namespace {

TEST(UnitFieldsTest, CoverEveryKnownByteOnceAndLeaveTheGapsAlone) {
    std::set<size_t> taken;
    for (const TUnitField* field : AllUnitFields) {
        EXPECT_EQ(FindUnitField(field->Key), field);
        for (size_t i = field->Offset; i < field->Offset + field->Width; ++i)
            EXPECT_TRUE(taken.insert(i).second) << field->Key << " at " << i;
    }
    std::set<size_t> gaps;
    for (size_t i = 0; i < UnitLayout::Size; ++i)
        if (!taken.count(i)) gaps.insert(i);
    EXPECT_EQ(gaps, (std::set<size_t>{32, 33, 38, 43, 46, 47}));
}

TEST(UnitFieldsTest, ReadTheValuesTheBuilderWrote) {
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Nation = 8;
    unit.Equipment = 56;
    unit.Organic = 86;
    unit.AirSea = 300;
    unit.Column = 258;
    unit.Row = 7;
    unit.Strength = 10;
    unit.TransportInUse = 2;
    unit.Fuel = 40;
    unit.Ammo = 9;
    unit.Entrenchment = 2;
    unit.Experience = 599;
    unit.MovesLeft = 0;
    unit.Suppression = 1;
    unit.AltStrength = 7;
    TSaveFileBuilder b;
    b.Unit(0, unit);
    const std::vector<uint8_t> bytes = b.Bytes();
    UnitRecord record;
    std::copy_n(bytes.begin() + static_cast<long>(b.Layout().UnitTableOffset), UnitLayout::Size,
                record.Bytes.begin());
    const std::map<std::string_view, uint16_t> expected = {
        {"nation", 8},       {"equipment", 56},  {"organic", 86},       {"air-sea", 300},
        {"column", 258},     {"row", 7},         {"strength", 10},      {"transport", 2},
        {"experience", 599}, {"suppression", 1}, {"entrenchment", 2},   {"fuel", 40},
        {"ammo", 9},         {"moves-left", 0},  {"no-moves.first", 1}, {"no-moves.second", 1},
        {"alt-strength", 7},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(RecordFieldNumber(*FindUnitField(key), record), value) << key;
}

TEST(UnitFieldsTest, LimitToRangesShowsValuesAsTheUnitEditDialogDoes) {
    UnitEditData edit;
    edit.Strength = 20;
    edit.Experience = 700;
    edit.Entrenchment = 10;
    edit.Fuel = 255;
    edit.Column = 255;
    edit.TransportInUse = 5;  // the radio buttons keep what they are given
    LimitToRanges(edit);
    EXPECT_EQ(edit.Strength, 15);
    EXPECT_EQ(edit.Experience, 599);
    EXPECT_EQ(edit.Entrenchment, 9);
    EXPECT_EQ(edit.Fuel, 99);
    EXPECT_EQ(edit.Column, 255);
    EXPECT_EQ(edit.TransportInUse, 5);
}

}  // namespace
