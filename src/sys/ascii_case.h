// Comparison of names without regard to ASCII case, as DOS compared file names. Bytes above 127
// are compared as they are: their case depends on a code page the names do not carry.
#pragma once

#include <cstdint>
#include <string_view>

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
// The same for a byte, as key events and hot-key letters carry them.
constexpr uint8_t AsciiUpper(uint8_t c) {
    return static_cast<uint8_t>(AsciiUpper(static_cast<char>(c)));
}

constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}
