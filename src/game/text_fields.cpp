/*
 * Reads and writes NUL-terminated text in fixed-width fields, byte for byte.
 */
#include "game/text_fields.h"

#include <algorithm>
#include <cstring>

std::string NulToStr(const uint8_t* field, size_t width, size_t capacity) {
    const size_t limit = std::min(width, capacity);
    const void* nul = std::memchr(field, 0, limit);
    // With no NUL found the limit decides: width 14 and capacity 13 give 13 characters.
    const size_t length =
        nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : limit;
    return std::string(reinterpret_cast<const char*>(field), length);
}

void StrToNul(const std::string& s, uint8_t* dest) {
    std::memcpy(dest, s.data(), s.size());
    dest[s.size()] = 0;
}
