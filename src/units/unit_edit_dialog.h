// The unit edit dialog: one unit of the current side, stepped through that side's units with
// Prev and Next, given equipment through the browser, and stored back into the unit table.
#pragma once

#include "ui/dialog.h"
#include "units/unit_edit_data.h"

class TInputLine;

// Edits the unit focused in the open unit selection dialog's list, then stores the unit shown
// last (also after Cancel, which only drops the edits of that last unit) and focuses it in the
// list again. Does nothing when there is no list or it has no unit.
void EditUnit();

class TUnitEditDialog : public TDialog {
  public:
    // The dialog for CurrentSide with all its controls, the focus on OK. It becomes
    // UnitEditDialog, and its equipment lines become BasicEquipLine, OrganicEquipLine and
    // AirSeaEquipLine.
    TUnitEditDialog();
    // Forgets all four, so that nothing points into the dialog once it is gone.
    ~TUnitEditDialog() override;

    // Next, Prev and the F1 to F3 buttons; PgDn, PgUp and F1 to F3 from any control, also
    // where the matching button is disabled.
    void HandleEvent(TEvent& event) override;

    // Stores the unit shown and shows the one delta (+1 or -1) items away in the list, or the
    // same one again at either end. Nothing happens when a field refuses its value.
    void StepUnit(int delta);

    // UnitEdit into the controls; it is then what the user's edits are compared with.
    void ShowUnitEdit();
    // The controls into UnitEdit; the game is modified when that differs from what was shown.
    void TakeUnitEdit();

  private:
    // Makes an equipment line the focused control and opens the browser on it: the line is
    // the browser's target.
    void BrowseFor(TInputLine* line);

    UnitEditData shown_;
};
