/*
 * Keeps up to 16 independent marks in value; pressing item 3 flips the bit worth 8.
 */
#include "ui/check_boxes.h"

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", 'X');
}

void TCheckBoxes::Press(int item) {
    if (item < 0 || item >= 16) return;
    value = static_cast<uint16_t>(value ^ (1u << item));
}

bool TCheckBoxes::Mark(int item) {
    return item >= 0 && item < 16 && (value & (1u << item)) != 0;
}
