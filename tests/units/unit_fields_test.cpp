// The table of the unit record's fields: every byte the editor knows, once, and the values the
// builder wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/save_file_builder.h"
#include "units/unit_fields.h"

namespace {

// Puts the index of each byte of each field into one set, so two overlapping fields fail at the
// second insert of the shared byte. What is left over must be exactly the six offsets listed at
// the end; a field added or widened over one of them needs that list changed too.
TEST(UnitFieldsTest, CoverEveryKnownByteOnceAndLeaveTheGapsAlone) {
    std::set<size_t> taken;
    for (const TUnitField* field : AllUnitFields) {
        // Compares addresses, not contents: if two entries had the same key, the lookup could
        // return only one of them and the other would fail here.
        EXPECT_EQ(FindUnitField(field->Key), field);
        for (size_t i = field->Offset; i < field->Offset + field->Width; ++i)
            EXPECT_TRUE(taken.insert(i).second) << field->Key << " at " << i;
    }
    std::set<size_t> gaps;
    for (size_t i = 0; i < UnitLayout::Size; ++i)
        if (!taken.count(i)) gaps.insert(i);
    EXPECT_EQ(gaps, (std::set<size_t>{32, 33, 38, 43, 46, 47}));
}

// Writes through the builder and reads through the table, so the two must agree on each offset.
// Values above 255 show that both bytes of a word are read: 258 is 0x0102, which would read as 2
// from the low byte alone and as 513 with the bytes swapped.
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
    // Zero moves left is why both no-moves fields are expected to read 1 below; no flag is set on
    // the spec itself.
    unit.MovesLeft = 0;
    unit.Suppression = 1;
    unit.AltStrength = 7;
    TSaveFileBuilder b;
    b.Unit(0, unit);
    const std::vector<uint8_t> bytes = b.Bytes();
    UnitRecord record;
    // Slot 0 starts right at the table's offset, so no slot size has to be added.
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

// Each field written into a record of 0xEE bytes: the bytes it changes, and every other byte
// left as it was.
TEST(UnitFieldsTest, WriteEachFieldAtItsBytesAndNoOther) {
    struct TCase {
        const char* key;
        uint16_t value;
        bool alt;
        // Offset to the value expected there after the write. An offset missing from the map must
        // still hold 0xEE, and as no expected value equals 0xEE, a write that did not happen shows
        // as well.
        std::map<size_t, uint8_t> bytes;  // what changes
        uint16_t readBack;
    };
    // Experience is split by decimal hundreds, not by bytes: 599 gives 99 at offset 39 and 5 at
    // offset 40. For 30000 the hundreds are 300, whose low byte is 44, so it reads back as 44 *
    // 100 + 0 = 4400. Words go low byte first, as 258 does with 2 and then 1.
    const TCase cases[] = {
        {"column", 258, false, {{27, 2}, {28, 1}}, 258},
        {"equipment", 0x1234, false, {{21, 0x34}, {22, 0x12}}, 0x1234},
        {"strength", 12, false, {{31, 12}}, 12},
        {"strength", 12, true, {{45, 12}}, 12},  // the alternate byte; 31 keeps its value
        {"fuel", 12, true, {{35, 12}}, 12},      // only the strength has an alternate byte
        {"fuel", 300, false, {{35, 44}}, 44},    // the low byte
        {"experience", 599, false, {{39, 99}, {40, 5}}, 599},
        {"experience", 0, false, {{39, 0}, {40, 0}}, 0},
        {"experience", 30000, false, {{39, 0}, {40, 44}}, 4400},  // hundreds keep their low byte
        {"transport", 2, false, {{34, 2}}, 2},
        {"no-moves.first", 7, false, {{42, 0}}, 0},  // worked out: 0xEE moves are left
        {"no-moves.second", 7, false, {{44, 0}}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value << (c.alt ? ", alt" : ""));
        const TUnitField& field = *FindUnitField(c.key);
        UnitRecord record;
        record.Bytes.fill(0xEE);
        SetRecordFieldNumber(field, record, c.value, c.alt);
        for (size_t i = 0; i < UnitLayout::Size; ++i) {
            const auto it = c.bytes.find(i);
            EXPECT_EQ(record.Bytes[i], it == c.bytes.end() ? 0xEE : it->second) << "byte " << i;
        }
        // Reads with the same alt flag as the write; otherwise the alternate strength case would
        // look at offset 31 and find 0xEE.
        EXPECT_EQ(RecordFieldNumber(field, record, c.alt), c.readBack);
    }
}

// The flags are worked out from the record at the time they are written, so the moves must be set
// first. The 0 passed for each flag is ignored: with 0 moves both flags still become 1, and any
// other count tried, up to the byte's largest, gives 0.
TEST(UnitFieldsTest, NoMovesFollowTheMovesLeft) {
    UnitRecord record;
    for (const auto& [moves, flag] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{255, 0}}) {
        SetRecordFieldNumber(UnitFields::MovesLeft, record, static_cast<uint16_t>(moves));
        SetRecordFieldNumber(UnitFields::NoMovesFirst, record, 0);
        SetRecordFieldNumber(UnitFields::NoMovesSecond, record, 0);
        EXPECT_EQ(record.NoMoves1(), flag) << moves;
        EXPECT_EQ(record.NoMoves2(), flag) << moves;
    }
}

// Goes through all four combinations of side and flag, then checks that the flag moves the
// strength from its usual offset to the alternate one.
TEST(UnitFieldsTest, OnlyAnAxisUnitOfACampaignWithoutTurnsLeftUsesTheAlternateStrength) {
    EXPECT_TRUE(UsesAltStrength(TSide::Axis, true));
    EXPECT_FALSE(UsesAltStrength(TSide::Allied, true));
    EXPECT_FALSE(UsesAltStrength(TSide::Axis, false));
    EXPECT_FALSE(UsesAltStrength(TSide::Allied, false));
    EXPECT_EQ(UnitFieldOffset(UnitFields::Strength, true), UnitLayout::AltStrength);
    EXPECT_EQ(UnitFieldOffset(UnitFields::Strength, false), UnitLayout::Strength);
}

// Gives each limited field a value above its top and expects the top itself, such as 20 to 15 and
// 700 to 599. The column and the transport choice must come through unchanged, so a new limit on
// either would fail here.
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
