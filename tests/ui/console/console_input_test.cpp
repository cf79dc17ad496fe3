// The console's key and mouse records as the program's events: the same key codes as the
// terminal decoder gives for the same keys, whatever the system the tests run on.
#include "ui/console/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace {

using namespace console;

// The short names stand for the left-hand keys; cases for the right-hand ones spell out their
// constants.
constexpr uint32_t LeftCtrl = LeftCtrlPressed;
constexpr uint32_t Alt = LeftAltPressed;
constexpr uint32_t Shift = ShiftPressed;
constexpr uint32_t Enhanced = EnhancedKey;

// One console record and the event expected from it. KeyCode and Text both 0 mean that no event is
// expected.
struct TKeyCase {
    const char* Name;
    TConsoleKey Record;
    // Usually the scan code in the high byte and the character in the low one: scan 0x1E with 'a'
    // (0x61) gives 0x1E61. Not a plain copy of the record, though: a number pad 7 has scan 0x47
    // but expects 0x0837, the same as the digit row, and a character such as U+00E4 expects 0x0084
    // with no scan code.
    uint16_t KeyCode;
    // Shift is not reported when it only makes a capital, nor beside Alt: the capital expects 0
    // and Alt-Shift-O just kbAltShift. AltGr arrives as right Alt with left Ctrl and expects 0
    // when it yields a character.
    uint8_t ShiftState;
    // The typed character, 0 for keys that type none, such as Enter or Ctrl-C. It is 32 bits wide
    // so that U+1D50A fits in one value.
    char32_t Text;
};

// gtest finds this by argument lookup, so it must stay in the type's own namespace; without it a
// failure would print the case as raw bytes.
void PrintTo(const TKeyCase& c, std::ostream* os) {
    *os << c.Name;
}

class ConsoleKeyTest : public testing::TestWithParam<TKeyCase> {};

TEST_P(ConsoleKeyTest, GivesThePcKeyCode) {
    const TKeyCase& c = GetParam();
    const TEvent event = ConsoleKeyEvent(c.Record);
    // Both have to be 0: a Greek letter outside code page 437 has key code 0 but still arrives as
    // a key press carrying its text.
    if (c.KeyCode == 0 && c.Text == 0) {
        EXPECT_EQ(event.what, evNothing);
        return;
    }
    // Stops here on any other kind of event, so the keyDown fields are read only from a key press.
    ASSERT_EQ(event.what, evKeyDown);
    EXPECT_EQ(event.keyDown.keyCode, c.KeyCode);
    EXPECT_EQ(event.keyDown.shiftState, c.ShiftState);
    EXPECT_EQ(event.keyDown.text, c.Text);
}

