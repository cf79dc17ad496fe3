// A small program on the terminal backend alone: a frame, the last key and mouse event, the
// glyphs of code page 437. q or Esc quits, E exits at once through exit(); Ins switches the
// cursor between underline and block.
// The end-to-end tests drive it in tmux.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "ui/terminal/terminal_backend.h"

namespace {

constexpr uint8_t kFrameColour = 0x1F;  // white on blue
constexpr uint8_t kTextColour = 0x1E;   // yellow on blue

// Each byte of the text takes one cell and is used as a code page 437 glyph, so UTF-8 text would
// come out as several wrong cells. Nothing wraps: long text simply runs on to the right.
void PutText(TScreenBuffer& screen, int x, int y, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i)
        screen.Put(x + static_cast<int>(i), y, TCell{static_cast<uint8_t>(text[i]), attr});
}

// Has to come before the other text of a frame, because it first fills the whole buffer. That also
// wipes what the last frame wrote, so a shorter key or mouse line leaves no tail behind.
void DrawFrame(TScreenBuffer& screen, int width, int height) {
    screen.Fill(TRect(0, 0, screen.Width(), screen.Height()), TCell{' ', kFrameColour});
    // The edges stop one cell short at both ends and leave the corners to the four single writes
    // below.
    for (int x = 1; x < width - 1; ++x) {
        screen.Put(x, 0, TCell{0xCD, kFrameColour});
        screen.Put(x, height - 1, TCell{0xCD, kFrameColour});
    }
    for (int y = 1; y < height - 1; ++y) {
        screen.Put(0, y, TCell{0xBA, kFrameColour});
        screen.Put(width - 1, y, TCell{0xBA, kFrameColour});
    }
    screen.Put(0, 0, TCell{0xC9, kFrameColour});
    screen.Put(width - 1, 0, TCell{0xBB, kFrameColour});
    screen.Put(0, height - 1, TCell{0xC8, kFrameColour});
    screen.Put(width - 1, height - 1, TCell{0xBC, kFrameColour});
    const std::string title = " Terminal test ";
    // Written after the top edge, which it replaces in the middle: at width 80 the 15 characters
    // start at (80 - 15) / 2 = 32.
    PutText(screen, (width - static_cast<int>(title.size())) / 2, 0, title, kFrameColour);
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    // The star takes its width from digits, so digits must come before value: 0x1B with 4 digits
    // gives 0x001B. A 32-bit value needs at most 11 bytes with prefix and nul, and snprintf cuts
    // off anything longer.
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Describe(const TEvent& event) {
    const TMouseEvent& m = event.mouse;
    std::string where = std::to_string(m.where.x) + "," + std::to_string(m.where.y);
    std::string buttons = "buttons " + std::to_string(m.buttons);
    switch (event.what) {
        case evMouseDown:
            return "down at " + where + " " + buttons + (m.doubleClick ? " double" : "");
        case evMouseUp:
            return "up at " + where + " " + buttons;
        case evMouseMove:
            return "move to " + where + " " + buttons;
        // Any other kind of event gives an empty text, which blanks the mouse line.
        default:
            return "";
    }
}

}  // namespace

int main() {
    try {
        // Lives inside the try block, so its destructor has run before either the error message or
        // the closing line is printed.
        TTerminalBackend terminal;
        TScreenBuffer screen;
        std::string lastKey = "none";
        std::string lastMouse = "none";
        bool block = false;
        int resizes = 0;
        for (;;) {
            TPoint size = terminal.Size();
            // Never smaller than the PC screen: on a small terminal the backend clips.
            int width = std::max(size.x, 80);
            int height = std::max(size.y, 25);
            // The size is read afresh for each frame, but the buffer is only resized when its own
            // size would change. A terminal of 60x20 keeps an 80x25 buffer, while the size line
            // still says 60x20.
            if (screen.Width() != width || screen.Height() != height) screen.Resize(width, height);
            DrawFrame(screen, width, height);
            PutText(screen, 2, 2, "Last key: " + lastKey, kTextColour);
            PutText(screen, 2, 3, "Mouse: " + lastMouse, kTextColour);
            PutText(screen, 2, 4,
                    "Size: " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                        "  resizes: " + std::to_string(resizes),
                    kTextColour);
            std::string glyphs = "Glyphs: ";
            // Codes 1 to 31 are control characters to a terminal but glyphs in code page 437, so
            // this row shows whether the backend translates them. Code 0 is left out.
            for (int ch = 1; ch < 32; ++ch)
                glyphs += static_cast<char>(ch);
            glyphs += "\xB0\xB1\xB2\xDB\xEA\xE8\xF7\xFE";
            PutText(screen, 2, 6, glyphs, kFrameColour);
            std::string colours = "Colours:";
            PutText(screen, 2, 7, colours, kFrameColour);
            // The high half of the attribute stays blue and the low half runs through the 16 text
            // colours; c = 4 gives 0x14.
            for (int c = 0; c < 16; ++c)
                screen.Put(11 + c, 7, TCell{'#', static_cast<uint8_t>(0x10 | c)});
            PutText(screen, 2, 9, "Press q or Esc to quit, Ins for a block cursor.", kFrameColour);
            screen.cursor = {2, 11};
            screen.cursorVisible = true;
            screen.cursorBlock = block;
            terminal.Flush(screen);

            TEvent event = terminal.WaitEvent();
            // Waking up without an event is counted as a resize; the loop then reads the size
            // again and redraws.
            if (event.what == evNothing) {
                ++resizes;
            } else if (event.what == evKeyDown) {
                uint16_t code = event.keyDown.keyCode;
                lastKey = Hex(code, 4) + " shift " + Hex(event.keyDown.shiftState, 2);
                // The low byte of the key code is the character, so q is matched there whatever
                // the high byte holds, while Esc is compared as a whole code. A capital Q does not
                // quit.
                if (code == kbEsc || (code & 0xFF) == 'q') break;
                // Ends through exit(), which skips the backend's destructor.
                if ((code & 0xFF) == 'E') std::exit(3);
                // Takes effect with the next Flush, when block is copied to the screen's cursor.
                if (code == kbIns) block = !block;
            } else {
                lastMouse = Describe(event);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "term_demo: %s\n", e.what());
        return 1;
    }
    // Reached only through the break for q or Esc; E ends the program with status 3 and without
    // this line.
    std::puts("term_demo: done");
    return 0;
}
