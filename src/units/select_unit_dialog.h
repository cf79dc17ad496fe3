// The "Select Unit" dialog: one side's units by name, an information pane on the focused unit,
// the side buttons, and Edit for the unit edit dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/notify_radio_buttons.h"
#include "units/editor_session.h"
#include "units/unit_list_position.h"

class TScrollBar;

class TUnitListBox;

// What cmEditUnit runs while the dialog is open, on the dialog's list: the unit edit dialog's
// EditUnit, given by the editor. Empty: Edit does nothing. It is never run for a side without
// units.
using TEditUnitHandler = std::function<void(TUnitListPosition&)>;

// Builds the dialog on the session's CurrentSide list at that side's remembered position, runs
// it on the desktop, remembers where the list was left and destroys it. The side lists stay.
void SelectUnits(TEditorSession& session, const TEditUnitHandler& editUnit);

class TSelectUnitDialog : public TDialog {
  public:
    TSelectUnitDialog(const TRect& bounds, std::string title, TEditorSession& session,
                      TEditUnitHandler editUnit = nullptr);
    // Gives the side list back to the session before the list box goes.
    ~TSelectUnitDialog() override;

    // cmEditUnit: the edit handler, when the current side has a unit. cmUnitFocused: the
    // focused unit into CurrentUnit, before the information pane shows it.
    void HandleEvent(TEvent& event) override;

    // The list of units, once Insert has put it into the dialog.
    TUnitListBox* List() const { return list_; }
    void SetList(TUnitListBox* list) { list_ = list; }
    TSide Side() const { return session_.CurrentSide; }
    // Puts the list of side to into the list box, at the position it was left at.
    void SwitchSide(TSide to);
    // Focuses the side's remembered position; an empty list has no item to focus.
    void FocusRemembered(TSide side);
    // Remembers where the current side's list was left.
    void RememberFocus();

  private:
    TEditorSession& session_;
    TEditUnitHandler editUnit_;
    TUnitListBox* list_ = nullptr;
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

// Axis (0) and Allied (1): choosing the other side puts its list into the list box of the
// selection dialog that owns the buttons, at the position it was left at.
class TSideRadioButtons : public TNotifyRadioButtons {
  public:
    using TNotifyRadioButtons::TNotifyRadioButtons;

    void ValueChanged(int16_t item) override;
};
