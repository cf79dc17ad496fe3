/*
 * Lays out items in columns, draws them and turns keys and clicks into a focused item and calls of
 * Press. The derived class gives value its meaning by overriding Press, MovedTo and Mark, and
 * draws through DrawBox. Drawing and hit testing both take their columns from ColumnStarts, so a
 * click finds the item that is shown there. The item number follows from the view's height: item /
 * rows is the column and item % rows the row.
 */
#include "ui/cluster.h"

#include <algorithm>
#include <cstring>

#include "ui/group.h"

namespace {

constexpr int IconWidth = 5;   // " [X] "
constexpr int MarkerCell = 2;  // where the X goes
constexpr int ColumnGap = 6;   // icon and one blank after the text

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), strings(std::move(items)) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
}

// Each column is as wide as its longest text plus ColumnGap. With two rows and texts of 4, 6 and 5
// cells the result is 0, 12, 23: 0 + 6 + 6, then 12 + 5 + 6. Without items it is just 0.
std::vector<int> TCluster::ColumnStarts() const {
    std::vector<int> starts{0};
    int rows = std::max(1, size.y);
    for (int first = 0; first < Count(); first += rows) {
        int width = 0;
        for (int i = first; i < std::min(Count(), first + rows); ++i) {
            width = std::max(width, CStrLen(strings[static_cast<size_t>(i)]));
        }
        starts.push_back(starts.back() + width + ColumnGap);
    }
    return starts;
}

int TCluster::Column(int item) const {
    std::vector<int> starts = ColumnStarts();
    size_t c = static_cast<size_t>(item / std::max(1, size.y));
    // An item beyond the last column gets the end position instead of reading past the vector.
    return c < starts.size() ? starts[c] : starts.back();
}

int TCluster::Row(int item) const {
    return item % std::max(1, size.y);
}

int TCluster::FindSel(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    std::vector<int> starts = ColumnStarts();
    for (size_t c = 0; c + 1 < starts.size(); ++c) {
        if (local.x >= starts[c] && local.x < starts[c + 1]) {
            // In a view of two rows, column 1 and row 1 give item 3. With only three items that
            // cell is empty, hence the -1.
            int item = static_cast<int>(c) * size.y + local.y;
            return item < Count() ? item : -1;
        }
    }
    return -1;
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
    bool disabled = (state & sfDisabled) != 0;
    uint8_t normal = GetColor(disabled ? TColorRole::ClusterDisabled : TColorRole::ClusterNormal);
    uint8_t selected = GetColor(TColorRole::ClusterSelected);
    uint8_t hot = disabled ? normal : GetColor(TColorRole::ClusterShortcut);
    bool focused = !disabled && Focused();
    FillRect(GetExtent(), ' ', normal);
    std::vector<int> starts = ColumnStarts();
    int rows = std::max(1, size.y);
    for (int i = 0; i < Count(); ++i) {
        size_t c = static_cast<size_t>(i / rows);
        int x = starts[c];
        int y = Row(i);
        uint8_t attr = (focused && i == sel) ? selected : normal;
        // starts[c + 1] exists for every item, as ColumnStarts adds an end after each column. The
        // bar is painted first, then the icon, then the marker over the icon's blank.
        WriteChar(x, y, ' ', attr, starts[c + 1] - x);
        WriteStr(x, y, icon, attr);
        if (Mark(i)) WriteChar(x + MarkerCell, y, marker, attr);
        WriteCStr(x + IconWidth, y, strings[static_cast<size_t>(i)], attr, hot);
    }
    if (Count() > 0) SetCursor(Column(sel) + MarkerCell, Row(sel));
}

// Copies the two bytes that DataSize reports; memcpy asks no alignment of rec.
void TCluster::GetData(void* rec) {
    std::memcpy(rec, &value, sizeof value);
}

void TCluster::SetData(const void* rec) {
    std::memcpy(&value, rec, sizeof value);
    DrawView();
}

void TCluster::Press(int) {}
void TCluster::MovedTo(int) {}
bool TCluster::Mark(int) {
    return false;
}

void TCluster::MoveSel(int item) {
    sel = item;
    MovedTo(sel);
    DrawView();
}

// The first item whose hot key matches wins. MovedTo runs before Press, so a derived class sees
// the new focus first.
bool TCluster::HandleHotKey(TEvent& event) {
    bool post = Owner() != nullptr && Owner()->CurrentPhase() == TGroup::phPostProcess;
    for (int i = 0; i < Count(); ++i) {
        if (!IsHotKeyEvent(event, strings[static_cast<size_t>(i)], post)) continue;
        Select();
        sel = i;
        MovedTo(sel);
        Press(sel);
        DrawView();
        ClearEvent(event);
        return true;
    }
    return false;
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (state & sfDisabled) return;
    if (event.what == evMouseDown) {
        TrackMouse(event);
        return;
    }
    if (event.what != evKeyDown || Count() == 0) return;
    if (HandleHotKey(event)) return;
    // Hot keys were tried before this, so they work without the focus; the arrows and Space need
    // it.
    bool focused = Owner() != nullptr && Owner()->CurrentPhase() == TGroup::phFocused &&
                   Owner()->Current() == this;
    if (!focused) return;
    int rows = std::max(1, size.y);
    int last = Count() - 1;
    switch (event.keyDown.keyCode) {
        case kbUp:
            MoveSel(sel > 0 ? sel - 1 : last);
            break;
        case kbDown:
            MoveSel(sel < last ? sel + 1 : 0);
            break;
        case kbLeft:
            // A column to the left; from the first item to the last.
            MoveSel(sel > 0 ? std::max(0, sel - rows) : last);
            break;
        case kbRight:
            // With five items in two rows, Right goes from 3 to 4, as 3 + 2 is cut to the last
            // item, and from 4 back to 0.
            MoveSel(sel < last ? std::min(last, sel + rows) : 0);
            break;
        default:
            // Other keys return without ClearEvent, so they stay available to other views.
            if (event.keyDown.CharCode() != ' ') return;
            Press(sel);
            DrawView();
            break;
    }
    ClearEvent(event);
}

void TCluster::TrackMouse(TEvent& event) {
    int item = FindSel(MakeLocal(event.mouse.where));
    if (item >= 0) {
        // The focus moves as soon as the mouse goes down and stays there even if the release is
        // elsewhere. MovedTo is not called for the mouse.
        sel = item;
        DrawView();
    }
    // The loop has no work of its own: it runs until the button is released and leaves that last
    // event in e.
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    }
    // A press counts when it is let go over the item it began on.
    if (item >= 0 && FindSel(MakeLocal(e.mouse.where)) == item) {
        Press(item);
        DrawView();
    }
    ClearEvent(event);
}
