// The integer parse behind every numeric text the user types: the command-line game number and
// the numeric input fields.
#pragma once

#include <cstdint>
#include <string_view>

// Parses text as a signed 32-bit integer: leading blanks, an optional "+" or "-", then either
// decimal digits or "$" and one to eight hexadecimal digits, running to the end of the text.
// Eight hexadecimal digits are the 32-bit pattern ("$FFFFFFFF" is -1). A sign before "$" negates
// the hexadecimal value.
// Returns 0 on success. On failure value is 0 and the result is the 1-based position of the
// offending character, or the text's length + 1 when the text ends too early.
int ParseInteger(std::string_view text, int32_t& value);
