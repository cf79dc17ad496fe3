/*
 * Builds the fixed-width label of an equipment row and reads the class and the number back out of
 * such a text. Building throws for a number without a row, while the reading functions take a text
 * of any length and report a miss by their return value.
 */
#include "equipment/equipment_label.h"

#include "equipment/equipment_table.h"
#include "equipment/unit_class.h"

const std::string NoEquipmentText = "None";

namespace {
constexpr std::size_t GlyphIndex = 14;   // position 15
constexpr std::size_t NumberIndex = 16;  // positions 17 to 19
constexpr std::size_t NumberWidth = 3;
static_assert(EquipmentCount <= 999, "every equipment number fits in three positions");
}  // namespace

std::string MakeEquipmentLabel(int16_t n) {
    const EquipmentType& row = EquipmentRow(n);
    std::string label(EquipmentLabelLength, ' ');
    const std::string_view name = EquipmentName(row);
    label.replace(0, name.size(), name);
    label[GlyphIndex] = static_cast<char>(ClassGlyphs[row.Class]);
    // Right-aligned with leading blanks; EquipmentRow has checked that n has three digits at most.
    for (int value = n, i = EquipmentLabelLength - 1; value > 0; value /= 10, --i) {
        // Fills from the last position leftwards: 7 leaves two blanks before it, 424 takes all
        // three positions.
        label[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    }
    return label;
}

int LabelClass(const std::string& label) {
    if (label.size() <= GlyphIndex) return -1;
    // Where char is signed, glyph 234 would read back as -22 and equal no table entry without this
    // cast.
    const auto glyph = static_cast<uint8_t>(label[GlyphIndex]);
    for (int k = 0; k < ClassCount; ++k) {
        if (ClassGlyphs[k] == glyph) return k;
    }
    return -1;
}

int16_t LabelNumber(const std::string& label) {
    if (label == NoEquipmentText || label.size() <= NumberIndex) return 0;
    const std::string digits = label.substr(NumberIndex, NumberWidth);
    std::size_t i = digits.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    int16_t value = 0;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9') return 0;
        value = static_cast<int16_t>(value * 10 + (c - '0'));  // three digits at most
    }
    return value;
}
