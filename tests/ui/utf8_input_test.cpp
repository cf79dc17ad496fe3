// Names in UTF-8 on the screen and in input lines: a cell a character, the characters code
// page 437 lacks carried beside their '?', editing by whole characters, and pasted text.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "test_app.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/utf8_text.h"

namespace {

// One text and what it must become on the screen: length counts cells, not bytes. The "in the code
// page" text is five bytes long and has length 2.
struct TCellCase {
    const char* name;
    std::string text;
    int length;
    std::vector<TCell> cells;  // of each character, attribute 0
};

TEST(Utf8TextTest, CharactersBecomeCells) {
    // A '?' cell with a third value carries a character the code page lacks. A '?' without one
    // stands for a control character or a byte that decodes to nothing, and such bytes cost one
    // cell apiece: the over-long form gives two cells and the surrogate three.
    const std::vector<TCellCase> cases = {
        {"ASCII", "ab", 2, {{'a', 0}, {'b', 0}}},
        {"in the code page", "\xc3\xbc\xe2\x94\x82", 2, {{0x81, 0}, {0xB3, 0}}},
        {"not in the code page",
         "\xc5\x81\xe2\x82\xac",
         2,
         {{'?', 0, U'\u0141'}, {'?', 0, U'\u20ac'}}},
        {"beyond the first plane", "\xf0\x9f\x98\x80", 1, {{'?', 0, U'\U0001F600'}}},
        {"a picture of a control code", "\xe2\x98\xba", 1, {{0x01, 0}}},
        {"a control character", "a\tb", 3, {{'a', 0}, {'?', 0}, {'b', 0}}},
        {"a byte of no sequence",
         "a\xff"
         "b",
         3,
         {{'a', 0}, {'?', 0}, {'b', 0}}},
        {"a cut sequence", "\xc3", 1, {{'?', 0}}},
        {"an over-long form", "\xc0\xaf", 2, {{'?', 0}, {'?', 0}}},
        {"a surrogate", "\xed\xa0\x80", 3, {{'?', 0}, {'?', 0}, {'?', 0}}},
    };
    for (const TCellCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Length(c.text), c.length);
        std::vector<TCell> cells;
        // Utf8CharEnd has to move past pos even on a malformed byte, or this walk would not end.
        for (size_t pos = 0; pos < c.text.size(); pos = Utf8CharEnd(c.text, pos)) {
            cells.push_back(Utf8Cell(c.text, pos, 0));
            // Stepping back from a character's end finds its start.
            EXPECT_EQ(Utf8CharStart(c.text, Utf8CharEnd(c.text, pos)), pos);
        }
        EXPECT_EQ(cells, c.cells);
    }
    // Nine characters in thirteen bytes, so a count taken in bytes would show: the first four
    // characters are five bytes, the last four seven. The literal is broken before the "d" because
    // a hex escape takes in every hex digit that follows it.
    const std::string name =
        "K\xc3\xb6ln-\xc5\x81\xc3\xb3"
        "d\xc5\xba";  // Köln-Łódź
    EXPECT_EQ(Utf8Head(name, 4), "K\xc3\xb6ln");
    EXPECT_EQ(Utf8Tail(name, 4),
              "\xc5\x81\xc3\xb3"
              "d\xc5\xba");
    // A count beyond the length gives the whole text, and a count of zero an empty one.
    EXPECT_EQ(Utf8Tail(name, 40), name);
    EXPECT_EQ(Utf8Head(name, 0), "");
}