// Virtual key, scan code, character, control state; then what the dialogs see.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKeyTest,
    testing::Values(
        TKeyCase{"letter", {true, 'A', 0x1E, U'a', 0}, 0x1E61, 0, U'a'},
        TKeyCase{"capital", {true, 'A', 0x1E, U'A', Shift}, 0x1E41, 0, U'A'},
        TKeyCase{"digit", {true, '7', 0x08, U'7', 0}, 0x0837, 0, U'7'},
        TKeyCase{"space", {true, 0x20, 0x39, U' ', 0}, kbSpace, 0, U' '},
        TKeyCase{"enter", {true, 0x0D, 0x1C, U'\r', 0}, kbEnter, 0, 0},
        TKeyCase{"number_pad_enter", {true, 0x0D, 0x1C, U'\r', Enhanced}, kbEnter, 0, 0},
        TKeyCase{"esc", {true, 0x1B, 0x01, 0x1B, 0}, kbEsc, 0, 0},
        TKeyCase{"backspace", {true, 0x08, 0x0E, 0x08, 0}, kbBack, 0, 0},
        TKeyCase{"tab", {true, 0x09, 0x0F, U'\t', 0}, kbTab, 0, 0},
        TKeyCase{"shift_tab", {true, 0x09, 0x0F, 0, Shift}, kbShiftTab, kbShift, 0},
        TKeyCase{"f1", {true, 0x70, 0x3B, 0, 0}, kbF1, 0, 0},
        TKeyCase{"f3", {true, 0x72, 0x3D, 0, 0}, kbF3, 0, 0},
        TKeyCase{"f10", {true, 0x79, 0x44, 0, 0}, kbF10, 0, 0},
        TKeyCase{"shift_f2", {true, 0x71, 0x3C, 0, Shift}, 0x5500, kbShift, 0},
        TKeyCase{"ctrl_f1", {true, 0x70, 0x3B, 0, LeftCtrl}, 0x5E00, kbCtrlShift, 0},
        TKeyCase{"alt_f1", {true, 0x70, 0x3B, 0, Alt}, 0x6800, kbAltShift, 0},
        TKeyCase{"f12", {true, 0x7B, 0x58, 0, 0}, 0x8600, 0, 0},
        TKeyCase{"up", {true, 0x26, 0x48, 0, Enhanced}, kbUp, 0, 0},
        TKeyCase{"down", {true, 0x28, 0x50, 0, Enhanced}, kbDown, 0, 0},
        TKeyCase{"left", {true, 0x25, 0x4B, 0, Enhanced}, kbLeft, 0, 0},
        TKeyCase{"right", {true, 0x27, 0x4D, 0, Enhanced}, kbRight, 0, 0},
        TKeyCase{"home", {true, 0x24, 0x47, 0, Enhanced}, kbHome, 0, 0},
        TKeyCase{"end", {true, 0x23, 0x4F, 0, Enhanced}, kbEnd, 0, 0},
        TKeyCase{"page_up", {true, 0x21, 0x49, 0, Enhanced}, kbPgUp, 0, 0},
        TKeyCase{"page_down", {true, 0x22, 0x51, 0, Enhanced}, kbPgDn, 0, 0},
        TKeyCase{"insert", {true, 0x2D, 0x52, 0, Enhanced}, kbIns, 0, 0},
        TKeyCase{"delete", {true, 0x2E, 0x53, 0, Enhanced}, kbDel, 0, 0},
        TKeyCase{"shift_right", {true, 0x27, 0x4D, 0, Enhanced | Shift}, kbRight, kbShift, 0},
        TKeyCase{
            "ctrl_left", {true, 0x25, 0x4B, 0, Enhanced | LeftCtrl}, kbCtrlLeft, kbCtrlShift, 0},
        TKeyCase{"ctrl_page_down",
                 {true, 0x22, 0x51, 0, Enhanced | LeftCtrl},
                 kbCtrlPgDn,
                 kbCtrlShift,
                 0},
        TKeyCase{"ctrl_home",
                 {true, 0x24, 0x47, 0, Enhanced | RightCtrlPressed},
                 kbCtrlHome,
                 kbCtrlShift,
                 0},
        TKeyCase{"alt_up", {true, 0x26, 0x48, 0, Enhanced | Alt}, 0x9800, kbAltShift, 0},
        TKeyCase{"number_pad_home_without_num_lock", {true, 0x24, 0x47, 0, 0}, kbHome, 0, 0},
        TKeyCase{"number_pad_7_with_num_lock", {true, 0x24, 0x47, U'7', 0}, 0x0837, 0, U'7'},
        TKeyCase{"alt_x", {true, 'X', 0x2D, U'x', Alt}, kbAltX, kbAltShift, 0},
        TKeyCase{"alt_x_with_no_character", {true, 'X', 0x2D, 0, Alt}, kbAltX, kbAltShift, 0},
        TKeyCase{"right_alt_u", {true, 'U', 0x16, 0, RightAltPressed}, kbAltU, kbAltShift, 0},
        TKeyCase{"alt_shift_o", {true, 'O', 0x18, U'O', Alt | Shift}, kbAltO, kbAltShift, 0},
        TKeyCase{"alt_1", {true, '1', 0x02, U'1', Alt}, 0x7800, kbAltShift, 0},
        TKeyCase{"alt_comma", {true, 0xBC, 0x33, U',', Alt}, 0, 0, 0},
        TKeyCase{"ctrl_c", {true, 'C', 0x2E, 0x03, LeftCtrl}, 0x2E03, kbCtrlShift, 0},
        TKeyCase{"ctrl_y", {true, 'Y', 0x15, 0x19, RightCtrlPressed}, 0x1519, kbCtrlShift, 0},
        TKeyCase{"ctrl_right_bracket", {true, 0xDD, 0x1B, 0x1D, LeftCtrl}, 0x1B1D, kbCtrlShift, 0},
        TKeyCase{"ctrl_digit", {true, '5', 0x06, 0, LeftCtrl}, 0, 0, 0},
        TKeyCase{"altgr_at_on_a_german_keyboard",
                 {true, 'Q', 0x10, U'@', RightAltPressed | LeftCtrl},
                 0x0340,
                 0,
                 U'@'},
        TKeyCase{"altgr_euro",
                 {true, 'E', 0x12, U'\u20ac', RightAltPressed | LeftCtrl},
                 0,
                 0,
                 U'\u20ac'},
        TKeyCase{"umlaut_in_code_page_437", {true, 0xDE, 0x28, U'\u00e4', 0}, 0x0084, 0, U'\u00e4'},
        TKeyCase{
            "greek_letter_beyond_code_page_437", {true, 'L', 0x26, U'\u03bb', 0}, 0, 0, U'\u03bb'},
        TKeyCase{
            "letter_beyond_the_16_bit_plane", {true, 0, 0, U'\U0001d50a', 0}, 0, 0, U'\U0001d50a'},
        TKeyCase{"alt_number_pad_character_on_alt_release",
                 {false, 0x12, 0x38, U'\u00e9', 0},
                 0x0082,
                 0,
                 U'\u00e9'},
        TKeyCase{"release", {false, 'A', 0x1E, U'a', 0}, 0, 0, 0},
        TKeyCase{"shift_alone", {true, 0x10, 0x2A, 0, Shift}, 0, 0, 0},
        TKeyCase{"ctrl_alone", {true, 0x11, 0x1D, 0, LeftCtrl}, 0, 0, 0},
        TKeyCase{"alt_alone", {true, 0x12, 0x38, 0, Alt}, 0, 0, 0},
        TKeyCase{"windows_key", {true, 0x5B, 0x5B, 0, Enhanced}, 0, 0, 0},
        TKeyCase{"lone_surrogate", {true, 0, 0, 0xD800, 0}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The record stores control before flags, but the helper takes flags first, as more tests set
// them. Swapping the two in the braces would still compile, both being uint32_t.
TConsoleMouse Mouse(int x, int y, uint32_t buttons, uint32_t flags = 0, uint32_t control = 0) {
    return {x, y, buttons, control, flags};
}

// The decoder remembers the buttons of the previous record, so the order of the Decode calls
// matters and each test starts with a fresh decoder.
TEST(ConsoleMouse, APressAndReleaseThenADoubleClick) {
    TConsoleMouseDecoder decoder;
    auto down = decoder.Decode(Mouse(10, 5, LeftButton));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->what, evMouseDown);
    EXPECT_EQ(down->mouse.where, (TPoint{10, 5}));
    EXPECT_EQ(down->mouse.buttons, mbLeftButton);
    EXPECT_FALSE(down->mouse.doubleClick);
    // No flag marks a release; it follows from the left button being held before and missing now.
    auto up = decoder.Decode(Mouse(10, 5, 0));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->what, evMouseUp);
    EXPECT_EQ(up->mouse.buttons, 0);
    // The double click comes from the record's own flag, and it still counts as an ordinary press
    // with a release after it.
    auto second = decoder.Decode(Mouse(10, 5, LeftButton, DoubleClick));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->what, evMouseDown);
    EXPECT_TRUE(second->mouse.doubleClick);
    EXPECT_EQ(decoder.Decode(Mouse(10, 5, 0))->what, evMouseUp);
}

