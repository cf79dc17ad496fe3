// A list of items in one or more columns, with a focused item, keys, mouse and a scroll bar.
#pragma once

#include <string>

#include "ui/view.h"

class TScrollBar;

class TListViewer : public TView {
  public:
    // vScrollBar (may be null) belongs to the same owner; the list keeps it in step with the
    // focus and follows it when the user moves it.
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar);

    // Each column is size.x / numCols + 1 cells wide: a blank cell, the item's text, and a
    // vertical line in the column's last cell. The last column is cut at the right edge.
    // Items run down the first column and on at the top of the next.
    void Draw() override;
    // Up, Down, Left and Right (by a column), PgUp and PgDn (by a page), Home and End (first
    // and last item), Ctrl-PgUp and Ctrl-PgDn (the same); a press focuses the item under it
    // and a drag moves the focus; the second press of a double click also selects the item
    // (SelectItem). Descendants that want the double click themselves see the press first.
    // The wheel over the list scrolls it by WheelItems a notch; the focus stays in sight.
    void HandleEvent(TEvent& event) override;

    static constexpr int WheelItems = 3;

    // The text of an item, at most maxLen characters.
    virtual std::string GetText(int item, int maxLen);
    // The item texts are UTF-8 (names), not code page 437.
    virtual bool TextsAreUtf8() const { return false; }
    // Makes item the focused one and scrolls it into sight; 0 <= item < range.
    virtual void FocusItem(int item);
    // A double click on an item: tells the owner (broadcast cmListItemSelected, infoPtr: this).
    virtual void SelectItem(int item);
    virtual bool IsSelected(int item) { return item == focused; }

    // FocusItem of item moved into 0 .. range - 1; nothing at all when the list is empty.
    void FocusItemNum(int item);
    // The number of items. The focus stays where it is when it is still an item.
    void SetRange(int aRange);

    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;
    TScrollBar* vScrollBar;

  protected:
    // The text Draw shows for an item, at most maxLen characters: GetText's, kept in scratch
    // (a member, so that its room is reused row after row). Lists that hold their texts give
    // them without a copy.
    virtual std::string_view DrawText(int item, int maxLen, std::string& scratch);

    // An item's text at (x, y), cut to width cells.
    void WriteItem(int x, int y, std::string_view text, int width, uint8_t attr);

    // Brings the scroll bar to the range, page size and focus.
    void UpdateScrollBar();
    // Moves topItem so that the focused item is in sight.
    void ScrollToFocused();
    // Moves topItem by items, within the list, and the focus with it where it left the page.
    void ScrollBy(int items);

  private:
    int ColumnWidth() const { return size.x / numCols + 1; }
    int ItemsPerPage() const { return size.y * numCols; }
    // The item under a point inside the view.
    int ItemAt(TPoint local) const;
    void TrackMouse(TEvent& event);

    std::string drawScratch_;
};
