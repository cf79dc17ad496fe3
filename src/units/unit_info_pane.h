// The information pane of the unit selection dialog: six rows about the focused unit, which it
// loads into CurrentUnit whenever the unit list says its focus moved.
#pragma once

#include "ui/view.h"

class TUnitInfoPane : public TView {
  public:
    explicit TUnitInfoPane(const TRect& bounds);

    void Draw() override;
    // cmUnitFocused: CurrentUnit := the slot of the item focused in UnitListBox.
    void HandleEvent(TEvent& event) override;
};
