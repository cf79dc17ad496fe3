// Code page 437, the character set of the program's texts, and its Unicode pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point the PC screen shows for a code page 437 byte, including the pictures
// of the codes below 32 (byte 0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t ch);

// The code page 437 byte showing a code point, or -1 when the code page has none.
int UnicodeToCp437(char32_t cp);

// Whole texts: code page 437 bytes to UTF-8, and UTF-8 back (code points the code page lacks
// and each byte of no valid UTF-8 sequence become '?').
std::string Cp437ToUtf8(std::string_view text);
std::string Utf8ToCp437(std::string_view text);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);
