// The integer parse behind every numeric text the user types: the command-line game number, the
// numeric input fields and the values of `tromek set`; and the range check that the fields and
// `set` share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Parses text as a signed 32-bit integer: leading blanks, an optional "+" or "-", then either
// decimal digits or "$" and one to eight hexadecimal digits, running to the end of the text.
// Eight hexadecimal digits are the 32-bit pattern ("$FFFFFFFF" is -1). A sign before "$" negates
// the hexadecimal value.
// Returns 0 on success. On failure value is 0 and the result is the 1-based position of the
// offending character, or the text's length + 1 when the text ends too early.
int ParseInteger(std::string_view text, int32_t& value);

// The numeric fields' range check: text parses and its value, every value above 32767 read as
// 32767, lies within min to max. value is the parsed value, 0 when the text does not parse.
bool NumberInRange(std::string_view text, uint16_t min, uint16_t max, int32_t& value);

// "Value not within range MIN to MAX.", what a refused number is told.
std::string RangeMessage(uint16_t min, uint16_t max);
