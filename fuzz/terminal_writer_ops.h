// The script of the terminfo writer's fuzz target, shared with the seed maker: the terminal
// types it runs on, and its operations.
#pragma once

#include <cstdint>

#include "support/terminal_types.h"

namespace TerminalWriterOps {

// The first byte of a script picks a terminal type (support/terminal_types.h), and whether the
// terminal takes UTF-8.
constexpr const auto& Types = SupportedTerminalTypes;
constexpr int TypeCount = SupportedTerminalTypeCount;

constexpr uint8_t First(int type, bool utf8) {
    return static_cast<uint8_t>(type + (utf8 ? TypeCount : 0));
}

// Each op is followed by the bytes it reads (0 past the end of the script).
enum : uint8_t {
    Resize,   // W H: the screen's new size, 1 + W % 140 by 1 + H % 50
    Fill,     // X Y W H CH ATTR: a box of one cell
    Text,     // X Y N ATTR CH...: N % 40 characters from (X, Y)
    Other,    // X Y WHICH ATTR: a character the code page lacks
    Cursor,   // X Y FLAGS: the cursor, bit 0 shown, bit 1 a block
    Frame,    // a frame to the terminal, and the check of what it shows
    Colours,  // X Y N XOR: the colours of a stretch changed
    Lost,     // the terminal's screen lost: back from the shell, which wrote on it
    Count
};

}  // namespace TerminalWriterOps
