/*
 * Drives check boxes and radio buttons inside a running dialog and checks the values, focus, cells
 * and colours that result. Tests on the shared fixture queue keys, clicks and checks on the
 * headless backend, and none of that script runs until Finish adds Esc and executes the dialog. A
 * check therefore sees the state at its own place in the script, while code after Finish sees the
 * final state. Mouse and cell positions are screen coordinates, one row below the dialog's own.
 * Tests that only set or read values call the views directly and run no dialog.
 */
#include "ui/cluster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "test_app.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/radio_buttons.h"

namespace {

// Radio buttons that count the calls of their two virtual operations.
class TCountingRadioButtons : public TRadioButtons {
  public:
    using TRadioButtons::TRadioButtons;
    // The entry is logged after the base call returns, so a MovedTo made from inside the base
    // Press would stand before its press in the list.
    void Press(int item) override {
        TRadioButtons::Press(item);
        calls.push_back("press " + std::to_string(item));
    }
    void MovedTo(int item) override {
        TRadioButtons::MovedTo(item);
        calls.push_back("moved " + std::to_string(item));
    }
    // Nothing clears this list, so a final comparison has to name each call since construction, in
    // order.
    std::vector<std::string> calls;
};

// In a dialog at the desktop's top left (screen row 1): an input line, four check boxes in
// three rows (two columns) at dialog (2, 2), three radio buttons in two rows at (2, 6), and
// a button.
class ClusterTest : public ::testing::Test {
  public:
    // A screen row is the dialog row plus one: the check boxes at dialog rows 2 to 4 are read at
    // screen rows 3 to 5, the radio buttons at 7 and 8. The marked letters differ across both
    // clusters and the button, so a hot key names exactly one item.
    ClusterTest() {
        line = dialog.Add<TInputLine>(TRect(32, 2, 44, 3), 10);
        boxes = dialog.Add<TCheckBoxes>(
            TRect(2, 2, 30, 5), std::vector<std::string>{"~R~ed", "~G~reen", "~B~lue", "~Y~ellow"});
        radios = dialog.Add<TCountingRadioButtons>(
            TRect(2, 6, 30, 8), std::vector<std::string>{"~S~mall", "~M~edium", "~L~arge"});
        button = dialog.Add<TButton>(TRect(32, 8, 42, 10), "~O~K", cmOK, bfDefault);
    }

    THeadlessBackend& In() { return app.Headless(); }
    // Has to come after the last queued step, because Esc ends the dialog. ScriptDone then proves
    // that no step was left over; without this call the queued checks would not run at all.
    void Finish() {
        In().Key(kbEsc);
        EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
        EXPECT_TRUE(In().ScriptDone());
    }

