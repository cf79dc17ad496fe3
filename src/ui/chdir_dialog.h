// The change-directory dialog: the directory's name, a tree of its ancestors and
// subdirectories, OK (changes the process's directory), Chdir (shows the chosen directory's
// tree) and Revert (back to the directory the dialog opened in).
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialog.h"

class TInputLine;
class TListBox;
class TButton;

// The commands of the Chdir and Revert buttons; the dialog handles them itself.
enum : uint16_t {
    cmDirChange = 900,
    cmDirRevert = 901,
};

class TChDirDialog : public TDialog {
  public:
    TChDirDialog();
    ~TChDirDialog() override;

    // Chdir (also a double click in the tree) and Revert.
    void HandleEvent(TEvent& event) override;
    // OK changes the process's current directory to the named one, taken relative to the
    // directory shown; when that fails, "Invalid directory" and the dialog stays open.
    bool Valid(uint16_t command) override;

    // The directory whose tree is shown.
    const std::string& Directory() const { return directory_; }

    TInputLine* dirInput = nullptr;
    TListBox* dirList = nullptr;
    TButton* okButton = nullptr;
    TButton* chDirButton = nullptr;

  private:
    void ShowTree(const std::string& dir, bool report);
    // The directory the name line names, relative to the one shown (on Windows "D:" is drive
    // D's root).
    std::string NamedDirectory() const;
    void ItemFocused(int item);
    void ChangeToNamed();

    std::string directory_;
    std::string original_;
};
