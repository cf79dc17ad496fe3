#include "ui/message_box.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/program.h"
#include "ui/static_text.h"
#include "ui/utf8_text.h"

namespace {

constexpr int MinWidth = 40;
constexpr int MinHeight = 9;
// The text sits 3 cells from the left edge and 2 from the right, from row 2 down to the
// buttons, which take the two rows above the bottom frame.
constexpr int TextLeft = 3;
constexpr int TextRight = 2;
constexpr int TextTop = 2;
constexpr int RowsBelowText = 3;
constexpr int ButtonWidth = 10;
constexpr int ButtonGap = 2;
// No line is ever this long: wrapping at it only breaks the text at its line ends.
constexpr int Unwrapped = 1 << 20;

struct ButtonKind {
    uint16_t flag;
    const char* title;
    uint16_t command;
};

constexpr ButtonKind ButtonKinds[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

const char* TitleOf(uint16_t flags) {
    switch (flags & 0x03) {
        case mfError:
            return "Error";
        case mfInformation:
            return "Information";
        case mfConfirmation:
            return "Confirm";
        default:
            return "Warning";
    }
}

// The box shows its frame, background and text in the message box colours; its buttons keep
// their own.
class TMessageDialog : public TDialog {
  public:
    using TDialog::TDialog;

    uint8_t GetColor(TColorRole role) const override {
        switch (role) {
            case TColorRole::DialogBackground:
                return TDialog::GetColor(TColorRole::MessageBoxBackground);
            case TColorRole::FrameActive:
            case TColorRole::FramePassive:
                return TDialog::GetColor(TColorRole::MessageBoxFrame);
            case TColorRole::StaticText:
                return TDialog::GetColor(TColorRole::MessageBoxText);
            default:
                return TDialog::GetColor(role);
        }
    }
};

int LongestLine(std::string_view text) {
    int longest = 0;
    for (const TTextLine& line : WrapText(text, Unwrapped, true)) {
        longest = std::max(longest, Utf8Length(line.text));
    }
    return longest;
}

}  // namespace

uint16_t MessageBox(std::string_view text, uint16_t flags) {
    TDeskTop* desk = TProgram::deskTop;
    if (desk == nullptr) return cmCancel;

    std::vector<const ButtonKind*> buttons;
    for (const ButtonKind& kind : ButtonKinds) {
        if (flags & kind.flag) buttons.push_back(&kind);
    }
    int count = static_cast<int>(buttons.size());
    int buttonsWidth = count * ButtonWidth + std::max(0, count - 1) * ButtonGap;

    // As wide as the longest line needs, within the desktop; then as high as the wrapped text.
    int maxWidth = std::max(MinWidth, desk->size.x);
    int maxHeight = std::max(MinHeight, desk->size.y);
    int width = std::max({MinWidth, LongestLine(text) + TextLeft + TextRight, buttonsWidth + 4});
    width = std::min(width, maxWidth);
    int textWidth = width - TextLeft - TextRight;
    int lines = static_cast<int>(WrapText(text, textWidth, true).size());
    int height = std::clamp(lines + TextTop + RowsBelowText, MinHeight, maxHeight);

    TMessageDialog dialog(TRect(0, 0, width, height), TitleOf(flags));
    dialog.options |= ofCentered;
    auto* shown = dialog.Insert(std::make_unique<TStaticText>(
        TRect(TextLeft, TextTop, width - TextRight, height - RowsBelowText), std::string(text)));
    shown->utf8 = true;

    // The first button is the default unless the flags make it Cancel (when the box has one).
    const ButtonKind* chosen = buttons.empty() ? nullptr : buttons.front();
    if (flags & mfCancelDefault) {
        for (const ButtonKind* kind : buttons)
            if (kind->command == cmCancel) chosen = kind;
    }
    TButton* preferred = nullptr;
    int x = (width - buttonsWidth) / 2;
    for (const ButtonKind* kind : buttons) {
        auto* button = dialog.Insert(std::make_unique<TButton>(
            TRect(x, height - 3, x + ButtonWidth, height - 1), kind->title, kind->command,
            kind == chosen ? bfDefault : bfNormal));
        if (kind == chosen) preferred = button;
        x += ButtonWidth + ButtonGap;
    }
    if (preferred != nullptr) preferred->Select();
    return desk->ExecView(&dialog);
}