    // Declared before the dialog, so it is constructed first and destroyed last.
    TTestApp app;
    TDialog dialog{TRect(0, 0, 50, 12), "Clusters"};
    // These pointers come from dialog.Add and are not deleted here. They are public because the
    // focus functions of HotKeyCase read them from outside the class.
    TInputLine* line;
    TCheckBoxes* boxes;
    TCountingRadioButtons* radios;
    TButton* button;
};

TEST_F(ClusterTest, ColumnsFillTopToBottom) {
    // The check boxes hold one bit per item, so 0b0101 marks Red and Blue; the radio buttons hold
    // an index, so 2 is Large.
    boxes->value = 0b0101;
    radios->value = 2;
    boxes->sel = 1;
    boxes->Select();
    In().Check([&] {
        EXPECT_EQ(app.Rows(TRect(2, 3, 30, 6)), (std::vector<std::string>{
                                                    " [X] Red    [ ] Yellow      ",
                                                    " [ ] Green                  ",
                                                    " [X] Blue                   ",
                                                }));
        EXPECT_EQ(app.Rows(TRect(2, 7, 30, 9)), (std::vector<std::string>{
                                                    " ( ) Small   (•) Large      ",
                                                    " ( ) Medium                 ",
                                                }));
        // The focused item stands out across its column while the cluster has the focus.
        EXPECT_EQ(app.Attr(2, 4), ThemeColor(TColorRole::ClusterSelected));
        // The first column covers screen cells 2 to 12: five cells for blank and brackets, five
        // for "Green", the longest caption, and one blank. Cell 13 already belongs to the second
        // column.
        EXPECT_EQ(app.Attr(12, 4), ThemeColor(TColorRole::ClusterSelected));
        EXPECT_EQ(app.Attr(13, 4), ThemeColor(TColorRole::ClusterNormal));
        EXPECT_EQ(app.Attr(2, 3), ThemeColor(TColorRole::ClusterNormal));
        EXPECT_EQ(app.Attr(7, 3), ThemeColor(TColorRole::ClusterShortcut));  // the R
        EXPECT_EQ(app.Attr(2, 7), ThemeColor(TColorRole::ClusterNormal));
        // The cursor sits on the mark between Green's brackets: box edge 2, plus one blank and one
        // bracket, gives 4.
        EXPECT_EQ(In().Screen().cursor, (TPoint{4, 4}));
    });
    In().Key(kbTab).Check(
        [&] { EXPECT_EQ(app.Attr(2, 4), ThemeColor(TColorRole::ClusterNormal)); });
    Finish();
}

TEST_F(ClusterTest, CheckBoxesToggleBySpaceAndClick) {
    boxes->Select();
    In().Key(kbSpace).Check([&] { EXPECT_EQ(boxes->value, 0b0001); });
    // Down moves the focus without touching the value, so after two moves Space only adds bit 2:
    // 0b0001 becomes 0b0101.
    In().Key(kbDown).Key(kbDown).Key(kbSpace).Check([&] {
        EXPECT_EQ(boxes->sel, 2);
        EXPECT_EQ(boxes->value, 0b0101);
    });
    // Screen cell (20, 3) is the top row of the second column, hence item 0 + 3 = 3, Yellow. One
    // click both moves the focus and toggles.
    In().Click(20, 3).Check([&] {
        EXPECT_EQ(boxes->sel, 3);
        EXPECT_EQ(boxes->value, 0b1101);
    });
    In().Click(4, 3).Check([&] { EXPECT_EQ(boxes->value, 0b1100); });
    // Nothing under the mouse: no item pressed.
    In().Click(20, 4).Check([&] { EXPECT_EQ(boxes->value, 0b1100); });
    // A press let go over another item is no press.
    In().MouseDown(4, 4).MouseMove(4, 5).MouseUp(4, 5).Check(
        [&] { EXPECT_EQ(boxes->value, 0b1100); });
    Finish();
}

TEST_F(ClusterTest, RadioButtonsChooseByMovingPressingAndClicking) {
    radios->Select();
    In().Key(kbDown).Check([&] {
        EXPECT_EQ(radios->value, 1);
        EXPECT_EQ(radios->sel, 1);
    });
    // From item 1 the first Up gives 0 and the second wraps round to the last item, 2.
    In().Key(kbUp).Key(kbUp).Check([&] { EXPECT_EQ(radios->value, 2); });
    In().Click(4, 7).Check([&] {
        EXPECT_EQ(radios->value, 0);
        EXPECT_EQ(radios->calls.back(), "press 0");
    });
    Finish();
    // The click adds "press 0" without a "moved 0", while each arrow adds only a move. Compared
    // after Finish, since the list fills while the dialog runs.
    EXPECT_EQ(radios->calls,
              (std::vector<std::string>{"moved 1", "moved 0", "moved 2", "press 0"}));
}

struct HotKeyCase {
    const char* name;
    // Takes the fixture as an argument because the cases are built outside any test object.
    std::function<TView*(ClusterTest&)> focus;
    std::function<void(THeadlessBackend&)> keys;
    // Expected end values: a bit mask for the check boxes, an item index for the radio buttons.
    uint16_t boxes;
    uint16_t radio;
    const char* lineText;
    bool focusMoves;  // to the cluster of the key
};

class ClusterHotKeyTest : public ClusterTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(ClusterHotKeyTest, Keys) {
    const HotKeyCase& c = GetParam();
    TView* start = c.focus(*this);
    start->Select();
    c.keys(In());
    In().Check([&] {
        EXPECT_EQ(boxes->value, c.boxes) << c.name;
        EXPECT_EQ(radios->value, c.radio) << c.name;
        EXPECT_EQ(line->Text(), c.lineText) << c.name;
        if (c.focusMoves) {
            // Either cluster passes here; the expected values above tell which one took the key.
            EXPECT_NE(dynamic_cast<TCluster*>(dialog.Current()), nullptr) << c.name;
        } else {
            EXPECT_EQ(dialog.Current(), start) << c.name;
        }
    });
    Finish();
}

// In the first case Alt-G sets bit 1 (0b0010) and Alt-L chooses item 2. The input line keeps plain
// letters as text, whereas from the button a plain "y" reaches Yellow, bit 3. "M" typed in the
// radio buttons chooses item 1 and the focus stays, so focusMoves is false. Alt-B twice sets and
// clears bit 2, which leaves 0 but still moves the focus.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClusterHotKeyTest,
    ::testing::Values(
        HotKeyCase{"alt from the input line", [](ClusterTest& t) -> TView* { return t.line; },
                   [](THeadlessBackend& in) { in.Alt('g').Alt('l'); }, 0b0010, 2, "", true},
        HotKeyCase{"plain letters typed into the input line",
                   [](ClusterTest& t) -> TView* { return t.line; },
                   [](THeadlessBackend& in) { in.Type("gl"); }, 0, 0, "gl", false},
        HotKeyCase{"plain letter from a button", [](ClusterTest& t) -> TView* { return t.button; },
                   [](THeadlessBackend& in) { in.Type("y"); }, 0b1000, 0, "", true},
        HotKeyCase{"plain letter within the cluster itself",
                   [](ClusterTest& t) -> TView* { return t.radios; },
                   [](THeadlessBackend& in) { in.Type("M"); }, 0, 1, "", false},
        HotKeyCase{"pressing twice toggles back", [](ClusterTest& t) -> TView* { return t.button; },
                   [](THeadlessBackend& in) { in.Alt('b').Alt('b'); }, 0, 0, "", true}),
    [](const auto& info) { return PhraseName(info.param.name); });

