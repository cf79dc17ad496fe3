// A view made of subviews: ownership, insertion order, focus and the routing of events.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/view.h"

class TGroup : public TView {
  public:
    enum Phase { phFocused, phPreProcess, phPostProcess };

    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // The group owns what is inserted. A selectable, enabled view becomes the current one.
    TView* Insert(std::unique_ptr<TView> view);
    template <class V>
    V* Insert(std::unique_ptr<V> view) {
        V* p = view.get();
        Insert(std::unique_ptr<TView>(std::move(view)));
        return p;
    }
    // Creates a view of type V with the arguments and inserts it.
    template <class V, class... Args>
    V* Add(Args&&... args) {
        return Insert(std::make_unique<V>(std::forward<Args>(args)...));
    }
    // Takes a view out again and hands back its ownership.
    std::unique_ptr<TView> Remove(TView* view);

    // Subviews in insertion order; the last one is drawn on top.
    const std::vector<std::unique_ptr<TView>>& Subviews() const { return subviews_; }
    int IndexOf(const TView* view) const;

    TView* Current() const { return current_; }
    void SetCurrent(TView* view);
    // Moves the focus to the next selectable, enabled view, wrapping around. As in the
    // classic framework, forwards == false steps to the view inserted after the current one
    // (what Tab does) and forwards == true to the one inserted before it (Shift-Tab).
    void SelectNext(bool forwards);

    Phase CurrentPhase() const { return phase_; }

    void HandleEvent(TEvent& event) override;
    size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    // Asks the subviews from the last inserted to the first; the first refusal decides.
    bool Valid(uint16_t command) override;
    void SetState(uint16_t aState, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    // Where an inserted view goes: centred as its options ask (ofCenterX, ofCenterY).
    virtual void PlaceSubview(TView* view);

    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    // Runs a view modally inside this group: inserts it, runs its loop until EndModal, takes it
    // out again and returns the command that ended the run. The caller keeps ownership.
    uint16_t ExecView(TView* view);

    void DrawTo(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip) override;

    // The first subview, from the top (last inserted) down, for which pred holds.
    TView* FirstThat(const std::function<bool(TView*)>& pred) const;

  protected:
    uint16_t endState_ = 0;

  private:
    void DoHandleEvent(TView* view, TEvent& event);
    // Offers the event to every subview, the last inserted first, until one clears it.
    void ForEachFromTop(TEvent& event);

    std::vector<std::unique_ptr<TView>> subviews_;
    TView* current_ = nullptr;
    Phase phase_ = phFocused;
};
