/*
 * Drives an input line with scripted keys and mouse actions and checks its text, cursor,
 * selection, scrolling and data record. In the dialog tests, Start fills and focuses the line at
 * once, while the calls on In() only queue steps and checks. Nothing queued runs until ExecDialog,
 * which Finish calls after adding the Esc that closes the dialog, so a test must queue its whole
 * script first. The remaining tests call a bare line directly, without a dialog.
 */
#include "ui/input_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "test_app.h"
#include "ui/button.h"

namespace {

// Notes the keys that nobody before it took.
class TKeySpy : public TView {
  public:
    // With ofPostProcess it is offered keys after the focused view, so it sees only what the line
    // left. It covers no cells and so cannot catch a click.
    TKeySpy() : TView(TRect(0, 0, 0, 0)) { options |= ofPostProcess; }
    void HandleEvent(TEvent& event) override {
        // The event is noted but not cleared, so the spy does not change what happens to the key.
        if (event.what == evKeyDown) keys.push_back(event.keyDown.keyCode);
    }
    std::vector<uint16_t> keys;
};

// An input line of at most 10 characters, 8 cells wide (6 for the text), at dialog (2, 2):
// screen columns 2 to 9 of row 3. An OK button is the default.
class InputLineTest : public ::testing::Test {
  public:
    InputLineTest() {
        line = dialog.Add<TInputLine>(TRect(2, 2, 10, 3), 10);
        ok = dialog.Add<TButton>(TRect(2, 4, 12, 6), "~O~K", cmOK, bfDefault);
        spy = dialog.Add<TKeySpy>();
    }

    // The line holding text, focused, with all of it selected.
    void Start(const std::string& text) {
        // The record is a length byte and then the characters, 11 bytes for this line. The text
        // must therefore have at most 10 characters, or the copy below would run past the vector.
        std::vector<uint8_t> rec(line->DataSize());
        rec[0] = static_cast<uint8_t>(text.size());
        std::memcpy(rec.data() + 1, text.data(), text.size());
        line->SetData(rec.data());
        line->Select();
    }
    std::string Shown() { return app.Rows(TRect(2, 3, 10, 4))[0]; }
    // The column counts from the line's left edge at screen column 2. Column 0 is the left arrow's
    // cell, so the first visible character is at column 1.
    int CursorColumn() { return In().Screen().cursor.x - 2; }
    THeadlessBackend& In() { return app.Headless(); }
    void Finish() {
        In().Key(kbEsc);
        EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
        // If the dialog closed early, the checks still queued would not run and the test would
        // pass without them; this catches that.
        EXPECT_TRUE(In().ScriptDone());
    }

