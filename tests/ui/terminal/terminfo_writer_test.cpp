// The bytes the terminfo writer chooses, on the terminal types it must serve. Whether they draw
// the intended screen is shown by replaying them through an emulator (terminfo_replay.py);
// these cases hold the choices that make them short.
#include "ui/terminal/terminfo_writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

constexpr TCell Desk{0xB0, 0x17};  // the shaded desktop, grey on blue
constexpr uint8_t Dialog = 0x70;   // black on grey

class WriterTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

    TTerminfoWriter Writer(const char* term, bool utf8 = true) {
        const auto caps = LoadTerminalCaps(term);
        EXPECT_TRUE(caps) << term;
        return TTerminfoWriter(caps.value_or(TTerminalCaps{}), utf8);
    }
    static std::string Frame(TTerminfoWriter& w, const TScreenBuffer& s) {
        std::string out;
        w.Frame(s, out);
        return out;
    }
    // A desktop with a grey box on its middle row.
    static TScreenBuffer Desktop() {
        TScreenBuffer s(10, 3);
        s.Fill(TRect(0, 0, 10, 3), Desk);
        s.Fill(TRect(2, 1, 8, 2), TCell{' ', Dialog});
        return s;
    }
};

std::string Shades(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "\u2591";
    return s;
}

TEST_F(WriterTest, FirstFrameRepeatsRunsAndSetsEachColourOnce) {
    TTerminfoWriter w = Writer("xterm-256color");
    // rep only for a one-byte character: the shades are written out.
    EXPECT_EQ(Frame(w, Desktop()),
              "\x1b(B\x1b[m\x1b[H\x1b[2J"  // reset, clear
              "\x1b[37;44m" +
                  Shades(10) + "\r\n" + Shades(2) + "\x1b[30;47m \x1b[5b\x1b[37;44m" + Shades(2) +
                  "\r\n" + Shades(10) +
                  "\x1b[?25l"  // cursor hidden
                  "\x1b[H");   // and parked in the top left corner
}

TEST_F(WriterTest, UnchangedFrameSendsNothing) {
    TTerminfoWriter w = Writer("xterm-256color");
    const TScreenBuffer s = Desktop();
    Frame(w, s);
    EXPECT_EQ(Frame(w, s), "");
    // A change of foreground on a blank is not to be seen either.
    TScreenBuffer t = s;
    t.Put(3, 1, TCell{' ', static_cast<uint8_t>(Dialog | 0x0F)});
    EXPECT_EQ(Frame(w, t), "");
}

TEST_F(WriterTest, TypedCharactersCostTheirGlyphAndAColourChange) {
    TTerminfoWriter w = Writer("xterm-256color");
    TScreenBuffer s = Desktop();
    s.cursor = {3, 1};
    s.cursorVisible = true;
    Frame(w, s);
    // The cursor sits on the cell typed into and moves on with the character.
    s.Put(3, 1, TCell{'x', Dialog});
    s.cursor = {4, 1};
    EXPECT_EQ(Frame(w, s), "\x1b[30;47mx");
    s.Put(4, 1, TCell{'y', Dialog});
    s.cursor = {5, 1};
    EXPECT_EQ(Frame(w, s), "y");
    // Another colour: fore- and background in one sequence.
    s.Put(5, 1, TCell{'z', 0x1F});
    s.cursor = {6, 1};
    EXPECT_EQ(Frame(w, s), "\x1b[97;44mz");
}

TEST_F(WriterTest, CellsAlreadyRightAreWrittenOverInsteadOfAMotion) {
    TTerminfoWriter w = Writer("xterm-256color");
    TScreenBuffer s = Desktop();
    for (int x = 2; x < 6; ++x)
        s.Put(x, 1, TCell{static_cast<uint8_t>('a' + x - 2), Dialog});
    Frame(w, s);
    s.Put(2, 1, TCell{'A', Dialog});
    s.Put(5, 1, TCell{'D', Dialog});
    // From the corner where the hidden cursor waits: to column 2 of row 1, "A", over "bc",
    // "D", and back to the corner.
    const std::string out = Frame(w, s);
    EXPECT_EQ(out.substr(out.size() - 7), "AbcD\x1b[H") << out;
    EXPECT_LE(out.size(), 6u + 8u + 4u + 3u) << out;  // motions, colours, the four cells
}

// Blanks to the end of a row, then a row of one repeated character, over the desktop: erased
// and repeated where the terminal can (xterm), written out where it cannot (screen: no rep, and
// erasing would paint the terminal's own background). The hidden cursor goes back to the top
// left corner after each frame.
struct RunCase {
    const char* name;
    const char* term;
    std::string blanks;
    std::string repeated;
};

class WriterRuns : public WriterTest, public testing::WithParamInterface<RunCase> {};

TEST_P(WriterRuns, ErasedAndRepeatedWhereTheTerminalCan) {
    TTerminfoWriter w = Writer(GetParam().term);
    TScreenBuffer s = Desktop();
    Frame(w, s);
    s.Fill(TRect(4, 2, 10, 3), TCell{' ', Dialog});
    EXPECT_EQ(Frame(w, s), "\x1b[3;5H\x1b[30;47m" + GetParam().blanks + "\x1b[H");
    // From the corner: the row, then a carriage return back to its start.
    s.Fill(TRect(0, 0, 10, 1), TCell{'=', Dialog});
    EXPECT_EQ(Frame(w, s), GetParam().repeated + "\r");
}

INSTANTIATE_TEST_SUITE_P(Terminals, WriterRuns,
                         testing::Values(RunCase{"Xterm", "xterm-256color", "\x1b[K", "=\x1b[9b"},
                                         RunCase{"Screen", "screen", "      ", "=========="}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WriterTest, LineDrawingSetWhereThereIsNoUtf8) {
    TTerminfoWriter w = Writer("vt100", false);
    TScreenBuffer s(4, 1);
    const uint8_t row[4] = {0xDA, 0xC4, 0xBF, 'A'};  // a box's top and a letter
    for (int x = 0; x < 4; ++x)
        s.Put(x, 0, TCell{row[x], 0x07});
    // enacs, the reset, the clear; then the set for the lines only.
    EXPECT_EQ(Frame(w, s),
              "\x1b(B\x1b)0\x1b[m\x0f\x1b[H\x1b[J\x0elqk\x0f"
              "A\r");  // no cursor to hide: it goes to the corner all the same
    EXPECT_TRUE(w.GlyphOf(TCell{0xC4, 0x07}).acs);
    EXPECT_FALSE(w.GlyphOf(TCell{'A', 0x07}).acs);
}

}  // namespace
