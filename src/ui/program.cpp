#include "ui/program.h"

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

TProgram::TProgram(TBackend& backend) : TGroup(TRect(0, 0, 0, 0)), backend_(backend) {
    application = this;
    TPoint s = backend_.Size();
    screen_.Resize(s.x, s.y);
    SetBounds(TRect(0, 0, s.x, s.y));
    // Every program starts with all commands enabled.
    SetCommands(TCommandSet::All());
    TakeCommandSetChanged();
}

TProgram::~TProgram() {
    // Subviews go first, while the static references still name them.
    while (!Subviews().empty())
        Remove(Subviews().back().get());
    deskTop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
    if (application == this) application = nullptr;
}

void TProgram::InitApplication() {
    if (auto d = InitDeskTop()) deskTop = Insert(std::move(d));
    if (auto s = InitStatusLine()) statusLine = Insert(std::move(s));
    if (auto m = InitMenuBar()) menuBar = Insert(std::move(m));
}

std::unique_ptr<TDeskTop> TProgram::InitDeskTop() {
    TRect r = GetExtent();
    r.a.y += 1;
    r.b.y -= 1;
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
    if (TakeCommandSetChanged()) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
        return;
    }
    // No frame while input is waiting: one frame once it is all handled, before the wait.
    if (backend_.PollEvent(event)) return;
    FollowScreenSize();
    Redraw();
    event = backend_.WaitEvent();
}

void TProgram::PutEvent(const TEvent& event) {
    pending_.push_back(event);
}

void TProgram::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::FollowScreenSize() {
    TPoint s = backend_.Size();
    if (s.x == screen_.Width() && s.y == screen_.Height()) return;
    screen_.Resize(s.x, s.y);
    ChangeBounds(TRect(0, 0, s.x, s.y));
}

void TProgram::Redraw() {
    screen_.Fill(TRect(0, 0, screen_.Width(), screen_.Height()), TCell{});
    DrawTo(screen_, TPoint{0, 0}, TRect(0, 0, screen_.Width(), screen_.Height()));
    PlaceCursor();
    backend_.Flush(screen_);
}

void TProgram::PlaceCursor() {
    screen_.cursorVisible = false;
    TView* v = this;
    for (auto* g = dynamic_cast<TGroup*>(v); g != nullptr && g->Current() != nullptr;
         g = dynamic_cast<TGroup*>(v)) {
        v = g->Current();
    }
    if (v == this || !(v->state & sfCursorVis)) return;
    TPoint p = v->MakeGlobal(v->cursor);
    // The cursor shows only where the view and every owner are visible.
    for (TView* u = v; u != nullptr; u = u->Owner()) {
        if (!(u->state & sfVisible) || !u->MouseInView(p)) return;
    }
    screen_.cursor = p;
    screen_.cursorVisible = true;
    screen_.cursorBlock = (v->state & sfCursorIns) != 0;
}
