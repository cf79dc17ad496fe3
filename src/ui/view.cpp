/*
 * Gives each view its default behaviour: drawing into a clipped part of the screen, answering
 * events, and asking its owners for whatever it can't settle alone. Events, colours and modal ends
 * climb the owner_ chain, while drawing comes down through DrawTo, which sets the draw fields,
 * calls Draw and takes the screen away again. The Write helpers depend on those fields and do
 * nothing without a screen. One set of enabled commands serves all views, with a flag that records
 * a real change until TakeCommandSetChanged collects it.
 */
#include "ui/view.h"

#include <algorithm>

#include "sys/ascii_case.h"
#include "ui/group.h"
#include "ui/utf8_text.h"

namespace {

TCommandSet& EnabledCommands() {
    static TCommandSet commands = TCommandSet::All();
    return commands;
}

// Raised by the functions that alter the command set and lowered by TakeCommandSetChanged, so
// several changes between two calls count as one.
bool& CommandSetChanged() {
    static bool changed = false;
    return changed;
}

}  // namespace

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

TView::~TView() = default;

void TView::Draw() {
    FillRect(GetExtent(), ' ', GetColor(TColorRole::DialogBackground));
}

void TView::DrawView() {
    // Nothing to do at once: the application redraws the whole screen before it waits.
}

// The click that selects a view is normally used up by doing so. With ofFirstClick it stays in the
// event, so the same click can also work the control.
void TView::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // A view with no owner (the application) cannot be selected: its clicks go on.
        if (owner_ != nullptr && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
            Select();
            if (!(options & ofFirstClick)) ClearEvent(event);
        }
    }
}

// Leaves the handler's address in infoPtr, which is how Message can tell its caller who answered.
void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

size_t TView::DataSize() {
    return 0;
}
void TView::GetData(void*) {}
void TView::SetData(const void*) {}
bool TView::Valid(uint16_t) {
    return true;
}

// aState may combine several flags: they are set or cleared together and the other bits keep their
// values.
void TView::SetState(uint16_t aState, bool enable) {
    if (enable) {
        state |= aState;
    } else {
        state &= static_cast<uint16_t>(~aState);
    }
    DrawView();
}

uint8_t TView::GetColor(TColorRole role) const {
    return owner_ != nullptr ? owner_->GetColor(role) : ThemeColor(role);
}

// One owner with another current view, or one hidden view on the way up, is enough for false. The
// top view has no owner to ask, so its own flags are not looked at.
bool TView::Focused() const {
    const TView* v = this;
    while (v->owner_ != nullptr) {
        if (v->owner_->Current() != v || !(v->state & sfVisible)) return false;
        v = v->owner_;
    }
    return true;
}

uint16_t TView::Execute() {
    return cmCancel;
}

// Passes the command to the innermost modal view. When that is this view, nothing happens here,
// since calling itself would never end: a view that runs modally has to override this.
void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    if (top != nullptr && top != this) top->EndModal(command);
}

TView* TView::TopView() {
    for (TView* v = this; v != nullptr; v = v->owner_) {
        if (v->state & sfModal) return v;
    }
    return nullptr;
}

void TView::GetEvent(TEvent& event) {
    if (owner_ != nullptr) {
        owner_->GetEvent(event);
    } else {
        event = TEvent{};
    }
}

void TView::PutEvent(const TEvent& event) {
    if (owner_ != nullptr) owner_->PutEvent(event);
}

void TView::EventError(TEvent& event) {
    if (owner_ != nullptr) owner_->EventError(event);
}

// Events that are neither in the mask nor a release are read and dropped. A release gives false
// even when the mask contains evMouseUp.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do {
        GetEvent(event);
        if (event.what == evKeyDown) {
            // A terminal can lose the release (let go outside its window). A key then ends the
            // tracking as a release away from every view, and is handled as usual afterwards.
            PutEvent(event);
            event = TEvent{};
            event.what = evMouseUp;
            event.mouse.where = {-1, -1};
        }
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

TRect TView::GetBounds() const {
    return TRect(origin, origin + size);
}

TRect TView::GetExtent() const {
    return TRect(0, 0, size.x, size.y);
}

