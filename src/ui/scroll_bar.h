// A scroll bar: an arrow at each end, the page areas between them and a thumb at the value.
#pragma once

#include "ui/view.h"

class TScrollBar : public TView {
  public:
    // One cell wide: vertical; otherwise horizontal.
    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    // A press on an arrow steps by arStep, on a page area by pgStep; the thumb can be dragged.
    // Every press first tells the owner (cmScrollBarClicked), so the list it serves takes
    // the focus.
    void HandleEvent(TEvent& event) override;

    // The value is kept within [minVal, maxVal]; a change of value tells the owner with the
    // broadcast cmScrollBarChanged (infoPtr: this scroll bar).
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }
    void SetStep(int aPgStep, int aArStep) { SetParams(value, minVal, maxVal, aPgStep, aArStep); }
    void SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

    bool Vertical() const { return size.x == 1; }

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

    // The parts a press can hit.
    enum Part { sbDecArrow, sbIncArrow, sbPageDec, sbPageInc, sbThumb };

  protected:
    // Called after the value changed: tells the owner.
    virtual void ScrollDraw();

  private:
    int Length() const { return Vertical() ? size.y : size.x; }
    int Along(TPoint local) const { return Vertical() ? local.y : local.x; }
    // The cell of the thumb along the bar, 1 .. Length() - 2.
    int ThumbPos() const;
    Part PartAt(int pos) const;
    void StepBy(Part part);
    void DragThumb(TEvent& event);
};
