/*
 * Calls onFocus, where one is set, after TListBox has done its own part of the work.
 */
#include "ui/focus_list_box.h"

void TFocusListBox::FocusItem(int item) {
    TListBox::FocusItem(item);
    if (onFocus) onFocus(item);
}

void TFocusListBox::SetState(uint16_t aState, bool enable) {
    TListBox::SetState(aState, enable);
    if ((aState & sfSelected) && enable && onFocus && range > 0) onFocus(focused);
}
