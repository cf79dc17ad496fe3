// The numeric input field: its word in the data record, the range check, the key filter, the
// refusal to be left or closed out of range, and the message that names the field.
#include "ui/num_input_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/label.h"
#include "ui/test_app.h"

namespace {

TRect FieldRect() {
    return TRect(12, 2, 20, 3);
}

uint16_t DataOf(TNumInputLine& field) {
    uint16_t word = 0xBEEF;
    field.GetData(&word);
    return word;
}

// The screen column where text starts on row y, or -1.
int ColumnOf(const THeadlessBackend& screen, int y, const std::string& text) {
    size_t x = screen.Row(y).find(text);
    return x == std::string::npos ? -1 : static_cast<int>(x);
}

// The screen row that shows text, or -1.
int RowOf(const THeadlessBackend& screen, const std::string& text) {
    for (int y = 0; y < screen.Screen().Height(); ++y) {
        if (ColumnOf(screen, y, text) >= 0) return y;
    }
    return -1;
}

// ---- The data record and the range check, without a screen ----

TEST(NumInputLineData, EmptyTextIsOutOfRangeUnlessZeroWhenEmpty) {
    struct Case {
        uint16_t flags;
        uint16_t min;
        bool inRange;
        const char* textAfterCheck;
    };
    const Case cases[] = {
        {0, 0, false, ""},
        {0, 1, false, ""},
        {nfZeroWhenEmpty, 0, true, "0"},
        {nfZeroWhenEmpty, 1, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", min " << c.min);
        TNumInputLine field(FieldRect(), 5, c.min, 99, c.flags);
        EXPECT_EQ(field.Text(), (c.flags & nfZeroWhenEmpty) ? "0" : "");
        field.SetText("");
        EXPECT_EQ(DataOf(field), 0);
        EXPECT_EQ(field.CheckRange(), c.inRange);
        EXPECT_EQ(field.Text(), c.textAfterCheck);
    }
}

TEST(NumInputLineData, ImpliesHexAddsHexEntry) {
    EXPECT_EQ(TNumInputLine(FieldRect(), 5, 0, 9, nfImpliesHex).NumFlags,
              nfImpliesHex | nfHexEntry);
    EXPECT_EQ(TNumInputLine(FieldRect(), 5, 0, 9, nfZeroWhenEmpty).NumFlags, nfZeroWhenEmpty);
    EXPECT_EQ(TNumInputLine(FieldRect(), 5, 0, 9, 0).DataSize(), 2u);
}

TEST(NumInputLineData, SetDataShowsTheWordLimitedToTheRange) {
    struct Case {
        int maxLen;
        uint16_t min, max, word;
        const char* text;
    };
    const Case cases[] = {
        {2, 0, 15, 65535, "15"},  // unsigned: 65535 is above the maximum, not below the minimum
        {2, 0, 15, 15, "15"},
        {2, 0, 15, 0, "0"},
        {2, 1, 31, 0, "1"},
        {2, 37, 50, 99, "50"},
        {2, 37, 50, 36, "37"},
        {3, 0, 127, 200, "127"},
        {5, 0, 30000, 30001, "30000"},
        {5, 0, 65535, 65535, "65535"},
        {2, 0, 999, 500, "50"},  // cut to the text's maximum length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " to " << c.max << ", word " << c.word);
        TNumInputLine field(FieldRect(), static_cast<int16_t>(c.maxLen), c.min, c.max, 0);
        field.SetData(&c.word);
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_FALSE(field.HasSelection());
    }
}

TEST(NumInputLineData, SetDataLeavesCursorAndSelectionAlone) {
    TNumInputLine field(FieldRect(), 5, 0, 30000, 0);
    field.SetText("12");
    field.curPos = 1;
    uint16_t word = 30000;
    field.SetData(&word);
    EXPECT_EQ(field.Text(), "30000");
    EXPECT_EQ(field.curPos, 1);
    EXPECT_FALSE(field.HasSelection());
}

TEST(NumInputLineData, CheckRangeAndGetDataOfTexts) {
    struct Case {
        uint16_t min, max;
        const char* text;
        bool inRange;
        uint16_t word;
    };
    const Case cases[] = {
        {0, 15, "15", true, 15},
        {0, 15, "16", false, 16},  // GetData neither checks nor limits
        {1, 31, "0", false, 0},
        {1, 31, "1", true, 1},
        {0, 99, " 7", true, 7},
        {0, 99, "+7", true, 7},
        {0, 99, "7x", false, 0},
        {0, 99, "$1F", true, 31},
        {0, 99, "-5", false, 65531},  // negative values always fail; the word is the low bits
        {0, 30000, "30000", true, 30000},
        {0, 30000, "32768", false, 32768},
        // Above 32767 the check reads 32767, so a range reaching that far lets larger numbers
        // through, and the word keeps their low 16 bits.
        {0, 65535, "40000", true, 40000},
        {0, 32767, "99999", true, 34463},
        {0, 65535, "70000", true, 4464},
        {0, 65535, "2147483648", false, 0},  // no 32-bit value: a parse error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.min << " to " << c.max);
        TNumInputLine field(FieldRect(), 10, c.min, c.max, 0);
        field.SetText(c.text);
        EXPECT_EQ(field.CheckRange(), c.inRange);
        EXPECT_EQ(DataOf(field), c.word);
        EXPECT_EQ(field.Text(), c.text);
    }
}

// ---- The message ----

// A label of a class of its own: not the field's name.
class TFancyLabel : public TLabel {
  public:
    using TLabel::TLabel;
};

TEST(NumInputLineMessage, NamesTheFieldByItsLabel) {
    TDialog dialog(TRect(0, 0, 40, 12), "Fields");
    auto* strength = dialog.Add<TNumInputLine>(TRect(12, 2, 16, 3), 2, 0, 15, 0);
    dialog.Add<TLabel>(TRect(2, 2, 11, 3), "~S~trength", strength);
    auto* sea = dialog.Add<TNumInputLine>(TRect(12, 4, 16, 5), 3, 0, 127, 0);
    dialog.Add<TLabel>(TRect(2, 4, 11, 5), "~S~ea ~t~ransport", sea);
    auto* day = dialog.Add<TNumInputLine>(TRect(12, 6, 16, 7), 2, 1, 31, 0);
    dialog.Add<TFancyLabel>(TRect(2, 6, 11, 7), "~D~ay", day);
    auto* word = dialog.Add<TNumInputLine>(TRect(12, 8, 18, 9), 5, 0, 65535, 0);
    dialog.Add<TLabel>(TRect(2, 8, 11, 9), "First", word);
    dialog.Add<TLabel>(TRect(2, 9, 11, 10), "Se~c~ond", word);

    EXPECT_EQ(strength->RangeErrorText(), "\"Strength\"\r\nValue not within range 0 to 15.");
    EXPECT_EQ(sea->RangeErrorText(), "\"Sea transport\"\r\nValue not within range 0 to 127.");
    // Only a plain label counts: the derived one leaves the field without a name.
    EXPECT_EQ(day->RangeErrorText(), "\r\nValue not within range 1 to 31.");
    // The last inserted label wins; the bounds are unsigned.
    EXPECT_EQ(word->RangeErrorText(), "\"Second\"\r\nValue not within range 0 to 65535.");
}

TEST(NumInputLineMessage, WithoutOwnerOrLabelStartsWithTheLineBreak) {
    TNumInputLine alone(FieldRect(), 2, 37, 50, 0);
    EXPECT_EQ(alone.RangeErrorText(), "\r\nValue not within range 37 to 50.");

    TDialog dialog(TRect(0, 0, 40, 12), "Fields");
    auto* month = dialog.Add<TNumInputLine>(TRect(12, 2, 16, 3), 2, 1, 12, 0);
    auto* other = dialog.Add<TNumInputLine>(TRect(12, 4, 16, 5), 2, 1, 12, 0);
    dialog.Add<TLabel>(TRect(2, 4, 11, 5), "~O~ther", other);
    EXPECT_EQ(month->RangeErrorText(), "\r\nValue not within range 1 to 12.");
}

// ---- Driven through the headless screen ----

// A dialog at the desktop's top left (screen row 1): "Strength" 0 to 15 with its label on
// dialog row 2, an unlabelled day 1 to 31 on row 4, and OK.
class NumInputLineTest : public ::testing::Test {
  public:
    NumInputLineTest() {
        strength = dialog.Add<TNumInputLine>(TRect(12, 2, 16, 3), 2, 0, 15, 0);
        dialog.Add<TLabel>(TRect(2, 2, 11, 3), "~S~trength", strength);
        day = dialog.Add<TNumInputLine>(TRect(12, 4, 16, 5), 2, 1, 31, 0);
        ok = dialog.Add<TButton>(TRect(12, 7, 22, 9), "~O~K", cmOK, bfDefault);
        uint16_t values[2] = {5, 20};
        dialog.SetData(values);
        strength->Select();
    }