    // The application is declared before the dialog, so it is built first and destroyed last.
    TTestApp app;
    TDialog dialog{TRect(0, 0, 40, 8), "Input"};
    TInputLine* line;
    TButton* ok;
    TKeySpy* spy;
};

TEST_F(InputLineTest, TypingStopsAtTheMaximum) {
    Start("");
    // The letters past the tenth are swallowed: "o" does not reach the OK button either.
    In().Type("abcdefghij").Type("ok").Check([&] {
        EXPECT_EQ(line->Text(), "abcdefghij");
        EXPECT_EQ(line->curPos, 10);
        // Ten characters do not fit the six text cells, so the view starts at 10 - 6 = 4, the "e".
        // The cursor after the last one is at column 1 + 10 - 4 = 7, the right arrow's cell.
        EXPECT_EQ(Shown(), "◄efghij ");
        EXPECT_EQ(CursorColumn(), 7);
        EXPECT_TRUE(spy->keys.empty());
    });
    Finish();
}

TEST_F(InputLineTest, OverwriteRefusedAtTheMaximumToo) {
    Start("abcdefghij");
    In().Key(kbIns).Type("x").Check([&] { EXPECT_EQ(line->Text(), "x"); });
    // The nine digits fill the line to "x123456789". At the end an overwrite would have to append,
    // so "z" is refused; at the start "Q" replaces the "x" without making the text longer, so it
    // is accepted.
    In().Type("123456789").Type("z").Key(kbHome).Type("Q").Check([&] {
        EXPECT_EQ(line->Text(), "Q123456789");
    });
    Finish();
}

struct EditCase {
    const char* name;
    // Only queues the keys; they are played when the test reaches Finish.
    std::function<void(THeadlessBackend&)> keys;
    const char* text;
    int curPos;
    // Both are -1 when the case must end without a selection, because the line's own values are
    // compared only while HasSelection() is true.
    int selStart, selEnd;
};

class InputLineEditTest : public InputLineTest, public ::testing::WithParamInterface<EditCase> {};

// Each case starts on "abcdef", all of it selected and the cursor at the end.
TEST_P(InputLineEditTest, Keys) {
    const EditCase& c = GetParam();
    Start("abcdef");
    c.keys(In());
    In().Check([&] {
        EXPECT_EQ(line->Text(), c.text) << c.name;
        EXPECT_EQ(line->curPos, c.curPos) << c.name;
        EXPECT_EQ(line->HasSelection() ? line->selStart : -1, c.selStart) << c.name;
        EXPECT_EQ(line->HasSelection() ? line->selEnd : -1, c.selEnd) << c.name;
    });
    Finish();
}

// Case names are phrases, also shown in failure messages. PhraseName turns them into test names,
// since gtest allows no spaces there.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputLineEditTest,
    ::testing::Values(
        EditCase{"typing replaces the selection", [](THeadlessBackend& in) { in.Type("xy"); }, "xy",
                 2, -1, -1},
        EditCase{"backspace removes the selection", [](THeadlessBackend& in) { in.Key(kbBack); },
                 "", 0, -1, -1},
        EditCase{"del removes the selection", [](THeadlessBackend& in) { in.Key(kbDel); }, "", 0,
                 -1, -1},
        EditCase{"end then backspace", [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbBack); },
                 "abcde", 5, -1, -1},
        EditCase{"home then del", [](THeadlessBackend& in) { in.Key(kbHome).Key(kbDel); }, "bcdef",
                 0, -1, -1},
        EditCase{"backspace in the middle",
                 [](THeadlessBackend& in) { in.Key(kbHome).Key(kbRight).Key(kbRight).Key(kbBack); },
                 "acdef", 1, -1, -1},
        EditCase{"del in the middle",
                 [](THeadlessBackend& in) { in.Key(kbLeft).Key(kbLeft).Key(kbDel); }, "abcdf", 4,
                 -1, -1},
        EditCase{"backspace at the start does nothing",
                 [](THeadlessBackend& in) { in.Key(kbHome).Key(kbBack); }, "abcdef", 0, -1, -1},
        EditCase{"del at the end does nothing",
                 [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbDel); }, "abcdef", 6, -1, -1},
        EditCase{"left and right stop at the ends",
                 [](THeadlessBackend& in) {
                     // Ends on a Right so that a cursor that had slipped below 0 would show: from
                     // 0 the two Lefts change nothing and the Right gives 1, where an unchecked
                     // cursor would end at -1.
                     in.Key(kbRight).Key(kbHome).Key(kbLeft).Key(kbLeft).Key(kbRight);
                 },
                 "abcdef", 1, -1, -1},
        EditCase{"insert in the middle",
                 [](THeadlessBackend& in) { in.Key(kbHome).Key(kbRight).Type("-"); }, "a-bcdef", 2,
                 -1, -1},
        EditCase{"shift home selects to the start",
                 [](THeadlessBackend& in) { in.Key(kbLeft).Key(kbHome, kbShift); }, "abcdef", 0, 0,
                 5},
        EditCase{"shift home then typing",
                 [](THeadlessBackend& in) { in.Key(kbLeft).Key(kbHome, kbShift).Type("Z"); }, "Zf",
                 1, -1, -1},
        EditCase{"shift left twice then del",
                 [](THeadlessBackend& in) {
                     // End drops the initial selection and leaves the cursor at 6. The two shifted
                     // moves then select 4 to 6, "ef", which Del removes.
                     in.Key(kbEnd).Key(kbLeft, kbShift).Key(kbLeft, kbShift).Key(kbDel);
                 },
                 "abcd", 4, -1, -1},
        EditCase{"shift left shrinks what shift right grew",
                 [](THeadlessBackend& in) {
                     // The selection keeps its fixed end at 0 while the cursor moves: three steps
                     // right select 0 to 3, and one step left gives 0 to 2.
                     in.Key(kbHome);
                     for (int i = 0; i < 3; ++i)
                         in.Key(kbRight, kbShift);
                     in.Key(kbLeft, kbShift);
                 },
                 "abcdef", 2, 0, 2},
        EditCase{"shift end from the middle",
                 [](THeadlessBackend& in) { in.Key(kbHome).Key(kbRight).Key(kbEnd, kbShift); },
                 "abcdef", 6, 1, 6},
        EditCase{"a plain move drops the selection",
                 [](THeadlessBackend& in) { in.Key(kbHome).Key(kbEnd, kbShift).Key(kbLeft); },
                 "abcdef", 5, -1, -1},
        EditCase{"overwrite", [](THeadlessBackend& in) { in.Key(kbHome).Key(kbIns).Type("XY"); },
                 "XYcdef", 2, -1, -1},
        EditCase{"overwrite past the end appends",
                 [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbIns).Type("gh"); }, "abcdefgh", 8,
                 -1, -1},
        EditCase{"ins twice is insert again",
                 [](THeadlessBackend& in) { in.Key(kbHome).Key(kbIns).Key(kbIns).Type("X"); },
                 "Xabcdef", 1, -1, -1},
        EditCase{"code page characters", [](THeadlessBackend& in) { in.Type("\x82\xE1 "); },
                 "\x82\xE1 ", 3, -1, -1}),
    [](const auto& info) { return PhraseName(info.param.name); });

