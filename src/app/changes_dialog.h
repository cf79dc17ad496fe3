// The Changes dialog: every field whose edited value differs from the file as loaded or as last
// saved, one row each in the file's order, a unit's side in a column of its own and the field
// as `tromek diff` names it; Revert puts the focused row's field back, Revert all every field
// (after a question), Close closes.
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
    TButton* closeButton = nullptr;

  private:
    // The rows built again from the game, the focus on row focus or the last one.
    void ShowRows(int focus);
    void RowFocused(int row);
    void Revert();
    void RevertAll();
    // After a revert: the flag, the unit list's names and the rows follow the game.
    void Reverted(int focus);

    TSaveFile& save_;
    bool& modified_;
    TUnitState& units_;
    std::vector<TFieldChange> rows_;
};

// Runs the Changes dialog on the open game.
void ShowChanges(TEditorSession& session);
