// An equipment line of the unit edit dialog: it shows an equipment label or "None" and cannot be
// typed into. Its text changes only through the equipment browser's Insert and, in the two
// transport lines, through Del, which empties the transport.
#pragma once

#include "ui/input_line.h"

class TEquipInputLine : public TInputLine {
  public:
    // transport: the line of a transport, which may be none.
    TEquipInputLine(const TRect& bounds, int aMaxLen, bool transport);

    // Del in a transport line shows "None". Every key is then dropped except Tab, Shift-Tab,
    // Esc and Enter, which move on, cancel or accept as in any other control. Mouse events
    // place the cursor and select as in any input line.
    void HandleEvent(TEvent& event) override;
    // The whole label is selected, but its start stays in sight: the name is what tells the
    // equipment, and the line is too narrow for all of the label.
    void SelectAll(bool enable) override;

  private:
    bool transport_;
};