TEST_F(InputLineTest, ScrollsAWiderTextWithArrowsAtTheEdges) {
    Start("abcdefghij");
    In().Check([&] {
        EXPECT_EQ(Shown(), "◄efghij ");
        EXPECT_EQ(app.Attr(2, 3), ThemeColor(TColorRole::InputArrows));
        EXPECT_EQ(app.Attr(3, 3), ThemeColor(TColorRole::InputSelected));
    });
    In().Key(kbHome).Check([&] {
        EXPECT_EQ(Shown(), " abcdef►");
        EXPECT_EQ(CursorColumn(), 1);
        EXPECT_EQ(app.Attr(9, 3), ThemeColor(TColorRole::InputArrows));
        EXPECT_EQ(app.Attr(3, 3), ThemeColor(TColorRole::InputNormal));
    });
    // Six moves bring the cursor to position 6, column 7. That is still inside the line, so the
    // text does not scroll yet.
    for (int i = 0; i < 6; ++i)
        In().Key(kbRight);
    In().Check([&] {
        EXPECT_EQ(Shown(), " abcdef►");
        EXPECT_EQ(CursorColumn(), 7);
    });
    // Position 7 would be column 8, outside the line, so the view moves on by one: firstPos is 1
    // and the cursor stays at column 7.
    In().Key(kbRight).Check([&] {
        EXPECT_EQ(Shown(), "◄bcdefg►");
        EXPECT_EQ(CursorColumn(), 7);
    });
    In().Key(kbLeft).Key(kbLeft).Check([&] { EXPECT_EQ(Shown(), "◄bcdefg►"); });
    In().Key(kbEnd).Check([&] { EXPECT_EQ(Shown(), "◄efghij "); });
    // Deleting from the end brings the text back into view.
    In().Key(kbBack).Key(kbBack).Key(kbBack).Check([&] {
        // Seven characters are left with the cursor after them, so the view starts at 7 - 6 = 1.
        // One more deletion makes the text fit, and both arrows go.
        EXPECT_EQ(Shown(), "◄bcdefg ");
        EXPECT_EQ(line->firstPos, 1);
    });
    In().Key(kbBack).Check([&] { EXPECT_EQ(Shown(), " abcdef "); });
    Finish();
}

TEST_F(InputLineTest, BlockCursorInOverwriteMode) {
    Start("ab");
    In().Check([&] {
        EXPECT_TRUE(In().Screen().cursorVisible);
        EXPECT_FALSE(In().Screen().cursorBlock);
    });
    In().Key(kbIns).Check([&] { EXPECT_TRUE(In().Screen().cursorBlock); });
    Finish();
}

TEST_F(InputLineTest, KeysItDoesNotUsePassOn) {
    Start("ab");
    // End drops the selection first, so that the "c" typed later is appended instead of replacing
    // "ab". The spy's list must then lack End, the letter, Left and Ins, which the line takes.
    In().Key(kbEnd).Key(kbUp).Key(kbPgUp).Key(kbF1).Key(KeyCodeOf(25)).Key(kbAltX, kbAltShift);
    In().Type("c").Key(kbLeft).Key(kbIns).Key(kbIns);
    In().Check([&] {
        EXPECT_EQ(spy->keys, (std::vector<uint16_t>{kbUp, kbPgUp, kbF1, KeyCodeOf(25), kbAltX}));
        EXPECT_EQ(line->Text(), "abc");
    });
    // Tab leaves, Enter reaches the default button.
    In().Key(kbTab).Check([&] { EXPECT_EQ(dialog.Current(), ok); });
    // Enter is pressed with the line focused again, so it must pass through the line to get to the
    // button. The dialog ends with cmOK, which is why Finish, expecting cmCancel, is not used.
    In().Key(kbShiftTab).Key(kbEnter);
    EXPECT_EQ(app.ExecDialog(dialog), cmOK);
}

