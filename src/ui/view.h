// The base of everything on the screen: a rectangle that draws itself and handles events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/command_set.h"
#include "ui/commands.h"
#include "ui/event.h"
#include "ui/geometry.h"
#include "ui/screen.h"
#include "ui/theme.h"

class TGroup;

// View state flags (TView::state).
enum : uint16_t {
    sfVisible = 0x001,
    sfCursorVis = 0x002,
    sfCursorIns = 0x004,
    sfShadow = 0x008,
    sfSelected = 0x020,  // the current view of its owner; Focused() asks every owner too
    sfDragging = 0x080,
    sfDisabled = 0x100,
    sfModal = 0x200,
};

// View option flags (TView::options).
enum : uint16_t {
    ofSelectable = 0x001,
    ofFirstClick = 0x004,
    ofPreProcess = 0x010,
    ofPostProcess = 0x020,
    ofTextInput = 0x040,  // takes typed text: text pasted into the terminal goes to it
    ofCenterX = 0x100,
    ofCenterY = 0x200,
    ofCentered = 0x300,
};

// How a view follows a change of its owner's size (TView::growMode).
enum : uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
};

class TView {
  public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Drawing: Draw writes the view's cells with the Write* helpers below, which clip to the
    // visible part of the view. The whole screen is redrawn before the program waits for input,
    // so DrawView only has to say that something changed.
    virtual void Draw();
    void DrawView();

    virtual void HandleEvent(TEvent& event);
    void ClearEvent(TEvent& event);

    // The view's part of a dialog's flat data record.
    virtual size_t DataSize();
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // May the view's owner close with this command? cmValid (0) is asked at insertion.
    virtual bool Valid(uint16_t command);

    virtual void SetState(uint16_t aState, bool enable);
    // The colour of a role for this view. Owners may change what their subviews get (a message
    // box shows its texts in its own colours); the top of the tree asks the theme.
    virtual uint8_t GetColor(TColorRole role) const;
    bool GetState(uint16_t aState) const { return (state & aState) == aState; }
    // Current in its owner, and the owner focused, up to the top of the view tree.
    bool Focused() const;

    // Modal runs: Execute runs the view's own loop; EndModal ends the innermost modal run.
    virtual uint16_t Execute();
    virtual void EndModal(uint16_t command);

    // Events come from the application through the owners, and go back to it.
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    // An event that a modal run read and no view handled goes up through the owners to the
    // application, which may give it a meaning in every dialog (a key of its own, say).
    virtual void EventError(TEvent& event);
    // Reads mouse events until one of the mask (or a release) arrives; false on the release.
    // A key pressed meanwhile counts as a release away from every view and is read next.
    bool MouseEvent(TEvent& event, uint16_t mask);

    // Geometry, relative to the owner.
    TRect GetBounds() const;
    TRect GetExtent() const;
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    void MoveTo(int x, int y);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;

    void Select();
    void Show();
    void Hide();

    void SetCursor(int x, int y);

    TGroup* Owner() const { return owner_; }
    // The innermost modal view this view belongs to.
    TView* TopView();

    // The program-wide set of enabled commands. Commands above 255 are always enabled.
    static bool CommandEnabled(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void EnableCommand(uint16_t command) { EnableCommands(TCommandSet{command}); }
    static void DisableCommand(uint16_t command) { DisableCommands(TCommandSet{command}); }
    static void SetCommands(const TCommandSet& commands);
    // True once after a change; the application broadcasts cmCommandSetChanged then.
    static bool TakeCommandSetChanged();

    // Draws the view (and, for a group, its subviews) into the screen: origin is the owner's
    // position on the screen, clip the part of the screen the owner lets it use.
    virtual void DrawTo(TScreenBuffer& screen, TPoint ownerOrigin, const TRect& clip);

    TPoint origin;
    TPoint size;
    TPoint cursor;
    uint8_t growMode = 0;
    uint16_t options = 0;
    uint16_t state = sfVisible;
    uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
    uint16_t helpCtx = 0;

  protected:
    // Drawing helpers, valid inside Draw. Positions are relative to the view; each clips its
    // whole span once, not cell by cell.
    void WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count = 1);
    void WriteStr(int x, int y, std::string_view text, uint8_t attr);
    // A UTF-8 text (a name), a cell a character; returns the number of cells written.
    int WriteUtf8(int x, int y, std::string_view text, uint8_t attr);
    // A text with "~X~" hot-key marks: the marked letters in hotAttr, the rest in attr.
    // Returns the number of cells written.
    int WriteCStr(int x, int y, std::string_view text, uint8_t attr, uint8_t hotAttr);
    void FillRect(const TRect& r, uint8_t ch, uint8_t attr);
    void PutCell(int x, int y, TCell cell);

  private:
    friend class TGroup;
    // The visible part of count cells from (x, y): the first screen cell of it, how many cells
    // of the span lie before it (skipped) and how many are visible; null when none is.
    TCell* ClipSpan(int x, int y, int count, int& skipped, int& length) const;

    TGroup* owner_ = nullptr;

    TScreenBuffer* drawScreen_ = nullptr;
    TPoint drawOrigin_;
    TRect drawClip_;
};

// Sends an event to a view at once; the result is the event's infoPtr when a view handled it
// (handlers that answer put themselves there), else nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// The length of a text without its "~" hot-key marks.
int CStrLen(std::string_view text);
// The hot-key letter of a text (the first character after a "~"), upper-cased; 0 when none.
uint8_t HotKey(std::string_view text);
// True when the event is the hot key of text: Alt with the letter always; the plain letter only
// when plainAllowed (the focused control does not take characters).
bool IsHotKeyEvent(const TEvent& event, std::string_view text, bool plainAllowed);
