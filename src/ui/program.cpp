/*
 * Runs the application's event loop and keeps the screen in step with the views. GetEvent hands
 * out queued events, then backend input; before it waits it adopts the terminal's size and draws
 * one frame. A frame is built in a cell buffer in two passes, since the desktop leaves windows
 * that reach beyond it to DrawOverScreen, and is then flushed to the backend. The static pointers
 * let other code reach the running program and its parts; InitApplication sets deskTop, which
 * ExecuteDialog needs to run a dialog.
 */
#include "ui/program.h"

#include <algorithm>
#include <iterator>
#include <string>

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TView* TProgram::menuBar = nullptr;
TView* TProgram::statusLine = nullptr;

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TDeskTop::Draw() {
    FillRect(GetExtent(), 0xB0, GetColor(TColorRole::Desktop));
}

void TDeskTop::PlaceSubview(TView* view) {
    TGroup::PlaceSubview(view);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a view
    // wider than the desktop starts at column 0.
    view->origin.x = std::clamp(view->origin.x, 0, std::max(0, size.x - view->size.x));
    if (view->size.y <= size.y || Owner() == nullptr) {
        view->origin.y = std::clamp(view->origin.y, 0, std::max(0, size.y - view->size.y));
        return;
    }
    // The screen's rows, counted from the desktop's top.
    const int top = -origin.y;
    // On a 25-row screen with the desktop at row 1, top is -1. A centred window 24 rows high gets
    // -1 + 1 / 2 = -1, so it covers the menu bar's row and leaves the last row free.
    const int rows = Owner()->size.y;
    if (view->options & ofCenterY) view->origin.y = top + (rows - view->size.y) / 2;
    view->origin.y = std::clamp(view->origin.y, top, std::max(top, top + rows - view->size.y));
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
    TGroup::ChangeBounds(bounds);
    // Placing measures against the desktop's size, so the new bounds must be set before this loop.
    for (const auto& v : Subviews())
        PlaceSubview(v.get());
}

size_t TDeskTop::FirstOverflowing() const {
    const auto& views = Subviews();
    for (size_t i = 0; i < views.size(); ++i) {
        const TView* v = views[i].get();
        if ((v->state & sfVisible) && (v->origin.y < 0 || v->origin.y + v->size.y > size.y))
            return i;
    }
    // With no such window the result is the count of subviews: DrawTo then draws them all and
    // DrawOverScreen none.
    return views.size();
}

void TDeskTop::DrawTo(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip) {
    if (!(state & sfVisible)) return;
    // The plain view's DrawTo is called, not the group's, because the loop below decides which
    // subviews are drawn now. If the second of three windows overflows, only the first is drawn
    // here.
    TView::DrawTo(screen, ownerOrigin, clip);
    const TPoint g = ownerOrigin + origin;
    TRect r(g, g + size);
    r.Intersect(clip);
    if (r.Empty()) return;
    const size_t end = FirstOverflowing();
    for (size_t i = 0; i < end; ++i)
        Subviews()[i]->DrawTo(screen, g, r);
}

void TDeskTop::DrawOverScreen(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip) {
    if (!(state & sfVisible)) return;
    const TPoint g = ownerOrigin + origin;
    // Everything inserted after such a window lies above it, so it is drawn here too.
    for (size_t i = FirstOverflowing(); i < Subviews().size(); ++i)
        Subviews()[i]->DrawTo(screen, g, clip);
}

TProgram::TProgram(TBackend& backend, TPoint minimumSize)
    : TGroup(TRect(0, 0, 0, 0)), backend_(backend), minimumSize_(minimumSize) {
    application = this;
    TPoint s = backend_.Size();
    screen_.Resize(s.x, s.y);
    // Views are laid out for a screen that is large enough, whatever this one is now.
    SetBounds(TRect(0, 0, std::max(s.x, minimumSize_.x), std::max(s.y, minimumSize_.y)));
    // Every program starts with all commands enabled.
    SetCommands(TCommandSet::All());
    // Takes the change just made by SetCommands, so the first GetEvent does not broadcast it.
    TakeCommandSetChanged();
}

TProgram::~TProgram() {
    // Subviews go first, while the static references still name them.
    while (!Subviews().empty())
        Remove(Subviews().back().get());
    deskTop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
    // A program constructed after this one has put itself here and must stay.
    if (application == this) application = nullptr;
}

void TProgram::InitApplication() {
    // The desktop goes in first, so the status line and menu bar lie above it. Insert takes over
    // ownership; the static pointers only refer to the views. A hook that returns null leaves its
    // pointer as it was.
    if (auto d = InitDeskTop()) deskTop = Insert(std::move(d));
    if (auto s = InitStatusLine()) statusLine = Insert(std::move(s));
    if (auto m = InitMenuBar()) menuBar = Insert(std::move(m));
}

std::unique_ptr<TDeskTop> TProgram::InitDeskTop() {
    TRect r = GetExtent();
    r.a.y += 1;
    r.b.y -= 1;
    // On a one-row screen the edges would cross (top 1, bottom 0); this makes the desktop empty
    // instead.
    if (r.b.y < r.a.y) r.b.y = r.a.y;
    return std::make_unique<TDeskTop>(r);
}

std::unique_ptr<TView> TProgram::InitStatusLine() {
    return nullptr;
}
std::unique_ptr<TView> TProgram::InitMenuBar() {
    return nullptr;
}