TEST(ConsoleMouse, DragsWithAButtonHeldAndPassingByIsNothing) {
    TConsoleMouseDecoder decoder;
    // The same kind of record gives a move event further down, once a button is held.
    EXPECT_FALSE(decoder.Decode(Mouse(3, 3, 0, MouseMoved)));
    // Decoded only to make the right button count as held for the drag that follows.
    decoder.Decode(Mouse(3, 3, RightButton, 0, ShiftPressed));
    auto drag = decoder.Decode(Mouse(4, 3, RightButton, MouseMoved));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->what, evMouseMove);
    EXPECT_EQ(drag->mouse.buttons, mbRightButton);
    EXPECT_EQ(drag->mouse.where, (TPoint{4, 3}));
    // The left button pressed while the right is held: a press of both.
    auto both = decoder.Decode(Mouse(4, 3, RightButton | LeftButton));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->what, evMouseDown);
    EXPECT_EQ(both->mouse.buttons, mbLeftButton | mbRightButton);
    // Letting go of one of two buttons is already a release, and the event lists the buttons that
    // remain down.
    auto one = decoder.Decode(Mouse(4, 3, LeftButton));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->what, evMouseUp);
    EXPECT_EQ(one->mouse.buttons, mbLeftButton) << "the left one still held";
    // The middle button alone is no press of the program's, but shows with another.
    decoder.Decode(Mouse(4, 3, 0));
    EXPECT_FALSE(decoder.Decode(Mouse(4, 3, MiddleButton)));
    // The left button makes this a press; the middle one, held since the record before, is then
    // reported along with it.
    auto withMiddle = decoder.Decode(Mouse(4, 3, MiddleButton | LeftButton));
    ASSERT_TRUE(withMiddle);
    EXPECT_EQ(withMiddle->mouse.buttons, mbLeftButton | mbMiddleButton);
}

TEST(ConsoleMouse, TheWheelTurnsUpAwayFromTheUserANotchAtATime) {
    TConsoleMouseDecoder decoder;
    // Builds a button word with the signed turn in its upper 16 bits and no buttons in the lower:
    // 120 gives 0x00780000 and -360, which is 0xFE98 in 16 bits, gives 0xFE980000.
    const auto turn = [](int16_t delta) {
        return static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16;
    };
    // A full notch is 120 and the sign is reversed: 120 away from the user becomes -1, and -360
    // becomes 3.
    auto up = decoder.Decode(Mouse(7, 8, turn(120), MouseWheeled));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->what, evMouseWheel);
    EXPECT_EQ(up->mouse.wheel, -1);
    EXPECT_EQ(up->mouse.where, (TPoint{7, 8}));
    EXPECT_EQ(decoder.Decode(Mouse(7, 8, turn(-360), MouseWheeled))->mouse.wheel, 3);
    // Plain division of 40 by 120 would give 0 and lose the turn, so a part of a notch has to
    // count as a whole one in its direction.
    EXPECT_EQ(decoder.Decode(Mouse(7, 8, turn(-40), MouseWheeled))->mouse.wheel, 1)
        << "a fine wheel's part of a notch is one";
    // Carries the same turn as the first record, so only the flag makes the difference between an
    // event and none.
    EXPECT_FALSE(decoder.Decode(Mouse(7, 8, turn(120), MouseHWheeled))) << "sideways";
}

}  // namespace