TEST_F(ClusterTest, HotKeyFocusesTheClusterOnThatItem) {
    line->Select();
    In().Alt('m').Check([&] {
        EXPECT_EQ(dialog.Current(), radios);
        EXPECT_EQ(radios->sel, 1);
    });
    Finish();
    // Unlike a click, a hot key reports the move to the item first and the press after it.
    EXPECT_EQ(radios->calls, (std::vector<std::string>{"moved 1", "press 1"}));
}

TEST_F(ClusterTest, SetDataTakesTheValueWithoutPressing) {
    const uint16_t boxValue = 0b1010;
    const uint16_t radioValue = 2;
    boxes->SetData(&boxValue);
    radios->SetData(&radioValue);
    EXPECT_EQ(boxes->value, boxValue);
    // A bit mask names no single item, so the focus stays on 0, whereas the radio buttons' focus
    // follows their value to 2.
    EXPECT_EQ(boxes->sel, 0);
    EXPECT_EQ(radios->value, 2);
    EXPECT_EQ(radios->sel, 2);
    EXPECT_TRUE(radios->calls.empty());
    uint8_t rec[2];
    boxes->GetData(rec);
    EXPECT_EQ(boxes->DataSize(), 2u);
    uint16_t back;
    // Copied byte by byte because rec is a plain byte array with no alignment promised for a
    // uint16_t.
    std::memcpy(&back, rec, 2);
    EXPECT_EQ(back, boxValue);
    // A value without an item marks nothing and leaves the focus alone.
    const uint16_t stray = 7;
    radios->SetData(&stray);
    EXPECT_EQ(radios->value, 7);
    EXPECT_EQ(radios->sel, 2);
    for (int i = 0; i < radios->Count(); ++i)
        EXPECT_FALSE(radios->Mark(i));
}

TEST(CheckBoxes, ItemsPastTheSixteenthHaveNoBit) {
    std::vector<std::string> items(18, "x");
    TCheckBoxes boxes(TRect(0, 0, 10, 18), items);
    boxes.Press(15);
    boxes.Press(16);
    boxes.Press(17);
    // Bit 15 is the last of a 16-bit value. Had 16 and 17 wrapped round to bits 0 and 1, this
    // would read 0x8003.
    EXPECT_EQ(boxes.value, 0x8000);
    EXPECT_TRUE(boxes.Mark(15));
    EXPECT_FALSE(boxes.Mark(16));
}

struct MoveCase {
    uint16_t key;
    int from;
    int to;
};

