/*
 * Builds key-down and command events, and packs keys into 16-bit PC key codes with the scan code
 * in the high byte and the character, or zero, in the low byte. One table built at compile time
 * supplies the scan codes for typed characters and Alt letters, while editing and function keys
 * take theirs from ranges of their own. The functions keep no state, so they can be called in any
 * order.
 */
#include "ui/event.h"

#include <array>

#include "base/cp437.h"
#include "sys/ascii_case.h"

namespace {

// US keyboard scan codes, indexed by character (both cases of a letter, a symbol and its shifted
// twin share the key).
constexpr std::array<uint8_t, 128> MakeScanTable() {
    std::array<uint8_t, 128> t{};
    const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
    const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
    const uint8_t firstScan[] = {0x02, 0x10, 0x1E, 0x2C};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i] != 0; ++i) {
            t[static_cast<uint8_t>(rows[r][i])] = static_cast<uint8_t>(firstScan[r] + i);
            t[static_cast<uint8_t>(shifted[r][i])] = static_cast<uint8_t>(firstScan[r] + i);
        }
    }
    t['\\'] = 0x2B;
    t['|'] = 0x2B;
    t[' '] = 0x39;
    t[8] = 0x0E;
    t[9] = 0x0F;
    t[13] = 0x1C;
    t[27] = 0x01;
    // Ctrl letters take their letter's key: 1 (Ctrl-A) gets 0x1E from 'a'. Codes 8, 9 and 13 are
    // skipped, or Ctrl-H, Ctrl-I and Ctrl-M would overwrite Backspace, Tab and Enter set above.
    for (int c = 1; c <= 26; ++c) {
        if (c != 8 && c != 9 && c != 13) t[c] = t['a' + c - 1];
    }
    return t;
}

constexpr std::array<uint8_t, 128> ScanTable = MakeScanTable();

}  // namespace

uint8_t ScanCodeOf(uint8_t ch) {
    return ch < 128 ? ScanTable[ch] : 0;
}

// 'a' gives 0x1E61 and 'A' 0x1E41; from 128 up the scan byte is 0, so the code is the character
// itself.
uint16_t KeyCodeOf(uint8_t ch) {
    return static_cast<uint16_t>(ScanCodeOf(ch) << 8 | ch);
}

uint16_t AltCodeOf(uint8_t ch) {
    ch = AsciiUpper(ch);
    if (ch >= 'A' && ch <= 'Z') return static_cast<uint16_t>(ScanCodeOf(ch) << 8);
    // The PC gives Alt with a digit codes of their own: Alt-1 0x7800 ... Alt-0 0x8100.
    if (ch >= '1' && ch <= '9') return static_cast<uint16_t>((0x78 + ch - '1') << 8);
    if (ch == '0') return 0x8100;
    return 0;
}

uint8_t GetAltChar(uint16_t keyCode) {
    // A low byte marks a typed character: 0x1E61 is a plain 'a', 0x1E00 is Alt-A.
    if ((keyCode & 0xFF) != 0) return 0;
    uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
    if (scan >= 0x78 && scan <= 0x80) return static_cast<uint8_t>('1' + scan - 0x78);
    if (scan == 0x81) return '0';
    for (uint8_t c = 'A'; c <= 'Z'; ++c) {
        if (ScanCodeOf(c) == scan) return c;
    }
    return 0;
}

uint16_t EditingKeyCode(TEditingKey key, uint8_t shiftState) {
    // Up Down Right Left Home End Ins Del PgUp PgDn.
    static constexpr uint8_t Plain[] = {0x48, 0x50, 0x4D, 0x4B, 0x47, 0x4F, 0x52, 0x53, 0x49, 0x51};
    static constexpr uint8_t Ctrl[] = {0x8D, 0x91, 0x74, 0x73, 0x77, 0x75, 0x92, 0x93, 0x84, 0x76};
    static constexpr uint8_t Alt[] = {0x98, 0xA0, 0x9D, 0x9B, 0x97, 0x9F, 0xA2, 0xA3, 0x99, 0xA1};
    // Ctrl wins over Alt, and Shift alone changes nothing. The key indexes the tables unchecked,
    // so their order must stay that of TEditingKey.
    const uint8_t scan = shiftState & kbCtrlShift  ? Ctrl[key]
                         : shiftState & kbAltShift ? Alt[key]
                                                   : Plain[key];
    return static_cast<uint16_t>(scan << 8);
}

uint16_t FunctionKeyCode(int n, uint8_t shiftState) {
    const bool ctrl = shiftState & kbCtrlShift;
    const bool alt = shiftState & kbAltShift;
    const bool shift = shiftState & kbShift;
    const int i = n - 1;  // 0 to 11
    // F11 and F12 don't follow on from F10, so they have bases of their own: F10 is 0x3B + 9 =
    // 0x44, F12 is 0x85 + 11 - 10 = 0x86. n must be 1 to 12.
    const int scan = i < 10 ? (ctrl    ? 0x5E
                               : alt   ? 0x68
                               : shift ? 0x54
                                       : 0x3B) +
                                  i
                            : (ctrl    ? 0x89
                               : alt   ? 0x8B
                               : shift ? 0x87
                                       : 0x85) +
                                  i - 10;
    return static_cast<uint16_t>(scan << 8);
}

TEvent KeyEvent(uint16_t keyCode, uint8_t shiftState) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.shiftState = shiftState;
    // A printable character types itself; Alt keys and Ctrl letters carry none.
    const uint8_t ch = e.keyDown.CharCode();
    if (ch >= 0x20 && ch != 0x7F) e.keyDown.text = Cp437ToUnicode(ch);
    return e;
}

// The pointer is stored as given, so what it points to must live until the event is handled.
TEvent CommandEvent(uint16_t command, void* info) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
}
