/*
 * Edits one line of text through byte positions that move by whole characters when the text is
 * UTF-8. Keys and the mouse change the text, cursor and selection first; AdjustFirstPos then
 * brings the scroll position back in line, and the redraw follows. That order matters because Draw
 * takes firstPos and curPos as they are. The first and last columns are kept for the arrows, so
 * text column 1 shows the character at firstPos.
 */
#include "ui/input_line.h"

#include <algorithm>
#include <cstring>

#include "base/cp437.h"
#include "ui/utf8_text.h"

namespace {

constexpr uint8_t LeftArrow = 0x11;
constexpr uint8_t RightArrow = 0x10;

}  // namespace

// The clamp to 255 keeps every length within the single length byte that GetData writes.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick | ofTextInput;
}

int TInputLine::VisibleWidth() const {
    // The two arrow columns are taken off, so a view 12 wide shows 10 characters. At least 1 is
    // returned, so a very narrow view still scrolls to the cursor.
    return std::max(1, size.x - 2);
}

int TInputLine::NextPos(int pos) const {
    if (pos >= static_cast<int>(data.size())) return static_cast<int>(data.size());
    return utf8 ? static_cast<int>(Utf8CharEnd(data, static_cast<size_t>(pos))) : pos + 1;
}

int TInputLine::PrevPos(int pos) const {
    if (pos <= 0) return 0;
    return utf8 ? static_cast<int>(Utf8CharStart(data, static_cast<size_t>(pos))) : pos - 1;
}

// Counts characters, not bytes, so both positions must lie on character boundaries in UTF-8 text.
// A reversed or empty span counts as 0.
int TInputLine::Cells(int from, int to) const {
    if (to <= from) return 0;
    if (!utf8) return to - from;
    return Utf8Length(
        std::string_view(data).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// Stops at the end of the text, so asking for more cells than remain gives data.size(); a negative
// count leaves pos unchanged.
int TInputLine::Advance(int pos, int cells) const {
    while (cells-- > 0 && pos < static_cast<int>(data.size()))
        pos = NextPos(pos);
    return pos;
}

int TInputLine::Back(int pos, int cells) const {
    while (cells-- > 0 && pos > 0)
        pos = PrevPos(pos);
    return pos;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return firstPos > 0;
    // Counts from firstPos: of 25 characters in a 10-cell view, firstPos 14 leaves 11 and can
    // scroll on, while 15 leaves exactly 10 and cannot.
    if (delta > 0) return Cells(firstPos, static_cast<int>(data.size())) > VisibleWidth();
    return false;
}

void TInputLine::AdjustFirstPos() {
    int len = static_cast<int>(data.size());
    curPos = std::clamp(curPos, 0, len);
    // The view stays filled with text where there is some, and the cursor in it.
    firstPos = std::min(firstPos, Back(len, VisibleWidth()));
    // The cursor has the last word over filling the view. With 25 one-byte characters, 10 cells
    // and firstPos 0, a cursor at 25 is 25 cells away, so firstPos becomes 15; a cursor then moved
    // to 3 pulls firstPos back to 3.
    if (firstPos > curPos) firstPos = curPos;
    if (Cells(firstPos, curPos) > VisibleWidth()) firstPos = Back(curPos, VisibleWidth());
    firstPos = std::max(0, firstPos);
}

void TInputLine::Draw() {
    uint8_t normal = GetColor(TColorRole::InputNormal);
    uint8_t arrows = GetColor(TColorRole::InputArrows);
    FillRect(GetExtent(), ' ', normal);
    const int end = Advance(firstPos, VisibleWidth());
    WriteText(1, firstPos, end, normal);
    if (CanScroll(-1)) WriteChar(0, 0, LeftArrow, arrows);
    if (CanScroll(1)) WriteChar(size.x - 1, 0, RightArrow, arrows);
    // The selection is painted over the normal text, cut to the visible part. With firstPos 15,
    // end 25 and selection [10, 18), only 15 to 18 is repainted, from column 1.
    if ((state & sfSelected) && HasSelection()) {
        const int l = std::max(selStart, firstPos);
        const int r = std::min(selEnd, end);
        if (l < r) WriteText(1 + Cells(firstPos, l), l, r, GetColor(TColorRole::InputSelected));
    }
    SetCursor(Cells(firstPos, curPos) + 1, 0);
}

void TInputLine::WriteText(int x, int from, int to, uint8_t attr) {
    const std::string_view part =
        std::string_view(data).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (utf8) {
        WriteUtf8(x, 0, part, attr);
    } else {
        WriteStr(x, 0, part, attr);
    }
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    // The base class updates the state first, because SelectAll redraws and Draw shows the
    // selection only while sfSelected is set.
    TView::SetState(aState, enable);
    if (aState & sfSelected) SelectAll(enable);
}

size_t TInputLine::DataSize() {
    return static_cast<size_t>(maxLen) + 1;
}

void TInputLine::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    size_t len = std::min(data.size(), static_cast<size_t>(maxLen));
    // The whole record is cleared first, so bytes after a short text are zero and not left over
    // from the buffer's earlier contents.
    std::memset(p, 0, DataSize());
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, data.data(), len);
}

