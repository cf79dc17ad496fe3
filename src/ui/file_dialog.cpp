/*
 * Keeps a name line, a directory listing and an information pane in step while the user picks a
 * file. ListDirectory replaces the listing together with directory_ and wildCard_, and focus moves
 * in the list come back through EntryFocused to update the other two. Accepting runs Valid, which
 * either lists another place and returns false, so that the dialog stays open, or lets the name
 * through. GetFileName reads the live name line, so the dialog must still exist when it is called.
 */
#include "ui/file_dialog.h"

#include <algorithm>
#include <memory>

#include "base/trim_blanks.h"
#include "sys/paths.h"
#include "ui/button.h"
#include "ui/file_list.h"
#include "ui/focus_list_box.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/message_box.h"
#include "ui/scroll_bar.h"
#include "ui/utf8_text.h"

// Two lines: the directory and wildcard listed, and the focused entry (or why there is none).
class TFileInfoPane : public TView {
  public:
    explicit TFileInfoPane(const TRect& bounds) : TView(bounds) {}

    void Draw() override {
        const uint8_t attr = GetColor(TColorRole::InfoPane);
        FillRect(GetExtent(), ' ', attr);
        const int width = TextWidth();
        // A long path shows its end, where the names that tell directories apart are.
        std::string path = pathLine;
        // At width 52 a path of 60 characters becomes "..." and its last 49. A width of 3 or less
        // has no room for that, so the path's head is cut to fit.
        if (Utf8Length(path) > width && width > 3) {
            path = "..." + std::string(Utf8Tail(path, width - 3));
        }
        WriteUtf8(1, 0, Utf8Head(path, width), attr);
        WriteUtf8(1, 1, Utf8Head(entryLine, width), attr);
    }
    int TextWidth() const { return std::max(0, size.x - 2); }

    std::string pathLine;
    std::string entryLine;
};

namespace {

std::string LastComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why a directory can't be listed, in the system's words.
std::string DirectoryError(const std::string& dir) {
    std::vector<TDirEntry> ignored;
    std::string error;
    // Only the message is wanted here. If the read succeeds after all, there is none, and a
    // general sentence takes its place.
    if (ReadDirectory(dir, ignored, error)) return "Cannot read directory " + dir + ".";
    return error;
}

constexpr int InputMaxLen = 255;

}  // namespace

TFileDialog::TFileDialog(std::string wildCard, std::string title, std::string inputLabel,
                         uint16_t aOptions)
    : TDialog(TRect(0, 0, 60, 20), std::move(title)) {
    options |= ofCentered;

    fileName = Add<TInputLine>(TRect(3, 3, 45, 4), InputMaxLen);
    fileName->utf8 = true;
    Add<TLabel>(TRect(2, 2, 4 + CStrLen(inputLabel), 3), std::move(inputLabel), fileName);
    auto* bar = Add<TScrollBar>(TRect(43, 6, 44, 16));
    auto* list = Add<TFocusListBox>(TRect(3, 6, 43, 16), 2, bar);
    fileList = list;
    Add<TLabel>(TRect(2, 5, 10, 6), "~F~iles", fileList);

    if (!(aOptions & (fdOKButton | fdOpenButton))) aOptions |= fdOKButton;
    // Buttons stack three rows apart: with both options Open is at row 3, OK at 6 and Cancel at 9;
    // with one, Cancel moves up to 6.
    int y = 3;
    if (aOptions & fdOpenButton) {
        Add<TButton>(TRect(47, y, 57, y + 2), "~O~pen", cmOK, bfDefault);
        y += 3;
    }
    if (aOptions & fdOKButton) {
        // Beside Open, OK gives up being the default and takes K as its hot key, since O belongs
        // to Open.
        const bool open = (aOptions & fdOpenButton) != 0;
        Add<TButton>(TRect(47, y, 57, y + 2), open ? "O~K~" : "~O~K", cmOK,
                     open ? bfNormal : bfDefault);
        y += 3;
    }
    Add<TButton>(TRect(47, y, 57, y + 2), "Cancel", cmCancel, bfNormal);
    info_ = Add<TFileInfoPane>(TRect(3, 17, 57, 19));

    // Set only after info_ exists, because EntryFocused writes to it without a check.
    list->onFocus = [this](int item) { EntryFocused(item); };

    // A current directory that is gone leaves the root to start from.
    const std::string current = CurrentDirectory();
    std::string start = current.empty() ? std::string(1, '/') : current;
    if (wildCard.empty()) wildCard.assign(1, '*');
    if (std::any_of(wildCard.begin(), wildCard.end(), IsPathSeparator)) {
        const std::string full = ExpandPath(JoinPath(start, wildCard));
        start = ParentDirectory(full);
        wildCard = LastComponent(full);
    }
    // ListDirectory sets these only on success, so they are filled in first for a start directory
    // that can't be read.
    directory_ = start;
    wildCard_ = wildCard;
    info_->pathLine = JoinPath(directory_, wildCard_);
    if (!ListDirectory(start, wildCard, false)) info_->entryLine = DirectoryError(start);
    fileName->SetText(wildCard_);
    // Insert makes each focusable control current as it is added, so the focus has to be brought
    // back to the name line.
    fileName->Select();
}