// A UTF-8 input line of at most 10 bytes, 8 cells wide (6 for the text), at screen columns 2
// to 9 of row 3.
class Utf8LineTest : public ::testing::Test {
  public:
    // utf8 is set before any text goes in, because SetText cuts to the limit by the mode in force
    // when it is called.
    Utf8LineTest() {
        line = dialog.Add<TInputLine>(TRect(2, 2, 10, 3), 10);
        line->utf8 = true;
        ok = dialog.Add<TButton>(TRect(2, 4, 12, 6), "~O~K", cmOK, bfDefault);
    }
    // Selecting the line gives it the focus, so the scripted keys reach it.
    void Start(const std::string& text) {
        line->SetText(text);
        line->Select();
    }
    // The line's eight cells as UTF-8.
    std::string Shown() {
        // The row is a string of bytes while the line's place is known in cells, so both ends are
        // found with Utf8Advance. Eight cells may be more than eight bytes: a left arrow, "defgh",
        // "ä" and a space take eleven.
        const std::string row = app.Headless().RowUtf8(3);
        const size_t from = Utf8Advance(row, 0, 2);
        return row.substr(from, Utf8Advance(row, from, 8) - from);
    }
    THeadlessBackend& In() { return app.Headless(); }
    // Runs what the test has scripted so far. Keys and checks are only queued until ExecDialog
    // plays them, so Esc goes in last to close the dialog; a step queued after this call would not
    // be played by it.
    uint16_t Finish() {
        In().Key(kbEsc);
        const uint16_t result = app.ExecDialog(dialog);
        EXPECT_TRUE(In().ScriptDone());
        return result;
    }

    // Declared before the dialog, so the program is built first and destroyed last. line and ok
    // point to views the dialog made and are not deleted here.
    TTestApp app;
    TDialog dialog{TRect(0, 0, 40, 8), "Input"};
    TInputLine* line;
    TButton* ok;
};

struct TUtf8EditCase {
    const char* name;
    std::string start;  // all of it selected, the cursor at its end
    std::function<void(THeadlessBackend&)> keys;
    std::string text;
    int curPos;  // in bytes
    // Eight cells: six of text between two edge cells, which turn into arrows where text is
    // scrolled out of sight on that side.
    std::string shown;
};

class Utf8LineEditTest : public Utf8LineTest,
                         public ::testing::WithParamInterface<TUtf8EditCase> {};

TEST_P(Utf8LineEditTest, EditsWholeCharacters) {
    const TUtf8EditCase& c = GetParam();
    Start(c.start);
    c.keys(In());
    // Queued behind the keys and ahead of Finish's Esc, so it looks at the line while the dialog
    // is still open. The captured references hold because Finish plays the script before this
    // function returns.
    In().Check([&] {
        EXPECT_EQ(line->Text(), c.text);
        EXPECT_EQ(line->curPos, c.curPos);
        EXPECT_EQ(Shown(), c.shown);
    });
    Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8LineEditTest,
    ::testing::Values(
        TUtf8EditCase{"TypesCharactersTheCodePageLacks", "",
                      [](THeadlessBackend& in) { in.TypeUtf8("\xc3\xa4\xc5\x82"); },
                      "\xc3\xa4\xc5\x82", 4, " \xc3\xa4\xc5\x82     "},
        TUtf8EditCase{"BackspaceTakesAWholeCharacter", "a\xc3\xa4\xc5\x82",
                      [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbBack).Key(kbBack); }, "a", 1,
                      " a      "},
        TUtf8EditCase{"ArrowsAndDelStepOverCharacters",
                      "a\xc3\xa4"
                      "b",
                      [](THeadlessBackend& in) { in.Key(kbHome).Key(kbRight).Key(kbDel); }, "ab", 1,
                      " ab     "},
        TUtf8EditCase{"ShiftLeftSelectsACharacterTypingReplacesIt", "ab\xe2\x82\xac",
                      [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbLeft, kbShift).Type("c"); },
                      "abc", 3, " abc    "},
        TUtf8EditCase{"TheMostBytesStopTyping", "",
                      [](THeadlessBackend& in) {
                          // Six characters of two bytes: five fill the ten bytes, and the sixth is
                          // refused whole.
                          in.TypeUtf8("\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4");
                      },
                      "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", 10,
                      " \xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4  "},
        TUtf8EditCase{"OverwriteWithALongerCharacterWhileItFits",
                      "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"
                      "a",
                      [](THeadlessBackend& in) {
                          // The start is 9 bytes. The first euro sign replaces two bytes with
                          // three, making 10; the second would make 11 and is refused, so the
                          // cursor stays at byte 3.
                          in.Key(kbIns).Key(kbHome).TypeUtf8("\xe2\x82\xac\xe2\x82\xac");
                      },
                      "\xe2\x82\xac\xc3\xa4\xc3\xa4\xc3\xa4"
                      "a",
                      3,
                      " \xe2\x82\xac\xc3\xa4\xc3\xa4\xc3\xa4"
                      "a  "},
        TUtf8EditCase{"HomeShowsTheStartAgain", "abcdefgh\xc3\xa4",
                      [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbHome); }, "abcdefgh\xc3\xa4",
                      0, " abcdef\xe2\x96\xba"},
        TUtf8EditCase{"ALongNameShowsItsEnd", "abcdefgh\xc3\xa4",
                      [](THeadlessBackend& in) { in.Key(kbEnd); }, "abcdefgh\xc3\xa4", 10,
                      "\xe2\x97\x84"
                      "defgh\xc3\xa4 "},
        TUtf8EditCase{"BytesOfNoCharacterShowAsQuestionMarks",
                      "a\xff"
                      "b",
                      [](THeadlessBackend& in) { in.Key(kbEnd).Key(kbLeft).Key(kbBack); }, "ab", 1,
                      " ab     "}),
    [](const testing::TestParamInfo<TUtf8EditCase>& info) { return std::string(info.param.name); });

