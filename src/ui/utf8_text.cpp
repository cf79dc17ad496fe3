#include "ui/utf8_text.h"

#include "base/cp437.h"
#include "base/utf8.h"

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
    const char32_t cp = Utf8Decode(text, pos, length);
    // Control characters have no place on a line (and code page 437 would show pictures).
    if (cp == Utf8Invalid || cp < 0x20 || cp == 0x7F) return TCell{'?', attr};
    if (cp < 0x80) return TCell{static_cast<uint8_t>(cp), attr};
    const int ch = UnicodeToCp437(cp);
    if (ch >= 0) return TCell{static_cast<uint8_t>(ch), attr};
    return TCell{'?', attr, cp};
}
