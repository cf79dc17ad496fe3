// Turns the frame the terminal shows into the next one with the fewest bytes its terminfo
// entry allows: for each run of changed cells a cursor motion or an overwrite of cells already
// right, rep for a repeated character, ech and el for blanks, one combined colour sequence per
// change of rendition. Pure: it writes into a string and keeps the screen's state itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/screen.h"
#include "ui/terminal/cursor_address.h"
#include "ui/terminal/terminal_caps.h"

// How a cell's colour byte shows on the terminal: colours (terminal colour numbers, -1 for the
// terminal's own), bold and reverse.
struct TRendition {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const TRendition&, const TRendition&) = default;
};

// How a code page 437 byte is drawn: its bytes, and whether they are in the line-drawing set.
struct TGlyph {
    std::string bytes;
    bool acs = false;
};

class TTerminfoWriter {
  public:
    // utf8: the terminal takes UTF-8 (code page 437's pictures are sent as such, where the
    // locale counts them one cell wide); otherwise line drawing goes through acsc and the rest
    // through plain ASCII.
    TTerminfoWriter(TTerminalCaps caps, bool utf8);

    // Appends the bytes that turn what the terminal shows into next, cursor included. The first
    // frame, one of another size and the first after Invalidate clear the screen first.
    void Frame(const TScreenBuffer& next, std::string& out);
    // The terminal's screen is no longer known (it was left and came back): draw it whole.
    void Invalidate();

    // Whether the cursor's shape was ever changed (the terminal's own is to be put back).
    bool ShapeChanged() const { return shapeChanged_; }

    // What a colour byte and a cell's character become on this terminal: a character the code
    // page lacks shows where the terminal has UTF-8 and counts it one cell wide.
    TRendition RenditionOf(uint8_t attr) const;
    TGlyph GlyphOf(const TCell& cell) const;

  private:
    static constexpr uint64_t kUnknown = ~uint64_t{0};

    char32_t ShownUnicode(const TCell& cell) const;
    // What a cell looks like, as one number: blanks that show the same are equal.
    uint64_t KeyOf(const TCell& cell) const;
    bool Erasable(const TRendition& r) const;

    void ClearScreen(int width, int height, std::string& out);
    void DrawRow(const TScreenBuffer& next, int y, std::string& out);
    // Writes n copies of cell from the cursor, which advances; returns how many it wrote (one
    // fewer where the last would scroll the screen).
    int WriteRun(TCell cell, int n, int y, std::string& out);
    void SetRendition(const TRendition& r, std::string& out);
    void SetAcs(bool on, std::string& out);
    void MoveTo(int x, int y, const TScreenBuffer* next, std::string& out);
    // The shortest motion along row y (where cells between may be written over with what
    // they already show) and between rows; false when the terminal has none.
    bool Horizontal(int from, int to, int y, const TScreenBuffer* next, std::string& out) const;
    bool Vertical(int from, int to, std::string& out) const;
    void ShowCursor(const TScreenBuffer& next, std::string& out);

    // A capability's expansions by its parameter, each made once: tiparm costs more than the
    // rest of a cell.
    struct TExpansions {
        const std::string* cap = nullptr;
        std::vector<std::string> values;
        std::vector<bool> made;
        const std::string& Get(size_t index, int p1, int p2 = 0);
    };

    TTerminalCaps caps_;
    bool utf8_;
    TCursorAddress cup_;
    mutable TExpansions hpa_, vpa_, cuf_, cub_, cuu_, cud_, ech_, rep_, setaf_, setab_;
    std::array<TGlyph, 256> glyphs_;
    std::array<TRendition, 256> renditions_;
    bool repUsable_ = false;  // rep takes its character as the first byte of what it sends

    int width_ = -1;
    int height_ = -1;
    std::vector<uint64_t> shown_;  // KeyOf of each cell on the terminal, or kUnknown
    std::vector<TCell> last_;      // the last frame; empty when the next is drawn whole
    int cx_ = -1;                  // the terminal's cursor (width_: waiting to wrap); -1 not known
    int cy_ = -1;
    bool renditionKnown_ = false;
    TRendition rendition_;
    int acs_ = 0;           // the line-drawing set: 1 on, 0 off, -1 not known
    int cursorState_ = -1;  // 0 hidden, 1 normal, 2 block; -1 not known
    int shape_ = -1;        // the shape last set through Ss
    bool shapeChanged_ = false;
};
