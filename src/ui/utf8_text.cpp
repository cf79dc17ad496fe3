#include "ui/utf8_text.h"

#include "ui/cp437.h"

namespace {

constexpr char32_t Invalid = 0xFFFFFFFF;

// The character at pos and its length in bytes; Invalid and 1 for a byte of no valid sequence
// (over-long forms, surrogates and values past U+10FFFF are none).
char32_t Decode(std::string_view text, size_t pos, size_t& length) {
    length = 1;
    const auto b = static_cast<uint8_t>(text[pos]);
    if (b < 0x80) return b;
    int extra;
    char32_t cp;
    char32_t least;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        cp = b & 0x07;
        least = 0x10000;
    } else {
        return Invalid;
    }
    if (pos + static_cast<size_t>(extra) >= text.size()) return Invalid;
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<uint8_t>(text[pos + static_cast<size_t>(i)]);
        if ((c & 0xC0) != 0x80) return Invalid;
        cp = cp << 6 | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Invalid;
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

char32_t Utf8CharAt(std::string_view text, size_t pos) {
    size_t length;
    const char32_t cp = Decode(text, pos, length);
    return cp == Invalid ? U'\uFFFD' : cp;
}

size_t Utf8CharEnd(std::string_view text, size_t pos) {
    size_t length;
    Decode(text, pos, length);
    return pos + length;
}

size_t Utf8CharStart(std::string_view text, size_t pos) {
    // A character is at most four bytes: try the longest that ends exactly at pos.
    for (size_t back = pos < 4 ? pos : 4; back > 1; --back) {
        if (Utf8CharEnd(text, pos - back) == pos) return pos - back;
    }
    return pos - 1;
}

int Utf8Length(std::string_view text) {
    int n = 0;
    for (size_t pos = 0; pos < text.size(); pos = Utf8CharEnd(text, pos))
        ++n;
    return n;
}

size_t Utf8Advance(std::string_view text, size_t pos, int n) {
    for (; n > 0 && pos < text.size(); --n)
        pos = Utf8CharEnd(text, pos);
    return pos < text.size() ? pos : text.size();
}

std::string_view Utf8Head(std::string_view text, int n) {
    return text.substr(0, Utf8Advance(text, 0, n));
}

std::string_view Utf8Tail(std::string_view text, int n) {
    const int length = Utf8Length(text);
    return length <= n ? text : text.substr(Utf8Advance(text, 0, length - n));
}

TCell Utf8Cell(std::string_view text, size_t pos, uint8_t attr) {
    size_t length;
    const char32_t cp = Decode(text, pos, length);
    // Control characters have no place on a line (and code page 437 would show pictures).
    if (cp == Invalid || cp < 0x20 || cp == 0x7F) return TCell{'?', attr};
    if (cp < 0x80) return TCell{static_cast<uint8_t>(cp), attr};
    const int ch = UnicodeToCp437(cp);
    if (ch >= 0) return TCell{static_cast<uint8_t>(ch), attr};
    return TCell{'?', attr, cp};
}
