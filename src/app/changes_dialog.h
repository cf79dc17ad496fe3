// The Changes dialog: what a save would change in the file as loaded or as last saved, as `tromek
// diff` would list it between the file before and after: one row a field in the file's order,
// a unit's side in a column of its own and the field as diff names it, the rows that follow from
// a campaign's turns left marked so, and the count of other bytes last. Revert puts the focused
// row's field back (greyed on a row with no field of its own), Revert all everything (after a
// question), Close closes.
#pragma once

#include <string>
#include <vector>

#include "app/game_changes.h"
#include "ui/dialog.h"
#include "units/editor_session.h"

class TFocusListBox;
class TStaticText;
class TButton;

class TChangesDialog : public TDialog {
  public:
    // On the session's open game, which the reverts change, and its unsaved-changes flag, which
    // a revert clears once nothing differs any more; the side lists take back reverted names.
    explicit TChangesDialog(TEditorSession& session);

    // Revert and Revert all.
    void HandleEvent(TEvent& event) override;

    TFocusListBox* list = nullptr;
    // The focused row in full as diff prints it, wrapped; or that nothing differs.
    TStaticText* detail = nullptr;
    TButton* revertButton = nullptr;
    TButton* revertAllButton = nullptr;
    TButton* closeButton = nullptr;

  private:
    // The rows built again from the game, the focus on row focus or the last one.
    void ShowRows(int focus);
    // The field rows and the row of other bytes.
    int RowCount() const;
    // The change of a row that Revert can put back, else none.
    const TFieldChange* RevertibleRow(int row) const;
    void RowFocused(int row);
    void Revert();
    void RevertAll();
    // After a revert: the flag, the unit list's names and the rows follow the game.
    void Reverted(int focus);

    TSaveFile& save_;
    bool& modified_;
    TUnitState& units_;
    std::vector<TFieldChange> rows_;
    size_t otherBytes_ = 0;  // a row of its own after rows_ when not 0
};

// Runs the Changes dialog on the open game.
void ShowChanges(TEditorSession& session);
