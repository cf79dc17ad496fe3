// The application object: desktop, menu bar and status line, the event queue and the screen.
#pragma once

#include <deque>
#include <memory>

#include "ui/backend.h"
#include "ui/group.h"

class TDeskTop : public TGroup {
  public:
    explicit TDeskTop(const TRect& bounds);
    void Draw() override;

    // Centres a window as its options ask and keeps it whole inside the desktop. A window
    // taller than the desktop gets the rows of the whole screen instead: it covers the menu
    // bar or the status line while it is open, and is never cut.
    void PlaceSubview(TView* view) override;
    // After a change of size every window is placed again: centred ones centred anew, the
    // others moved back inside.
    void ChangeBounds(const TRect& bounds) override;
    // Draws the background and the windows inside the desktop; the windows from the first
    // one reaching beyond it wait for DrawOverScreen.
    void DrawTo(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip) override;
    // Draws those windows over everything else, clipped only to the screen.
    void DrawOverScreen(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip);

  private:
    size_t FirstOverflowing() const;
};

class TProgram : public TGroup {
  public:
    // Below minimumSize (columns, rows) the screen shows a notice instead of the views, which
    // keep their layout and get no input until the screen is large enough again.
    explicit TProgram(TBackend& backend, TPoint minimumSize = {0, 0});
    ~TProgram() override;

    // Builds desktop, status line and menu bar through the Init hooks and inserts them.
    // Called by the derived application once it is fully constructed.
    void InitApplication();
    virtual std::unique_ptr<TDeskTop> InitDeskTop();
    virtual std::unique_ptr<TView> InitStatusLine();
    virtual std::unique_ptr<TView> InitMenuBar();

    // The main event loop, until cmQuit.
    virtual void Run();

    // Queued events first, then input that has already arrived; otherwise the screen is
    // redrawn and the backend waited on.
    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;

    // There is no low-memory condition here, so every view that is valid is accepted.
    template <class V>
    V* ValidView(V* view) {
        return view != nullptr && view->Valid(cmValid) ? view : nullptr;
    }

    // Runs a dialog modally on the desktop, if it is valid. A data record, when given, is set
    // into it before the run and taken back after any ending but cmCancel. Returns the command
    // that ended the run, cmCancel for a dialog that is not valid.
    uint16_t ExecuteDialog(TView& dialog, void* data = nullptr);
    // The same for a dialog that nothing else holds: it is gone when the call returns.
    uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, void* data = nullptr);

    // Draws every view into the screen and shows it.
    void Redraw();
    const TScreenBuffer& Screen() const { return screen_; }
    TBackend& Backend() { return backend_; }
    bool HasPendingEvents() const { return !pending_.empty(); }

    static TProgram* application;
    static TDeskTop* deskTop;
    static TView* menuBar;
    static TView* statusLine;

    // The screen is smaller than the program needs: the notice shows.
    bool ScreenTooSmall() const;
    // The view that has the focus: the current view of the current view... from here down.
    TView* FocusedView();

  private:
    void FollowScreenSize();
    void PlaceCursor();
    void DrawSizeNotice();

    TBackend& backend_;
    TPoint minimumSize_;
    TScreenBuffer screen_;
    std::deque<TEvent> pending_;
};

class TApplication : public TProgram {
  public:
    using TProgram::TProgram;
};
