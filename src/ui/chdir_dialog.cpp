/*
 * Lets the user pick a directory by typing its name or moving in a tree, and makes it the
 * process's directory on OK. ShowTree is the one place that fills the tree and sets directory_,
 * against which typed names are resolved. Chdir, Revert and a double click only change what is
 * shown; the process's directory changes in Valid alone, so Cancel after any of them leaves it as
 * it was.
 */
#include "ui/chdir_dialog.h"

#include <memory>

#include "base/trim_blanks.h"
#include "sys/paths.h"
#include "ui/button.h"
#include "ui/dir_tree.h"
#include "ui/focus_list_box.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/message_box.h"
#include "ui/scroll_bar.h"

namespace {

constexpr int InputMaxLen = 255;
const char* const InvalidDirectory = "Invalid directory";

}  // namespace

TChDirDialog::TChDirDialog() : TDialog(TRect(0, 0, 52, 17), "Change Directory") {
    options |= ofCentered;

    dirInput = Add<TInputLine>(TRect(3, 3, 49, 4), InputMaxLen);
    dirInput->utf8 = true;
    Add<TLabel>(TRect(2, 2, 19, 3), "Directory ~n~ame", dirInput);
    auto* bar = Add<TScrollBar>(TRect(35, 6, 36, 15));
    auto* tree = Add<TFocusListBox>(TRect(3, 6, 35, 15), 1, bar);
    dirList = tree;
    Add<TLabel>(TRect(2, 5, 19, 6), "Directory ~t~ree", dirList);
    okButton = Add<TButton>(TRect(38, 6, 48, 8), "~O~K", cmOK, bfDefault);
    chDirButton = Add<TButton>(TRect(38, 9, 48, 11), "~C~hdir", cmDirChange, bfNormal);
    Add<TButton>(TRect(38, 12, 48, 14), "~R~evert", cmDirRevert, bfNormal);

    // Set only after both dirInput and dirList exist, as ItemFocused uses them.
    tree->onFocus = [this](int item) { ItemFocused(item); };

    // A current directory that is gone leaves the root to start from.
    const std::string current = CurrentDirectory();
    original_ = current.empty() ? std::string(1, '/') : current;
    // No message box for an unreadable directory here, as the dialog is still being built.
    ShowTree(original_, false);
    dirInput->Select();
}

TChDirDialog::~TChDirDialog() = default;

void TChDirDialog::ShowTree(const std::string& dir, bool report) {
    auto tree = std::make_unique<TDirTree>();
    std::string error;
    const bool read = tree->Build(dir, error);
    // The index and the path are read before the tree is moved into the list, after which the
    // local pointer is empty.
    const int current = tree->CurrentIndex();
    directory_ = tree->PathAt(current);
    dirList->NewList(std::unique_ptr<TStringList>(std::move(tree)));
    dirList->FocusItem(current);
    dirInput->SetText(directory_);
    if (dirInput->GetState(sfSelected)) dirInput->SelectAll(true);
    DrawView();
    // The directory can be entered even when its subdirectories can't be listed.
    if (!read && report) MessageBox(error, mfError | mfOKButton);
}

std::string TChDirDialog::NamedDirectory() const {
    return ExpandPath(JoinTypedName(directory_, TrimBlanks(dirInput->Text())));
}

void TChDirDialog::ItemFocused(int item) {
    const auto* tree = static_cast<const TDirTree*>(dirList->List());
    // ShowTree puts nothing but a TDirTree into this list, which the cast above relies on. The
    // checks cover a list without a tree and an item outside it.
    if (tree == nullptr || item < 0 || item >= tree->Count()) return;
    // The name line follows the tree while the user moves in it.
    if (dirList->GetState(sfSelected)) dirInput->SetText(tree->PathAt(item));
}

void TChDirDialog::ChangeToNamed() {
    const std::string dir = NamedDirectory();
    // Tested before ShowTree, so a wrong name leaves the tree and directory_ unchanged.
    if (!IsDirectory(dir)) {
        MessageBox(InvalidDirectory, mfError | mfOKButton);
        return;
    }
    ShowTree(dir, true);
    dirList->Select();
}

void TChDirDialog::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmDirChange) {
        ChangeToNamed();
        ClearEvent(event);
        return;
    }
    if (event.what == evCommand && event.message.command == cmDirRevert) {
        ShowTree(original_, true);
        dirList->Select();
        ClearEvent(event);
        return;
    }
    // The infoPtr test limits this to the dialog's own tree.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
        event.message.infoPtr == dirList) {
        ChangeToNamed();
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

bool TChDirDialog::Valid(uint16_t command) {
    if (!TDialog::Valid(command)) return false;
    // These two must pass without touching the process's directory; any other command goes on to
    // change it.
    if (command == cmValid || command == cmCancel) return true;
    if (!SetCurrentDirectory(NamedDirectory())) {
        MessageBox(InvalidDirectory, mfError | mfOKButton);
        return false;
    }
    return true;
}
