// The Windows console's input records as the program's events: a key's virtual key, scan code,
// character and Alt/Ctrl/Shift state become the PC key code the dialogs compare, and mouse
// records become presses, releases, drags and wheel notches. Pure: no Windows header, so that
// the mapping is tested on every system.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/event.h"

// A KEY_EVENT_RECORD, its UTF-16 character already joined with its pair where it had one.
struct TConsoleKey {
    bool down = true;
    uint16_t virtualKey = 0;
    uint16_t scanCode = 0;
    char32_t character = 0;
    uint32_t controlState = 0;  // the console's dwControlKeyState bits
};

// A MOUSE_EVENT_RECORD.
struct TConsoleMouse {
    int x = 0;
    int y = 0;
    uint32_t buttonState = 0;  // dwButtonState: buttons low, the wheel's signed turn high
    uint32_t controlState = 0;
    uint32_t eventFlags = 0;  // dwEventFlags
};

// The console's own values of the fields above (wincon.h).
namespace console {
inline constexpr uint32_t RightAltPressed = 0x0001;
inline constexpr uint32_t LeftAltPressed = 0x0002;
inline constexpr uint32_t RightCtrlPressed = 0x0004;
inline constexpr uint32_t LeftCtrlPressed = 0x0008;
inline constexpr uint32_t ShiftPressed = 0x0010;
inline constexpr uint32_t EnhancedKey = 0x0100;

inline constexpr uint32_t LeftButton = 0x0001;    // FROM_LEFT_1ST_BUTTON_PRESSED
inline constexpr uint32_t RightButton = 0x0002;   // RIGHTMOST_BUTTON_PRESSED
inline constexpr uint32_t MiddleButton = 0x0004;  // FROM_LEFT_2ND_BUTTON_PRESSED

inline constexpr uint32_t MouseMoved = 0x0001;
inline constexpr uint32_t DoubleClick = 0x0002;
inline constexpr uint32_t MouseWheeled = 0x0004;
inline constexpr uint32_t MouseHWheeled = 0x0008;
}  // namespace console

// The key-down event of a key record; evNothing for a release (but Alt's, which brings a
// character typed by its number), a modifier alone, and keys the program has no code for.
TEvent ConsoleKeyEvent(const TConsoleKey& key);

// Mouse records in order, as events: the console tells the buttons held in each record, the
// decoder which of them changed.
class TConsoleMouseDecoder {
  public:
    std::optional<TEvent> Decode(const TConsoleMouse& record);

  private:
    uint8_t buttons_ = 0;  // left and right, as the program's events hold them
};
