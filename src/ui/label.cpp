/*
 * Draws a caption and passes the focus to the linked control on a click or hot key. Both routes
 * end in FocusLink, which uses the event up even when the link is null, disabled or not
 * selectable.
 */
#include "ui/label.h"

#include "ui/group.h"

TLabel::TLabel(const TRect& bounds, std::string text, TView* aLink)
    : TView(bounds), link(aLink), text_(std::move(text)) {
    options |= ofPreProcess | ofPostProcess;
}

void TLabel::Draw() {
    bool lit = link != nullptr && link->Focused();
    uint8_t attr = GetColor(lit ? TColorRole::LabelSelected : TColorRole::LabelNormal);
    FillRect(GetExtent(), ' ', attr);
    WriteCStr(1, 0, text_, attr, GetColor(TColorRole::LabelShortcut));
}

void TLabel::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink(event);
    } else if (event.what == evKeyDown) {
        // The matcher is told whether the group is in its post-process phase, so a key can match
        // differently there; without an owner it counts as not.
        bool post = Owner() != nullptr && Owner()->CurrentPhase() == TGroup::phPostProcess;
        if (IsHotKeyEvent(event, text_, post)) FocusLink(event);
    }
}

void TLabel::FocusLink(TEvent& event) {
    if (link != nullptr && (link->options & ofSelectable) && !(link->state & sfDisabled)) {
        link->Select();
    }
    ClearEvent(event);
}