// Sets the fields without asking for a redraw. Reversed bounds give a size of 0, so size is not
// negative after this.
void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    size = {std::max(0, bounds.Width()), std::max(0, bounds.Height())};
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// Only computes the new bounds; applying them is left to the caller. Each edge moves by itself:
// with delta.x 5, columns 2 to 10 become 2 to 15 under gfGrowHiX alone, and 7 to 15 with gfGrowLoX
// as well. A shrinking owner can push the high edge past the low one, and the view then ends with
// width or height 0.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    if (growMode & gfGrowLoX) bounds.a.x += delta.x;
    if (growMode & gfGrowHiX) bounds.b.x += delta.x;
    if (growMode & gfGrowLoY) bounds.a.y += delta.y;
    if (growMode & gfGrowHiY) bounds.b.y += delta.y;
    if (bounds.b.x < bounds.a.x) bounds.b.x = bounds.a.x;
    if (bounds.b.y < bounds.a.y) bounds.b.y = bounds.a.y;
}

void TView::MoveTo(int x, int y) {
    ChangeBounds(TRect(x, y, x + size.x, y + size.y));
}

TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v != nullptr; v = v->owner_)
        local = local + v->origin;
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v != nullptr; v = v->owner_)
        global = global - v->origin;
    return global;
}

bool TView::MouseInView(TPoint global) const {
    return GetExtent().Contains(MakeLocal(global));
}

void TView::Select() {
    if (!(options & ofSelectable) || owner_ == nullptr) return;
    owner_->SetCurrent(this);
}

// Show and Hide call SetState only for a real change, so overrides of it don't run for nothing.
void TView::Show() {
    if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (state & sfVisible) SetState(sfVisible, false);
}

void TView::SetCursor(int x, int y) {
    cursor = {x, y};
    DrawView();
}

