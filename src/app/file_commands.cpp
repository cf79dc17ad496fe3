#include "app/file_commands.h"

#include <memory>

#include "app/editor_app.h"
#include "app/save_copy.h"
#include "commands/program_commands.h"
#include "game/edit_game_dialog.h"
#include "game/save_file.h"
#include "sys/file_system.h"
#include "sys/paths.h"
#include "ui/chdir_dialog.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "units/select_unit_state.h"
#include "units/side_lists.h"

namespace {

void ShowError(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

constexpr char WriteErrorText[] = "Error writing file.";
constexpr char RefusalText[] = "It's not the same as cheating against the computer.";

// Leaves the open-file state.
void CloseGameFile() {
    TView::DisableCommands(FileCommands());
    CurrentFileName = NoFileOpen;
}

}  // namespace

bool AdoptGameFile(const std::string& name) {
    // Full paths keep their case and length: an upper-cased or cut path names another file.
    std::string path = ExpandPath(name);
    if (!FileSystem().Exists(path)) {
        ShowError("Cannot open " + path + ".");
        return false;
    }
    TView::EnableCommands(FileCommands());
    CurrentFileName = path;
    return true;
}

void LoadGame(const std::string& name) {
    bool read = ReadSaveFile(ExpandPath(name));
    BuildSideLists();
    ResetUnitListPositions();
    if (!read) {
        ShowError(ReadErrorMessage());
        CloseGameFile();
        GameModified = false;
        UpdateStatusLine();
        return;
    }
    if (SaveFile.NotAgainstComputer) {
        ShowError(RefusalText);
        CloseGameFile();
    }
    GameModified = false;
    UpdateStatusLine();
    if (CurrentFileName != NoFileOpen) EditGame();
}

bool AskSaveChanges() {
    uint16_t answer = MessageBox("Save " + CurrentFileName + "?",
                                 mfConfirmation | mfYesButton | mfNoButton | mfCancelButton);
    if (answer == cmYes) {
        if (WriteSaveFile()) return true;
        // The edits are still only in memory: stop, so that nothing is lost.
        ShowError(WriteErrorText);
        return false;
    }
    return answer == cmNo;
}

void OpenGameFile(const std::string& mask) {
    if (GameModified && !AskSaveChanges()) return;
    auto dialog = std::make_unique<TFileDialog>(mask, "Open File", "~N~ame", fdOpenButton, 0);
    if (TProgram::application->ExecuteDialog(*dialog) == cmCancel) return;
    std::string name = dialog->GetFileName();
    if (AdoptGameFile(name)) LoadGame(name);
}

void SaveGameFile() {
    uint16_t answer = MessageBox("Save " + CurrentFileName + "?", mfConfirmation | mfOKCancel);
    if (answer != cmOK) return;
    if (!WriteSaveFile()) ShowError(WriteErrorText);
}

void SaveGameFileAs(const std::string& mask) {
    auto dialog = std::make_unique<TFileDialog>(mask, "Save File", "~N~ame", fdOkButton, 0);
    if (TProgram::application->ExecuteDialog(*dialog) == cmCancel) return;
    std::string target = dialog->GetFileName();
    if (FileSystem().Exists(target)) {
        uint16_t answer = MessageBox("Overwrite " + target + "?", mfConfirmation | mfOKCancel);
        if (answer != cmOK) return;
    }
    // A copy of the open file onto itself would empty it first: write in place instead.
    if (!FileSystem().SameFile(target, CurrentFileName)) {
        if (!CopySaveFile(CurrentFileName, target)) {
            ShowError(WriteErrorText);
            return;
        }
        CurrentFileName = target;
    }
    if (!WriteSaveFile()) ShowError(WriteErrorText);
    UpdateStatusLine();
}

void ChangeDirectory() {
    TProgram::application->ExecuteDialog(std::make_unique<TChDirDialog>());
}
