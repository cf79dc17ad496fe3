// The cursor addresses made from a row part and a column part: the same bytes as cup expanded
// whole, for every cell of a large screen, on the cups of real terminal types and on cups that
// print their parameters in other ways, some of which cannot be cut.
#include "ui/terminal/cursor_address.h"

#include <gtest/gtest.h>

#include <string>

#include "support/terminal_types.h"
#include "ui/terminal/terminal_caps.h"

namespace {

// Every cell of a screen larger than any the tests draw on, and each address once more after
// the cache has it.
std::string FirstDifference(TCursorAddress& address, const std::string& cup) {
    for (int round = 0; round < 2; ++round) {
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (address.At(y, x) != TTerminalCaps::Expand(cup, y, x))
                    return "row " + std::to_string(y) + ", column " + std::to_string(x);
            }
        }
    }
    return std::string();
}

TEST(CursorAddressTest, TheAddressesAreCupsOwn) {
    const struct {
        const char* name;
        const char* cup;
        bool split;
    } cases[] = {
        {"ANSI", "\x1b[%i%p1%d;%p2%dH", true},
        {"with padding", "\x1b[%i%p1%d;%p2%dH$<5>", true},
        {"characters offset by a space (vt52)", "\x1bY%p1%' '%+%c%p2%' '%+%c", true},
        {"the column first (hp)", "\x1b&a%p2%dc%p1%dY", true},
        {"one increment, after the row", "\x1b[%p1%d;%i%p2%dH", true},
        {"two increments", "\x1b[%i%i%p1%d;%p2%dH", true},
        {"arithmetic on constants", "\x1b[%p1%{1}%+%d;%p2%{10}%*%{3}%-%dH", true},
        {"widths and flags", "\x1b[%p1%03d;%p2%:-4dH", true},
        {"a constant pushed before the column", "%p1%d%{7}%p2%+%dH", true},
        {"the row printed twice", "%p1%d;%p1%x;%p2%dH", true},
        {"both in one number", "\x1b[%p1%{200}%*%p2%+%dH", false},
        {"a conditional on both", "%?%p1%p2%=%tD%e\x1b[%p1%d;%p2%dH%;", false},
        {"a variable", "%p1%Pa%p2%d;%ga%dH", false},
        {"the row after the column is printed", "%p1%d;%p2%d;%p1%dH", false},
        {"the row alone", "\x1b[%i%p1%dH", false},
        {"no parameters pushed (termcap's style)", "\x1b[%i%d;%dH", false},
        {"a code unknown", "\x1b[%p1%z;%p2%dH", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCursorAddress address(c.cup);
        EXPECT_EQ(address.Split(), c.split);
        EXPECT_EQ(FirstDifference(address, c.cup), "");
    }
}

// Every terminal type the editor supports has a cup that is cut, so that none pays for a cache
// the size of its screen.
TEST(CursorAddressTest, EverySupportedTerminalsCupIsCut) {
    for (const char* term : SupportedTerminalTypes) {
        SCOPED_TRACE(term);
        const auto caps = LoadTerminalCaps(term);
        ASSERT_TRUE(caps);
        TCursorAddress address(caps->cup);
        EXPECT_TRUE(address.Split()) << caps->cup;
        EXPECT_EQ(FirstDifference(address, caps->cup), "");
    }
}

TEST(CursorAddressTest, NoCupGivesNoAddress) {
    TCursorAddress address("");
    EXPECT_EQ(address.At(3, 4), "");
}

}  // namespace
