/*
 * Owns a stack of subviews and routes events, focus, data and drawing among them. The order of
 * subviews_ is both insertion order and depth: drawing runs from first to last, while mouse hits
 * are looked up from the last, topmost one. current_ points to the subview with the focus without
 * owning it, and phase_ tells DoHandleEvent which views may see a key or command. Execute runs the
 * event loop until EndModal sets endState_ and Valid agrees; ExecView runs such a loop for a view
 * placed in the group.
 */
#include "ui/group.h"

#include <algorithm>

namespace {

// SetCurrent doesn't ask this itself, so callers that choose a view on their own check it first.
bool CanTakeFocus(const TView* v) {
    return (v->options & ofSelectable) && (v->state & sfVisible) && !(v->state & sfDisabled);
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable;
    // The group accepts every kind of event so that it can pass them on; each subview's own mask
    // then filters them.
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Cleared first, so that nothing run while the subviews are destroyed finds a pointer to a
    // dead one.
    current_ = nullptr;
    // Later views may refer to earlier ones (a label to its link): destroy from the top down.
    while (!subviews_.empty())
        subviews_.pop_back();
}

TView* TGroup::Insert(std::unique_ptr<TView> view) {
    TView* p = view.get();
    if (p == nullptr) return nullptr;
    p->owner_ = this;
    PlaceSubview(p);
    // Stored before it can become current, so that current_ refers to a view the group holds.
    subviews_.push_back(std::move(view));
    if (CanTakeFocus(p)) SetCurrent(p);
    DrawView();
    return p;
}

void TGroup::PlaceSubview(TView* view) {
    // A 60-wide dialog in an 80-wide group starts at column 10; an odd remainder is rounded
    // towards zero.
    if (view->options & ofCenterX) view->origin.x = (size.x - view->size.x) / 2;
    if (view->options & ofCenterY) view->origin.y = (size.y - view->size.y) / 2;
}

// Hands ownership back to the caller, or returns null when view isn't a direct subview. If it was
// current, the topmost view that can take the focus follows it; with none, current_ stays null.
std::unique_ptr<TView> TGroup::Remove(TView* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [view](const std::unique_ptr<TView>& v) { return v.get() == view; });
    if (it == subviews_.end()) return nullptr;
    std::unique_ptr<TView> owned = std::move(*it);
    subviews_.erase(it);
    if (current_ == view) {
        current_ = nullptr;
        view->SetState(sfSelected, false);
        for (auto r = subviews_.rbegin(); r != subviews_.rend(); ++r) {
            if (CanTakeFocus(r->get())) {
                SetCurrent(r->get());
                break;
            }
        }
    }
    owned->owner_ = nullptr;
    DrawView();
    return owned;
}

int TGroup::IndexOf(const TView* view) const {
    for (size_t i = 0; i < subviews_.size(); ++i) {
        if (subviews_[i].get() == view) return static_cast<int>(i);
    }
    return -1;
}

void TGroup::SetCurrent(TView* view) {
    if (current_ == view) return;
    TView* old = current_;
    // Changed before the two SetState calls, so code they trigger already sees the new current
    // view. The old view is told before the new one.
    current_ = view;
    if (old != nullptr) old->SetState(sfSelected, false);
    if (view != nullptr) view->SetState(sfSelected, true);
}

void TGroup::SelectNext(bool forwards) {
    int n = static_cast<int>(subviews_.size());
    if (n == 0) return;
    int start = current_ != nullptr ? IndexOf(current_) : (forwards ? 0 : n - 1);
    int i = start;
    for (int step = 0; step < n; ++step) {
        // Forwards goes to lower indexes, that is, to views inserted earlier, and wraps round:
        // with four views, 0 is followed by 3. Taking n steps tries the starting view last and
        // ends the search when none can take the focus.
        i = forwards ? (i + n - 1) % n : (i + 1) % n;
        TView* v = subviews_[i].get();
        if (CanTakeFocus(v)) {
            v->Select();
            return;
        }
    }
}

void TGroup::DoHandleEvent(TView* view, TEvent& event) {
    // current_ and the result of FirstThat may both be null.
    if (view == nullptr || event.what == evNothing) return;
    // Disabled and hidden views take no input; they still hear broadcasts.
    if ((view->state & sfDisabled || !(view->state & sfVisible)) &&
        (event.what & (evMouse | evKeyboard | evCommand))) {
        return;
    }
    if (phase_ == phPreProcess && !(view->options & ofPreProcess)) return;
    if (phase_ == phPostProcess && !(view->options & ofPostProcess)) return;
    if (event.what & view->eventMask) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evNothing) return;
    // Index loops: a handler may run a modal view inside this group, which adds and removes
    // a subview while we are here. Pre- and post-processing views see the event from the top
    // (the last inserted) down, as they lie on the screen, so where two controls share a hot
    // key the one inserted later wins.
    if (event.what & (evKeyboard | evCommand)) {
        // A pasted character is text for the focused line, never a hot key of another view.
        const bool pasted = event.what == evKeyDown && event.keyDown.pasted;
        if (!pasted) {
            phase_ = phPreProcess;
            ForEachFromTop(event);
        }
        phase_ = phFocused;
        DoHandleEvent(current_, event);
        if (!pasted) {
            phase_ = phPostProcess;
            ForEachFromTop(event);
        }
    } else if (event.what & evMouse) {
        phase_ = phFocused;
        // A disabled view on top still counts as the target. DoHandleEvent then drops the event,
        // so it doesn't fall through to a view beneath.
        TView* target = FirstThat(
            [&](TView* v) { return (v->state & sfVisible) && v->MouseInView(event.mouse.where); });
        DoHandleEvent(target, event);
    } else {
        phase_ = phFocused;
        // Goes from the first inserted up, and a handler that clears the event keeps it from the
        // rest.
        for (size_t i = 0; i < subviews_.size() && event.what != evNothing; ++i) {
            DoHandleEvent(subviews_[i].get(), event);
        }
    }
    phase_ = phFocused;
}

