// The base of check boxes and radio buttons: a list of items with hot keys, laid out in columns
// that fill from top to bottom, and a 16-bit value that the derived class reads as it likes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/view.h"

class TCluster : public TView {
  public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    // Up/Down move by one (wrapping), Left/Right by a column, Space presses the focused item,
    // a click presses the item under the mouse; an item's hot key focuses the cluster and
    // presses the item.
    void HandleEvent(TEvent& event) override;

    size_t DataSize() override { return 2; }
    void GetData(void* rec) override;
    // Takes the value only: neither Press nor MovedTo runs.
    void SetData(const void* rec) override;

    // The user pressed an item.
    virtual void Press(int item);
    // The focus moved to an item by the keyboard.
    virtual void MovedTo(int item);
    // Whether an item shows its marker.
    virtual bool Mark(int item);

    int Count() const { return static_cast<int>(strings.size()); }
    // The item drawn at a position of the view, or -1.
    int FindSel(TPoint local) const;
    // Where an item is drawn: the first column of its box, and its row.
    int Column(int item) const;
    int Row(int item) const;

    uint16_t value = 0;
    int sel = 0;  // the focused item
    std::vector<std::string> strings;

  protected:
    // Draws every item as icon (five cells, such as " [ ] ") and text; the marker goes into
    // the icon's third cell where Mark holds.
    void DrawBox(std::string_view icon, uint8_t marker);

  private:
    // Where column c of items starts, for each column and one past the last.
    std::vector<int> ColumnStarts() const;
    void MoveSel(int item);
    bool HandleHotKey(TEvent& event);
    void TrackMouse(TEvent& event);
};
