// The editor's application object: start-up, menus, status line and command dispatch.
#pragma once

#include <memory>
#include <string>

#include "ui/program.h"
#include "units/editor_session.h"

struct TStatusItem;

class TEditorApp : public TApplication {
  public:
    // The smallest screen the editor's dialogs fit on whole.
    static constexpr TPoint MinimumScreen{80, 24};

    explicit TEditorApp(TBackend& backend);

    // The start-up sequence: the framework's desktop, status line and menu bar, the commands
    // that need a file disabled, then the command line (the About box, the usage message or a
    // game, loaded into the session). Dialogs that start-up shows run inside it.
    void Init(int argc, const char* const* argv);

    // Presses of any mouse button but the left one alone are ignored everywhere.
    void GetEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    // F1 and Alt-H that neither the desktop nor a dialog took show the keys box, over whatever
    // dialog is open.
    void EventError(TEvent& event) override;
    std::unique_ptr<TView> InitMenuBar() override;
    std::unique_ptr<TView> InitStatusLine() override;

    // The open game, which the editor hands to its dialogs.
    TEditorSession& Session() { return session_; }

    // Shows fileName, the session's CurrentFileName, and its game number in the status line.
    void UpdateStatusLine(const std::string& fileName);

  private:
    TEditorSession session_;
    // The status line's only item, which the status line owns and which goes with it.
    TStatusItem* fileStatusItem_ = nullptr;
};

// The running editor's UpdateStatusLine; nothing while no editor runs.
void UpdateStatusLine(const std::string& fileName);

// The About box.
void ShowAbout();