void TGroup::ForEachFromTop(TEvent& event) {
    for (size_t i = subviews_.size(); i-- > 0 && event.what != evNothing;) {
        // Checked again because a handler may have removed views: if five shrink to three during
        // the call for index 4, index 3 is skipped.
        if (i < subviews_.size()) DoHandleEvent(subviews_[i].get(), event);
    }
}

size_t TGroup::DataSize() {
    size_t n = 0;
    for (auto& v : subviews_)
        n += v->DataSize();
    return n;
}

// The record is packed in insertion order without padding: parts of 2 and 4 bytes lie at offsets 0
// and 2. Changing the order of insertion changes the layout, and rec must have room for DataSize()
// bytes.
void TGroup::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    for (auto& v : subviews_) {
        v->GetData(p);
        p += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    for (auto& v : subviews_) {
        v->SetData(p);
        p += v->DataSize();
    }
}

bool TGroup::Valid(uint16_t command) {
    for (size_t i = subviews_.size(); i-- > 0;) {
        // Stops at the first refusal, so the views below it aren't asked.
        if (!subviews_[i]->Valid(command)) return false;
    }
    return true;
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Of the state bits, only dragging is passed down; the others stay with the group.
    if (aState & sfDragging) {
        for (auto& v : subviews_)
            v->SetState(sfDragging, enable);
    }
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Taken before SetBounds overwrites size. A pure move gives 0 and 0 and ends early, since
    // subviews are placed relative to the group.
    TPoint delta{bounds.Width() - size.x, bounds.Height() - size.y};
    SetBounds(bounds);
    if (delta.x == 0 && delta.y == 0) return;
    for (auto& v : subviews_) {
        TRect r;
        v->CalcBounds(r, delta);
        v->ChangeBounds(r);
    }
    DrawView();
}

uint16_t TGroup::Execute() {
    do {
        // Zero means still running, so command 0 can't end the loop. A refusal by Valid comes back
        // here and clears the refused command.
        endState_ = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
            if (event.what != evNothing) EventError(event);
        } while (endState_ == 0);
    } while (!Valid(endState_));
    return endState_;
}

void TGroup::EndModal(uint16_t command) {
    if (state & sfModal) {
        endState_ = command;
    } else {
        TView::EndModal(command);
    }
}

uint16_t TGroup::ExecView(TView* view) {
    if (view == nullptr) return cmCancel;
    TView* saveCurrent = current_;
    // Must be read before Insert, which sets the owner.
    bool insertHere = view->Owner() == nullptr;
    // Puts everything back also when the run ends by an exception (a test script running out).
    struct Restore {
        TGroup* group;
        TView* view;
        TView* saveCurrent;
        bool inserted;
        ~Restore() {
            view->SetState(sfModal, false);
            // release() gives the view back to the caller, who owned it before the run, instead of
            // destroying it here.
            if (inserted) group->Remove(view).release();
            // The saved view may have been removed during the run. IndexOf only compares pointers,
            // so a stale one does no harm.
            if (saveCurrent == nullptr || group->IndexOf(saveCurrent) >= 0) {
                group->SetCurrent(saveCurrent);
            }
        }
    } restore{this, view, saveCurrent, insertHere};
    view->SetState(sfModal, true);
    if (insertHere) Insert(std::unique_ptr<TView>(view));
    // Needed even after Insert, which makes only focusable views current, and for a view that was
    // already in the group.
    SetCurrent(view);
    return view->Execute();
}

void TGroup::DrawTo(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip) {
    if (!(state & sfVisible)) return;
    TView::DrawTo(screen, ownerOrigin, clip);
    TPoint g = ownerOrigin + origin;
    // Subviews are clipped to the visible part of the group, so they can't draw outside it.
    TRect r(g, g + size);
    r.Intersect(clip);
    if (r.Empty()) return;
    for (auto& v : subviews_)
        v->DrawTo(screen, g, r);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& pred) const {
    for (auto r = subviews_.rbegin(); r != subviews_.rend(); ++r) {
        if (pred(r->get())) return r->get();
    }
    return nullptr;
}
