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
    if ((keyCode & 0xFF) != 0) return 0;
    uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
    if (scan >= 0x78 && scan <= 0x80) return static_cast<uint8_t>('1' + scan - 0x78);
    if (scan == 0x81) return '0';
    for (uint8_t c = 'A'; c <= 'Z'; ++c) {
        if (ScanCodeOf(c) == scan) return c;
    }
    return 0;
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

TEvent CommandEvent(uint16_t command, void* info) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
}
