// Reading UTF-8 one character at a time, strictly: over-long forms, surrogates, values past
// U+10FFFF and sequences cut short are no characters, and each of their bytes stands alone.
#pragma once

#include <cstddef>
#include <string_view>

// What Utf8Decode gives for a byte of no valid sequence.
inline constexpr char32_t Utf8Invalid = 0xFFFFFFFF;

// The character that starts at pos (pos < text.size()) and its length in bytes; Utf8Invalid and
// 1 for a byte of no valid sequence.
char32_t Utf8Decode(std::string_view text, size_t pos, size_t& length);

// The character that starts at pos, or U+FFFD for a byte of no valid UTF-8 sequence.
char32_t Utf8CharAt(std::string_view text, size_t pos);
// The byte after the character that starts at pos (pos < text.size()): a whole UTF-8
// sequence, or the one byte that is none.
size_t Utf8CharEnd(std::string_view text, size_t pos);