TEST_F(InputLineTest, ClickPlacesTheCursor) {
    Start("abcdef");
    // The text starts at screen column 3, so column 5 is position 5 - 3 = 2.
    In().Click(5, 3).Check([&] {
        EXPECT_EQ(line->curPos, 2);
        EXPECT_FALSE(line->HasSelection());
    });
    // Past the end of the text: the end.
    In().Click(9, 3).Check([&] { EXPECT_EQ(line->curPos, 6); });
    Finish();
}

TEST_F(InputLineTest, ClickFocusesAndPlacesTheCursor) {
    Start("abcdef");
    ok->Select();
    // Taking the focus with Shift-Tab selects the whole text, but a click must leave only the
    // cursor, here at position 4 - 3 = 1.
    In().Click(4, 3).Check([&] {
        EXPECT_EQ(dialog.Current(), line);
        EXPECT_EQ(line->curPos, 1);
        EXPECT_FALSE(line->HasSelection());
    });
    Finish();
}

TEST_F(InputLineTest, DragSelectsAndTypingReplacesIt) {
    Start("abcdef");
    // Columns 4 and 7 are positions 1 and 4, which selects "bcd". The end is exclusive: the "e"
    // under the mouse at column 7 keeps the normal colour.
    In().MouseDown(4, 3).MouseMove(6, 3).MouseMove(7, 3).MouseUp(7, 3).Check([&] {
        EXPECT_EQ(line->selStart, 1);
        EXPECT_EQ(line->selEnd, 4);
        EXPECT_EQ(line->curPos, 4);
        EXPECT_EQ(app.Attr(4, 3), ThemeColor(TColorRole::InputSelected));
        EXPECT_EQ(app.Attr(6, 3), ThemeColor(TColorRole::InputSelected));
        EXPECT_EQ(app.Attr(7, 3), ThemeColor(TColorRole::InputNormal));
        EXPECT_EQ(app.Attr(3, 3), ThemeColor(TColorRole::InputNormal));
    });
    In().Type("Z").Check([&] { EXPECT_EQ(line->Text(), "aZef"); });
    // Dragging backwards selects the same way.
    In().MouseDown(6, 3).MouseMove(3, 3).MouseUp(3, 3).Check([&] {
        // selStart stays the smaller end whichever way the drag goes; only curPos tells that the
        // moving end is on the left.
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 3);
        EXPECT_EQ(line->curPos, 0);
    });
    Finish();
}

TEST_F(InputLineTest, DragScrollsAtTheEdge) {
    Start("abcdefghij");
    In().Key(kbHome);
    // Each move on the right arrow's cell scrolls by one, even at the same place. Two moves give
    // firstPos 2, and the cursor is 6 further on, at 8.
    In().MouseDown(3, 3).MouseMove(9, 3).MouseMove(9, 3).Check([&] {
        EXPECT_EQ(line->firstPos, 2);
        EXPECT_EQ(line->curPos, 8);
        EXPECT_EQ(Shown(), "◄cdefgh►");
    });
    // Back to the left edge: it scrolls the other way.
    In().MouseMove(2, 3).MouseUp(2, 3).Check([&] {
        EXPECT_EQ(line->firstPos, 1);
        // Column 2 lies left of the text, so the cursor goes to the first visible character, 1.
        // The selection still starts from the press at 0, and the release does not scroll again.
        EXPECT_EQ(line->curPos, 1);
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 1);
    });
    Finish();
}

TEST_F(InputLineTest, DoubleClickSelectsAll) {
    Start("abcdef");
    // Home first drops the selection made by Start, so the one found here comes from the double
    // click.
    In().Key(kbHome).DoubleClick(4, 3).Check([&] {
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 6);
    });
    Finish();
}

TEST_F(InputLineTest, LosingTheFocusDropsTheSelection) {
    Start("abcdefghij");
    In().Key(kbTab).Check([&] {
        EXPECT_FALSE(line->HasSelection());
        EXPECT_EQ(line->firstPos, 0);
        EXPECT_EQ(Shown(), " abcdef►");
    });
    In().Key(kbShiftTab).Check([&] {
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 10);
    });
    Finish();
}

