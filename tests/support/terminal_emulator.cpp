/*
 * Plays the part of a terminal: it turns a byte stream into a grid of cells, which can then be
 * compared with the frame it was meant to show. Feed passes the bytes through a state machine;
 * plain glyphs go through Ground to Print, while an escape sequence gathers in sequence_ until Csi
 * or Sgr acts on it. Print stamps the current pen_ into the cell at the cursor, and wraps, motions
 * and scrolls share x_, y_ and pendingWrap_. Unknown or ambiguous input is noted through Doubt,
 * and FrameMismatch reports such a note before it looks at the grid.
 */
#include "support/terminal_emulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/terminal/terminfo_writer.h"

namespace {

std::string Printable(std::string_view bytes) {
    std::string out;
    // The loop variable is unsigned so that a byte such as 0xc3 compares as 195 and prints as
    // \xc3; as a negative char it would print with its sign extended.
    for (unsigned char c : bytes) {
        if (c == 0x1b) {
            out += "\\e";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Modes that change what the terminal reports of the keyboard and the mouse, never what it
// shows: mouse reports (1000, 1002, 1006), bracketed paste (2004), Meta and Alt as an Esc
// prefix (1036, 1039).
bool IsInputMode(int mode) {
    return mode == 1000 || mode == 1002 || mode == 1006 || mode == 2004 || mode == 1036 ||
           mode == 1039;
}

}  // namespace

// With am but no xenl the cursor wraps as soon as the last column is filled; with xenl the wrap
// waits for the next glyph. The asciiRep setting is not derived here and keeps its default.
TEmulatorMode TEmulatorMode::Of(const TTerminalCaps& caps, bool utf8) {
    TEmulatorMode mode;
    mode.utf8 = utf8;
    mode.eagerWrap = caps.am && !caps.xenl;
    mode.bce = caps.bce;
    return mode;
}

// Both sizes must be at least 1, since the cursor is clamped to the range from 0 to size - 1.
TTerminalEmulator::TTerminalEmulator(int width, int height, TEmulatorMode mode)
    : mode_(mode), width_(width), height_(height) {
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), TEmulatedCell{});
}

// The contents are dropped, not reflowed, so the frame must be drawn again in full. The cursor is
// pulled inside: at column 60, a change to 40 columns puts it at 39. The pen, modes and character
// sets stay.
void TTerminalEmulator::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), TEmulatedCell{});
    x_ = std::min(x_, width_ - 1);
    y_ = std::min(y_, height_ - 1);
    pendingWrap_ = false;
}

