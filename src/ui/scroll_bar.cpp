/*
 * Shows a value as a thumb between two arrows and turns mouse presses into new values. The arrows
 * take the first and last cell, and ThumbPos and DragThumb convert between value and cell in
 * opposite directions. HandleEvent tells the owner of the click, then steps or drags by the part
 * hit, and holds the mouse until release. SetParams limits the value and broadcasts to the owner
 * when it changes.
 */
#include "ui/scroll_bar.h"

#include <algorithm>

#include "ui/group.h"

namespace {

// Code page 437 glyphs of the bar.
constexpr uint8_t UpArrow = 0x1E;
constexpr uint8_t DownArrow = 0x1F;
constexpr uint8_t LeftArrow = 0x11;
constexpr uint8_t RightArrow = 0x10;
constexpr uint8_t PageArea = 0xB1;
constexpr uint8_t Thumb = 0xFE;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    growMode = Vertical() ? static_cast<uint8_t>(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                          : static_cast<uint8_t>(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

int TScrollBar::ThumbPos() const {
    const int track = Length() - 3;  // thumb positions beyond the first
    // Without room to move or a range to show, the thumb rests in the cell after the first arrow;
    // this also avoids dividing by zero.
    if (track <= 0 || maxVal <= minVal) return 1;
    const int span = maxVal - minVal;
    // Adding half the span rounds to the nearest cell. With 23 cells, a range of 0 to 100 and
    // value 33: (33 * 20 + 50) / 100 = 7, so cell 8. The wide type keeps the product from
    // overflowing.
    return 1 + static_cast<int>((static_cast<long long>(value - minVal) * track + span / 2) / span);
}

void TScrollBar::Draw() {
    const uint8_t page = GetColor(TColorRole::ScrollBarPage);
    const uint8_t controls = GetColor(TColorRole::ScrollBarControls);
    const int len = Length();
    auto put = [&](int pos, uint8_t ch, uint8_t attr) {
        if (Vertical()) {
            WriteChar(0, pos, ch, attr);
        } else {
            WriteChar(pos, 0, ch, attr);
        }
    };
    for (int i = 0; i < len; ++i)
        put(i, PageArea, page);
    // A single cell shows only the page pattern; two cells hold the arrows without a thumb.
    if (len < 2) return;
    put(0, Vertical() ? UpArrow : LeftArrow, controls);
    put(len - 1, Vertical() ? DownArrow : RightArrow, controls);
    if (len >= 3) put(ThumbPos(), Thumb, controls);
}

TScrollBar::Part TScrollBar::PartAt(int pos) const {
    if (pos <= 0) return sbDecArrow;
    if (pos >= Length() - 1) return sbIncArrow;
    const int thumb = ThumbPos();
    if (pos == thumb) return sbThumb;
    return pos < thumb ? sbPageDec : sbPageInc;
}

void TScrollBar::StepBy(Part part) {
    switch (part) {
        case sbDecArrow:
            SetValue(value - arStep);
            break;
        case sbIncArrow:
            SetValue(value + arStep);
            break;
        case sbPageDec:
            SetValue(value - pgStep);
            break;
        case sbPageInc:
            SetValue(value + pgStep);
            break;
        case sbThumb:
            break;
    }
}

void TScrollBar::DragThumb(TEvent& event) {
    const int track = Length() - 3;
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        // The loop still reads events up to the release, though the thumb has nowhere to go.
        if (track <= 0) continue;
        const int pos = std::clamp(Along(MakeLocal(e.mouse.where)), 1, Length() - 2);
        const long long span = maxVal - minVal;
        // The reverse of ThumbPos: cell 8 of that 23-cell bar gives (7 * 100 + 10) / 20 = 35,
        // which ThumbPos puts back in cell 8.
        SetValue(minVal + static_cast<int>(((pos - 1) * span + track / 2) / track));
    }
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what != evMouseDown) return;
    // The owner hears of the click before the value moves.
    Message(Owner(), evBroadcast, cmScrollBarClicked, this);
    const Part part = PartAt(Along(MakeLocal(event.mouse.where)));
    if (part == sbThumb) {
        DragThumb(event);
    } else {
        // One step a press. The rest of the press, up to its release, is the bar's: moving
        // while held changes nothing.
        StepBy(part);
        TEvent e = event;
        while (MouseEvent(e, evMouseMove))
            continue;
    }
    ClearEvent(event);
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // A maximum below the minimum is raised to it, so 0 to -1 becomes 0 to 0 and std::clamp gets
    // valid bounds.
    aMax = std::max(aMin, aMax);
    aValue = std::clamp(aValue, aMin, aMax);
    // Compared after limiting: asking for 12 with a maximum of 10 is no change when the value is
    // already 10.
    const bool changed = aValue != value;
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    pgStep = aPgStep;
    arStep = aArStep;
    // Drawn even when the value is the same, since a new range moves the thumb. The broadcast
    // comes last, so its receivers read the finished state.
    DrawView();
    if (changed) ScrollDraw();
}

void TScrollBar::ScrollDraw() {
    Message(Owner(), evBroadcast, cmScrollBarChanged, this);
}
