/*
 * Runs ParseInteger over tables of texts, each with the expected value and return code: 0 for
 * success, otherwise the position, counted from 1, of the character at fault. The accepted form is
 * blanks, one optional sign, an optional $ for hexadecimal, then digits up to the very end. Two
 * further tests use string views whose length, not a NUL, ends the text.
 */
#include "base/integer_parse.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace {

struct TParseCase {
    std::string text;
    int32_t value;      // expected value (0 for every failure)
    int errorPosition;  // 0 on success
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TParseCase; failures then show the quoted text.
void PrintTo(const TParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// googletest wants names that are unique within a table and free of signs and blanks, so TextName
// must turn different texts into different plain names.
std::string ParseCaseName(const testing::TestParamInfo<TParseCase>& info) {
    return "Text_" + TextName(info.param.text);
}

class ParseIntegerTest : public testing::TestWithParam<TParseCase> {};

TEST_P(ParseIntegerTest, GivesValueAndErrorPosition) {
    const TParseCase& c = GetParam();
    int32_t value = 12345;  // must be overwritten, also on failure
    EXPECT_EQ(ParseInteger(c.text, value), c.errorPosition);
    EXPECT_EQ(value, c.value);
}

// Leading zeros do not count towards overflow: the last text has twenty digits and is still 1.
INSTANTIATE_TEST_SUITE_P(Decimal, ParseIntegerTest,
                         testing::Values(TParseCase{"0", 0, 0}, TParseCase{"7", 7, 0},
                                         TParseCase{"10", 10, 0}, TParseCase{"+1", 1, 0},
                                         TParseCase{"-1", -1, 0}, TParseCase{"00042", 42, 0},
                                         TParseCase{"   12", 12, 0}, TParseCase{"  -3", -3, 0},
                                         TParseCase{"2147483647", 2147483647, 0},
                                         TParseCase{"-2147483648", INT32_MIN, 0},
                                         TParseCase{"+2147483647", 2147483647, 0},
                                         TParseCase{"00000000000000000001", 1, 0}),
                         ParseCaseName);

// Hexadecimal digits fill 32 bits, read as two's complement, and the sign is applied afterwards:
// $FFFFFFFF is -1, so -$FFFFFFFF is 1. Negating $80000000 gives the same value again, since
// 2147483648 does not fit.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseIntegerTest,
    testing::Values(TParseCase{"$A", 10, 0}, TParseCase{"$a", 10, 0}, TParseCase{"$0", 0, 0},
                    TParseCase{"$fF", 255, 0}, TParseCase{"$7FFFFFFF", 2147483647, 0},
                    TParseCase{"$80000000", INT32_MIN, 0}, TParseCase{"$FFFFFFFF", -1, 0},
                    TParseCase{"$00000010", 16, 0}, TParseCase{"-$10", -16, 0},
                    TParseCase{"+$10", 16, 0}, TParseCase{"-$FFFFFFFF", 1, 0},
                    TParseCase{"-$80000000", INT32_MIN, 0}, TParseCase{" $1f", 31, 0}),
    ParseCaseName);

// In 99999999999 the first nine digits fit and the tenth does not, hence position 10; a sign moves
// it to 11 in -2147483649. Hexadecimal is limited by its digit count instead: $000000000 fails at
// its ninth digit, position 10, although its value is 0.
INSTANTIATE_TEST_SUITE_P(
    Errors, ParseIntegerTest,
    testing::Values(
        // Empty or unfinished texts point just past their end.
        TParseCase{"", 0, 1}, TParseCase{"   ", 0, 4}, TParseCase{"-", 0, 2}, TParseCase{"+", 0, 2},
        TParseCase{"$", 0, 2}, TParseCase{"-$", 0, 3}, TParseCase{" +", 0, 3},
        // Other characters point at themselves.
        TParseCase{"1x", 0, 2}, TParseCase{"x1", 0, 1}, TParseCase{"12 ", 0, 3},
        TParseCase{"1 2", 0, 2}, TParseCase{"+-1", 0, 2}, TParseCase{"--1", 0, 2},
        TParseCase{"- 1", 0, 2}, TParseCase{"$G", 0, 2}, TParseCase{"$1G", 0, 3},
        TParseCase{"A", 0, 1}, TParseCase{"1$", 0, 2}, TParseCase{"$$1", 0, 2},
        TParseCase{"0x10", 0, 2}, TParseCase{"\t1", 0, 1}, TParseCase{"1.5", 0, 2},
        // Out of range: the digit that overflows.
        TParseCase{"2147483648", 0, 10}, TParseCase{"-2147483649", 0, 11},
        TParseCase{"99999999999", 0, 10}, TParseCase{"4294967296", 0, 10},
        TParseCase{"$123456789", 0, 10}, TParseCase{"$000000000", 0, 10}),
    ParseCaseName);

TEST(ParseIntegerTest, StopsAtTheViewsEnd) {
    // The view may be a slice of a longer buffer; nothing past its end is read.
    const std::string buffer = "123x";
    int32_t value = 0;
    EXPECT_EQ(ParseInteger(std::string_view(buffer).substr(0, 3), value), 0);
    EXPECT_EQ(value, 123);
}

TEST(ParseIntegerTest, EmbeddedNulIsAnError) {
    int32_t value = 0;
    // The length 2 is given explicitly, because a view made from the literal alone would end at
    // the NUL and parse as a valid 1.
    EXPECT_EQ(ParseInteger(std::string_view("1\0", 2), value), 2);
    EXPECT_EQ(value, 0);
}

}  // namespace
