#include "fuzz_backend.h"

#include <array>

#include "base/cp437.h"
#include "editor_ops.h"
#include "fuzz_check.h"
#include "support/memory_file_system.h"
#include "ui/dialog.h"
#include "ui/program.h"

namespace {

// What a user does to leave: close whatever is open, then exit without saving.
constexpr std::array<uint16_t, 6> ClosingKeys = {kbEsc, kbEsc, kbEsc, kbEsc, kbAltX, kbAltN};
// The smallest screen the editor works in; on a smaller one it waits to be made larger.
constexpr int MinWidth = 80;
constexpr int MinHeight = 24;
// More than this many closing events: some modal run does not end.
constexpr int MaxClosingEvents = 10 * static_cast<int>(ClosingKeys.size());

// True when the modal run that gets the next event is a confirmation box, a warning that asks
// whether to go on, or the Save File dialog: the only places from which an event may lead to a
// write. Found through the views, as the screen may be too small to show any of them.
bool OffersSave() {
    const TWindow* modal = nullptr;
    for (TView* v = TProgram::application; v != nullptr;) {
        if (v->state & sfModal) {
            if (const auto* window = dynamic_cast<const TWindow*>(v)) modal = window;
        }
        const auto* group = dynamic_cast<const TGroup*>(v);
        v = group != nullptr ? group->Current() : nullptr;
    }
    return modal != nullptr && (modal->Title() == "Confirm" || modal->Title() == "Warning" ||
                                modal->Title() == "Save File");
}

}  // namespace

TFuzzBackend::TFuzzBackend(const uint8_t* data, size_t size, TMemoryFileSystem& files)
    : data_(data), size_left_(size), files_(files), writesSeen_(files.Writes()) {}

uint8_t TFuzzBackend::Byte() {
    if (size_left_ == 0) return 0;
    --size_left_;
    return *data_++;
}

TPoint TFuzzBackend::Position() {
    const int x = Byte() % size_.x;
    const int y = Byte() % size_.y;
    return {x, y};
}

TEvent TFuzzBackend::Mouse(uint16_t what, TPoint where, uint8_t buttons, bool doubleClick) {
    TEvent e;
    e.what = what;
    e.mouse.where = where;
    e.mouse.buttons = buttons;
    e.mouse.doubleClick = doubleClick;
    return e;
}

bool TFuzzBackend::ReadOp() {
    if (size_left_ == 0) return false;
    using namespace EditorOps;
    const uint8_t op = Byte();
    if (op < Key) {
        queue_.push_back(KeyEvent(KeyCodeOf(static_cast<uint8_t>(0x20 + op))));
    } else if (op < Click) {
        const size_t key = static_cast<size_t>(op - Key) % Keys.size();
        queue_.push_back(KeyEvent(Keys[key], key >= FirstAltKey ? kbAltShift : 0));
    } else if (op < DoubleClick) {
        const TPoint at = Position();
        queue_.push_back(Mouse(evMouseDown, at, mbLeftButton));
        queue_.push_back(Mouse(evMouseUp, at, 0));
    } else if (op < RightClick) {
        // A double click: two clicks on one cell, the second press flagged.
        const TPoint at = Position();
        queue_.push_back(Mouse(evMouseDown, at, mbLeftButton));
        queue_.push_back(Mouse(evMouseUp, at, 0));
        queue_.push_back(Mouse(evMouseDown, at, mbLeftButton, true));
        queue_.push_back(Mouse(evMouseUp, at, 0));
    } else if (op < Drag) {
        const TPoint at = Position();
        queue_.push_back(Mouse(evMouseDown, at, mbRightButton));
        queue_.push_back(Mouse(evMouseUp, at, 0));
    } else if (op < Lone) {
        // A drag in a straight line, one move per step.
        const TPoint from = Position();
        const TPoint to = Position();
        const int steps = 1 + (op & 7);
        queue_.push_back(Mouse(evMouseDown, from, mbLeftButton));
        for (int i = 1; i <= steps; ++i) {
            const TPoint at{from.x + (to.x - from.x) * i / steps,
                            from.y + (to.y - from.y) * i / steps};
            queue_.push_back(Mouse(evMouseMove, at, mbLeftButton));
        }
        queue_.push_back(Mouse(evMouseUp, to, 0));
    } else if (op < Resize) {
        // A press, a move or a release on its own, as a terminal that lost the rest sends them.
        const TPoint at = Position();
        static constexpr uint16_t kinds[] = {evMouseDown, evMouseMove, evMouseUp, evMouseMove};
        const uint16_t what = kinds[op & 3];
        queue_.push_back(Mouse(what, at, what == evMouseUp ? 0 : mbLeftButton));
    } else if (op < Idle) {
        // Mostly a size the editor works in; one resize in four to any size a terminal may
        // have, down to a single cell, where the editor waits to be made larger.
        const bool any = (op & 3) == 0;
        size_.x = any ? 1 + Byte() % 160 : MinWidth + Byte() % (161 - MinWidth);
        size_.y = any ? 1 + Byte() % 60 : MinHeight + Byte() % (61 - MinHeight);
        queue_.push_back(TEvent{});
    } else if (op < Text) {
        TEvent e = Mouse(evMouseWheel, Position(), 0);
        e.mouse.wheel = (op & 1) == 0 ? -1 : 1;
        queue_.push_back(e);
    } else if (op < Idle) {
        // As the decoder makes them: the key of the code page 437 character, where there is one.
        const char32_t text = Texts[Byte() % Texts.size()];
        const int ch = text < 0x80 ? static_cast<int>(text) : UnicodeToCp437(text);
        TEvent e = KeyEvent(ch >= 0x20 ? KeyCodeOf(static_cast<uint8_t>(ch)) : uint16_t{0});
        e.keyDown.text = text;
        e.keyDown.pasted = (op & 1) != 0;
        queue_.push_back(e);
    } else {
        queue_.push_back(TEvent{});  // the terminal woke the program without input
    }
    return true;
}

void TFuzzBackend::CheckWrites() {
    if (files_.Writes() == writesSeen_) return;
    writesSeen_ = files_.Writes();
    FuzzCheck(closing_ == 0, "a closing event wrote to a file", closing_);
    FuzzCheck(lastEventConfirms_, "a file was written without a confirmed save");
}

TEvent TFuzzBackend::WaitEvent() {
    CheckWrites();
    lastEventConfirms_ = OffersSave();
    if (queue_.empty()) ReadOp();
    if (!queue_.empty()) {
        TEvent e = queue_.front();
        queue_.pop_front();
        return e;
    }
    FuzzCheck(closing_ < MaxClosingEvents, "a modal run does not end");
    if (size_.x < MinWidth || size_.y < MinHeight) {
        // A user makes a small terminal large enough to work in before anything else.
        size_ = {80, 25};
        ++closing_;
        return TEvent{};
    }
    const uint16_t key = ClosingKeys[static_cast<size_t>(closing_++) % ClosingKeys.size()];
    return KeyEvent(key, key == kbEsc ? 0 : kbAltShift);
}
