// The unit edit dialog: one unit of the current side, stepped through that side's units with
// Prev and Next, given equipment through the browser, and stored back into the unit table.
#pragma once

#include "ui/dialog.h"
#include "units/editor_session.h"
#include "units/unit_edit_data.h"
#include "units/unit_list_position.h"

class TInputLine;

// Edits the unit focused in the unit selection dialog's list, then stores the unit shown last
// (also after Cancel, which only drops the edits of that last unit) and focuses it in the list
// again. Does nothing when the list has no unit.
void EditUnit(TEditorSession& session, TUnitListPosition& units);

class TUnitEditDialog : public TDialog {
  public:
    // The dialog for the session's CurrentSide with all its controls, the focus on OK, stepping
    // through units (none: Prev and Next do nothing).
    explicit TUnitEditDialog(TEditorSession& session, TUnitListPosition* units = nullptr);

    // Next, Prev and the F1 to F3 buttons; PgDn, PgUp and F1 to F3 from any control, also
    // where the matching button is disabled.
    void HandleEvent(TEvent& event) override;

    // Stores the unit shown and shows the one delta (+1 or -1) items away in the list, or the
    // same one again at either end. Nothing happens when a field refuses its value.
    void StepUnit(int delta);

    // The session's UnitEdit into the controls; it is then what the user's edits are compared with.
    void ShowUnitEdit();
    // The controls into UnitEdit; the game is modified when that differs from what was shown.
    void TakeUnitEdit();

  private:
    // Makes an equipment line the focused control and opens the browser on it: the line is
    // the browser's target.
    void BrowseFor(TInputLine* line);
    bool HasUnits() const;

    TEditorSession& session_;
    TUnitListPosition* units_;
    // The unit's own equipment line, its organic transport's and its air or sea transport's.
    TInputLine* basicLine_;
    TInputLine* organicLine_;
    TInputLine* airSeaLine_;
    UnitEditData shown_;
};