uint16_t TProgram::ExecuteDialog(TView& dialog, void* data) {
    if (ValidView(&dialog) == nullptr) return cmCancel;
    if (data != nullptr) dialog.SetData(data);
    const uint16_t result = deskTop->ExecView(&dialog);
    // After a cancel the caller's record keeps the values it had before the run.
    if (data != nullptr && result != cmCancel) dialog.GetData(data);
    return result;
}

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TView> dialog, void* data) {
    if (!dialog) return cmCancel;
    return ExecuteDialog(*dialog, data);
}

void TProgram::Run() {
    SetState(sfModal, true);
    Execute();
    SetState(sfModal, false);
}

void TProgram::GetEvent(TEvent& event) {
    // Sent before any event is handed out, so views can adapt to the new command set first.
    if (TakeCommandSetChanged()) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    // Queued events skip the paste and screen size filters below, which apply only to backend
    // input.
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
        return;
    }
    for (;;) {
        // No frame while input is waiting: one frame once it is all handled, before the wait.
        if (!backend_.PollEvent(event)) {
            // The size is followed before drawing, so the frame already fits the terminal.
            FollowScreenSize();
            Redraw();
            event = backend_.WaitEvent();
        }
        // Text pasted where no line takes text would press buttons and choose menu items.
        if (event.what == evKeyDown && event.keyDown.pasted &&
            !(FocusedView()->options & ofTextInput))
            continue;
        // Nothing is done blind: input that comes while the notice shows is dropped.
        if (!ScreenTooSmall() || !(event.what & (evMouse | evKeyboard))) return;
    }
}

TView* TProgram::FocusedView() {
    TView* v = this;
    // The walk ends at a view that is no group or at a group without a current view. It gives the
    // program itself when nothing is current, never null.
    for (auto* g = dynamic_cast<TGroup*>(v); g != nullptr && g->Current() != nullptr;
         g = dynamic_cast<TGroup*>(v)) {
        v = g->Current();
    }
    return v;
}

void TProgram::PutEvent(const TEvent& event) {
    pending_.push_back(event);
}

void TProgram::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    // The subviews see cmQuit first; one that clears the event keeps the program running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

bool TProgram::ScreenTooSmall() const {
    return screen_.Width() < minimumSize_.x || screen_.Height() < minimumSize_.y;
}

void TProgram::FollowScreenSize() {
    TPoint s = backend_.Size();
    // The buffer follows the terminal even when it is too small, since the size notice is drawn
    // into it.
    if (s.x != screen_.Width() || s.y != screen_.Height()) screen_.Resize(s.x, s.y);
    // While the screen is too small the views keep the layout they had.
    if (ScreenTooSmall() || (s.x == size.x && s.y == size.y)) return;
    ChangeBounds(TRect(0, 0, s.x, s.y));
}

void TProgram::Redraw() {
    const TRect all(0, 0, screen_.Width(), screen_.Height());
    if (ScreenTooSmall()) {
        screen_.Fill(all, TCell{});
        DrawSizeNotice();
    } else {
        // No clearing first: the program's own Draw fills its whole extent, at least the screen.
        DrawTo(screen_, TPoint{0, 0}, all);
        // This second pass comes after the menu bar and status line are drawn, so tall windows
        // cover them. The owner test skips a desktop that is not this program's own child.
        if (deskTop != nullptr && deskTop->Owner() == this)
            deskTop->DrawOverScreen(screen_, TPoint{0, 0}, all);
        PlaceCursor();
    }
    backend_.Flush(screen_);
}

void TProgram::DrawSizeNotice() {
    screen_.cursorVisible = false;
    auto size = [](int x, int y) { return std::to_string(x) + "x" + std::to_string(y); };
    const std::string lines[] = {
        "The terminal is too small: " + size(screen_.Width(), screen_.Height()) + ".",
        "Please make it at least " + size(minimumSize_.x, minimumSize_.y) + ".",
    };
    const int count = static_cast<int>(std::size(lines));
    // On a 10-row screen the two lines start at row 4. On a screen too small for them they start
    // at 0, and Put drops what lies outside.
    const int top = std::max(0, (screen_.Height() - count) / 2);
    for (int i = 0; i < count; ++i) {
        const int width = static_cast<int>(lines[i].size());
        const int left = std::max(0, (screen_.Width() - width) / 2);
        for (int x = 0; x < width; ++x)
            screen_.Put(left + x, top + i, TCell{static_cast<uint8_t>(lines[i][x]), 0x07});
    }
}

void TProgram::PlaceCursor() {
    // Hidden first, so that each early return below leaves no cursor.
    screen_.cursorVisible = false;
    TView* v = FocusedView();
    if (v == this || !(v->state & sfCursorVis)) return;
    TPoint p = v->MakeGlobal(v->cursor);
    // The cursor shows only where the view and every owner are visible.
    for (TView* u = v; u != nullptr; u = u->Owner()) {
        // The point stays in screen coordinates all the way up, so a cursor scrolled or moved
        // outside any one owner is not shown.
        if (!(u->state & sfVisible) || !u->MouseInView(p)) return;
    }
    screen_.cursor = p;
    screen_.cursorVisible = true;
    screen_.cursorBlock = (v->state & sfCursorIns) != 0;
}