void TInputLine::SetData(const void* rec) {
    const auto* p = static_cast<const uint8_t*>(rec);
    // The record's length byte is limited to maxLen, so no more than the record's own character
    // bytes are read.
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
    size_t keep = std::min(text.size(), static_cast<size_t>(maxLen));
    if (utf8 && keep < text.size()) {
        // A character cut in two would show as another: the cut goes before it.
        size_t pos = 0;
        // Walks whole characters while they end within the limit. With maxLen 4, "abc" followed by
        // a two-byte character would end at 5, so the cut falls at 3.
        while (pos < text.size() && Utf8CharEnd(text, pos) <= keep)
            pos = Utf8CharEnd(text, pos);
        keep = pos;
    }
    data.assign(text.substr(0, keep));
    int len = static_cast<int>(data.size());
    // The selection ends must be cut to the new length before the redraw, since Draw uses them as
    // positions in data.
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
    firstPos = Back(curPos, VisibleWidth());
    DrawView();
}

void TInputLine::DeleteSelection() {
    if (!HasSelection()) return;
    data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
    // The cursor moves to where the removed text began; left at the old end it could point past
    // the shortened text.
    curPos = selStart;
    selEnd = selStart;
}

int TInputLine::PositionAt(int x) const {
    // Column 1 is the character at firstPos, and columns left of it count as column 1. With
    // firstPos 15 and one-byte characters, column 4 gives 18.
    return Advance(firstPos, std::max(0, x - 1));
}

void TInputLine::MoveCursor(int pos, bool extend) {
    pos = std::clamp(pos, 0, static_cast<int>(data.size()));
    if (extend) {
        // The end of the selection away from the cursor stays where it is.
        int anchor = curPos;
        // The anchor is the end opposite the cursor. With [2, 5) and the cursor at 5, extending to
        // 4 gives [2, 4), and extending to 0 crosses the anchor and gives [0, 2). Without a
        // selection the old cursor position is the anchor.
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

void TInputLine::InsertChar(std::string_view c) {
    bool replaced = HasSelection();
    DeleteSelection();
    const int len = static_cast<int>(data.size());
    const int n = static_cast<int>(c.size());
    const size_t at = static_cast<size_t>(curPos);
    // A replaced selection has already made room, so the character is then inserted even in
    // overwrite mode and the one after it survives. At the end of the text overwriting becomes
    // inserting.
    if (Overwrite() && !replaced && curPos < len) {
        const int old = NextPos(curPos) - curPos;
        // In UTF-8 the old and new characters can differ in byte length: at 255 bytes, a two-byte
        // character over a one-byte one would need 256 and is refused.
        if (len - old + n <= maxLen) {
            data.replace(at, static_cast<size_t>(old), c);
            curPos += n;
        }
    } else if (len + n <= maxLen) {
        data.insert(at, c);
        curPos += n;
    }
    selStart = selEnd = 0;
}

// Returns true for a key the line handles, even when nothing changes, such as Left at the start;
// the caller then clears the event. False leaves the event for other views.
bool TInputLine::HandleKey(const TKeyEvent& key) {
    bool extend = (key.shiftState & kbShift) != 0;
    int len = static_cast<int>(data.size());
    switch (key.keyCode) {
        case kbLeft:
            MoveCursor(PrevPos(curPos), extend);
            return true;
        case kbRight:
            MoveCursor(NextPos(curPos), extend);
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
                const int start = PrevPos(curPos);
                data.erase(static_cast<size_t>(start), static_cast<size_t>(curPos - start));
                curPos = start;
            }
            selStart = selEnd = 0;
            return true;
        case kbDel:
            if (HasSelection()) {
                DeleteSelection();
            } else if (curPos < len) {
                data.erase(static_cast<size_t>(curPos),
                           static_cast<size_t>(NextPos(curPos) - curPos));
            }
            selStart = selEnd = 0;
            return true;
        case kbIns:
            // The state flag itself holds the overwrite mode, so there is no separate variable to
            // keep in step. sfSelected is not in the mask, so the selection stays.
            SetState(sfCursorIns, !Overwrite());
            return true;
        default:
            break;
    }
    const uint8_t ch = key.CharCode();
    if (utf8) {
        // The character as typed, also one that code page 437 lacks.
        const char32_t typed = key.text != 0 ? key.text : ch >= 32 ? Cp437ToUnicode(ch) : 0;
        // Control characters and DEL are not text; refusing them leaves keys such as Enter or Tab
        // to others.
        if (typed < 32 || typed == 0x7F) return false;
        std::string bytes;
        AppendUtf8(bytes, typed);
        InsertChar(bytes);
        return true;
    }
    if (ch >= 32) {
        InsertChar(std::string_view(reinterpret_cast<const char*>(&ch), 1));
        return true;
    }
    return false;
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // A disabled line still gets the base class handling, but neither edits nor tracks the mouse.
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
    // The anchor is a text position and not a column, so it stays on its character while the drag
    // scrolls the text.
    int anchor = PositionAt(p.x);
    TEvent e = event;
    do {
        p = MakeLocal(e.mouse.where);
        // Holding the mouse at an edge scrolls the text under it.
        if (p.x < 1 && CanScroll(-1)) {
            firstPos = PrevPos(firstPos);
            curPos = firstPos;
        } else if (p.x >= size.x - 1 && CanScroll(1)) {
            firstPos = NextPos(firstPos);
            // The cursor is placed exactly VisibleWidth() cells from firstPos, the furthest
            // AdjustFirstPos accepts without scrolling again.
            curPos = Advance(firstPos, VisibleWidth());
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
