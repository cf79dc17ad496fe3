// Code page 437, the PC text screen's character set, against Unicode.
#pragma once

#include <cstdint>

// The Unicode character the PC screen shows for a byte, the pictures of the control codes
// included (1 is a smiling face, 16 a right-pointing triangle). Byte 0 shows as a blank.
uint32_t Cp437ToUnicode(uint8_t ch);

// A plain ASCII stand-in for a byte, for terminals that cannot show Unicode: box lines become
// '+', '-' and '|', shades '#', accented letters their base letter.
char Cp437ToAscii(uint8_t ch);

// The byte that shows a Unicode character, or -1 when code page 437 has none.
// U+0020 gives the blank 0x20, never byte 0.
int UnicodeToCp437(uint32_t codePoint);
