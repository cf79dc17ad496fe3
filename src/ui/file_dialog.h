// The file dialog: a name line, the listing of a directory (its subdirectories and the files
// matching a wildcard), an information line, Open or OK, and Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialog.h"

class TInputLine;
class TListBox;
class TFileInfoPane;

// Which accepting buttons the dialog shows; both send cmOK. With neither, it shows OK.
enum : uint16_t {
    fdOKButton = 0x0001,
    fdOkButton = fdOKButton,
    fdOpenButton = 0x0002,
};

class TFileDialog : public TDialog {
  public:
    // The listing starts in the process's current directory; a wildcard with a directory part
    // ("saves/GAME.SV?") starts there instead. The dialog keeps no history of names.
    TFileDialog(std::string wildCard, std::string title, std::string inputLabel, uint16_t aOptions);
    ~TFileDialog() override;

    // The full path of the name in the name line, taken relative to the listed directory (on
    // Windows "D:" and "D:name" start at drive D's root): absolute and normalised, in the case
    // it was typed, at any length.
    std::string GetFileName() const;

    // A double click in the listing accepts, like Enter.
    void HandleEvent(TEvent& event) override;
    // Accepting a directory, a wildcard or an empty line lists anew and keeps the dialog open;
    // a name in a directory that doesn't exist is refused with a message. Every other name
    // closes the dialog.
    bool Valid(uint16_t command) override;

    const std::string& Directory() const { return directory_; }
    const std::string& WildCard() const { return wildCard_; }

    TInputLine* fileName = nullptr;
    TListBox* fileList = nullptr;

  private:
    // Lists dir with wildcard; on failure shows why and keeps the listing it had.
    bool ListDirectory(const std::string& dir, const std::string& wildcard, bool report);
    void EntryFocused(int item);
    void ShowError(const std::string& text);

    std::string directory_;
    std::string wildCard_;
    TFileInfoPane* info_ = nullptr;
};
