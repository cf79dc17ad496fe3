/*
 * Draws a push button and turns clicks, keys and the cmDefault broadcast into calls of Press,
 * which sends the command. The sfDisabled state follows whether the command is enabled; the paths
 * from mouse, keyboard and cmDefault test it before they call Press, which makes no such test
 * itself. While the mouse is held, TrackMouse runs its own event loop and sets down_, from which
 * Draw decides between the raised and the pressed look.
 */
#include "ui/button.h"

#include <algorithm>

#include "ui/group.h"

namespace {

constexpr uint8_t LowerHalfBlock = 0xDC;
constexpr uint8_t UpperHalfBlock = 0xDF;
constexpr uint8_t FullBlock = 0xDB;

}  // namespace

TButton::TButton(const TRect& bounds, std::string title, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds),
      command(aCommand),
      flags(aFlags),
      title_(std::move(title)),
      amDefault_((aFlags & bfDefault) != 0) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // HandleEvent needs broadcasts for two things: cmDefault, which presses the default button,
    // and cmCommandSetChanged, which updates the disabled state.
    eventMask |= evBroadcast;
    FollowCommandState();
}

void TButton::FollowCommandState() {
    bool enabled = CommandEnabled(command);
    // Nothing to do when both already agree: an enabled command gives true, and a clear sfDisabled
    // gives true as well.
    if (enabled == !(state & sfDisabled)) return;
    SetState(sfDisabled, !enabled);
}

// Decides the look only. HandleEvent answers cmDefault by amDefault_ alone, whatever this returns.
bool TButton::ShowsAsDefault() const {
    if (!amDefault_) return false;
    // While another button has the focus, Enter presses that one: it carries the default look.
    TView* current = Owner() != nullptr ? Owner()->Current() : nullptr;
    return current == nullptr || current == this || (current->state & sfDisabled) ||
           dynamic_cast<TButton*>(current) == nullptr;
}

void TButton::Draw() {
    uint8_t background = GetColor(TColorRole::DialogBackground);
    // Half blocks in the shadow's colour over the dialog's background.
    uint8_t shadow =
        static_cast<uint8_t>((background & 0xF0) | (GetColor(TColorRole::ButtonShadow) & 0x0F));
    TColorRole role = TColorRole::ButtonNormal;
    if (state & sfDisabled) {
        role = TColorRole::ButtonDisabled;
    } else if ((state & sfSelected) && Focused()) {
        role = TColorRole::ButtonSelected;
    } else if (ShowsAsDefault()) {
        role = TColorRole::ButtonDefault;
    }
    uint8_t face = GetColor(role);
    uint8_t hot = (state & sfDisabled) ? face : GetColor(TColorRole::ButtonShortcut);

    // The last column and the last row are left for the shadow: a view of 10 by 2 has a face of 9
    // by 1. A view one row high keeps its face row and gets no shadow below.
    int faceWidth = std::max(0, size.x - 1);
    int faceRows = std::max(1, size.y - 1);
    int shift = down_ ? 1 : 0;
    FillRect(GetExtent(), ' ', background);
    for (int y = 0; y < faceRows; ++y) {
        WriteChar(shift, y, ' ', face, faceWidth);
        if (!down_) WriteChar(faceWidth, y, y == 0 ? LowerHalfBlock : FullBlock, shadow);
    }
    if (!down_ && size.y > 1) WriteChar(1, size.y - 1, UpperHalfBlock, shadow, faceWidth);

    // The title, cut to the face.
    int len = CStrLen(title_);
    // A title of 2 cells on a face of 9 starts at (9 - 2) / 2 = 3. One as wide as the face or
    // wider starts at 0, so that as much of it as possible shows.
    int x = (flags & bfLeftJust) ? 1 : std::max(1, (faceWidth - len) / 2);
    if (len >= faceWidth) x = 0;
    int y = (faceRows - 1) / 2;
    bool inHot = false;
    for (char c : title_) {
        if (c == '~') {
            inHot = !inHot;
            continue;
        }
        if (x >= faceWidth) break;
        WriteChar(x + shift, y, static_cast<uint8_t>(c), inHot ? hot : face);
        ++x;
    }
}

void TButton::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown:
            TrackMouse(event);
            break;
        case evKeyDown: {
            if (state & sfDisabled) break;
            TGroup* owner = Owner();
            TGroup::Phase phase = owner != nullptr ? owner->CurrentPhase() : TGroup::phFocused;
            // Space and Enter count only for the current view in the focused phase, whereas the
            // hot key is tested in every phase.
            bool focused =
                phase == TGroup::phFocused && owner != nullptr && owner->Current() == this;
            uint16_t key = event.keyDown.keyCode;
            if (IsHotKeyEvent(event, title_, phase == TGroup::phPostProcess) ||
                (focused && (key == kbEnter || event.keyDown.CharCode() == ' '))) {
                Press();
                ClearEvent(event);
            }
            break;
        }
        case evBroadcast:
            if (event.message.command == cmDefault) {
                if (amDefault_ && !(state & sfDisabled)) {
                    Press();
                    ClearEvent(event);
                }
            } else if (event.message.command == cmCommandSetChanged) {
                // The event is not cleared, so that other views can still follow the same change.
                FollowCommandState();
            }
            break;
        default:
            break;
    }
}

void TButton::TrackMouse(TEvent& event) {
    if (state & sfDisabled) return;
    down_ = true;
    DrawView();
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        bool inside = MouseInView(e.mouse.where);
        if (inside != down_) {
            down_ = inside;
            DrawView();
        }
    }
    // The face is raised again before Press, so the button doesn't stay drawn as pressed while the
    // command is being sent.
    down_ = false;
    DrawView();
    // e is the release; the press counts only when it ends on the button.
    if (MouseInView(e.mouse.where)) Press();
    ClearEvent(event);
}

void TButton::Press() {
    if (flags & bfBroadcast) {
        Message(Owner(), evBroadcast, command, this);
    } else {
        PutEvent(CommandEvent(command, this));
    }
}
