// The "Select Unit" dialog: one side's units by name, an information pane on the focused unit,
// the side buttons, and Edit for the unit edit dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/notify_radio_buttons.h"
#include "units/select_unit_state.h"
#include "units/unit_list_position.h"

class TScrollBar;

// What cmEditUnit runs while the dialog is open, on the dialog's list: the unit edit dialog's
// EditUnit, set by the editor. Empty: Edit does nothing. It is never run for a side without
// units.
extern std::function<void(TUnitListPosition&)> EditUnitHandler;

// Builds the dialog on CurrentSide's list at that side's remembered position, runs it on the
// desktop, remembers where the list was left and destroys it. The side lists stay.
void SelectUnits();

class TSelectUnitDialog : public TDialog {
  public:
    TSelectUnitDialog(const TRect& bounds, std::string title);

    // cmEditUnit: EditUnitHandler, when the current side has a unit.
    void HandleEvent(TEvent& event) override;
};

// The list of one side's unit names, which it borrows from the side lists. The unit edit
// dialog steps through it as a TUnitListPosition.
class TUnitListBox : public TListBox, public TUnitListPosition {
  public:
    // One column.
    TUnitListBox(const TRect& bounds, TScrollBar* aVScrollBar);

    // A double click asks for the unit edit dialog (cmEditUnit); its first press has already
    // focused the item under the mouse.
    void HandleEvent(TEvent& event) override;
    // Then tells the dialog (broadcast cmUnitFocused, infoPtr: the item's text), so that the
    // information pane loads the unit.
    void FocusItem(int item) override;

    int FocusedUnit() const override;
    int UnitCount() const override;
    void FocusUnit(int i) override;

  private:
    std::string focusedText_;
};

// Axis (0) and Allied (1): choosing the other side puts its list into UnitListBox, at the
// position it was left at.
class TSideRadioButtons : public TNotifyRadioButtons {
  public:
    using TNotifyRadioButtons::TNotifyRadioButtons;

    void ValueChanged(int16_t item) override;
};