TEST(InputLineData, RecordIsALengthByteAndTheCharacters) {
    TInputLine line(TRect(0, 0, 10, 1), 5);
    EXPECT_EQ(line.DataSize(), 6u);
    line.SetText("abc");
    uint8_t rec[6];
    // The filler shows that GetData writes the unused bytes too, as zeros.
    std::memset(rec, 0xEE, sizeof rec);
    line.GetData(rec);
    EXPECT_EQ(std::vector<uint8_t>(rec, rec + 6), (std::vector<uint8_t>{3, 'a', 'b', 'c', 0, 0}));
}

TEST(InputLineData, SetDataCutsToTheMaximumAndSelects) {
    TInputLine line(TRect(0, 0, 10, 1), 3);
    // The length byte claims more characters than the array holds. With a maximum of 3 the line
    // takes just "vwx".
    const uint8_t rec[] = {5, 'v', 'w', 'x', 'y'};
    line.SetData(rec);
    EXPECT_EQ(line.Text(), "vwx");
    EXPECT_EQ(line.selStart, 0);
    EXPECT_EQ(line.selEnd, 3);
    EXPECT_EQ(line.curPos, 0);
    // The current line puts the cursor after the selected text.
    line.SetState(sfSelected, true);
    // The state is set by hand because no dialog is there to make the line current.
    line.SetData(rec);
    EXPECT_EQ(line.selStart, 0);
    EXPECT_EQ(line.selEnd, 3);
    EXPECT_EQ(line.curPos, 3);
}

TEST_F(InputLineTest, LongTextShowsItsStartUntilFocused) {
    // The line must not be current when it is filled, or SetData would put the cursor at the end
    // and scroll there.
    ok->Select();
    std::vector<uint8_t> rec{10, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    line->SetData(rec.data());
    In().Check([&] { EXPECT_EQ(Shown(), " abcdef►"); });
    In().Key(kbShiftTab).Check([&] {
        EXPECT_EQ(dialog.Current(), line);
        EXPECT_EQ(Shown(), "◄efghij ");
        EXPECT_EQ(line->selEnd, 10);
    });
    // Typing replaces the whole text.
    In().Type("x").Check([&] { EXPECT_EQ(line->Text(), "x"); });
    Finish();
}

TEST(InputLineData, SetTextKeepsTheCursorWhereItFits) {
    TInputLine line(TRect(0, 0, 10, 1), 8);
    line.SetText("abcdef");
    EXPECT_FALSE(line.HasSelection());
    // SetText pulls a cursor beyond the new text back to its end, from 5 to 2 here, and a longer
    // text later does not move it. Unlike SetData, it selects nothing.
    line.curPos = 5;
    line.SetText("ab");
    EXPECT_EQ(line.curPos, 2);
    line.SetText("too long a text");
    EXPECT_EQ(line.Text(), "too long");
    EXPECT_EQ(line.curPos, 2);
    EXPECT_FALSE(line.HasSelection());
}

TEST(InputLineEvents, TakenKeysAreClearedOthersLeftAlone) {
    // Derived lines hand events to this one directly, outside any dialog.
    TInputLine line(TRect(0, 0, 10, 1), 5);
    TEvent typed = KeyEvent(KeyCodeOf('a'));
    line.HandleEvent(typed);
    EXPECT_EQ(typed.what, evNothing);
    EXPECT_EQ(line.Text(), "a");
    // An event left as evKeyDown can still be handled by the dialog or a derived line; clearing
    // one of these would stop moves between controls, Enter or Esc.
    for (uint16_t key : {kbTab, kbShiftTab, kbEnter, kbEsc, kbF2, kbPgDn, kbDown}) {
        TEvent e = KeyEvent(key);
        line.HandleEvent(e);
        EXPECT_EQ(e.what, evKeyDown) << std::hex << key;
        EXPECT_EQ(e.keyDown.keyCode, key);
    }
    EXPECT_EQ(line.Text(), "a");
}

TEST(InputLineData, MaximumFitsTheLengthByte) {
    // One byte counts at most 255 characters, so 300 is lowered to 255 and the record takes 1 +
    // 255 bytes.
    TInputLine line(TRect(0, 0, 10, 1), 300);
    EXPECT_EQ(line.maxLen, 255);
    EXPECT_EQ(line.DataSize(), 256u);
}

}  // namespace