TFileDialog::~TFileDialog() = default;

void TFileDialog::ShowError(const std::string& text) {
    MessageBox(text, mfError | mfOKButton);
}

bool TFileDialog::ListDirectory(const std::string& dir, const std::string& wildcard, bool report) {
    // Reading into a new object leaves the listing on show untouched when the read fails.
    auto entries = std::make_unique<TFileEntries>();
    std::string error;
    if (!entries->Read(dir, wildcard, error)) {
        if (report) ShowError(error);
        return false;
    }
    directory_ = dir;
    // Valid may pass wildCard_ itself as wildcard; assigning a string to itself leaves it
    // unchanged.
    wildCard_ = wildcard;
    info_->pathLine = JoinPath(directory_, wildCard_);
    info_->entryLine.clear();
    fileList->NewList(std::unique_ptr<TStringList>(std::move(entries)));
    // Moving in the listing puts its entries into the name line; otherwise it shows the
    // wildcard now listed.
    if (!fileList->GetState(sfSelected) || fileList->range == 0) fileName->SetText(wildCard_);
    if (fileName->GetState(sfSelected)) fileName->SelectAll(true);
    DrawView();
    return true;
}

void TFileDialog::EntryFocused(int item) {
    // The cast holds only while every list given to fileList is a TFileEntries, as in
    // ListDirectory. The range check covers an empty listing, where no item is valid.
    const auto* entries = static_cast<const TFileEntries*>(fileList->List());
    if (entries == nullptr || item < 0 || item >= entries->Count()) return;
    info_->entryLine = entries->Describe(item, info_->TextWidth());
    // The name line follows the listing while the user moves in it.
    if (fileList->GetState(sfSelected)) fileName->SetText(entries->GetText(item));
}

void TFileDialog::HandleEvent(TEvent& event) {
    if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
        event.message.infoPtr == fileList) {
        // Posted as a new event, so a double click goes through the same checks in Valid as the OK
        // button.
        PutEvent(CommandEvent(cmOK));
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

bool TFileDialog::Valid(uint16_t command) {
    if (!TDialog::Valid(command)) return false;
    // These two pass whatever the name line holds, so a bad name can't keep the user from
    // cancelling.
    if (command == cmValid || command == cmCancel) return true;

    std::string text = TrimBlanks(fileName->Text());
    if (text.empty()) text = wildCard_;
    const std::string path = ExpandPath(JoinTypedName(directory_, text));
    const std::string last = LastComponent(path);
    // With /home/u listed, "*.txt" lists that directory again with the new wildcard, "docs" enters
    // the subdirectory with the old one, and "new.txt" is accepted even if no such file exists.
    if (HasWildcards(last)) {
        const std::string dir = ParentDirectory(path);
        if (!IsDirectory(dir)) {
            ShowError(DirectoryError(dir));
        } else {
            ListDirectory(dir, last, true);
        }
        return false;
    }
    if (IsDirectory(path)) {
        ListDirectory(path, wildCard_, true);
        return false;
    }
    // "name/" (on Windows "name\\" too) means a directory: one that doesn't exist is not taken
    // for a file.
    const std::string dir = IsPathSeparator(text.back()) ? path : ParentDirectory(path);
    if (!IsDirectory(dir)) {
        ShowError(DirectoryError(dir));
        return false;
    }
    return true;
}

std::string TFileDialog::GetFileName() const {
    return ExpandPath(JoinTypedName(directory_, TrimBlanks(fileName->Text())));
}
