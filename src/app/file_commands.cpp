#include "app/file_commands.h"

#include <memory>

#include "app/editor_app.h"
#include "commands/program_commands.h"
#include "game/edit_game_dialog.h"
#include "game/save_file.h"
#include "game/save_flow.h"
#include "sys/file_system.h"
#include "sys/paths.h"
#include "ui/chdir_dialog.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "units/side_lists.h"

namespace {

void ShowError(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

constexpr char WriteErrorText[] = "Error writing file.";

// Leaves the open-file state.
void CloseGameFile(TOpenGame& game) {
    TView::DisableCommands(FileCommands());
    game.CurrentFileName = NoFileOpen;
}

// The questions of a save, each in a warning box that offers to go on or to cancel.
class TSaveQuestionBoxes : public TSaveQuestions {
  public:
    bool GoOnAfterChange(const std::string& path, TDiskChange change, bool saveAs) override {
        std::string text = path + (change == TDiskChange::Gone
                                       ? "\nno longer exists: it was removed since it was loaded."
                                       : "\nhas changed on disk since it was loaded.");
        if (saveAs)
            text += "\nSave the game as it was loaded, with the edits, all the same?";
        else if (change == TDiskChange::Gone)
            text += "\nWrite the edited game there again?";
        else
            text += "\nOverwrite it with the edited game?";
        return MessageBox(text, mfWarning | mfYesButton | mfCancelButton | mfCancelDefault) ==
               cmYes;
    }

    bool SaveWithoutBackup(const std::string& path, const TFileError& why) override {
        return MessageBox("No backup of " + path + " could be made.\n" + why.Path + ": " +
                              why.Reason + "\nSave without a backup?",
                          mfWarning | mfYesButton | mfCancelButton | mfCancelDefault) == cmYes;
    }
};

// Shows why a save failed; true when it was saved.
bool Saved(const TSaveResult& result) {
    if (result.Outcome == TSaveOutcome::Failed)
        ShowError(ErrorMessage(WriteErrorText, result.Error));
    return result.Outcome == TSaveOutcome::Saved;
}

}  // namespace

bool AdoptGameFile(TEditorSession& session, const std::string& name) {
    // Full paths keep their case and length: an upper-cased or cut path names another file.
    std::string path = ExpandPath(name);
    if (!FileSystem().Exists(path)) {
        ShowError(ErrorMessage("Cannot open " + path + ".", SystemFileError(path)));
        return false;
    }
    TView::EnableCommands(FileCommands());
    session.CurrentFileName = path;
    return true;
}

void LoadGame(TEditorSession& session, const std::string& name) {
    TReadResult read = ReadSaveFile(ExpandPath(name));
    // A failed read keeps the game that was loaded before.
    if (read) session.SaveFile = std::move(read.Save);
    BuildSideLists(session, session.SaveFile);
    ResetUnitListPositions(session);
    if (!read) {
        ShowError(ReadErrorMessage(read));
        CloseGameFile(session);
        session.GameModified = false;
        UpdateStatusLine(session.CurrentFileName);
        return;
    }
    if (session.SaveFile.NotAgainstComputer) {
        ShowError(NotAgainstComputerText);
        CloseGameFile(session);
    }
    session.GameModified = false;
    UpdateStatusLine(session.CurrentFileName);
    if (session.CurrentFileName != NoFileOpen) EditGame(session);
}

bool AskSaveChanges(TEditorSession& session) {
    uint16_t answer = MessageBox("Save " + session.CurrentFileName + "?",
                                 mfConfirmation | mfYesButton | mfNoButton | mfCancelButton);
    if (answer == cmYes) {
        // Unless the edits were written, stop, so that nothing is lost.
        TSaveQuestionBoxes questions;
        return Saved(SaveGame(session, questions));
    }
    return answer == cmNo;
}

void OpenGameFile(TEditorSession& session, const std::string& mask) {
    if (session.GameModified && !AskSaveChanges(session)) return;
    auto dialog = std::make_unique<TFileDialog>(mask, "Open File", "~N~ame", fdOpenButton);
    if (TProgram::application->ExecuteDialog(*dialog) == cmCancel) return;
    std::string name = dialog->GetFileName();
    if (AdoptGameFile(session, name)) LoadGame(session, name);
}

void SaveGameFile(TEditorSession& session) {
    uint16_t answer =
        MessageBox("Save " + session.CurrentFileName + "?", mfConfirmation | mfOKCancel);
    if (answer != cmOK) return;
    TSaveQuestionBoxes questions;
    Saved(SaveGame(session, questions));
}

void SaveGameFileAs(TEditorSession& session, const std::string& mask) {
    auto dialog = std::make_unique<TFileDialog>(mask, "Save File", "~N~ame", fdOkButton);
    if (TProgram::application->ExecuteDialog(*dialog) == cmCancel) return;
    std::string target = dialog->GetFileName();
    if (FileSystem().Exists(target)) {
        uint16_t answer = MessageBox("Overwrite " + target + "?", mfConfirmation | mfOKCancel);
        if (answer != cmOK) return;
    }
    // Made whole from the loaded game, so it works when the open file is gone or has changed.
    TSaveQuestionBoxes questions;
    // Once the target holds the game it is the open file, also when a step after that failed.
    const TSaveResult result = SaveGameAs(session, target, questions);
    Saved(result);
    if (result.Written) UpdateStatusLine(session.CurrentFileName);
}

void ChangeDirectory() {
    TProgram::application->ExecuteDialog(std::make_unique<TChDirDialog>());
}
