/*
 * Shows numbered items in one or more columns and keeps the focused item, the first visible item
 * and an optional scroll bar in step. Keys, mouse drags and scroll bar messages all end in
 * FocusItemNum, which clamps the index, and then FocusItem, which scrolls, updates the bar and
 * redraws. The wheel scrolls first and moves the focus only if it would leave the page. Items run
 * down a column before going on to the next.
 */
#include "ui/list_viewer.h"

#include <algorithm>

#include "ui/group.h"
#include "ui/scroll_bar.h"
#include "ui/utf8_text.h"

namespace {

constexpr uint8_t ColumnLine = 0xB3;  // code page 437 vertical line

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar)
    : TView(bounds), numCols(std::max(1, aNumCols)), vScrollBar(aVScrollBar) {
    options |= ofSelectable | ofFirstClick;
    // Broadcasts carry the scroll bar's messages and the wheel has its own event type, so both are
    // added to the mask for HandleEvent to receive them.
    eventMask |= evBroadcast | evMouseWheel;
    UpdateScrollBar();
}

std::string TListViewer::GetText(int, int) {
    return std::string();
}

// The returned view points into scratch, so it lasts only until scratch is changed or destroyed.
std::string_view TListViewer::DrawText(int item, int maxLen, std::string& scratch) {
    scratch = GetText(item, maxLen);
    return scratch;
}

void TListViewer::WriteItem(int x, int y, std::string_view text, int width, uint8_t attr) {
    if (TextsAreUtf8()) {
        WriteUtf8(x, y, Utf8Head(text, width), attr);
    } else {
        WriteStr(x, y, text.substr(0, static_cast<size_t>(width)), attr);
    }
}

void TListViewer::Draw() {
    const uint8_t normal = GetColor(TColorRole::ListNormal);
    const uint8_t focusedAttr = GetColor(TColorRole::ListFocused);
    const uint8_t selectedAttr = GetColor(TColorRole::ListSelected);
    const uint8_t divider = GetColor(TColorRole::ListDivider);
    const bool active = Focused();
    const int colWidth = ColumnWidth();
    // One column is blank on the left and one holds the divider: a width of 20 leaves 18 for text,
    // in columns 1 to 18, with the line at 19.
    const int textWidth = std::max(0, colWidth - 2);
    for (int row = 0; row < size.y; ++row) {
        for (int col = 0; col < numCols; ++col) {
            // With 10 rows and topItem 0, row 3 of the second column is item 13. ItemAt does the
            // reverse and must change along with this.
            const int item = col * size.y + row + topItem;
            const int x = col * colWidth;
            uint8_t attr = normal;
            if (item < range) {
                if (active && item == focused) {
                    attr = focusedAttr;
                } else if (IsSelected(item)) {
                    attr = selectedAttr;
                }
            }
            WriteChar(x, row, ' ', attr, colWidth);
            if (item < range)
                WriteItem(x + 1, row, DrawText(item, textWidth, drawScratch_), textWidth, attr);
            // Written last, because the fill above covers the full column width and would erase
            // it.
            WriteChar(x + colWidth - 1, row, ColumnLine, divider);
        }
    }
}

int TListViewer::ItemAt(TPoint local) const {
    return topItem + local.y + size.y * (local.x / ColumnWidth());
}

void TListViewer::ScrollToFocused() {
    const int rows = std::max(1, size.y);
    if (focused < topItem) {
        // With several columns the top goes to the start of the focused item's column: with 10
        // rows, focusing 7 from top 10 gives 0. Scrolling down from top 0 to item 25 gives 16 with
        // one column, and 25 - 5 - 10 = 10 with two.
        topItem = numCols == 1 ? focused : focused - focused % rows;
    } else if (focused >= topItem + ItemsPerPage()) {
        // Multi-column lists scroll by whole columns, so items keep their rows.
        topItem =
            numCols == 1 ? focused - rows + 1 : focused - focused % rows - rows * (numCols - 1);
    }
    topItem = std::max(0, topItem);
}

void TListViewer::ScrollBy(int items) {
    const int page = ItemsPerPage();
    // The top stops where the last page is full: with 30 items and a page of 10, moving 3 from 18
    // gives 20. A list shorter than a page stays at 0.
    const int top = std::clamp(topItem + items, 0, std::max(0, range - page));
    if (top == topItem) return;
    topItem = top;
    // The focus is pulled to the nearer edge of the new page, where ScrollToFocused finds it
    // visible and leaves topItem alone.
    if (focused < topItem) {
        FocusItemNum(topItem);
    } else if (focused >= topItem + page) {
        FocusItemNum(topItem + page - 1);
    }
    DrawView();
}

