// The terminfo writer's bytes on an emulated terminal (tests/support/terminal_emulator.h): the
// cases where a terminal that behaves otherwise than xterm shows another screen than meant.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "frame_maker.h"
#include "support/terminal_emulator.h"
#include "support/terminal_types.h"
#include "ui/terminal/terminfo_writer.h"

namespace {

constexpr TCell Desk{0xB0, 0x17};  // the shaded desktop, grey on blue
constexpr uint8_t Dialog = 0x70;   // black on grey

// A writer and the terminal it writes to, for one terminal type.
class TWired {
  public:
    TWired(const char* term, bool utf8, int width, int height)
        : caps_(LoadTerminalCaps(term).value_or(TTerminalCaps{})),
          writer_(caps_, utf8),
          terminal_(width, height, TEmulatorMode::Of(caps_, utf8)) {}

    // The bytes of the frame, fed to the terminal, which has the frame's size.
    std::string Frame(const TScreenBuffer& s) {
        if (terminal_.Width() != s.Width() || terminal_.Height() != s.Height())
            terminal_.Resize(s.Width(), s.Height());
        std::string out;
        writer_.Frame(s, out);
        terminal_.Feed(out);
        return out;
    }
    std::string Mismatch(const TScreenBuffer& s) const {
        const bool lastCell = !caps_.am || caps_.xenl || !caps_.rmam.empty();
        return FrameMismatch(terminal_, writer_, s, lastCell, !caps_.civis.empty());
    }
    const TTerminalCaps& Caps() const { return caps_; }

  private:
    TTerminalCaps caps_;
    TTerminfoWriter writer_;
    TTerminalEmulator terminal_;
};

class WriterOnEmulatorTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

// ansi wraps as soon as its last column is written and cannot turn its margins off: a full
// bottom row is written but for its last cell, which would scroll the screen.
TEST_F(WriterOnEmulatorTest, AFullBottomRowOnAnsiNeverWritesItsLastCell) {
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "bytes");
        TWired wired("ansi", utf8, 10, 3);
        ASSERT_TRUE(wired.Caps().am && !wired.Caps().xenl && wired.Caps().rmam.empty());
        TScreenBuffer s(10, 3);
        s.Fill(TRect(0, 0, 10, 3), Desk);
        wired.Frame(s);
        EXPECT_EQ(wired.Mismatch(s), "");
        // The row as one run, and as a change of its last two cells alone.
        s.Fill(TRect(0, 2, 10, 3), TCell{'=', 0x1E});
        wired.Frame(s);
        EXPECT_EQ(wired.Mismatch(s), "");
        s.Fill(TRect(8, 2, 10, 3), TCell{'#', 0x4F});
        wired.Frame(s);
        EXPECT_EQ(wired.Mismatch(s), "");
        EXPECT_EQ(wired.Frame(s), "");
    }
}

// ansi's reset, "\e[0;10m", also leaves the PC's line-drawing set, which its rmacs "\e[10m" does
// alone: a line after a reset of the colours is drawn in the set again.
TEST_F(WriterOnEmulatorTest, LinesAfterAResetOfTheColoursOnAnsi) {
    TWired wired("ansi", false, 10, 2);
    TScreenBuffer s(10, 2);
    s.Fill(TRect(0, 0, 10, 2), TCell{' ', 0x07});
    s.Put(0, 0, TCell{0xC4, 0x0F});  // bold
    s.Put(1, 0, TCell{0xC4, 0x07});  // not: a reset
    s.Put(2, 0, TCell{0xB3, 0x07});
    wired.Frame(s);
    EXPECT_EQ(wired.Mismatch(s), "");
}

// A stretch of blanks before cells already right is erased with ech, of exactly its count.
TEST_F(WriterOnEmulatorTest, EraseCharactersCountsTheBlanks) {
    TWired wired("xterm-256color", true, 20, 3);
    TScreenBuffer s(20, 3);
    s.Fill(TRect(0, 0, 20, 3), Desk);
    s.Fill(TRect(2, 1, 18, 2), TCell{' ', Dialog});
    const char* text = "Edit Game";
    for (int i = 0; text[i] != 0; ++i)
        s.Put(4 + i, 1, TCell{static_cast<uint8_t>(text[i]), Dialog});
    wired.Frame(s);
    // "Edit Gam" blanked, the "e" after it kept.
    s.Fill(TRect(4, 1, 12, 2), TCell{' ', Dialog});
    EXPECT_EQ(wired.Frame(s), "\n\x1b[4C\x1b[30;47m\x1b[8X\x1b[H");
    EXPECT_EQ(wired.Mismatch(s), "");
}

// Seeded random sequences of frames on every supported terminal type, in UTF-8 and not: each
// frame shows as meant. terminal_writer_replay does the same through pyte where it is installed.
TEST_F(WriterOnEmulatorTest, RandomFramesShowOnEveryTerminalType) {
    for (const char* term : SupportedTerminalTypes) {
        if (!LoadTerminalCaps(term)) continue;  // no terminfo entry for it here
        for (const bool utf8 : {true, false}) {
            for (unsigned seed = 1; seed <= 8; ++seed) {
                TWired wired(term, utf8, 80, 25);
                TFrameMaker maker(seed);
                TScreenBuffer s(80, 25);
                maker.Fresh(s);
                for (int frame = 0; frame < 40; ++frame) {
                    if (frame > 0) maker.Step(s);
                    wired.Frame(s);
                    ASSERT_EQ(wired.Mismatch(s), "") << term << (utf8 ? " UTF-8" : " bytes")
                                                     << " seed " << seed << " frame " << frame;
                }
            }
        }
    }
}

}  // namespace
