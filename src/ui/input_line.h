// A one-line text field: at most maxLen characters, scrolled sideways when wider than the view.
#pragma once

#include <string>
#include <string_view>

#include "ui/view.h"

class TInputLine : public TView {
  public:
    // maxLen is the most characters the text may hold (0 to 255: a length byte counts them).
    TInputLine(const TRect& bounds, int aMaxLen);

    // The text from firstPos, between a column at each edge where ◄ and ► show that more text
    // lies beyond; the selection in its own colour while the line is current.
    void Draw() override;
    // Editing keys and the mouse; every other key passes on uncleared.
    void HandleEvent(TEvent& event) override;
    // Becoming the current view selects the whole text; losing it clears the selection.
    void SetState(uint16_t aState, bool enable) override;

    // The record: a length byte and maxLen character bytes (the unused ones zero).
    size_t DataSize() override;
    void GetData(void* rec) override;
    // Takes the text (cut to maxLen) and selects all of it; a line that is not the current
    // view keeps showing the start of the text until it takes the focus.
    void SetData(const void* rec) override;

    const std::string& Text() const { return data; }
    // Replaces the text (cut to maxLen) and keeps the cursor and selection where they still
    // fit; nothing gets selected.
    void SetText(std::string_view text);
    // enable: the whole text selected and the cursor at its end; otherwise nothing selected
    // and the cursor at the start.
    virtual void SelectAll(bool enable);
    bool HasSelection() const { return selStart < selEnd; }
    bool Overwrite() const { return (state & sfCursorIns) != 0; }

    std::string data;
    int maxLen;  // in bytes
    // The text is UTF-8 (a file or directory name): edited, shown and typed by characters,
    // also those code page 437 lacks. Otherwise it is code page 437, a byte a character.
    bool utf8 = false;
    int curPos = 0;    // cursor, 0 to data.size()
    int firstPos = 0;  // first character shown
    int selStart = 0;  // selection [selStart, selEnd)
    int selEnd = 0;

  protected:
    // Characters shown between the arrow columns.
    int VisibleWidth() const;
    bool CanScroll(int delta) const;
    // Keeps the cursor in sight and the view filled with text where there is some.
    void AdjustFirstPos();
    void DeleteSelection();
    // The text position under a column of the view.
    int PositionAt(int x) const;
    // Positions are bytes; these step by characters: the next and previous character's
    // start, the cells from one position to another, and cells forwards and back.
    int NextPos(int pos) const;
    int PrevPos(int pos) const;
    int Cells(int from, int to) const;
    int Advance(int pos, int cells) const;
    int Back(int pos, int cells) const;

  private:
    bool HandleKey(const TKeyEvent& key);
    void TrackMouse(TEvent& event);
    // Moves the cursor; with extend the selection grows or shrinks from its fixed end.
    void MoveCursor(int pos, bool extend);
    // Inserts (or overwrites with) one character's bytes, when they fit in maxLen.
    void InsertChar(std::string_view c);
    // The text between two positions, from column x.
    void WriteText(int x, int from, int to, uint8_t attr);
};
