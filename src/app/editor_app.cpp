#include "app/editor_app.h"

#include "app/changes_dialog.h"
#include "app/command_line.h"
#include "app/file_commands.h"
#include "app/keys_box.h"
#include "app/status_text.h"
#include "base/cp437.h"
#include "commands/program_commands.h"
#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "game/edit_game_dialog.h"
#include "game/save_file.h"
#include "ui/menu.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "units/select_unit_dialog.h"
#include "units/unit_edit_dialog.h"

namespace {

constexpr char UsageText[] =
    "\x03"
    "Usage: TROMEK n\n"
    "\x03"
    "where n is the number (1-10) of a game in the current directory.";

}  // namespace

// The dialogs are laid out for 80 columns, and the tallest needs 24 rows (the equipment
// browser, over the menu bar or the status line).
TEditorApp::TEditorApp(TBackend& backend) : TApplication(backend, MinimumScreen) {}

void TEditorApp::Init(int argc, const char* const* argv) {
    InitApplication();
    DisableCommands(FileCommands());
    DisableCommands(TCommandSet{cmInsertEquip});

    TStartupChoice choice = ParseCommandLine(argc, argv);
    session_.BackupsEnabled = choice.backups;
    switch (choice.kind) {
        case TStartupChoice::ShowAbout:
            ShowAbout();
            break;
        case TStartupChoice::ShowUsage:
            MessageBox(UsageText, mfError | mfOKButton);
            break;
        case TStartupChoice::OpenGame:
        case TStartupChoice::OpenFile:
            if (AdoptGameFile(session_, choice.fileName)) LoadGame(session_, choice.fileName);
            break;
    }
}

void TEditorApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
}

void TEditorApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmOpenGame:
            OpenGameFile(session_, GameFileMask);
            break;
        case cmSaveGame:
            SaveGameFile(session_);
            break;
        case cmSaveAs:
            SaveGameFileAs(session_, GameFileMask);
            break;
        case cmChangeDir:
            ChangeDirectory();
            break;
        case cmAbout:
            ShowAbout();
            break;
        case cmEditGame:
            EditGame(session_);
            break;
        case cmUnits:
            // The unit list's Edit opens the unit edit dialog.
            SelectUnits(session_, [this](TUnitListPosition& units) { EditUnit(session_, units); });
            break;
        case cmChanges:
            ShowChanges(session_);
            break;
        case cmBrowseEquip:
            OpenEquipBrowser(session_);
            break;
        case cmExit:
            if (session_.GameModified && !AskSaveChanges(session_)) break;
            EndModal(cmQuit);
            break;
        default:
            // Not the application's: leave it for whoever asked.
            return;
    }
    ClearEvent(event);
}

// Every modal run ends here with what it left: a dialog that gives F1 a meaning of its own (the
// unit edit dialog's equipment) has taken it, and so has the Edit Game dialog its Alt-H.
void TEditorApp::EventError(TEvent& event) {
    if (event.what == evKeyDown &&
        (event.keyDown.keyCode == kbF1 || event.keyDown.keyCode == kbAltH)) {
        ClearEvent(event);
        ShowKeys();
    }
}

std::unique_ptr<TView> TEditorApp::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r,
        NewMenu(NewSubMenu(
            " ~F~ile ", 0,
            NewMenu(NewItem(
                "~O~pen...", "Alt-O", kbAltO, cmOpenGame, 0,
                NewItem("~S~ave...", "Alt-S", kbAltS, cmSaveGame, 0,
                        NewItem("Sa~v~e as...", "", 0, cmSaveAs, 0,
                                NewItem("~C~hange directory...", "", 0, cmChangeDir, 0,
                                        NewLine(NewItem("~A~bout TROMEK...", "", 0, cmAbout, 0,
                                                        NewLine(NewItem("E~x~it", "Alt-X", kbAltX,
                                                                        cmExit, 0))))))))),
            NewSubMenu(
                " ~E~dit ", 0,
                NewMenu(NewItem("~G~ame...", "Alt-G", kbAltG, cmEditGame, 0,
                                NewItem("~U~nits...", "Alt-U", kbAltU, cmUnits, 0,
                                        NewItem("~C~hanges...", "Alt-C", kbAltC, cmChanges, 0,
                                                NewLine(NewItem("~B~rowse equipment...", "Alt-B",
                                                                kbAltB, cmBrowseEquip, 0))))))))));
}

std::unique_ptr<TView> TEditorApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    auto item = NewStatusKey(session_.CurrentFileName, 0, 0);
    fileStatusItem_ = item.get();
    return std::make_unique<TStatusLine>(r, NewStatusDef(0, 0xFFFF, std::move(item)));
}

void TEditorApp::UpdateStatusLine(const std::string& fileName) {
    if (fileStatusItem_ == nullptr || statusLine == nullptr) return;
    // The name is shown as spelt in the locale's encoding, the rest in the program's own.
    fileStatusItem_->text = fileName + Cp437ToUtf8(GameNumberSuffix(fileName));
    statusLine->DrawView();
}

void UpdateStatusLine(const std::string& fileName) {
    // Once the editor has gone, so has its status line: a later update has nothing to show.
    if (auto* editor = dynamic_cast<TEditorApp*>(TProgram::application))
        editor->UpdateStatusLine(fileName);
}