const TEmulatedCell& TTerminalEmulator::At(int x, int y) const {
    return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Only the first message is kept, as later ones may merely follow from it.
void TTerminalEmulator::Doubt(const std::string& what) {
    if (doubtful_.empty()) doubtful_ = what;
}

// The state, the partial sequence and the partial character are members, so a sequence may be
// split between calls at any byte.
void TTerminalEmulator::Feed(std::string_view bytes) {
    for (unsigned char c : bytes) {
        switch (state_) {
            case TState::Ground:
                Ground(c);
                break;
            case TState::Utf8:
                // Continuation bytes have the form 10xxxxxx. Any other byte ends the broken
                // character and is handled afresh, so an Esc there still starts its own sequence.
                if ((c & 0xC0) != 0x80) {
                    Doubt("a broken UTF-8 sequence: " + Printable(utf8_ + static_cast<char>(c)));
                    state_ = TState::Ground;
                    Ground(c);
                    break;
                }
                utf8_ += static_cast<char>(c);
                if (--utf8Left_ == 0) {
                    state_ = TState::Ground;
                    Print(utf8_);
                }
                break;
            case TState::Escape:
                sequence_ += static_cast<char>(c);
                // Set before the branches, so that a sequence of one character ends here; only '['
                // and the two character set introducers go on to another state.
                state_ = TState::Ground;
                if (c == '[') {
                    state_ = TState::Csi;
                } else if (c == '(' || c == ')') {
                    // The slot waits for the byte that names the set: Esc ( 0 turns line drawing
                    // on in G0, Esc ) B turns it off in G1. Which slot is in use is a separate
                    // matter, switched by 0x0e and 0x0f.
                    charsetSlot_ = static_cast<char>(c);
                    state_ = TState::Charset;
                } else if (c == 'M') {
                    ReverseIndex();
                } else if (c == 0x18) {
                    // CAN ends the sequence.
                } else {
                    Doubt("an unknown escape sequence: " + Printable(sequence_));
                }
                break;
            case TState::Charset: {
                sequence_ += static_cast<char>(c);
                state_ = TState::Ground;
                if (c != '0' && c != 'B') {
                    Doubt("an unknown character set: " + Printable(sequence_));
                    break;
                }
                (charsetSlot_ == '(' ? g0Lines_ : g1Lines_) = c == '0';
                break;
            }
            case TState::Csi:
                if (c == 0x18) {
                    state_ = TState::Ground;
                } else if (c >= 0x40 && c <= 0x7E) {
                    state_ = TState::Ground;
                    // The final byte is passed separately and not stored: for Esc [ 12;5H,
                    // sequence_ ends at the 5.
                    Csi(static_cast<char>(c));
                } else if (c >= 0x20 && c <= 0x3F) {
                    sequence_ += static_cast<char>(c);
                } else {
                    // Added only so that the message shows it; the sequence is then dropped
                    // without effect.
                    sequence_ += static_cast<char>(c);
                    Doubt("a control character inside a sequence: " + Printable(sequence_));
                    state_ = TState::Ground;
                }
                break;
        }
    }
}

void TTerminalEmulator::Ground(unsigned char c) {
    // The PC's code page (SGR 11, ansi) shows pictures for control characters too, but for
    // those the Linux console acts on whatever the mode.
    const bool acts = !pcCharset_ || c == 0 || c == '\b' || c == '\n' || c == '\f' || c == '\r' ||
                      c == 0x0e || c == 0x0f || c == 0x1b;
    // With the PC character set on, a byte such as 0x10 does not act and falls through to Print as
    // a picture; with it off, it reaches the default case and is doubted.
    if ((c < 0x20 || c == 0x7f) && acts) {
        switch (c) {
            case 0x1b:
                // Esc is stored too, and '[' follows it, so parameters start at index 2; Param,
                // Csi and Sgr rely on that.
                sequence_ = "\x1b";
                state_ = TState::Escape;
                return;
            case '\r':
                x_ = 0;
                // A carriage return cancels the wrap, so the cursor goes to the start of the row
                // just filled, not of the next one.
                pendingWrap_ = false;
                return;
            case '\n':
                if (pendingWrap_) Doubt("a line feed while a wrap is pending");
                // The column stays as it is; the stream must send '\r' as well to reach column 0.
                LineFeed();
                return;
            case '\b':
                if (pendingWrap_) Doubt("a backspace while a wrap is pending");
                if (x_ > 0) --x_;
                return;
            case 0x0e:
                g1Shifted_ = true;
                return;
            case 0x0f:
                g1Shifted_ = false;
                return;
            case 0x18:
                return;  // CAN: nothing to cancel
            default:
                Doubt("a control character: " + Printable(std::string(1, static_cast<char>(c))));
                return;
        }
    }
    if (c >= 0x80 && mode_.utf8) {
        // The lead byte's top bits tell how many bytes follow: 0xE2 masked with 0xF0 is 0xE0, so
        // two more come. A stray continuation byte gives 0 and is not printed.
        const int more = (c & 0xE0) == 0xC0   ? 1
                         : (c & 0xF0) == 0xE0 ? 2
                         : (c & 0xF8) == 0xF0 ? 3
                                              : 0;
        if (more == 0) {
            Doubt("a byte that starts no UTF-8 character: " +
                  Printable(std::string(1, static_cast<char>(c))));
            return;
        }
        utf8_.assign(1, static_cast<char>(c));
        utf8Left_ = more;
        state_ = TState::Utf8;
        return;
    }
    Print(std::string(1, static_cast<char>(c)));
}

// Each glyph takes one cell, whatever its length in bytes. A pending wrap is carried out first: at
// width 80 the 80th glyph lands in column 79 and leaves the wrap pending, and the 81st goes to
// column 0 of the next row.
void TTerminalEmulator::Print(const std::string& glyph) {
    if (pendingWrap_) {
        pendingWrap_ = false;
        x_ = 0;
        LineFeed();
    }
    TEmulatedCell& cell =
        cells_[static_cast<size_t>(y_) * static_cast<size_t>(width_) + static_cast<size_t>(x_)];
    // The pen is copied first because it carries a glyph and an acs flag of its own, which the
    // next lines replace.
    cell = pen_;
    cell.glyph = glyph;
    cell.acs = pcCharset_ || (g1Shifted_ ? g1Lines_ : g0Lines_);
    last_ = glyph;
    // In the last column the cursor wraps at once, waits with a pending wrap, or, with automatic
    // wrap off, stays so that the next glyph overwrites this cell.
    if (x_ < width_ - 1) {
        ++x_;
    } else if (autoWrap_) {
        if (mode_.eagerWrap) {
            x_ = 0;
            // On the bottom row this scrolls at once, so filling the bottom right cell moves the
            // whole screen up.
            LineFeed();
        } else {
            pendingWrap_ = true;
        }
    }
}

void TTerminalEmulator::LineFeed() {
    if (y_ < height_ - 1) {
        ++y_;
        return;
    }
    // Scrolls: the top row goes, a blank one comes at the bottom.
    std::move(cells_.begin() + width_, cells_.end(), cells_.begin());
    // The new row gets default cells, not the pen's background as in Erase.
    std::fill(cells_.end() - width_, cells_.end(), TEmulatedCell{});
}

void TTerminalEmulator::ReverseIndex() {
    if (pendingWrap_) Doubt("a reverse index while a wrap is pending");
    if (y_ > 0) {
        --y_;
        return;
    }
    // Moves from the end backwards because the ranges overlap with the target further on; a
    // forward move would overwrite rows before they were read.
    std::move_backward(cells_.begin(), cells_.end() - width_, cells_.end());
    std::fill(cells_.begin(), cells_.begin() + width_, TEmulatedCell{});
}

// Clears columns x0 up to but not including x1, clipped to the row, and leaves the cursor alone.
// With bce the blanks take the pen's background, but not its foreground, bold or reverse.
void TTerminalEmulator::Erase(int x0, int x1, int y) {
    TEmulatedCell blank;
    if (mode_.bce) blank.bg = pen_.bg;
    for (int x = std::max(0, x0); x < std::min(x1, width_); ++x)
        cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
            blank;
}

// The i-th number of the sequence's parameters; fallback where it is missing or 0.
int TTerminalEmulator::Param(size_t i, int fallback) const {
    // Skips Esc and '[', then a private marker. For Esc [ ?25;7h, parameter 0 is 25, parameter 1
    // is 7 and parameter 2 is the fallback.
    size_t start = 2;
    if (start < sequence_.size() && (sequence_[start] == '?' || sequence_[start] == '>')) ++start;
    for (size_t k = 0; k < i; ++k) {
        start = sequence_.find(';', start);
        if (start == std::string::npos) return fallback;
        ++start;
    }
    // atoi stops at the next ';' and gives 0 for an empty parameter, so Esc [ ;5H means the
    // fallback row and column 5.
    const int value = std::atoi(sequence_.c_str() + start);
    return value > 0 ? value : fallback;
}

// Takes positions counted from 0. A target off the screen stops at the edge, and any move drops a
// pending wrap.
void TTerminalEmulator::MoveTo(int x, int y) {
    x_ = std::clamp(x, 0, width_ - 1);
    y_ = std::clamp(y, 0, height_ - 1);
    pendingWrap_ = false;
}

void TTerminalEmulator::Csi(char final) {
    const std::string body = sequence_.substr(2);  // parameters and intermediates
    const bool isPrivate = !body.empty() && body[0] == '?';
    const bool plain = body.find_first_not_of("0123456789;") == std::string::npos;
    auto unknown = [&] { Doubt("an unknown sequence: " + Printable(sequence_ + final)); };
    // Motions relative to the cursor from a pending wrap land in different places on different
    // terminals: the writer must not rely on one.
    auto relative = [&] {
        if (pendingWrap_)
            Doubt("a relative motion while a wrap is pending: " + Printable(sequence_ + final));
        // Cleared here because K and X go on to Erase, which does not clear it as MoveTo does.
        pendingWrap_ = false;
    };
    // Only q may carry an intermediate byte, the space checked in its own case. Sequences with '?'
    // go on to the switch.
    if (!plain && !isPrivate && final != 'q') {
        unknown();
        return;
    }
    switch (final) {
        case 'H':
        case 'f':
            // The row comes first and both count from 1: Esc [ 5;10H gives x 9, y 4, and Esc [ H
            // the top left corner.
            MoveTo(Param(1, 1) - 1, Param(0, 1) - 1);
            return;
        case 'A':
            relative();
            MoveTo(x_, y_ - Param(0, 1));
            return;
        case 'B':
            relative();
            // Unlike a line feed, this stops at the bottom row and never scrolls.
            MoveTo(x_, y_ + Param(0, 1));
            return;
        case 'C':
            relative();
            MoveTo(x_ + Param(0, 1), y_);
            return;
        case 'D':
            relative();
            MoveTo(x_ - Param(0, 1), y_);
            return;
        case 'G':
            // The column is absolute, but the row is the cursor's own, which is in doubt while a
            // wrap is pending; the same holds for d with the axes swapped.
            relative();
            MoveTo(Param(0, 1) - 1, y_);
            return;
        case 'd':
            relative();
            MoveTo(x_, Param(0, 1) - 1);
            return;
        case 'J': {
            const int how = Param(0, 0);
            if (how == 2) {
                for (int y = 0; y < height_; ++y)
                    Erase(0, width_, y);
            } else if (how == 0) {
                Erase(x_, width_, y_);
                for (int y = y_ + 1; y < height_; ++y)
                    Erase(0, width_, y);
            } else {
                unknown();
            }
            return;
        }
        case 'K':
            if (Param(0, 0) != 0) {
                unknown();
                return;
            }
            relative();
            Erase(x_, width_, y_);
            return;
        case 'X':
            relative();
            Erase(x_, x_ + Param(0, 1), y_);
            return;
        case 'b': {
            const bool oneByte = last_.size() == 1 && static_cast<unsigned char>(last_[0]) < 0x80;
            // With asciiRep, only a one-byte ASCII glyph is repeated; after any other the sequence
            // does nothing, and the cells it should have filled keep their old contents.
            if (last_.empty() || (mode_.asciiRep && !oneByte)) return;
            const std::string glyph = last_;
            // The count is in addition to the glyph already shown: a dash and Esc [ 9b make ten.
            // Going through Print, the copies take the current pen and wrap like other glyphs.
            for (int i = Param(0, 1); i > 0; --i)
                Print(glyph);
            return;
        }
        case 'm':
            if (isPrivate) {
                unknown();
                return;
            }
            Sgr();
            return;
        case 'h':
        case 'l': {
            const bool on = final == 'h';
            // The first pass runs even without a parameter, so that an empty list is reported as
            // unknown; after that a missing or zero parameter ends the loop.
            for (size_t i = 0; i == 0 || Param(i, 0) != 0; ++i) {
                const int mode = Param(i, 0);
                if (isPrivate && mode == 25) {
                    cursorShown_ = on;
                } else if (isPrivate && mode == 7) {
                    autoWrap_ = on;
                    // Otherwise the next glyph would still wrap although wrapping is now off.
                    if (!on) pendingWrap_ = false;
                } else if (isPrivate && mode == 1049) {
                    // One screen here: the alternate one comes up blank, and so does the
                    // other on the way back.
                    for (int y = 0; y < height_; ++y)
                        Erase(0, width_, y);
                } else if (!((isPrivate && (mode == 12 || IsInputMode(mode))) ||
                             (!isPrivate && mode == 34))) {
                    unknown();  // 12 and 34 only change how the cursor blinks or looks
                }
            }
            return;
        }
        case 't':
            // xterm's stack of window titles (22 pushes, 23 pops), which smcup and rmcup use.
            if (isPrivate || (Param(0, 0) != 22 && Param(0, 0) != 23)) unknown();
            return;
        case 's':
        case 'r':
            // xterm's save and restore of private modes; only input modes are taken.
            for (size_t i = 0; i == 0 || Param(i, 0) != 0; ++i) {
                if (!isPrivate || !IsInputMode(Param(i, 0))) {
                    unknown();
                    break;
                }
            }
            return;
        case 'c':
            if (!isPrivate) unknown();  // the Linux console's cursor shapes
            return;
        case 'q':
            if (body.empty() || body.back() != ' ') unknown();  // the cursor's shape
            return;
        default:
            unknown();
    }
}

// Applies the parameters from left to right to the pen, so 0;1;31 resets it and then sets bold and
// red. Cells already printed do not change.
void TTerminalEmulator::Sgr() {
    std::vector<int> params;
    const std::string body = sequence_.substr(2);
    size_t start = 0;
    for (;;) {
        const size_t end = body.find(';', start);
        // An empty parameter reads as 0, which makes Esc [ m a reset. For the last one, end is
        // npos and the oversized length makes substr take the rest.
        params.push_back(std::atoi(body.substr(start, end - start).c_str()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const int n = params[i];
        if (n == 0) {
            // The PC character set is kept outside the pen, so a reset leaves it on until 10
            // comes.
            pen_ = TEmulatedCell{};
        } else if (n == 1) {
            pen_.bold = true;
        } else if (n == 22) {
            pen_.bold = false;
        } else if (n == 7) {
            pen_.reverse = true;
        } else if (n == 27) {
            pen_.reverse = false;
        } else if (n == 10 || n == 11) {
            pcCharset_ = n == 11;
        } else if (n >= 30 && n <= 37) {
            pen_.fg = n - 30;
        } else if (n == 39) {
            pen_.fg = -1;
        } else if (n >= 40 && n <= 47) {
            pen_.bg = n - 40;
        } else if (n == 49) {
            pen_.bg = -1;
        } else if (n >= 90 && n <= 97) {
            // The bright colours follow the eight basic ones: 91 becomes 9, and as a background
            // 103 becomes 11. The default colour is -1.
            pen_.fg = n - 90 + 8;
        } else if (n >= 100 && n <= 107) {
            pen_.bg = n - 100 + 8;
        } else if ((n == 38 || n == 48) && i + 2 < params.size() && params[i + 1] == 5) {
            (n == 38 ? pen_.fg : pen_.bg) = params[i + 2];
            // Steps over the 5 and the colour number: in 38;5;12;1 the foreground becomes 12 and
            // the loop goes on with 1, bold.
            i += 2;
        } else {
            Doubt("an unknown rendition: " + Printable(sequence_ + "m"));
        }
    }
}

// Returns an empty string when the terminal shows the frame, otherwise the first difference found,
// row by row and then the cursor. Doubts come first, since after one the grid may not be what a
// real terminal would show.
std::string FrameMismatch(const TTerminalEmulator& terminal, const TTerminfoWriter& writer,
                          const TScreenBuffer& frame, bool lastCell, bool canHide) {
    if (!terminal.Doubtful().empty()) return terminal.Doubtful();
    if (terminal.Width() != frame.Width() || terminal.Height() != frame.Height())
        return "the terminal's size is not the frame's";
    char where[160];
    // The glyphs of the code page, made once: GlyphOf costs more than the rest of a cell.
    std::vector<TGlyph> glyphs(256);
    // One attribute serves for the whole table, which relies on a glyph depending on the character
    // and not on its colours.
    for (int ch = 0; ch < 256; ++ch)
        glyphs[static_cast<size_t>(ch)] = writer.GlyphOf(TCell{static_cast<uint8_t>(ch), 0x07});
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            // With lastCell false, the bottom right corner may hold anything.
            if (!lastCell && x == frame.Width() - 1 && y == frame.Height() - 1) continue;
            const TCell c = frame.At(x, y);
            // Declared outside the if because g below may refer to it.
            TGlyph other;
            if (c.unicode != 0) other = writer.GlyphOf(c);
            const TGlyph& g = c.unicode != 0 ? other : glyphs[c.ch];
            const TRendition r = writer.RenditionOf(c.attr);
            const TEmulatedCell& got = terminal.At(x, y);
            // On a blank, foreground and bold are not compared, so the writer need not set them;
            // background and reverse still must match.
            const bool blank = g.bytes == " " && !g.acs;
            bool same = got.bg == r.bg && got.reverse == r.reverse;
            if (blank) {
                same = same && got.glyph == " " && !got.acs;
            } else {
                same = same && got.glyph == g.bytes && got.acs == g.acs && got.fg == r.fg &&
                       got.bold == r.bold;
            }
            if (!same) {
                std::snprintf(where, sizeof where,
                              "cell (%d, %d) shows \"%s\"%s %d/%d%s%s, meant \"%s\"%s %d/%d%s%s", x,
                              y, Printable(got.glyph).c_str(), got.acs ? " (lines)" : "", got.fg,
                              got.bg, got.bold ? " bold" : "", got.reverse ? " reverse" : "",
                              Printable(g.bytes).c_str(), g.acs ? " (lines)" : "", r.fg, r.bg,
                              r.bold ? " bold" : "", r.reverse ? " reverse" : "");
                return where;
            }
        }
    }
    const TPoint p = frame.cursor;
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < frame.Width() && p.y < frame.Height();
    const bool shown = frame.cursorVisible && inside;
    // A cursor that is hidden or outside the frame is expected to be parked at the top left
    // corner.
    const TPoint want = shown ? p : TPoint{0, 0};
    if (terminal.CursorX() != want.x || terminal.CursorY() != want.y) {
        std::snprintf(where, sizeof where, "the cursor is at (%d, %d), meant at (%d, %d)",
                      terminal.CursorX(), terminal.CursorY(), want.x, want.y);
        return where;
    }
    if (shown && !terminal.CursorShown()) return "the cursor is hidden, meant shown";
    // Where the terminal cannot hide its cursor, one left visible is accepted, but its position
    // has been checked all the same.
    if (!shown && canHide && terminal.CursorShown()) return "the cursor is shown, meant hidden";
    return std::string();
}