void TListViewer::FocusItem(int item) {
    // focused is set before the bar, so a change message from the bar carrying this same value is
    // ignored in HandleEvent.
    focused = item;
    ScrollToFocused();
    if (vScrollBar != nullptr) vScrollBar->SetValue(item);
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    // An empty list has no valid index, and std::clamp needs an upper bound no lower than its
    // lower one.
    if (range <= 0) return;
    FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SelectItem(int) {
    // The message carries the list itself and not the item, so a receiver has to read the index
    // from focused.
    Message(Owner(), evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetRange(int aRange) {
    range = std::max(0, aRange);
    // The focus is brought into the new range before scrolling and before the bar takes its value:
    // focus 25 with a new range of 12 becomes 11.
    focused = range == 0 ? 0 : std::clamp(focused, 0, range - 1);
    if (range == 0) topItem = 0;
    ScrollToFocused();
    UpdateScrollBar();
    DrawView();
}

void TListViewer::UpdateScrollBar() {
    if (vScrollBar == nullptr) return;
    // The bar follows the focused item, not the top one: 30 items give it values 0 to 29.
    vScrollBar->SetParams(focused, 0, std::max(0, range - 1), std::max(1, ItemsPerPage()), 1);
}

void TListViewer::TrackMouse(TEvent& event) {
    // A double click selects only when it hit an item, not the blank below the last one.
    const TPoint pressed = MakeLocal(event.mouse.where);
    // Decided before the loop, because dragging can scroll the list and put another item under the
    // pressed cell.
    const bool doubleClick =
        event.mouse.doubleClick && GetExtent().Contains(pressed) && ItemAt(pressed) < range;
    TEvent e = event;
    do {
        const TPoint p = MakeLocal(e.mouse.where);
        int item = focused;
        if (GetExtent().Contains(p)) {
            // A first press outside the view leaves the focus alone; only later events of the drag
            // step it.
            item = ItemAt(p);
        } else if (e.what != evMouseDown) {
            // Dragged past an edge: the focus goes on in that direction.
            if (numCols == 1 || (p.x >= 0 && p.x < size.x)) {
                if (p.y < 0) item = focused - 1;
                if (p.y >= size.y) item = focused + 1;
            } else {
                // Past a side of a multi-column list the step is a whole column, which keeps the
                // row.
                item = p.x < 0 ? focused - size.y : focused + size.y;
            }
        }
        // The clamp sends a position in the blank area to the last item, and comparing first
        // avoids a redraw for each event that changes nothing.
        if (range > 0 && std::clamp(item, 0, range - 1) != focused) FocusItemNum(item);
    } while (MouseEvent(e, evMouseMove | evMouseAuto));
    if (doubleClick && focused < range) SelectItem(focused);
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evMouseDown) {
        TrackMouse(event);
        ClearEvent(event);
    } else if (event.what == evMouseWheel) {
        ScrollBy(event.mouse.wheel * WheelItems);
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        int item = focused;
        switch (event.keyDown.keyCode) {
            case kbUp:
                item = focused - 1;
                break;
            case kbDown:
                item = focused + 1;
                break;
            case kbLeft:
                // With one column there is nowhere to go sideways, so the key is left uncleared
                // for other views.
                if (numCols == 1) return;
                item = focused - size.y;
                break;
            case kbRight:
                if (numCols == 1) return;
                item = focused + size.y;
                break;
            case kbPgUp:
                item = focused - ItemsPerPage();
                break;
            case kbPgDn:
                item = focused + ItemsPerPage();
                break;
            case kbHome:
            case kbCtrlPgUp:
            case kbCtrlHome:
                item = 0;
                break;
            case kbEnd:
            case kbCtrlPgDn:
            case kbCtrlEnd:
                // This is -1 for an empty list, which FocusItemNum ignores.
                item = range - 1;
                break;
            default:
                return;
        }
        FocusItemNum(item);
        ClearEvent(event);
    } else if (event.what == evBroadcast) {
        // Only this list's own bar counts, and the broadcast is not cleared, so other views can
        // still receive it.
        if (vScrollBar == nullptr || event.message.infoPtr != vScrollBar) return;
        if (event.message.command == cmScrollBarClicked) {
            Select();
        } else if (event.message.command == cmScrollBarChanged && vScrollBar->value != focused) {
            FocusItemNum(vScrollBar->value);
        }
    }
}
