/*
 * Maps a code page 437 byte to one ASCII character, through a table for 0 to 31 and another from
 * 128 up.
 */
#include "ui/terminal/ascii_fallback.h"

namespace {

constexpr char kLowAscii[33] =
    " oO*****"   // 00
    "#o#mfdd*"   // 08
    "><|!PS-|"   // 10
    "^v><L-^v";  // 18

constexpr char kHighAscii[129] =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--24!<>"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsutFOOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0

}  // namespace

char Cp437ToAscii(uint8_t ch) {
    if (ch < 32) return kLowAscii[ch];
    if (ch < 127) return static_cast<char>(ch);
    if (ch == 127) return '^';  // the small house
    // Byte 128 is index 0 and 255 is index 127.
    return kHighAscii[ch - 128];
}