std::string ArrowName(uint16_t key) {
    switch (key) {
        case kbUp:
            return "Up";
        case kbDown:
            return "Down";
        case kbLeft:
            return "Left";
        case kbRight:
            return "Right";
        default:
            // Keeps the test name readable by gtest's rules, letters and digits only, for a key
            // without a word here.
            return "Key" + std::to_string(key);
    }
}

class ClusterMoveTest : public ::testing::TestWithParam<MoveCase> {};

// Seven items in three rows: columns 0-2, 3-5 and 6.
TEST_P(ClusterMoveTest, ArrowKeys) {
    const MoveCase& c = GetParam();
    TTestApp app;
    TDialog dialog(TRect(0, 0, 40, 8), "D");
    auto* radios = dialog.Add<TRadioButtons>(
        TRect(1, 1, 39, 4), std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"});
    radios->sel = c.from;
    app.Headless().Key(c.key).Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_EQ(radios->sel, c.to) << "from " << c.from << " key " << std::hex << c.key;
    EXPECT_EQ(radios->value, c.to);
}

// Up and Down run through the items in order and wrap, so Down from 2 enters the next column at 3.
// Left and Right go a column of three at a time: 1 to 4, 5 to 2. Right from 4 would be 7, past the
// end, and stops at 6; Left from 1 stops at 0. Only from the very ends do they wrap, 6 to 0 and 0
// to 6.
INSTANTIATE_TEST_SUITE_P(Moves, ClusterMoveTest,
                         ::testing::Values(MoveCase{kbDown, 0, 1}, MoveCase{kbDown, 2, 3},
                                           MoveCase{kbDown, 6, 0}, MoveCase{kbUp, 3, 2},
                                           MoveCase{kbUp, 0, 6}, MoveCase{kbRight, 1, 4},
                                           MoveCase{kbRight, 4, 6}, MoveCase{kbRight, 6, 0},
                                           MoveCase{kbLeft, 5, 2}, MoveCase{kbLeft, 1, 0},
                                           MoveCase{kbLeft, 0, 6}),
                         [](const auto& info) {
                             return ArrowName(info.param.key) + "_" +
                                    std::to_string(info.param.from) + "_to_" +
                                    std::to_string(info.param.to);
                         });

TEST(ClusterLayout, NineteenItemsInOneTallColumn) {
    // The shape of the equipment browser's class choice: 19 items in a 21 by 19 box, some
    // with picture characters below 32.
    TTestApp app;
    TDialog dialog(TRect(0, 0, 80, 23), "Browser");
    std::vector<std::string> items{"  All"};
    for (int i = 0; i < 18; ++i) {
        // The pictures run from character 1 to 18, so none is the zero character.
        items.push_back(std::string(1, static_cast<char>(i + 1)) + " Class " + std::to_string(i));
    }
    auto* radios = dialog.Add<TRadioButtons>(TRect(56, 3, 77, 22), items);
    app.Headless().Check([&] {
        std::vector<std::string> rows = app.Rows(TRect(56, 4, 77, 23));
        EXPECT_EQ(rows.front(), " (•)   All           ");
        EXPECT_EQ(rows[1], " ( ) ☺ Class 0       ");
        EXPECT_EQ(rows.back(), " ( ) ↕ Class 17      ");
    });
    // Screen row 22 is dialog row 21, and less the box's top at 3 that is item 18, the last one.
    app.Headless().Click(60, 22).Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_EQ(radios->value, 18);
}

TEST(ClusterState, DisabledClusterIsGreyAndDeaf) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 30, 8), "D");
    auto* line = dialog.Add<TInputLine>(TRect(1, 5, 10, 6), 5);
    auto* boxes =
        dialog.Add<TCheckBoxes>(TRect(1, 1, 20, 3), std::vector<std::string>{"~O~ne", "~T~wo"});
    boxes->SetState(sfDisabled, true);
    line->Select();
    // Alt-T would toggle Two and the click would hit One; neither may change the value or take the
    // focus from the input line.
    app.Headless().Alt('t').Click(4, 2).Check([&] {
        EXPECT_EQ(boxes->value, 0);
        EXPECT_EQ(dialog.Current(), line);
        EXPECT_EQ(app.Attr(2, 2), ThemeColor(TColorRole::ClusterDisabled));
    });
    app.Headless().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

}  // namespace
