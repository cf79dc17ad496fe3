// The screen and keyboard of a real terminal, through ncursesw.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ui/backend.h"
#include "ui/terminal/input_decoder.h"

class TTerminalBackend : public TBackend {
  public:
    // Takes over the controlling terminal (/dev/tty): raw input, the alternate screen, mouse
    // reports, bracketed paste, Alt as an Esc prefix in xterm. Throws std::runtime_error with a
    // one-line message for the user, before anything reaches the terminal, when standard input
    // or output is no terminal, TERM is unset, unknown or cannot place the cursor ("dumb").
    // One at a time.
    TTerminalBackend();
    // Puts the terminal back as it was found. Exits and fatal signals do that too.
    ~TTerminalBackend() override;

    TTerminalBackend(const TTerminalBackend&) = delete;
    TTerminalBackend& operator=(const TTerminalBackend&) = delete;

    TPoint Size() override;
    void Flush(const TScreenBuffer& screen) override;
    TEvent WaitEvent() override;

    // Whether the terminal shows Unicode; otherwise cells are drawn in plain ASCII.
    bool Utf8() const { return utf8_; }

  private:
    static void CloseAtExit();
    void Close();
    void SetUpColours();
    void ColourOf(uint8_t attr, unsigned& attrs, short& pair);
    void ApplyCursor();
    void CheckSize();
    void Resume();
    [[noreturn]] void TerminalLost();

    bool utf8_ = false;
    std::string modesOn_;
    std::string modesOff_;
    std::string clearOnLeave_;  // clears the screen on leaving where there is no alternate one
    int ttyFd_ = -1;
    int wakeRead_ = -1;
    FILE* file_ = nullptr;
    void* screen_ = nullptr;  // the ncurses SCREEN

    bool colours_ = false;
    bool colours16_ = false;
    int maxPairs_ = 0;
    int nextPair_ = 1;
    std::array<short, 256> pairOf_{};
    std::array<wchar_t, 256> glyph_{};

    // What the cursor should look like: 0 hidden, 1 normal, 2 block; and where.
    int cursorWant_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int cursorShape_ = -1;  // the shape last sent to a terminal that can change it

    TInputDecoder decoder_;
};