TEST_F(Utf8LineTest, TextCutToTheMostBytesKeepsWholeCharacters) {
    line->SetText("abcdefghi\xc3\xa4");  // 11 bytes: the ä would be cut in two
    EXPECT_EQ(line->Text(), "abcdefghi");
    // The same eleven bytes are now cut at exactly ten, which keeps the first byte of the "ä" as a
    // character of its own.
    line->utf8 = false;
    line->SetText("abcdefghi\xc3\xa4");  // code page 437: bytes are characters
    EXPECT_EQ(line->Text(), "abcdefghi\xc3");
}

TEST_F(Utf8LineTest, CodePageLineTakesOnlyWhatTheCodePageHas) {
    line->utf8 = false;
    Start("");
    In().TypeUtf8(
        "\xc3\xa4\xc5\x82"
        "a");
    // "ä" arrives as its code page byte 0x84, while "ł" is dropped without leaving a '?' in the
    // text.
    In().Check([&] {
        EXPECT_EQ(line->Text(),
                  "\x84"
                  "a");
    });
    Finish();
}

// Refuses letters, as a numeric field does: they go on to the hot keys when typed.
class TDigitsLine : public TInputLine {
  public:
    using TInputLine::TInputLine;
    void HandleEvent(TEvent& event) override {
        // Returns with the event left as it was, not cleared, so the dialog can still offer the
        // letter to its buttons.
        if (event.what == evKeyDown && std::isalpha(event.keyDown.CharCode())) return;
        TInputLine::HandleEvent(event);
    }
};

TEST(PasteTest, PastedTextGoesToTheFocusedLineThroughItsFilterAndNeverToHotKeys) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 40, 8), "Paste");
    auto* digits = dialog.Add<TDigitsLine>(TRect(2, 2, 10, 3), 10);
    dialog.Add<TButton>(TRect(2, 4, 12, 6), "~O~K", cmOK, bfNormal);
    digits->Select();
    THeadlessBackend& in = app.Headless();
    // The second argument makes the text a paste. The line refuses "o" and "k", and the refused
    // "o" must not press the button: that would end the dialog before this check ran.
    in.TypeUtf8("1o2k", true).Check([&] { EXPECT_EQ(digits->Text(), "12"); });
    // No Esc is needed here, since the button's command closes the dialog.
    in.Type("o");  // typed, the letter is the button's hot key
    EXPECT_EQ(app.ExecDialog(dialog), cmOK);
    EXPECT_TRUE(in.ScriptDone());
}

TEST(PasteTest, PastedTextWhereNoLineHasTheFocusIsDropped) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 40, 8), "Paste");
    auto* line = dialog.Add<TInputLine>(TRect(2, 2, 10, 3), 10);
    auto* ok = dialog.Add<TButton>(TRect(2, 4, 12, 6), "~O~K", cmOK, bfNormal);
    // The focus is moved off the input line, which must then stay empty.
    ok->Select();
    THeadlessBackend& in = app.Headless();
    // Space and the hot key would press the focused button if typed.
    in.TypeUtf8(" o", true).Check([&] { EXPECT_EQ(line->Text(), ""); });
    // The dialog must still be open to take this key: had the paste pressed the button, the result
    // would be cmOK and the script would be left unfinished.
    in.Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_TRUE(in.ScriptDone());
}

}  // namespace
