/*
 * Shows the lines that KeysBoxLines wraps in one modal dialog whose height follows their number. A
 * flag kept between calls makes a nested call return at once.
 */
#include "app/keys_box.h"

#include <memory>
#include <string>

#include "app/keys_table.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/program.h"
#include "ui/static_text.h"

namespace {

// The box is 78 columns wide, for the smallest screen the editor runs on, 80 by 24.
constexpr int TextWidth = 74;

}  // namespace

void ShowKeys() {
    static bool open = false;
    if (open) return;
    open = true;
    // The destructor lowers the flag on every way out, an exception included; left raised, it
    // would keep the box from opening again.
    struct Closed {
        ~Closed() { open = false; }
    } closed;
    const std::vector<std::string> lines = KeysBoxLines(TextWidth);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    const int rows = static_cast<int>(lines.size());
    const int width = TextWidth + 4;
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, width, rows + 6), "Keys");
    dialog->options |= ofCentered;
    dialog->Add<TStaticText>(TRect(2, 2, 2 + TextWidth, 2 + rows), text);
    // (78 - 10) / 2 = 34 centres the ten-column button.
    const int buttonX = (width - 10) / 2;
    dialog->Add<TButton>(TRect(buttonX, rows + 3, buttonX + 10, rows + 5), "~O~K", cmOK, bfDefault);
    TProgram::application->ExecuteDialog(std::move(dialog));
}
