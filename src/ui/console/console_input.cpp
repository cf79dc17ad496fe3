#include "ui/console/console_input.h"

#include <array>

#include "base/cp437.h"

namespace {

// Virtual keys (winuser.h).
enum : uint16_t {
    VkBack = 0x08,
    VkTab = 0x09,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,
    VkEscape = 0x1B,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    VkF1 = 0x70,
    VkF12 = 0x7B,
};

// The editing keys' virtual keys, in the order of TEditingKey.
constexpr std::array<uint16_t, 10> EditingKeys = {VkUp,  VkDown,   VkRight,  VkLeft,  VkHome,
                                                  VkEnd, VkInsert, VkDelete, VkPrior, VkNext};

uint8_t ShiftStateOf(uint32_t control) {
    uint8_t state = 0;
    if (control & console::ShiftPressed) state |= kbShift;
    if (control & (console::LeftCtrlPressed | console::RightCtrlPressed)) state |= kbCtrlShift;
    if (control & (console::LeftAltPressed | console::RightAltPressed)) state |= kbAltShift;
    return state;
}

TEvent Key(uint16_t code, uint8_t state) {
    return KeyEvent(code, state);
}

// A character typed: its code page 437 key where there is one, and its text.
TEvent Character(char32_t ch) {
    const int cp437 = ch < 0x80 ? static_cast<int>(ch) : UnicodeToCp437(ch);
    TEvent event =
        KeyEvent(cp437 >= 0x20 ? KeyCodeOf(static_cast<uint8_t>(cp437)) : uint16_t{0}, 0);
    event.keyDown.text = ch;
    return event;
}

}  // namespace

TEvent ConsoleKeyEvent(const TConsoleKey& key) {
    const uint16_t vk = key.virtualKey;
    // A character typed as Alt with its number on the number pad comes as Alt's release.
    if (!key.down)
        return vk == VkMenu && key.character >= 0x20 ? Character(key.character) : TEvent{};
    if (vk == VkShift || vk == VkControl || vk == VkMenu) return {};
    const uint8_t state = ShiftStateOf(key.controlState);
    const bool shift = state & kbShift;
    const bool ctrl = state & kbCtrlShift;
    const bool alt = state & kbAltShift;
    // AltGr is right Alt with left Ctrl: the character it types is the key (an @ on a German
    // keyboard), not Ctrl-Alt with a letter.
    const bool altGr = (key.controlState & console::RightAltPressed) &&
                       (key.controlState & console::LeftCtrlPressed) && key.character >= 0x20;

    for (size_t i = 0; i < EditingKeys.size(); ++i) {
        if (vk != EditingKeys[i]) continue;
        // Without the enhanced flag it is the number pad's key, typing its digit under Num Lock.
        if (!(key.controlState & console::EnhancedKey) && key.character >= '0' &&
            key.character <= '9')
            return Character(key.character);
        return Key(EditingKeyCode(static_cast<TEditingKey>(i), state), state);
    }
    if (vk >= VkF1 && vk <= VkF12) return Key(FunctionKeyCode(vk - VkF1 + 1, state), state);
    switch (vk) {
        case VkTab:
            return Key(shift ? kbShiftTab : kbTab, state);
        case VkReturn:
            return Key(kbEnter, 0);
        case VkEscape:
            return Key(kbEsc, 0);
        case VkBack:
            return Key(kbBack, 0);
        default:
            break;
    }
    if (alt && !altGr) {
        // Letters and digits by the key, whatever the layout types with Alt held.
        const bool letter = vk >= 'A' && vk <= 'Z';
        const bool digit = vk >= '0' && vk <= '9';
        if (letter || digit)
            if (uint16_t code = AltCodeOf(static_cast<uint8_t>(vk))) return Key(code, kbAltShift);
        return {};
    }
    if (ctrl && !altGr) {
        // Ctrl with a letter, or with @ [ \ ] ^ _ (which the console types as their control
        // characters): the key's scan code and the control character, as on the PC.
        uint8_t control = 0;
        if (vk >= 'A' && vk <= 'Z') {
            control = static_cast<uint8_t>(vk - 'A' + 1);
        } else if (key.character >= 1 && key.character < 0x20) {
            control = static_cast<uint8_t>(key.character);
        }
        if (control == 0) return {};
        return Key(
            static_cast<uint16_t>(ScanCodeOf(static_cast<uint8_t>(control + 0x40)) << 8 | control),
            kbCtrlShift);
    }
    if (key.character >= 0x20 && key.character != 0x7F && key.character <= 0x10FFFF &&
        !(key.character >= 0xD800 && key.character <= 0xDFFF))
        return Character(key.character);
    return {};
}

std::optional<TEvent> TConsoleMouseDecoder::Decode(const TConsoleMouse& record) {
    TEvent event;
    event.mouse.where = {record.x < 0 ? 0 : record.x, record.y < 0 ? 0 : record.y};
    event.mouse.shiftState = ShiftStateOf(record.controlState);
    if (record.eventFlags & console::MouseHWheeled) return std::nullopt;
    if (record.eventFlags & console::MouseWheeled) {
        // The high word's sign: positive turned away from the user, which is up.
        const auto turn = static_cast<int16_t>(record.buttonState >> 16);
        if (turn == 0) return std::nullopt;
        const int notches = (turn < 0 ? -turn : turn) / 120;
        event.what = evMouseWheel;
        event.mouse.wheel = (turn > 0 ? -1 : 1) * (notches > 0 ? notches : 1);
        event.mouse.buttons = buttons_;
        return event;
    }
    uint8_t held = 0;
    if (record.buttonState & console::LeftButton) held |= mbLeftButton;
    if (record.buttonState & console::RightButton) held |= mbRightButton;
    const bool middle = record.buttonState & console::MiddleButton;
    const uint8_t pressed = static_cast<uint8_t>(held & ~buttons_);
    const uint8_t released = static_cast<uint8_t>(buttons_ & ~held);
    buttons_ = held;
    if (pressed) {
        event.what = evMouseDown;
        // Every button held: a press while another is held is not that button alone.
        event.mouse.buttons = static_cast<uint8_t>(held | (middle ? mbMiddleButton : 0));
        event.mouse.doubleClick = (record.eventFlags & console::DoubleClick) != 0;
        return event;
    }
    if (released) {
        event.what = evMouseUp;
        event.mouse.buttons = held;
        return event;
    }
    // A move with a button held is a drag; the pointer going by alone is nothing to the views.
    if ((record.eventFlags & console::MouseMoved) && held) {
        event.what = evMouseMove;
        event.mouse.buttons = held;
        return event;
    }
    return std::nullopt;
}
