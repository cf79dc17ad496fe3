// How the unit dialogs show an equipment number that has no row in the equipment table (a
// damaged file, or a game extended beyond the stock list).
//
// The unknown label is 19 characters like every equipment label: "Unknown #" and the number,
// left-aligned in the name positions 1-14 (five digits fit), then blanks. Position 15 holds no
// class glyph, so LabelClass gives -1, and positions 17-19 hold no digits, so LabelNumber gives
// 0: no reader of the label takes it for a real equipment number.
#pragma once

#include <cstdint>
#include <string>

// 1 to EquipmentCount: the numbers with a row.
bool IsKnownEquipment(uint16_t n);

// "Unknown #" and n.
std::string UnknownEquipmentName(uint16_t n);
// UnknownEquipmentName(n) padded with blanks to EquipmentLabelLength.
std::string UnknownEquipmentLabel(uint16_t n);

// What the editor shows for equipment number n: the row's name, or the unknown name.
std::string ShownEquipmentName(uint16_t n);
// The class name of equipment number n, or "Unknown class" for a number without a row or a row
// whose class is not one of the table's.
std::string ShownClassName(uint16_t n);
