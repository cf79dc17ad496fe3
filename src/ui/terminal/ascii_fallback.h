// Plain ASCII stand-ins for code page 437, for terminals whose locale is not UTF-8.
#pragma once

#include <cstdint>

// Box lines become '+', '-', '=' and '|', shades and blocks '#', accented letters their base
// letter, arrows and triangles '<', '>', '^' and 'v'. Printable ASCII stays itself.
char Cp437ToAscii(uint8_t ch);
