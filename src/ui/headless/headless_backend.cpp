/*
 * Plays a queued script in place of a user and keeps a copy of the last flushed frame. The builder
 * methods append steps and return the object so that calls chain, and WaitEvent consumes one step
 * from the front per call. The row readers look only at the copied frame, so a check sees what was
 * flushed before the wait that runs it.
 */
#include "ui/headless/headless_backend.h"

#include "base/cp437.h"
#include "ui/utf8_text.h"

THeadlessBackend::THeadlessBackend(int width, int height) : size_{width, height} {
    // Sized at once so that rows can be read before the first Flush.
    frame_.Resize(width, height);
}

void THeadlessBackend::Flush(const TScreenBuffer& screen) {
    frame_ = screen;
}

TEvent THeadlessBackend::WaitEvent() {
    while (!script_.empty()) {
        // The step leaves the queue before it runs, so a check that queues more steps or causes a
        // nested wait continues with the next step and never meets itself again.
        Step step = std::move(script_.front());
        script_.pop_front();
        if (step.check) {
            step.check();
            // A check may look at the screen again after what it did: give it a fresh frame
            // only through the program, which redraws before it waits next.
            return TEvent{};
        }
        if (step.resize.x >= 0) {
            // Only the reported size changes here; frame_ keeps its old dimensions until the next
            // Flush. The blank event returns control to the caller, which can then ask for Size()
            // again.
            size_ = step.resize;
            return TEvent{};
        }
        return step.event;
    }
    throw TScriptExhausted();
}

THeadlessBackend& THeadlessBackend::Event(const TEvent& event) {
    // The step's resize stays at {-1, -1}, which WaitEvent takes as "not a resize".
    script_.push_back(Step{event, nullptr});
    return *this;
}

THeadlessBackend& THeadlessBackend::Key(uint16_t keyCode, uint8_t shiftState) {
    return Event(KeyEvent(keyCode, shiftState));
}

THeadlessBackend& THeadlessBackend::Type(std::string_view text) {
    for (char c : text)
        Key(KeyCodeOf(static_cast<uint8_t>(c)));
    return *this;
}

THeadlessBackend& THeadlessBackend::TypeUtf8(std::string_view text, bool pasted) {
    for (size_t pos = 0; pos < text.size(); pos = Utf8CharEnd(text, pos)) {
        const char32_t cp = Utf8CharAt(text, pos);
        const int ch = cp < 0x80 ? static_cast<int>(cp) : UnicodeToCp437(cp);
        // A result below 0x20 gives key code 0, and then only the text field identifies the
        // character. A UTF-8 input line reads that field first, so it still receives the
        // character.
        TEvent e = KeyEvent(ch >= 0x20 ? KeyCodeOf(static_cast<uint8_t>(ch)) : uint16_t{0});
        e.keyDown.text = cp;
        e.keyDown.pasted = pasted;
        Event(e);
    }
    return *this;
}

THeadlessBackend& THeadlessBackend::Alt(char letter) {
    return Key(AltCodeOf(static_cast<uint8_t>(letter)), kbAltShift);
}

THeadlessBackend& THeadlessBackend::Wheel(int x, int y, int notches) {
    // The sign becomes the direction and the magnitude the number of events: -3 queues three
    // events with wheel -1, and 0 queues none.
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
        TEvent e;
        e.what = evMouseWheel;
        e.mouse.where = {x, y};
        e.mouse.wheel = notches < 0 ? -1 : 1;
        Event(e);
    }
    return *this;
}

THeadlessBackend& THeadlessBackend::MouseDown(int x, int y, uint8_t buttons, bool doubleClick) {
    TEvent e;
    e.what = evMouseDown;
    e.mouse.where = {x, y};
    e.mouse.buttons = buttons;
    e.mouse.doubleClick = doubleClick;
    return Event(e);
}

THeadlessBackend& THeadlessBackend::MouseUp(int x, int y) {
    TEvent e;
    e.what = evMouseUp;
    e.mouse.where = {x, y};
    return Event(e);
}

THeadlessBackend& THeadlessBackend::MouseMove(int x, int y, uint8_t buttons) {
    TEvent e;
    e.what = evMouseMove;
    e.mouse.where = {x, y};
    e.mouse.buttons = buttons;
    return Event(e);
}

THeadlessBackend& THeadlessBackend::Click(int x, int y, uint8_t buttons) {
    MouseDown(x, y, buttons);
    return MouseUp(x, y);
}

THeadlessBackend& THeadlessBackend::DoubleClick(int x, int y) {
    Click(x, y);
    MouseDown(x, y, mbLeftButton, true);
    return MouseUp(x, y);
}

THeadlessBackend& THeadlessBackend::Check(std::function<void()> check) {
    script_.push_back(Step{TEvent{}, std::move(check)});
    return *this;
}

THeadlessBackend& THeadlessBackend::Resize(int width, int height) {
    Step s;
    s.resize = {width, height};
    script_.push_back(std::move(s));
    return *this;
}

std::string THeadlessBackend::Row(int y) const {
    return frame_.RowText(y);
}

std::string THeadlessBackend::RowUtf8(int y) const {
    std::string row;
    for (int x = 0; x < frame_.Width(); ++x) {
        const TCell cell = frame_.At(x, y);
        // A cell's own Unicode character wins; zero means that only the code page 437 byte is set.
        AppendUtf8(row, cell.unicode != 0 ? cell.unicode : Cp437ToUnicode(cell.ch));
    }
    return row;
}

std::vector<std::string> THeadlessBackend::RowsUtf8(int from, int to) const {
    if (to < 0) to = frame_.Height();
    std::vector<std::string> rows;
    for (int y = from; y < to; ++y)
        rows.push_back(RowUtf8(y));
    return rows;
}

bool THeadlessBackend::ScreenContains(std::string_view utf8) const {
    for (int y = 0; y < frame_.Height(); ++y) {
        // The search is row by row, so text wrapped over two rows is not found.
        if (RowUtf8(y).find(utf8) != std::string::npos) return true;
    }
    return false;
}
