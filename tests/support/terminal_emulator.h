// A small terminal emulator for the tests of the terminfo writer and the terminal backend: the
// screen a VT100-like terminal shows after a stream of bytes, cell by cell, and the frame check
// built on it. It takes what the terminal types the editor supports are sent (cursor motions,
// erasing, rep, colours, the line-drawing sets, margins and cursor modes, the alternate screen,
// xterm's input modes and its stack of window titles) and notes any other sequence, so that a
// check can also refuse bytes no terminal is sure to take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"
#include "ui/terminal/terminal_caps.h"

class TTerminfoWriter;

// How the emulated terminal differs from xterm.
struct TEmulatorMode {
    bool utf8 = true;
    // am without xenl (ansi): writing the last column wraps at once, so that writing the
    // bottom right cell scrolls the screen.
    bool eagerWrap = false;
    // Erasing fills with the current background colour (else with the terminal's own).
    bool bce = false;
    // rep repeats only a one-byte character, and nothing after any other (tmux 3.3a).
    bool asciiRep = true;

    // The mode of a terminal of these capabilities.
    static TEmulatorMode Of(const TTerminalCaps& caps, bool utf8);
};

struct TEmulatedCell {
    std::string glyph = " ";  // the bytes that drew it
    bool acs = false;         // drawn in the line-drawing set (or the PC's, on ansi)
    int fg = -1;              // terminal colour numbers, -1 the terminal's own
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

class TTerminalEmulator {
  public:
    TTerminalEmulator(int width, int height, TEmulatorMode mode);

    // A new size, as a window resize gives: the screen blank, the cursor kept inside.
    void Resize(int width, int height);
    void Feed(std::string_view bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const TEmulatedCell& At(int x, int y) const;
    int CursorX() const { return x_; }
    int CursorY() const { return y_; }
    bool CursorShown() const { return cursorShown_; }
    // The first sequence fed that the emulator does not know, or that terminals take in
    // different ways (a motion while a wrap is pending); empty when there was none.
    const std::string& Doubtful() const { return doubtful_; }

  private:
    void Ground(unsigned char c);
    void Print(const std::string& glyph);
    void Csi(char final);
    void Sgr();
    void Erase(int x0, int x1, int y);
    void LineFeed();
    void ReverseIndex();
    int Param(size_t i, int fallback) const;
    void Doubt(const std::string& what);
    void MoveTo(int x, int y);

    enum class TState { Ground, Escape, Charset, Csi, Utf8 };

    TEmulatorMode mode_;
    int width_;
    int height_;
    std::vector<TEmulatedCell> cells_;
    int x_ = 0;
    int y_ = 0;
    bool pendingWrap_ = false;  // the last column was written: the next character wraps
    bool autoWrap_ = true;
    bool cursorShown_ = true;
    TEmulatedCell pen_;       // the rendition new cells take (its glyph unused)
    bool g1Shifted_ = false;  // SO: characters from G1
    bool g0Lines_ = false;    // G0 is the line-drawing set
    bool g1Lines_ = false;    // G1 is the line-drawing set
    bool pcCharset_ = false;  // SGR 11 (ansi): bytes shown as the PC's code page, C0 too
    std::string last_;        // the last character printed, for rep; empty when none

    TState state_ = TState::Ground;
    std::string sequence_;  // the escape sequence so far
    char charsetSlot_ = 0;
    std::string utf8_;
    int utf8Left_ = 0;
    std::string doubtful_;
};

// What differs between the emulator's screen and frame as the writer means it to show, or
// empty when it shows the frame: each cell's glyph, colours, bold and reverse (a blank by its
// background and reverse alone), and the cursor, shown where the frame has it or else hidden
// (where the terminal can hide it) in the top left corner. lastCell: whether the terminal can
// be given its bottom right cell.
std::string FrameMismatch(const TTerminalEmulator& terminal, const TTerminfoWriter& writer,
                          const TScreenBuffer& frame, bool lastCell, bool canHide);