    THeadlessBackend& In() { return app.Headless(); }

    // The error box is up, showing lines first and second one under the other.
    void ExpectBox(const std::string& first, const std::string& second) {
        const THeadlessBackend& s = app.Headless();
        int y = RowOf(s, second);
        ASSERT_GT(y, 0) << second;
        EXPECT_GE(RowOf(s, " Error "), 0);
        int x = ColumnOf(s, y, second);
        std::string above = app.Rows(TRect(x, y - 1, x + static_cast<int>(second.size()), y))[0];
        EXPECT_EQ(above, first + std::string(second.size() - first.size(), ' '));
    }

    TTestApp app;
    TDialog dialog{TRect(0, 0, 40, 12), "Numbers"};
    TNumInputLine* strength;
    TNumInputLine* day;
    TButton* ok;
};

TEST_F(NumInputLineTest, KeyFilter) {
    struct Case {
        uint16_t flags;
        std::vector<uint16_t> keys;
        const char* text;
    };
    auto typed = [](const std::string& s) {
        std::vector<uint16_t> keys;
        for (char c : s)
            keys.push_back(KeyCodeOf(static_cast<uint8_t>(c)));
        return keys;
    };
    auto join = [](std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {0, typed("1a2-3 x.+"), "123"},
        {0, typed("$12"), "12"},
        {0, typed("ABC1"), "1"},
        {nfHexEntry, typed("$ff"), "$FF"},
        {nfHexEntry, typed("ab$cd"), "$CD"},  // letters only once the text holds a "$"
        {nfHexEntry, typed("$fgG-9"), "$F9"},
        {nfImpliesHex, typed("$1c"), "$1C"},
        {0, join(typed("123"), {kbBack}), "12"},
        {0, {0x001C, 0x001F, 0x0082, 0x00E1, KeyCodeOf('4')}, "4"},  // 28, 31 and above 127
        {0, join(typed("12"), {kbLeft, kbDel}), "1"},  // keys without a character pass as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", expecting " << c.text);
        TDialog d(TRect(0, 0, 40, 12), "Filter");
        auto* field = d.Add<TNumInputLine>(TRect(12, 2, 24, 3), 10, 0, 65535, c.flags);
        for (uint16_t key : c.keys)
            In().Key(key);
        In().Key(kbEsc);
        EXPECT_EQ(app.ExecDialog(d), cmCancel);
        EXPECT_EQ(field->Text(), c.text);
    }
}

TEST(NumInputLineFilter, ControlCharactersPassOnAndOtherCharactersAreCleared) {
    struct Case {
        uint16_t keyCode;
        bool passes;  // left in the event for the dialog, since the line itself takes no control
    };
    const Case cases[] = {
        {0x0001, true},  {0x000D, true},  {0x011B, true},  {0x001B, true},
        {0x001C, false}, {0x001F, false}, {0x0020, false}, {0x007F, false},
        {0x0080, false}, {0x00FF, false}, {0x0C2D, false},  // "-"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.keyCode);
        TDialog dialog(TRect(0, 0, 40, 12), "Filter");
        auto* field = dialog.Add<TNumInputLine>(TRect(12, 2, 24, 3), 10, 0, 99, nfHexEntry);
        TEvent event = KeyEvent(c.keyCode);
        field->HandleEvent(event);
        EXPECT_EQ(event.what, c.passes ? evKeyDown : evNothing);
        EXPECT_EQ(field->Text(), "");
    }
}

TEST_F(NumInputLineTest, RefusedCharactersReachNoHotKey) {
    // "o" would press OK and "s" focus Strength if the field let them through.
    day->Select();
    In().Type("os").Check([&] { EXPECT_EQ(dialog.Current(), day); });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

TEST_F(NumInputLineTest, EnterPassesAndAcceptsTheDialog) {
    In().Type("9").Key(kbEnter);
    EXPECT_EQ(app.ExecDialog(dialog), cmOK);
    uint16_t values[2] = {};
    dialog.GetData(values);
    EXPECT_EQ(values[0], 9);
    EXPECT_EQ(values[1], 20);
}

TEST_F(NumInputLineTest, TabAndShiftTabRefusedOutOfRangeWithTheTextSelected) {
    In().Type("99").Key(kbTab).Check(
        [&] { ExpectBox("\"Strength\"", "Value not within range 0 to 15."); });
    In().Key(kbEnter).Check([&] {
        EXPECT_EQ(dialog.Current(), strength);
        EXPECT_EQ(strength->selStart, 0);
        EXPECT_EQ(strength->selEnd, 2);
        EXPECT_FALSE(app.Headless().ScreenContains("Value not within range"));
    });
    // The selection is typed over; in range, Tab leaves.
    In().Type("7").Check([&] { EXPECT_EQ(strength->Text(), "7"); });
    In().Key(kbTab).Check([&] { EXPECT_EQ(dialog.Current(), day); });
    // An empty field is out of range, and so is Shift-Tab out of it; no label, an empty line.
    In().Key(kbBack).Key(kbShiftTab).Check([&] {
        ExpectBox("", "Value not within range 1 to 31.");
    });
    In().Key(kbEnter).Check([&] { EXPECT_EQ(dialog.Current(), day); });
    In().Type("3").Key(kbShiftTab).Check([&] { EXPECT_EQ(dialog.Current(), strength); });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

TEST_F(NumInputLineTest, OkRefusedOutOfRangeFocusesTheFieldWithItsTextSelected) {
    ok->Select();
    day->SetText("32");
    In().Key(kbEnter).Check([&] { ExpectBox("", "Value not within range 1 to 31."); });
    In().Key(kbEnter).Check([&] {
        EXPECT_EQ(TProgram::deskTop->Current(), &dialog);  // still open
        EXPECT_EQ(dialog.Current(), day);
        EXPECT_EQ(day->selStart, 0);
        EXPECT_EQ(day->selEnd, 2);
    });
    In().Type("31").Key(kbEnter);
    EXPECT_EQ(app.ExecDialog(dialog), cmOK);
    EXPECT_EQ(day->Text(), "31");
}

TEST_F(NumInputLineTest, EscClosesWithoutAnyCheck) {
    strength->SetText("");
    day->SetText("99");
    // A message box would wait for a key that the script does not have, and fail the run.
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

// ---- The two added operations are virtual ----

// Decides the range check itself and counts the messages instead of showing them.
class TProbeField : public TNumInputLine {
  public:
    TProbeField() : TNumInputLine(TRect(12, 2, 16, 3), 2, 0, 15, 0) {}
    bool CheckRange() override {
        ++checks;
        return inRange;
    }
    void ShowRangeError() override { ++messages; }

    bool inRange = false;
    int checks = 0;
    int messages = 0;
};

TEST(NumInputLineVirtuals, ValidAsksForEveryCommandButValidAndCancel) {
    struct Case {
        uint16_t command;
        bool asks;
    };
    const Case cases[] = {{cmValid, false}, {cmCancel, false}, {cmOK, true},    {cmYes, true},
                          {cmNo, true},     {cmQuit, true},    {cmClose, true}, {103, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        TDialog dialog(TRect(0, 0, 40, 12), "Probe");
        auto* probe = dialog.Add<TProbeField>();
        auto* other = dialog.Add<TNumInputLine>(TRect(12, 4, 16, 5), 2, 0, 15, 0);
        probe->SetText("12");
        ASSERT_EQ(dialog.Current(), other);
        EXPECT_EQ(probe->Valid(c.command), !c.asks);
        EXPECT_EQ(probe->checks, c.asks ? 1 : 0);
        EXPECT_EQ(probe->messages, c.asks ? 1 : 0);
        // A refusal focuses the field and selects all of its text.
        EXPECT_EQ(dialog.Current(), c.asks ? static_cast<TView*>(probe) : other);
        if (c.asks) {
            EXPECT_EQ(probe->selStart, 0);
            EXPECT_EQ(probe->selEnd, 2);
        }
        probe->inRange = true;
        EXPECT_TRUE(probe->Valid(c.command));
        EXPECT_EQ(probe->messages, c.asks ? 1 : 0);
    }
}

TEST(NumInputLineVirtuals, TabGoesThroughTheOverrides) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 40, 12), "Probe");
    auto* probe = dialog.Add<TProbeField>();
    auto* other = dialog.Add<TNumInputLine>(TRect(12, 4, 16, 5), 2, 0, 15, 0);
    probe->Select();
    app.Headless().Key(kbTab).Check([&] {
        EXPECT_EQ(dialog.Current(), probe);
        EXPECT_EQ(probe->messages, 1);
        probe->inRange = true;
    });
    app.Headless().Key(kbTab).Check([&] { EXPECT_EQ(dialog.Current(), other); });
    app.Headless().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_EQ(probe->messages, 1);
}

}  // namespace
