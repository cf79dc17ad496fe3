/*
 * Checks the tables that turn code page 437 bytes into Unicode, back again, and into plain ASCII.
 * Loops over the byte values prove the general rules, such as distinct glyphs and printable
 * results, and short tables pin single characters that a rule could not tell apart.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "base/cp437.h"
#include "ui/terminal/ascii_fallback.h"

namespace {

TEST(Cp437OutputTest, EveryByteHasItsOwnGlyph) {
    // Byte 0 and the blank both show as U+0020; every other byte is told apart on screen.
    std::set<char32_t> seen;
    for (int ch = 1; ch < 256; ++ch) {
        char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(ch));
        // The insertion fails when an earlier byte already gave the same character, which shows a
        // duplicate.
        EXPECT_TRUE(seen.insert(cp).second) << "byte " << ch;
        EXPECT_GE(cp, 0x20u) << "byte " << ch << " would be a control code";
        EXPECT_NE(cp, 0x7Fu);
    }
    EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437OutputTest, RoundTrip) {
    // Starts at 1 because byte 0 shows as a blank, and a blank converts back to 32.
    for (int ch = 1; ch < 256; ++ch)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(ch))), ch) << "byte " << ch;
    EXPECT_EQ(UnicodeToCp437(U' '), ' ');
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // euro sign
}

TEST(Cp437OutputTest, Utf8BackToTheCodePage) {
    struct TCase {
        const char* utf8;
        const char* cp437;
    };
    const TCase cases[] = {
        {"Panzer", "Panzer"},   {"\u00C4rmel \u2554\u2550\u2557", "\x8Ermel \xC9\xCD\xBB"},
        {"\u20AC5", "?5"},       // the euro sign is not in the code page
        {"\xC3(", "?("},         // a lead byte without its continuation keeps what follows
        {"\xC1\x81", "??"},      // an over-long 'A'
        {"ab\xE2\x95", "ab??"},  // cut short at the end
        {"\x80x", "?x"},         // a continuation byte on its own
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437OutputTest, PicturesOfControlCodesAndLines) {
    struct TCase {
        uint8_t ch;
        char32_t cp;
    };
    // Bytes below 32 and byte 127 have pictures here instead of their control meaning.
    const TCase cases[] = {
        {1, U'\u263A'},    {2, U'\u263B'},    {3, U'\u2665'},    {15, U'\u263C'},
        {16, U'\u25BA'},   {17, U'\u25C4'},   {18, U'\u2195'},   {19, U'\u203C'},
        {20, U'\u00B6'},   {21, U'\u00A7'},   {22, U'\u25AC'},   {23, U'\u21A8'},
        {24, U'\u2191'},   {25, U'\u2193'},   {26, U'\u2192'},   {27, U'\u2190'},
        {28, U'\u221F'},   {29, U'\u2194'},   {30, U'\u25B2'},   {31, U'\u25BC'},
        {127, U'\u2302'},  {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xCD, U'\u2550'},
        {0xC9, U'\u2554'}, {0xFE, U'\u25A0'}, {0xEA, U'\u03A9'}, {0xFF, U'\u00A0'},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Cp437ToUnicode(c.ch), c.cp) << "byte " << int(c.ch);
}

TEST(Cp437OutputTest, AsciiFallbackIsPrintable) {
    for (int ch = 0; ch < 256; ++ch) {
        char a = Cp437ToAscii(static_cast<uint8_t>(ch));
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "byte " << ch;
        // Bytes that are printable ASCII already have to come back unchanged.
        if (ch >= 0x20 && ch < 0x7F) {
            EXPECT_EQ(a, ch);
        }
    }
}

TEST(Cp437OutputTest, AsciiFallbackKeepsTheShapes) {
    struct TCase {
        uint8_t ch;
        char ascii;
    };
    // Single and double vertical lines share one character, the corners and the crossing become a
    // plus, and accented letters lose their accent.
    const TCase cases[] = {
        {0, ' '},    {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='}, {0xDA, '+'},
        {0xC9, '+'}, {0xC5, '+'}, {0xB0, '#'}, {0xB1, '#'}, {0xB2, '#'}, {0xDB, '#'},
        {0x82, 'e'}, {0x8E, 'A'}, {0xA4, 'n'}, {0x10, '>'}, {0x11, '<'}, {0x1E, '^'},
        {0x1F, 'v'}, {0x18, '^'}, {0x19, 'v'}, {0xFF, ' '}, {0xF7, '~'},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Cp437ToAscii(c.ch), c.ascii) << "byte " << int(c.ch);
}

}  // namespace
