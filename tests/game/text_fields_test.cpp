/*
 * Tests the conversion between fixed-width byte fields and strings. NulToStr is tried with a NUL
 * early, first and absent, and with the width or the capacity as the limit. StrToNul is checked
 * for the bytes it leaves alone, and the last test chains the two.
 */
#include "game/text_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The text must fit the width, or the copy runs past the vector; a text as long as the width
// leaves no NUL.
static std::vector<uint8_t> Field(const std::string& text, size_t width, uint8_t pad = 0) {
    std::vector<uint8_t> field(width, pad);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

TEST(NulToStrTest, StopsAtTheFirstNul) {
    std::vector<uint8_t> field = Field("Fall Weiss", 14);
    field[11] = 'X';  // after the NUL: not part of the text
    EXPECT_EQ(NulToStr(field.data(), 14, 13), "Fall Weiss");
}

TEST(NulToStrTest, NulFirstGivesAnEmptyText) {
    const std::vector<uint8_t> field = Field("", 14, 'A');
    std::vector<uint8_t> withNul = field;
    withNul[0] = 0;
    EXPECT_EQ(NulToStr(withNul.data(), 14, 13), "");
}

TEST(NulToStrTest, FieldWithoutNulGivesAsManyCharactersAsTheCapacity) {
    const std::vector<uint8_t> field = Field("ABCDEFGHIJKLMN", 14);
    EXPECT_EQ(NulToStr(field.data(), 14, 13), "ABCDEFGHIJKLM");
    const std::vector<uint8_t> notes(160, 'n');
    EXPECT_EQ(NulToStr(notes.data(), 160, 159), std::string(159, 'n'));
}

TEST(NulToStrTest, StopsAtTheWidthWhenTheCapacityIsLarger) {
    // The buffer is longer than the width passed, so reading past 20 bytes would show up as a U.
    std::vector<uint8_t> buffer = Field("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26);
    EXPECT_EQ(NulToStr(buffer.data(), 20, 255), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(NulToStr(buffer.data(), 20, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(NulToStr(buffer.data(), 20, 19), "ABCDEFGHIJKLMNOPQRS");
}

TEST(NulToStrTest, TakesBytesAsTheyAre) {
    const std::vector<uint8_t> field = {0x81, 0xE8, 0x1D, 0xFF, 0x20, 0x00, 0x41};
    EXPECT_EQ(NulToStr(field.data(), field.size(), 13), std::string("\x81\xE8\x1D\xFF\x20", 5));
}

TEST(StrToNulTest, WritesCharactersAndOneNulAndLeavesTheRest) {
    std::array<uint8_t, 20> dest;
    dest.fill(0xAA);
    // StrToNul is given no size: the destination needs room for the text plus one byte.
    StrToNul("1st Panzer", dest.data());
    EXPECT_EQ(std::string(dest.begin(), dest.begin() + 10), "1st Panzer");
    EXPECT_EQ(dest[10], 0);
    for (size_t i = 11; i < dest.size(); ++i)
        EXPECT_EQ(dest[i], 0xAA) << i;
}

TEST(StrToNulTest, EmptyTextWritesOnlyTheNul) {
    std::array<uint8_t, 4> dest = {7, 7, 7, 7};
    StrToNul("", dest.data());
    EXPECT_EQ(dest, (std::array<uint8_t, 4>{0, 7, 7, 7}));
}

TEST(StrToNulTest, RoundTripsThroughNulToStr) {
    std::array<uint8_t, 20> dest;
    dest.fill(0x55);
    // Split because a hex escape takes in all hex digits that follow, and b and e are such digits.
    // The 19 characters and the NUL fill the 20 bytes exactly.
    const std::string name(
        "\x9A"
        "ber 19 chars long!",
        19);
    StrToNul(name, dest.data());
    EXPECT_EQ(NulToStr(dest.data(), 20, 19), name);
}
