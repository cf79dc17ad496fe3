// The information pane of the unit selection dialog: six rows about the focused unit, which the
// dialog loads into CurrentUnit whenever the unit list says its focus moved.
#pragma once

#include "ui/view.h"
#include "units/unit_state.h"

struct TSaveFile;

class TUnitInfoPane : public TView {
  public:
    TUnitInfoPane(const TRect& bounds, const TUnitState& units, const TSaveFile& save);

    void Draw() override;
    // cmUnitFocused: shows the unit the dialog has just loaded.
    void HandleEvent(TEvent& event) override;

  private:
    const TUnitState& units_;
    const TSaveFile& save_;
};
