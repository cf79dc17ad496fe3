#include "ui/dialog.h"

#include <algorithm>

namespace {

// Frame characters of code page 437: corners, horizontal and vertical lines.
struct FrameChars {
    uint8_t topLeft, top, topRight, side, bottomLeft, bottomRight;
};
constexpr FrameChars DoubleFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr FrameChars SingleFrame{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

constexpr int CloseIconX = 2;  // "[■]" at columns 2 to 4 of the top row

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string title)
    : TGroup(bounds), title_(std::move(title)) {
    state |= sfShadow;
}

void TWindow::Draw() {
    bool active = Focused();
    uint8_t frameAttr = GetColor(active ? TColorRole::FrameActive : TColorRole::FramePassive);
    const FrameChars& f = active ? DoubleFrame : SingleFrame;
    int w = size.x;
    int h = size.y;
    FillRect(GetExtent(), ' ', GetColor(TColorRole::DialogBackground));
    if (w < 2 || h < 2) return;
    WriteChar(0, 0, f.topLeft, frameAttr);
    WriteChar(1, 0, f.top, frameAttr, w - 2);
    WriteChar(w - 1, 0, f.topRight, frameAttr);
    for (int y = 1; y < h - 1; ++y) {
        WriteChar(0, y, f.side, frameAttr);
        WriteChar(w - 1, y, f.side, frameAttr);
    }
    WriteChar(0, h - 1, f.bottomLeft, frameAttr);
    WriteChar(1, h - 1, f.top, frameAttr, w - 2);
    WriteChar(w - 1, h - 1, f.bottomRight, frameAttr);

    // The title, centred, between blanks; cut to leave the close icon free.
    int room = w - 2 * (CloseIconX + 4);
    if (!title_.empty() && room > 2) {
        std::string t = " " + title_.substr(0, static_cast<size_t>(room - 2)) + " ";
        WriteStr((w - static_cast<int>(t.size())) / 2, 0, t, frameAttr);
    }
    if (active && (flags & wfClose) && w > CloseIconX + 4) {
        WriteChar(CloseIconX, 0, '[', frameAttr);
        WriteChar(CloseIconX + 1, 0, 0xFE, GetColor(TColorRole::FrameIcon));
        WriteChar(CloseIconX + 2, 0, ']', frameAttr);
    }
}

void TWindow::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && MouseInView(event.mouse.where)) {
        TPoint p = MakeLocal(event.mouse.where);
        if (p.y == 0) {
            if (!(state & sfSelected)) Select();
            if ((flags & wfClose) && p.x >= CloseIconX && p.x <= CloseIconX + 2) {
                // Closing happens when the button is let go over the icon, as users expect.
                TEvent up = event;
                while (MouseEvent(up, evMouseMove)) {
                }
                if (MouseInView(up.mouse.where) && MakeLocal(up.mouse.where).y == 0) Close();
                ClearEvent(event);
                return;
            }
            if (flags & wfMove) {
                DragWindow(event);
                ClearEvent(event);
                return;
            }
        }
    }
    TGroup::HandleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            SelectNext(false);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            SelectNext(true);
            ClearEvent(event);
        }
    } else if (event.what == evCommand && event.message.command == cmClose) {
        Close();
        ClearEvent(event);
    }
}

void TWindow::DragWindow(TEvent& event) {
    TPoint start = event.mouse.where;
    TPoint startOrigin = origin;
    SetState(sfDragging, true);
    TEvent e = event;
    while (MouseEvent(e, evMouseMove)) {
        TPoint o = startOrigin + (e.mouse.where - start);
        if (Owner() != nullptr) {
            // Keep the window's rows on the owner (a window reaching past the desktop would be
            // drawn over the status line), unless it was taller to begin with, and a little of
            // it in sight across.
            const int top = std::min(0, startOrigin.y);
            o.y = std::clamp(o.y, top, std::max(top, Owner()->size.y - size.y));
            o.x = std::clamp(o.x, 2 - size.x, std::max(0, Owner()->size.x - 2));
        }
        MoveTo(o.x, o.y);
    }
    SetState(sfDragging, false);
}

void TWindow::Close() {
    if (!Valid(cmClose)) return;
    if (state & sfModal) {
        EndModal(cmCancel);
    } else {
        // Its owner owns it and may still be handling this very event: hiding it is the safe
        // way to take it off the screen.
        Hide();
    }
}

TDialog::TDialog(const TRect& bounds, std::string title) : TWindow(bounds, std::move(title)) {}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbEsc) {
            PutEvent(CommandEvent(cmCancel));
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            TEvent e;
            e.what = evBroadcast;
            e.message.command = cmDefault;
            PutEvent(e);
            ClearEvent(event);
        }
    } else if (event.what == evCommand) {
        switch (event.message.command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                if (state & sfModal) {
                    EndModal(event.message.command);
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    }
}

bool TDialog::Valid(uint16_t command) {
    return command == cmCancel || TGroup::Valid(command);
}

void TDialog::Close() {
    if (state & sfModal) {
        PutEvent(CommandEvent(cmCancel));
    } else {
        TWindow::Close();
    }
}
