/*
 * Checks how a text is cut into lines, first as a plain function over a table of cases and then as
 * drawn by a view in a modal dialog. The table compares flat strings in which a mark stands for
 * the centred flag, so one comparison covers both text and alignment. The dialog test adds what
 * wrapping alone cannot show: the left margin of a centred line, the colour, and the cut at the
 * bottom of the view.
 */
#include "ui/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "test_app.h"

namespace {

std::vector<std::string> Texts(const std::vector<TTextLine>& lines) {
    std::vector<std::string> out;
    for (const TTextLine& l : lines)
        out.push_back((l.centered ? "^" : "") + l.text);
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;  // "^" marks a centred line
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, Lines) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Texts(WrapText(c.text, c.width)), c.lines) << c.name;
}

// With width 9, "one two three" has 13 characters, so the line ends at the blank after "two";
// "three four" has 10 and is split as well. Leading blanks are part of the line and give no place
// to break, so "   abcdefgh" at width 6 is cut inside the word. The centring mark holds for a
// whole paragraph, including its wrapped lines, and ends at the line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        WrapCase{"fits", "Hello", 10, {"Hello"}}, WrapCase{"empty", "", 10, {}},
        WrapCase{"breaks", "a\rb\nc\r\nd", 10, {"a", "b", "c", "d"}},
        WrapCase{"lf cr is two breaks", "a\n\rb", 10, {"a", "", "b"}},
        WrapCase{"empty lines kept", "a\n\n\nb", 10, {"a", "", "", "b"}},
        WrapCase{"final break adds no line", "a\r\n", 10, {"a"}},
        WrapCase{"wraps at the last blank", "one two three four", 9, {"one two", "three", "four"}},
        WrapCase{"word ending at the width", "abcd efgh", 4, {"abcd", "efgh"}},
        WrapCase{"blanks at the wrap dropped", "ab     cd", 4, {"ab", "cd"}},
        WrapCase{"long word cut", "abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
        WrapCase{"indentation kept", "  ab cd", 10, {"  ab cd"}},
        WrapCase{"indentation is no break", "   abcdefgh", 6, {"   abc", "defgh"}},
        WrapCase{"centred paragraph", "\x03one two\nleft", 5, {"^one", "^two", "left"}},
        WrapCase{"centred empty line", "\x03\nx", 5, {"^", "x"}},
        WrapCase{"mark only at the start", "a\x03z", 5, {"a\x03z"}}),
    [](const auto& info) { return PhraseName(info.param.name); });

TEST(StaticText, DrawsCentredLinesAndCutsAtTheBottom) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 16, 7), "T");
    // The view is 14 wide and 3 high. The literal is split after \x03 because the C and e that
    // follow would be read as further hex digits.
    dialog.Add<TStaticText>(TRect(1, 1, 15, 4),
                            "\x03"
                            "Centred\r\nplain text that wraps\nlost below");
    app.Headless().Check([&] {
        // "Centred" leaves 7 blanks, 3 before it and 4 after. The wrapped text fills the other two
        // rows, so "lost below" has no row, and the fourth row read here is the blank one under
        // the view.
        EXPECT_EQ(app.Rows(TRect(1, 2, 15, 6)), (std::vector<std::string>{
                                                    "   Centred    ",
                                                    "plain text    ",
                                                    "that wraps    ",
                                                    "              ",
                                                }));
        EXPECT_EQ(app.Attr(1, 2), ThemeColor(TColorRole::StaticText));
    });
    // Queued before ExecDialog, which plays the script; the Esc ends the modal dialog with
    // cmCancel.
    app.Headless().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

}  // namespace
