#include "ui/input_line.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t LeftArrow = 0x11;
constexpr uint8_t RightArrow = 0x10;

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

int TInputLine::VisibleWidth() const {
    return std::max(1, size.x - 2);
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return firstPos > 0;
    if (delta > 0) return static_cast<int>(data.size()) - firstPos > VisibleWidth();
    return false;
}

void TInputLine::AdjustFirstPos() {
    int len = static_cast<int>(data.size());
    curPos = std::clamp(curPos, 0, len);
    firstPos = std::min(firstPos, std::max(0, len - VisibleWidth()));
    if (firstPos > curPos) firstPos = curPos;
    if (curPos - firstPos > VisibleWidth()) firstPos = curPos - VisibleWidth();
    firstPos = std::max(0, firstPos);
}

void TInputLine::Draw() {
    uint8_t normal = GetColor(TColorRole::InputNormal);
    uint8_t arrows = GetColor(TColorRole::InputArrows);
    FillRect(GetExtent(), ' ', normal);
    int len = static_cast<int>(data.size());
    int shown = std::min(VisibleWidth(), std::max(0, len - firstPos));
    WriteStr(
        1, 0,
        std::string_view(data).substr(static_cast<size_t>(firstPos), static_cast<size_t>(shown)),
        normal);
    if (CanScroll(-1)) WriteChar(0, 0, LeftArrow, arrows);
    if (CanScroll(1)) WriteChar(size.x - 1, 0, RightArrow, arrows);
    if ((state & sfSelected) && HasSelection()) {
        int l = std::max(selStart, firstPos) - firstPos;
        int r = std::min(selEnd, firstPos + shown) - firstPos;
        uint8_t sel = GetColor(TColorRole::InputSelected);
        for (int i = l; i < r; ++i) {
            WriteChar(1 + i, 0, static_cast<uint8_t>(data[static_cast<size_t>(firstPos + i)]), sel);
        }
    }
    SetCursor(curPos - firstPos + 1, 0);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & sfSelected) SelectAll(enable);
}

size_t TInputLine::DataSize() {
    return static_cast<size_t>(maxLen) + 1;
}

void TInputLine::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    size_t len = std::min(data.size(), static_cast<size_t>(maxLen));
    std::memset(p, 0, DataSize());
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, data.data(), len);
}

void TInputLine::SetData(const void* rec) {
    const auto* p = static_cast<const uint8_t*>(rec);
    size_t len = std::min<size_t>(p[0], static_cast<size_t>(maxLen));
    data.assign(reinterpret_cast<const char*>(p + 1), len);
    if (state & sfSelected) {
        SelectAll(true);
    } else {
        // Selected for when the line takes the focus, but shown from its start meanwhile.
        selStart = 0;
        selEnd = static_cast<int>(data.size());
        curPos = firstPos = 0;
        DrawView();
    }
}

void TInputLine::SetText(std::string_view text) {
    data.assign(text.substr(0, static_cast<size_t>(maxLen)));
    int len = static_cast<int>(data.size());
    selStart = std::min(selStart, len);
    selEnd = std::min(selEnd, len);
    AdjustFirstPos();
    DrawView();
}

void TInputLine::SelectAll(bool enable) {
    int len = static_cast<int>(data.size());
    selStart = 0;
    selEnd = enable ? len : 0;
    curPos = selEnd;
    firstPos = std::max(0, curPos - VisibleWidth());
    DrawView();
}

void TInputLine::DeleteSelection() {
    if (!HasSelection()) return;
    data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
    curPos = selStart;
    selEnd = selStart;
}

int TInputLine::PositionAt(int x) const {
    int pos = firstPos + std::max(0, x - 1);
    return std::clamp(pos, 0, static_cast<int>(data.size()));
}

void TInputLine::MoveCursor(int pos, bool extend) {
    pos = std::clamp(pos, 0, static_cast<int>(data.size()));
    if (extend) {
        // The end of the selection away from the cursor stays where it is.
        int anchor = curPos;
        if (HasSelection()) {
            if (curPos == selStart) {
                anchor = selEnd;
            } else if (curPos == selEnd) {
                anchor = selStart;
            }
        }
        selStart = std::min(anchor, pos);
        selEnd = std::max(anchor, pos);
    } else {
        selStart = selEnd = 0;
    }
    curPos = pos;
}

void TInputLine::InsertChar(char c) {
    bool replaced = HasSelection();
    DeleteSelection();
    int len = static_cast<int>(data.size());
    if (Overwrite() && !replaced && curPos < len) {
        data[static_cast<size_t>(curPos)] = c;
        ++curPos;
    } else if (len < maxLen) {
        data.insert(static_cast<size_t>(curPos), 1, c);
        ++curPos;
    }
    selStart = selEnd = 0;
}

bool TInputLine::HandleKey(const TKeyEvent& key) {
    bool extend = (key.shiftState & kbShift) != 0;
    int len = static_cast<int>(data.size());
    switch (key.keyCode) {
        case kbLeft:
            MoveCursor(curPos - 1, extend);
            return true;
        case kbRight:
            MoveCursor(curPos + 1, extend);
            return true;
        case kbHome:
            MoveCursor(0, extend);
            return true;
        case kbEnd:
            MoveCursor(len, extend);
            return true;
        case kbBack:
            if (HasSelection()) {
                DeleteSelection();
            } else if (curPos > 0) {
                data.erase(static_cast<size_t>(curPos - 1), 1);
                --curPos;
            }
            selStart = selEnd = 0;
            return true;
        case kbDel:
            if (HasSelection()) {
                DeleteSelection();
            } else if (curPos < len) {
                data.erase(static_cast<size_t>(curPos), 1);
            }
            selStart = selEnd = 0;
            return true;
        case kbIns:
            SetState(sfCursorIns, !Overwrite());
            return true;
        default:
            break;
    }
    uint8_t ch = key.CharCode();
    if (ch >= 32) {
        InsertChar(static_cast<char>(ch));
        return true;
    }
    return false;
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (state & sfDisabled) return;
    if (event.what == evMouseDown) {
        TrackMouse(event);
    } else if (event.what == evKeyDown) {
        if (HandleKey(event.keyDown)) {
            AdjustFirstPos();
            DrawView();
            ClearEvent(event);
        }
    }
}

void TInputLine::TrackMouse(TEvent& event) {
    if (event.mouse.doubleClick) {
        SelectAll(true);
        ClearEvent(event);
        return;
    }
    TPoint p = MakeLocal(event.mouse.where);
    int anchor = PositionAt(p.x);
    TEvent e = event;
    do {
        p = MakeLocal(e.mouse.where);
        // Holding the mouse at an edge scrolls the text under it.
        if (p.x < 1 && CanScroll(-1)) {
            --firstPos;
            curPos = firstPos;
        } else if (p.x >= size.x - 1 && CanScroll(1)) {
            ++firstPos;
            curPos = firstPos + VisibleWidth();
        } else {
            curPos = PositionAt(p.x);
        }
        selStart = std::min(anchor, curPos);
        selEnd = std::max(anchor, curPos);
        AdjustFirstPos();
        DrawView();
    } while (MouseEvent(e, evMouseMove | evMouseAuto));
    ClearEvent(event);
}
