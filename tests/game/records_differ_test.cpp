/*
 * Compares two eight-byte records that differ in at most one byte, to pin down that RecordsDiffer
 * ignores bytes at or past the length and finds no difference when the length is zero.
 */
#include "game/records_differ.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(RecordsDiffer, LooksAtExactlyTheFirstLengthBytes) {
    struct Case {
        int changed;  // the byte made different, or -1
        size_t length;
        bool differ;
    };
    const Case cases[] = {
        {-1, 8, false}, {0, 8, true},  {3, 8, true},
        {7, 8, true},   {7, 7, false},  // beyond the length
        {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << c.changed << ", length " << c.length);
        std::array<uint8_t, 8> a = {1, 2, 3, 4, 5, 6, 7, 8};
        std::array<uint8_t, 8> b = a;
        // Flipping the top bit changes the byte whatever it held: 1 becomes 0x81.
        if (c.changed >= 0) b[static_cast<size_t>(c.changed)] ^= 0x80;
        EXPECT_EQ(RecordsDiffer(a.data(), b.data(), c.length), c.differ);
        EXPECT_EQ(RecordsDiffer(b.data(), a.data(), c.length), c.differ);
    }
}

}  // namespace
