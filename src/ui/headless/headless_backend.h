// A screen and keyboard for tests: a fixed-size screen, and a script of input events with
// checks that run between them, also inside nested modal runs.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"

// Thrown when a modal loop waits for input after the script has run out: the test expected
// the dialogs to be closed by then.
class TScriptExhausted : public std::runtime_error {
  public:
    TScriptExhausted() : std::runtime_error("the input script ran out while a modal run waits") {}
};

class THeadlessBackend : public TBackend {
  public:
    explicit THeadlessBackend(int width = 80, int height = 25);

    TPoint Size() override { return size_; }
    void Flush(const TScreenBuffer& screen) override;
    TEvent WaitEvent() override;

    // The script, run in order.
    THeadlessBackend& Key(uint16_t keyCode, uint8_t shiftState = 0);
    // Each character as the key that types it.
    THeadlessBackend& Type(std::string_view text);
    // Each character of a UTF-8 text as a terminal types it: its code page 437 key where there
    // is one, and its text; pasted marks them as a bracketed paste does.
    THeadlessBackend& TypeUtf8(std::string_view text, bool pasted = false);
    THeadlessBackend& Alt(char letter);
    THeadlessBackend& MouseDown(int x, int y, uint8_t buttons = mbLeftButton,
                                bool doubleClick = false);
    THeadlessBackend& MouseUp(int x, int y);
    THeadlessBackend& MouseMove(int x, int y, uint8_t buttons = mbLeftButton);
    // The wheel turned over a cell: notches < 0 up, > 0 down, one event a notch.
    THeadlessBackend& Wheel(int x, int y, int notches);
    // A press and release at one cell; a double click is two of them, the second flagged.
    THeadlessBackend& Click(int x, int y, uint8_t buttons = mbLeftButton);
    THeadlessBackend& DoubleClick(int x, int y);
    THeadlessBackend& Event(const TEvent& event);
    // Runs when the program next waits for input; the screen then shows the latest frame.
    THeadlessBackend& Check(std::function<void()> check);
    // The screen changes size before the next event.
    THeadlessBackend& Resize(int width, int height);

    bool ScriptDone() const { return script_.empty(); }
    size_t Pending() const { return script_.size(); }

    // The last frame shown.
    const TScreenBuffer& Screen() const { return frame_; }
    // A row of the last frame as code page 437 bytes, or as UTF-8 for readable comparisons.
    std::string Row(int y) const;
    std::string RowUtf8(int y) const;
    // Rows top to bottom from..to-1 (to = -1: to the last), as UTF-8.
    std::vector<std::string> RowsUtf8(int from = 0, int to = -1) const;
    // The colour byte of a cell of the last frame.
    uint8_t AttrAt(int x, int y) const { return frame_.At(x, y).attr; }
    // True when some row of the last frame contains the UTF-8 text.
    bool ScreenContains(std::string_view utf8) const;

  private:
    struct Step {
        TEvent event;
        std::function<void()> check;
        TPoint resize{-1, -1};
    };

    TPoint size_;
    TScreenBuffer frame_;
    std::deque<Step> script_;
};
