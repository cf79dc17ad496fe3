// The screen and keyboard of a Windows console, on the classic console API: a screen buffer of
// the program's own (the console's alternate screen), drawn by WriteConsoleOutputW where cells
// changed, and input records read with ReadConsoleInputW.
#pragma once

#include <cstdint>
#include <deque>

#include "ui/backend.h"
#include "ui/console/console_input.h"

class TConsoleBackend : public TBackend {
  public:
    // Takes over the console: a screen buffer of its own, window and mouse input, no quick
    // edit, Ctrl-C as a key. Throws std::runtime_error with a one-line message for the user when
    // standard input is no console. One at a time.
    TConsoleBackend();
    // Puts the console back as it was found: its screen buffer and its modes. Exits, Ctrl-Break
    // and closing the window do that too.
    ~TConsoleBackend() override;

    TConsoleBackend(const TConsoleBackend&) = delete;
    TConsoleBackend& operator=(const TConsoleBackend&) = delete;

    TPoint Size() override;
    void Flush(const TScreenBuffer& screen) override;
    TEvent WaitEvent() override;
    bool PollEvent(TEvent& event) override;

    // How many cells Flush has written to the console so far.
    uint64_t CellsWritten() const { return cellsWritten_; }

  private:
    // Reads the records that wait (at least one when wait), as events into pending_; false
    // when none came. A change of the window's size leaves evNothing.
    bool Read(bool wait);
    void FitBuffer();

    void* input_ = nullptr;   // the console's input
    void* buffer_ = nullptr;  // the program's screen buffer
    TPoint size_{80, 25};
    TScreenBuffer shown_;  // what the console shows
    bool shownKnown_ = false;
    TPoint cursor_{-1, -1};
    int cursorShape_ = -1;  // 0 hidden, 1 underline, 2 block
    char16_t highSurrogate_ = 0;
    TConsoleMouseDecoder mouse_;
    std::deque<TEvent> pending_;
    uint64_t cellsWritten_ = 0;
};
