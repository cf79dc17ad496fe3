// A list box that tells its dialog which item has the focus: on every FocusItem, and when the
// box itself becomes the current control (the file and change-directory dialogs fill their
// name lines from it).
#pragma once

#include <functional>

#include "ui/list_box.h"

class TFocusListBox : public TListBox {
  public:
    using TListBox::TListBox;

    void FocusItem(int item) override;
    // Becoming the current control tells the focused item again, when there is one.
    void SetState(uint16_t aState, bool enable) override;

    std::function<void(int)> onFocus;
};
