/*
 * Decodes UTF-8 at a given byte. Utf8Decode does all the checking, and the other two functions
 * keep either its character or its length; as that length is never 0, stepping by it always moves
 * on.
 */
#include "base/utf8.h"

#include <cstdint>

char32_t Utf8Decode(std::string_view text, size_t pos, size_t& length) {
    length = 1;
    const auto b = static_cast<uint8_t>(text[pos]);
    if (b < 0x80) return b;
    int extra;
    char32_t cp;
    char32_t least;
    // C0 and C1 could only start over-long forms, so they fall through to the invalid case.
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
        return Utf8Invalid;
    }
    if (pos + static_cast<size_t>(extra) >= text.size()) return Utf8Invalid;
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<uint8_t>(text[pos + static_cast<size_t>(i)]);
        if ((c & 0xC0) != 0x80) return Utf8Invalid;
        cp = cp << 6 | (c & 0x3F);
    }
    // The bytes E0 80 80 give 0, below the least of 0x800, and are refused with length still 1.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Utf8Invalid;
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

char32_t Utf8CharAt(std::string_view text, size_t pos) {
    size_t length;
    const char32_t cp = Utf8Decode(text, pos, length);
    return cp == Utf8Invalid ? U'\uFFFD' : cp;
}

size_t Utf8CharEnd(std::string_view text, size_t pos) {
    size_t length;
    Utf8Decode(text, pos, length);
    return pos + length;
}
