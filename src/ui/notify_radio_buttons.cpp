/*
 * Each override lets the radio buttons choose the item first, so ValueChanged runs with the value
 * already set.
 */
#include "ui/notify_radio_buttons.h"

void TNotifyRadioButtons::Press(int item) {
    TRadioButtons::Press(item);
    ValueChanged(static_cast<int16_t>(item));
}

void TNotifyRadioButtons::MovedTo(int item) {
    TRadioButtons::MovedTo(item);
    ValueChanged(static_cast<int16_t>(item));
}

void TNotifyRadioButtons::ValueChanged(int16_t) {}
