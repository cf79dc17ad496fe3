// Radio buttons that tell a derived class each time the user sets their value.
#pragma once

#include <cstdint>

#include "ui/radio_buttons.h"

class TNotifyRadioButtons : public TRadioButtons {
  public:
    using TRadioButtons::TRadioButtons;

    // Both choose the item as the radio buttons do, then call ValueChanged: after every click,
    // Space, hot key and arrow move, also when the value stays the same.
    void Press(int item) override;
    void MovedTo(int item) override;

    // The value has been set to item by the user. SetData does not come here.
    virtual void ValueChanged(int16_t item);
};
