/*
 * Builds a modal box of fixed text with one OK button and hands it to the running application,
 * which owns it from then on.
 */
#include <memory>

#include "app/editor_app.h"
#include "base/program_version.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/static_text.h"

namespace {

// Each line starts with byte 3, which centres it.
constexpr char AboutText[] =
    "\x03\n"
    "\x03"
    "TROMEK v. " TROMEK_VERSION
    "\n"
    "\x03"
    "\"Panzer General\"(TM) save-file editor\n"
    "\x03\n"
    "\x03"
    "Edits the settings, the units and the\n"
    "\x03"
    "equipment of a saved game, and keeps\n"
    "\x03"
    "every other byte of it as it was.\n"
    "\x03\n"
    "\x03"
    "Written for today's terminals\n"
    "\x03"
    "by the TROMEK developers.\n"
    "\x03\n"
    "\x03"
    "\"Panzer General\" is a trademark\n"
    "\x03"
    "of its owners.";

}  // namespace

void ShowAbout() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 45, 18), "About the Program");
    dialog->options |= ofCentered;
    // The text's 13 lines fill rows 1 to 13 of a rectangle that reaches down to row 16, and the
    // button covers rows 15 and 16 of it; a text of more than 14 lines would run under the button.
    dialog->Add<TStaticText>(TRect(1, 1, 44, 17), AboutText);
    dialog->Add<TButton>(TRect(15, 15, 25, 17), "~O~K", cmOK, bfDefault);
    TProgram::application->ExecuteDialog(std::move(dialog));
}
