#include "ui/radio_buttons.h"

namespace {

constexpr uint8_t Bullet = 7;

}  // namespace

void TRadioButtons::Draw() {
    DrawBox(" ( ) ", Bullet);
}

void TRadioButtons::Press(int item) {
    value = static_cast<uint16_t>(item);
}

void TRadioButtons::MovedTo(int item) {
    value = static_cast<uint16_t>(item);
}

bool TRadioButtons::Mark(int item) {
    return item == value;
}

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    // A value with no item (from a damaged record) leaves the focus where it was.
    if (value < Count()) sel = value;
}
