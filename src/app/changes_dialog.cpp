#include "app/changes_dialog.h"

#include <memory>

#include "app/field_texts.h"
#include "commands/program_commands.h"
#include "ui/button.h"
#include "ui/focus_list_box.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "units/side_lists.h"
#include "units/unit_state.h"

namespace {

constexpr char NothingDiffers[] = "No field differs from the file.";

// A unit's side in a column of its own ahead of the field, as the dialogs name the sides (a
// setting's row leaves it blank), then the field as diff names it, with the unit's name.
std::string ChangeRow(const TFieldChange& change) {
    constexpr size_t SideColumn = 8;  // "Allied" and two blanks
    std::string row = change.Side ? SideTitle(*change.Side) : "";
    row.resize(SideColumn, ' ');
    row += change.Key;
    if (!change.Unit.empty()) row += " (" + change.Unit + ")";
    row += ": " + ChangeValues(change);
    if (change.FollowsFrom != nullptr)
        row += "  (from " + std::string(change.FollowsFrom->Key) + ")";
    return row;
}

// The last row where a save would change bytes outside the fields, as diff ends with it.
std::string OtherBytesRow(size_t count) {
    std::string line = OtherBytesLine(count);
    if (!line.empty()) line.pop_back();
    return line;
}

// The rows' texts, UTF-8.
class TChangeRows : public TStringList {
  public:
    TChangeRows(const std::vector<TFieldChange>& changes, size_t otherBytes) {
        for (const TFieldChange& change : changes)
            lines_.push_back(ChangeRow(change));
        if (otherBytes != 0) lines_.push_back(std::string(8, ' ') + OtherBytesRow(otherBytes));
    }
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string GetText(int index) const override { return lines_[static_cast<size_t>(index)]; }
    std::string_view TextView(int index, std::string&) const override {
        return lines_[static_cast<size_t>(index)];
    }
    bool Utf8() const override { return true; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace

// 78 by 22: whole on the desktop of the smallest screen, 80 by 24.
TChangesDialog::TChangesDialog(TEditorSession& session)
    : TDialog(TRect(0, 0, 78, 22), "Changes"),
      save_(session.SaveFile),
      modified_(session.GameModified),
      units_(session) {
    options |= ofCentered;
    auto* bar = Add<TScrollBar>(TRect(74, 3, 75, 12));
    list = Add<TFocusListBox>(TRect(3, 3, 74, 12), 1, bar);
    Add<TLabel>(TRect(2, 2, 60, 3), "~F~ields that differ from the file: file -> edited", list);
    detail = Add<TStaticText>(TRect(3, 13, 75, 19), "");
    detail->utf8 = true;
    revertButton = Add<TButton>(TRect(17, 19, 29, 21), "~R~evert", cmRevertChange, bfNormal);
    revertAllButton =
        Add<TButton>(TRect(32, 19, 46, 21), "Revert ~a~ll", cmRevertAllChanges, bfNormal);
    closeButton = Add<TButton>(TRect(49, 19, 61, 21), "Close", cmOK, bfDefault);
    list->onFocus = [this](int row) { RowFocused(row); };
    ShowRows(0);
}

int TChangesDialog::RowCount() const {
    return static_cast<int>(rows_.size()) + (otherBytes_ != 0 ? 1 : 0);
}

void TChangesDialog::ShowRows(int focus) {
    rows_ = UnsavedChanges(save_, &otherBytes_);
    list->NewList(std::make_unique<TChangeRows>(rows_, otherBytes_));
    list->FocusItemNum(focus);
    const bool any = RowCount() != 0;
    if (any) {
        EnableCommands(TCommandSet{cmRevertAllChanges});
        RowFocused(list->focused);
        list->Select();
    } else {
        DisableCommands(TCommandSet{cmRevertChange, cmRevertAllChanges});
        detail->SetText(NothingDiffers);
        closeButton->Select();
    }
    DrawView();
}

const TFieldChange* TChangesDialog::RevertibleRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    const TFieldChange& change = rows_[static_cast<size_t>(row)];
    return change.FollowsFrom == nullptr ? &change : nullptr;
}

void TChangesDialog::RowFocused(int row) {
    if (RevertibleRow(row) != nullptr)
        EnableCommands(TCommandSet{cmRevertChange});
    else
        DisableCommands(TCommandSet{cmRevertChange});
    if (row < 0 || row >= RowCount()) return;
    if (row == static_cast<int>(rows_.size())) {
        detail->SetText(OtherBytesRow(otherBytes_) +
                        "\nA store rewrites them beside the fields it shows, as a unit's no-moves "
                        "flags; Revert all puts them back.");
        return;
    }
    const TFieldChange& change = rows_[static_cast<size_t>(row)];
    std::string text = ChangeLine(change);
    if (change.FollowsFrom != nullptr)
        text += "\nFollows from " + std::string(change.FollowsFrom->Key) +
                ": a revert of that puts it back.";
    detail->SetText(text);
}

void TChangesDialog::Revert() {
    const int row = list->focused;
    const TFieldChange* change = RevertibleRow(row);
    if (change == nullptr) return;
    RevertChange(save_, *change);
    Reverted(row);
}

void TChangesDialog::RevertAll() {
    const int count = RowCount();
    if (count == 0) return;
    const std::string question =
        count == 1 ? "Revert the one change?" : "Revert all " + std::to_string(count) + " changes?";
    if (MessageBox(question + "\nEvery field goes back to its value in the file.",
                   mfConfirmation | mfOKCancel) != cmOK)
        return;
    RevertAllChanges(save_);
    Reverted(0);
}

void TChangesDialog::Reverted(int focus) {
    RenameSideListItems(units_, save_);
    ShowRows(focus);
    // While anything still differs the game stays unsaved; once nothing does, Exit and Open have
    // nothing to ask about, unless a save failed part way into the file, which then holds
    // neither the loaded game nor the edited one until the next save.
    modified_ = RowCount() != 0 || save_.PartlyWritten;
}

void TChangesDialog::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmRevertChange) {
        Revert();
        ClearEvent(event);
        return;
    }
    if (event.what == evCommand && event.message.command == cmRevertAllChanges) {
        RevertAll();
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

void ShowChanges(TEditorSession& session) {
    TProgram::application->ExecuteDialog(std::make_unique<TChangesDialog>(session));
}