// The test for 255 comes first, so the set is not asked about commands above its range.
bool TView::CommandEnabled(uint16_t command) {
    return command > 255 || EnabledCommands().Has(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
    TCommandSet before = EnabledCommands();
    EnabledCommands().EnableCmd(commands);
    if (!(before == EnabledCommands())) CommandSetChanged() = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet before = EnabledCommands();
    EnabledCommands().DisableCmd(commands);
    if (!(before == EnabledCommands())) CommandSetChanged() = true;
}

// The comparison has to come before the assignment, after which the two sets would be equal.
void TView::SetCommands(const TCommandSet& commands) {
    if (!(commands == EnabledCommands())) CommandSetChanged() = true;
    EnabledCommands() = commands;
}

bool TView::TakeCommandSetChanged() {
    bool changed = CommandSetChanged();
    CommandSetChanged() = false;
    return changed;
}

void TView::DrawTo(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip) {
    if (!(state & sfVisible)) return;
    TPoint g = ownerOrigin + origin;
    // For a view at (10, 5) of 20 by 8 cells this covers columns 30 and 31 in rows 6 to 13, then
    // row 13 from column 12 to 29. Only the attribute changes, so the characters underneath stay
    // readable. These cells lie outside the view, so they are clipped to the owner's part and not
    // to the view's own rectangle.
    if (state & sfShadow) {
        // The shadow darkens what lies under the two columns to the right and the row below.
        uint8_t attr = GetColor(TColorRole::Shadow);
        auto darken = [&](int x, int y) {
            if (!clip.Contains({x, y})) return;
            TCell c = screen.At(x, y);
            c.attr = attr;
            screen.Put(x, y, c);
        };
        for (int y = g.y + 1; y < g.y + size.y + 1; ++y) {
            darken(g.x + size.x, y);
            darken(g.x + size.x + 1, y);
        }
        for (int x = g.x + 2; x < g.x + size.x; ++x)
            darken(x, g.y + size.y);
    }
    TRect r(g, g + size);
    r.Intersect(clip);
    // ClipSpan hands out pointers straight into a screen row, so the clip must not reach past the
    // screen.
    r.Intersect(TRect(0, 0, screen.Width(), screen.Height()));
    if (r.Empty()) return;
    drawScreen_ = &screen;
    drawOrigin_ = g;
    drawClip_ = r;
    Draw();
    // From here the helpers do nothing again, so a call outside Draw can't write through an old
    // pointer.
    drawScreen_ = nullptr;
}

void TView::PutCell(int x, int y, TCell cell) {
    if (drawScreen_ == nullptr) return;
    TPoint p{drawOrigin_.x + x, drawOrigin_.y + y};
    if (drawClip_.Contains(p)) drawScreen_->Put(p.x, p.y, cell);
}

// With the view at column 10 and a clip from 12 to 20, 15 cells from x = 0 would cover columns 10
// to 24. Then lo is 12 and hi is 20, which gives skipped 2 and length 8. A count of 0 gives null.
// The pointer is good for length cells, no more.
TCell* TView::ClipSpan(int x, int y, int count, int& skipped, int& length) const {
    if (drawScreen_ == nullptr) return nullptr;
    const int gy = drawOrigin_.y + y;
    if (gy < drawClip_.a.y || gy >= drawClip_.b.y) return nullptr;
    const int gx = drawOrigin_.x + x;
    const int lo = std::max(gx, drawClip_.a.x);
    const int hi = std::min(gx + count, drawClip_.b.x);
    if (lo >= hi) return nullptr;
    skipped = lo - gx;
    length = hi - lo;
    return drawScreen_->Row(gy) + lo;
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count) {
    int skipped = 0, length = 0;
    if (TCell* cells = ClipSpan(x, y, count, skipped, length))
        FillCells(cells, static_cast<size_t>(length), TCell{ch, attr});
}

// Takes one byte for one cell, so the text must be in code page 437; UTF-8 goes through WriteUtf8.
void TView::WriteStr(int x, int y, std::string_view text, uint8_t attr) {
    int skipped = 0, length = 0;
    TCell* cells = ClipSpan(x, y, static_cast<int>(text.size()), skipped, length);
    if (cells == nullptr) return;
    for (int i = 0; i < length; ++i)
        cells[i] = TCell{static_cast<uint8_t>(text[static_cast<size_t>(skipped + i)]), attr};
}

// Clipped cells count too, so the result is the full width of the text and a caller can go on
// writing behind it.
int TView::WriteUtf8(int x, int y, std::string_view text, uint8_t attr) {
    int n = 0;
    for (size_t pos = 0; pos < text.size(); pos = Utf8CharEnd(text, pos))
        PutCell(x + n++, y, Utf8Cell(text, pos, attr));
    return n;
}

// Returns the full width without marks even when part or all of the text is clipped away.
int TView::WriteCStr(int x, int y, std::string_view text, uint8_t attr, uint8_t hotAttr) {
    const int n = CStrLen(text);
    int skipped = 0, length = 0;
    TCell* cells = ClipSpan(x, y, n, skipped, length);
    if (cells == nullptr) return n;
    bool hot = false;
    // Starting below zero lets the loop walk through the hidden characters, whose marks still have
    // to switch the colour. In "~O~K" with one cell skipped, O falls on -1 and is not written, and
    // K lands in cell 0 in the normal colour.
    int i = -skipped;  // the cell of the next character, counted from the first one shown
    for (char c : text) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        if (i >= length) break;
        if (i >= 0) cells[i] = TCell{static_cast<uint8_t>(c), hot ? hotAttr : attr};
        ++i;
    }
    return n;
}

void TView::FillRect(const TRect& r, uint8_t ch, uint8_t attr) {
    for (int y = r.a.y; y < r.b.y; ++y)
        WriteChar(r.a.x, y, ch, attr, r.Width());
}

// Calls the handler directly, without the event queue, so infoPtr needs to live only as long as
// the call unless a handler keeps it. An event nobody cleared gives nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->HandleEvent(event);
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}

int CStrLen(std::string_view text) {
    int n = 0;
    for (char c : text) {
        if (c != '~') ++n;
    }
    return n;
}

// "A~x~is" gives 'X'. A mark at the very end has no letter after it and counts as none.
uint8_t HotKey(std::string_view text) {
    size_t p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    return AsciiUpper(static_cast<uint8_t>(text[p + 1]));
}

bool IsHotKeyEvent(const TEvent& event, std::string_view text, bool plainAllowed) {
    if (event.what != evKeyDown) return false;
    uint8_t hot = HotKey(text);
    // Without this a text that has no hot key would match any key whose Alt letter or character is
    // 0.
    if (hot == 0) return false;
    if (GetAltChar(event.keyDown.keyCode) == hot) return true;
    if (!plainAllowed) return false;
    return AsciiUpper(event.keyDown.CharCode()) == hot;
}
