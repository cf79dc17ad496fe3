// EquipmentLabel: the fixed 19-character text that stands for one equipment row in the dialogs.
//   positions 1-14  the name, left-aligned, blank-filled (names have at most 13 characters)
//   position 15     the class glyph
//   position 16     a blank
//   positions 17-19 the equipment number, right-aligned
#pragma once

#include <cstdint>
#include <string>

constexpr int EquipmentLabelLength = 19;

// Stands for no equipment wherever a label is expected.
extern const std::string NoEquipmentText;  // "None"

// The label of equipment number n. Defined only for 1 to EquipmentCount: other numbers have no
// row, and the call throws std::out_of_range rather than read outside the table.
std::string MakeEquipmentLabel(int16_t n);

// The class whose glyph is at position 15 of label: the first class in class order with that
// glyph. -1 when the label is too short or its glyph belongs to no class.
int LabelClass(const std::string& label);

// The equipment number in positions 17 to 19 of label. 0 for NoEquipmentText and for any text
// whose number positions, after leading blanks, are not all decimal digits.
int16_t LabelNumber(const std::string& label);
