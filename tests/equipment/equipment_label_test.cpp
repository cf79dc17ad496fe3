/*
 * Checks the 19-character equipment label in both directions: MakeEquipmentLabel writes it from a
 * table number, and LabelNumber and LabelClass read the number and class back. They share one
 * layout: the name padded to 14 characters, the class glyph at index 14, a blank, then the number
 * right-aligned in three. A text without a readable number gives 0, and one without a known glyph
 * gives -1.
 */
#include "equipment/equipment_label.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "equipment/equipment_table.h"
#include "equipment/unit_class.h"

namespace {

TEST(EquipmentLabel, EveryRowReadsBackItsNumberAndClass) {
    for (int16_t n = 1; n <= EquipmentCount; ++n) {
        const std::string label = MakeEquipmentLabel(n);
        ASSERT_EQ(label.size(), 19u) << n;
        EXPECT_EQ(LabelNumber(label), n);
        EXPECT_EQ(LabelClass(label), EquipmentRow(n).Class) << n;
        // The name fills from position 1, and position 14 and 16 are always blank.
        const std::string_view name = EquipmentName(EquipmentRow(n));
        EXPECT_EQ(label.substr(0, name.size()), name) << n;
        // The search starts right after the name, so finding 14 proves that only blanks lie
        // between the name and the glyph.
        EXPECT_EQ(label.find_first_not_of(' ', name.size()), 14u) << n;
        EXPECT_EQ(label[15], ' ') << n;
    }
}

TEST(EquipmentLabel, FirstRowByteByByte) {
    // Six characters and eight blanks bring the glyph to index 14.
    const std::string expected = std::string("BF109e") + std::string(8, ' ') + '\x1D' + "   1";
    EXPECT_EQ(MakeEquipmentLabel(1), expected);
}

TEST(EquipmentLabel, ThirteenCharacterNamesLeaveTheBlankBeforeTheGlyph) {
    EXPECT_EQ(MakeEquipmentLabel(64), std::string("Jadgpanzer 38 ") + '\xE5' + "  64");
    EXPECT_EQ(MakeEquipmentLabel(423), std::string("Katyusha BM13 ") + '\x0F' + " 423");
    EXPECT_EQ(MakeEquipmentLabel(424), std::string("Katyusha BM31 ") + '\x0F' + " 424");
}

TEST(EquipmentLabel, TrailingBlankOfANameIsNotVisible) {
    // "US M3 " with its own blank and a name without one look alike in a label.
    EXPECT_EQ(MakeEquipmentLabel(358),
              std::string("US M3") + std::string(9, ' ') + '\xE8' + " 358");
}

TEST(EquipmentLabel, DoubleQuoteIsPartOfTheName) {
    EXPECT_EQ(MakeEquipmentLabel(221), std::string("GB 5.5\" Gun   ") + '\x0F' + " 221");
}

TEST(EquipmentLabel, NumbersOutsideTheTableAreRefused) {
    EXPECT_THROW(MakeEquipmentLabel(0), std::out_of_range);
    // The last row is 424, so 425 is the first number past the table.
    EXPECT_THROW(MakeEquipmentLabel(425), std::out_of_range);
    EXPECT_THROW(MakeEquipmentLabel(-1), std::out_of_range);
}

TEST(LabelNumber, NoneAndUnreadableNumbersGiveZero) {
    EXPECT_EQ(NoEquipmentText, "None");
    const std::string tiger = MakeEquipmentLabel(56);
    EXPECT_EQ(tiger.substr(16), " 56");
    EXPECT_EQ(LabelNumber(tiger), 56);

    // Only the three characters from index 16 count. Leading blanks are skipped, but one bad
    // character voids the whole number: " 5x" gives 0, not 5.
    const std::pair<std::string, int> cases[] = {
        {"None", 0},
        {"NONE", 0},  // too short for a number
        {"", 0},
        {std::string(16, ' ') + "  7", 7},
        {std::string(16, ' ') + "424", 424},
        {std::string(16, ' ') + "   ", 0},  // blanks only
        {std::string(16, ' ') + " 5x", 0},  // not all digits
        {std::string(16, ' ') + "5 6", 0},  // a blank inside the digits
        {std::string(16, ' ') + " -5", 0},  // no signs
        {std::string(16, ' ') + " 42", 42},
        {std::string(16, ' ') + "9", 9},            // shorter than 19: the digits present
        {std::string(16, ' ') + "123" + "4", 123},  // longer than 19: positions 17 to 19
    };
    for (const auto& [label, number] : cases) {
        EXPECT_EQ(LabelNumber(label), number) << '"' << label << '"';
    }
}

TEST(LabelClass, FirstClassWithTheGlyphOrMinusOne) {
    std::string label = MakeEquipmentLabel(1);
    for (int k = 0; k < ClassCount; ++k) {
        // A glyph shared by two classes would read back as the first of them and fail for the
        // second, so this also proves the glyphs distinct.
        label[14] = static_cast<char>(ClassGlyphs[k]);
        EXPECT_EQ(LabelClass(label), k);
    }
    label[14] = 'X';
    EXPECT_EQ(LabelClass(label), -1);
    // "None" and the empty text end before index 14, so the length has to be checked before the
    // glyph is read.
    EXPECT_EQ(LabelClass(NoEquipmentText), -1);
    EXPECT_EQ(LabelClass(""), -1);
}

}  // namespace
