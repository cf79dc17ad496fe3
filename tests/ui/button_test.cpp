/*
 * Plays scripted keys and mouse events to buttons in a dialog and checks how they look, what
 * presses them and which event they send. Calls through In() queue steps for the headless backend,
 * and ExecDialog then runs the dialog and plays them in order. Looks at the screen in the middle
 * of a run therefore sit in Check steps, while the lines after ExecDialog see the end state. A
 * script has to finish with something that closes the dialog, often Esc for cmCancel. Screen rows
 * are one more than the dialog's own, and the recording dialog's notes tell which events arrived.
 */
#include "ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "test_app.h"
#include "ui/input_line.h"

namespace {

// A dialog at the desktop's top left (screen row 1): an input line and three buttons, Yes the
// default one. The buttons' faces start on screen row 6.
class ButtonTest : public ::testing::Test {
  public:
    // The rectangles are relative to the dialog and stop before their right and bottom values. A
    // button's rectangle includes its shadow: TRect(14, 5, 24, 7) gives No a nine-column face on
    // columns 14 to 22, with the shadow in column 23 and on the row below. The mouse positions and
    // colour lookups in the tests depend on these numbers.
    ButtonTest() {
        line = dialog.Add<TInputLine>(TRect(2, 2, 20, 3), 10);
        yes = dialog.Add<TButton>(TRect(2, 5, 12, 7), "~Y~es", cmYes, bfDefault);
        no = dialog.Add<TButton>(TRect(14, 5, 24, 7), "~N~o", cmNo, bfNormal);
        cancel = dialog.Add<TButton>(TRect(26, 5, 36, 7), "Cancel", cmCancel, bfNormal);
    }

    THeadlessBackend& In() { return app.Headless(); }
    std::vector<std::string> ButtonRows() { return app.Rows(TRect(2, 6, 37, 8)); }

    TTestApp app;
    // Declared after app, so it is built once the application exists and is destroyed before it.
    TRecordingDialog dialog{TRect(0, 0, 40, 10), "Buttons"};
    TInputLine* line;
    TButton* yes;
    TButton* no;
    TButton* cancel;
};

// Titles are centred on the face, so the Y of Yes is at 2 + 3 = column 5, while columns 3 and 15
// are blank face and give the plain face colour. The focus has to start on the input line for Yes
// to show the default colour; the two Tabs then move it to Yes and on to No.
TEST_F(ButtonTest, FaceShadowAndColours) {
    line->Select();
    In().Check([&] {
        EXPECT_EQ(ButtonRows(), (std::vector<std::string>{
                                    "   Yes   ▄     No    ▄   Cancel  ▄ ",
                                    " ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀ ",
                                }));
        EXPECT_EQ(app.Attr(3, 6), ThemeColor(TColorRole::ButtonDefault));
        EXPECT_EQ(app.Attr(5, 6), ThemeColor(TColorRole::ButtonShortcut));  // the Y
        EXPECT_EQ(app.Attr(15, 6), ThemeColor(TColorRole::ButtonNormal));
        // The shadow lies on the dialog's background.
        EXPECT_EQ(app.Attr(11, 6) & 0xF0, ThemeColor(TColorRole::DialogBackground) & 0xF0);
        // The lower shadow starts one column to the right of the face, so column 2 of this row is
        // still bare dialog.
        EXPECT_EQ(app.Attr(2, 7), ThemeColor(TColorRole::DialogBackground));
    });
    // With another button focused, that one looks live and the default one plain.
    In().Key(kbTab).Check([&] {
        EXPECT_EQ(dialog.Current(), yes);
        EXPECT_EQ(app.Attr(3, 6), ThemeColor(TColorRole::ButtonSelected));
    });
    In().Key(kbTab).Check([&] {
        EXPECT_EQ(dialog.Current(), no);
        EXPECT_EQ(app.Attr(15, 6), ThemeColor(TColorRole::ButtonSelected));
        EXPECT_EQ(app.Attr(3, 6), ThemeColor(TColorRole::ButtonNormal));
    });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

// The rectangle read here begins in the gap left of No, so a pressed button shows as its title one
// column further right with the shadow gone. Dragging off the face raises the button, coming back
// lowers it, and the release on it sends cmNo.
TEST_F(ButtonTest, HeldDownWhileTheMouseIsPressedOnIt) {
    const std::vector<std::string> up = {"    No    ▄", "  ▀▀▀▀▀▀▀▀▀"};
    const std::vector<std::string> down = {"     No    ", "           "};
    auto rows = [&] { return app.Rows(TRect(13, 6, 24, 8)); };
    In().MouseDown(16, 6).Check([&] { EXPECT_EQ(rows(), down); });
    In().MouseMove(30, 3).Check([&] { EXPECT_EQ(rows(), up); });
    In().MouseMove(17, 6).Check([&] { EXPECT_EQ(rows(), down); });
    In().MouseUp(17, 6);
    EXPECT_EQ(app.ExecDialog(dialog), cmNo);
    EXPECT_FALSE(no->IsDown());
}

// The terminal lost the release: the next key ends the press without pressing, and is handled.
TEST_F(ButtonTest, AKeyWhileTheMouseIsHeldEndsThePressAndIsHandled) {
    In().MouseDown(16, 6).Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_FALSE(no->IsDown());
    // A single command in the record shows that the broken-off press sent no cmNo ahead of the
    // Esc.
    EXPECT_TRUE(dialog.Commands(evCommand) == std::vector<uint16_t>{cmCancel});
}

struct PressCase {
    const char* name;
    // The cases are built before a test object exists, so the control is found through the fixture
    // when the test runs and cannot be stored as a pointer.
    std::function<TView*(ButtonTest&)> focus;  // the control focused before the script
    std::function<void(THeadlessBackend&)> script;
    uint16_t result;
    // The input line's text at the end, which tells where the keys went: x and then Alt+N leave
    // "x", but n and y without Alt leave "ny".
    const char* lineText;
};

class ButtonPressTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

// ScriptDone catches a dialog that closed before the last step of its script, which the result
// alone may not show.
TEST_P(ButtonPressTest, PressesTheRightButton) {
    const PressCase& c = GetParam();
    c.focus(*this)->Select();
    c.script(In());
    EXPECT_EQ(app.ExecDialog(dialog), c.result) << c.name;
    EXPECT_EQ(line->Text(), c.lineText) << c.name;
    EXPECT_TRUE(In().ScriptDone()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonPressTest,
    ::testing::Values(
        PressCase{"click", [](ButtonTest& t) -> TView* { return t.line; },
                  [](THeadlessBackend& in) { in.Click(16, 6); }, cmNo, ""},
        PressCase{"click on the face's last column", [](ButtonTest& t) -> TView* { return t.line; },
                  [](THeadlessBackend& in) { in.Click(22, 6); }, cmNo, ""},
        PressCase{"released elsewhere is no press", [](ButtonTest& t) -> TView* { return t.line; },
                  [](THeadlessBackend& in) {
                      in.MouseDown(16, 6).MouseMove(16, 3).MouseUp(16, 3).Key(kbEsc);
                  },
                  cmCancel, ""},
        PressCase{"space on the focused button", [](ButtonTest& t) -> TView* { return t.no; },
                  [](THeadlessBackend& in) { in.Key(kbSpace); }, cmNo, ""},
        PressCase{"enter on a focused button that is not the default",
                  [](ButtonTest& t) -> TView* { return t.no; },
                  [](THeadlessBackend& in) { in.Key(kbEnter); }, cmNo, ""},
        PressCase{"enter on a button without hot key",
                  [](ButtonTest& t) -> TView* { return t.cancel; },
                  [](THeadlessBackend& in) { in.Key(kbEnter); }, cmCancel, ""},
        PressCase{"enter elsewhere presses the default button",
                  [](ButtonTest& t) -> TView* { return t.line; },
                  [](THeadlessBackend& in) { in.Type("ab").Key(kbEnter); }, cmYes, "ab"},
        PressCase{"alt hot key from the input line", [](ButtonTest& t) -> TView* { return t.line; },
                  [](THeadlessBackend& in) { in.Type("x").Alt('n'); }, cmNo, "x"},
        PressCase{"plain letter where the focus takes no characters",
                  [](ButtonTest& t) -> TView* { return t.cancel; },
                  [](THeadlessBackend& in) { in.Type("n"); }, cmNo, ""},
        PressCase{"upper-case letter too", [](ButtonTest& t) -> TView* { return t.cancel; },
                  [](THeadlessBackend& in) { in.Type("N"); }, cmNo, ""},
        PressCase{"plain letter typed into the input line",
                  [](ButtonTest& t) -> TView* { return t.line; },
                  [](THeadlessBackend& in) { in.Type("ny").Key(kbEsc); }, cmCancel, "ny"}),
    [](const auto& info) { return PhraseName(info.param.name); });

// The Esc is a way out should Alt+N send nothing: the run would then end with cmCancel, which the
// expectation tells apart from cmNo.
TEST_F(ButtonTest, CommandEventCarriesTheButton) {
    line->Select();
    In().Alt('n').Key(kbEsc);
    // cmNo ends the run itself; look at what arrived.
    EXPECT_EQ(app.ExecDialog(dialog), cmNo);
    ASSERT_FALSE(dialog.notes.empty());
    EXPECT_EQ(dialog.notes.back().command, cmNo);
    EXPECT_EQ(dialog.notes.back().what, evCommand);
    EXPECT_EQ(dialog.notes.back().infoPtr, no);
}

// With bfBroadcast the press arrives as evBroadcast and not as a command, so the dialog keeps
// running and Esc has to end it. The search goes by both kind and command because other events may
// be in the notes too.
TEST_F(ButtonTest, BroadcastButtonTellsItsOwner) {
    constexpr uint16_t cmPing = 300;
    TButton* ping = dialog.Add<TButton>(TRect(2, 8, 12, 10), "~P~ing", cmPing, bfBroadcast);
    In().Alt('p').Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_EQ(dialog.Commands(evCommand), (std::vector<uint16_t>{cmCancel}));
    bool seen = false;
    for (const auto& n : dialog.notes) {
        if (n.what == evBroadcast && n.command == cmPing) {
            EXPECT_EQ(n.infoPtr, ping);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(ButtonTest, DisabledCommandGreysTheButtonUntilEnabled) {
    cancel->Select();
    TView::DisableCommand(cmNo);
    In().Check([&] {
        EXPECT_TRUE(no->GetState(sfDisabled));
        EXPECT_EQ(app.Attr(15, 6), ThemeColor(TColorRole::ButtonDisabled));
        // The hot-key letter is greyed too.
        EXPECT_EQ(app.Attr(17, 6), ThemeColor(TColorRole::ButtonDisabled));
    });
    // Tab goes all the way round without stopping on it.
    std::vector<TView*> visited;
    // From Cancel the three Tabs reach the input line, Yes and Cancel, passing No. They also bring
    // the focus back to a button, which the plain n below needs, as the input line would take it
    // as text.
    for (int i = 0; i < 3; ++i) {
        In().Key(kbTab).Check([&] { visited.push_back(dialog.Current()); });
    }
    // No way of pressing works: click, Alt, the plain letter with the focus on a button.
    In().Click(16, 6).Alt('n').Type("n");
    // The command is enabled from within the script, while the dialog runs and after the three
    // attempts are seen to have sent nothing. The next step then looks at the state and colour
    // that result.
    In().Check([&] {
        EXPECT_EQ(dialog.Commands(evCommand), std::vector<uint16_t>{});
        TView::EnableCommand(cmNo);
    });
    In().Check([&] {
        EXPECT_FALSE(no->GetState(sfDisabled));
        EXPECT_EQ(app.Attr(15, 6), ThemeColor(TColorRole::ButtonNormal));
    });
    In().Alt('n');
    EXPECT_EQ(app.ExecDialog(dialog), cmNo);
    EXPECT_EQ(visited, (std::vector<TView*>{line, yes, cancel}));
}

// Enter on the input line does not fall back on another button, so the dialog stays open until the
// Esc.
TEST_F(ButtonTest, DisabledDefaultButtonIgnoresEnter) {
    line->Select();
    TView::DisableCommand(cmYes);
    In().Key(kbEnter).Check(
        [&] { EXPECT_EQ(dialog.Commands(evCommand), std::vector<uint16_t>{}); });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

// The command is disabled before the buttons are added, so the state must be picked up at creation
// and not from a later change.
TEST(ButtonCreation, ButtonOfADisabledCommandStartsDisabledAndUnfocused) {
    TTestApp app;
    TView::DisableCommand(cmNo);
    TDialog dialog(TRect(0, 0, 30, 8), "D");
    TButton* ok = dialog.Add<TButton>(TRect(2, 2, 12, 4), "~O~K", cmOK, bfDefault);
    TButton* no = dialog.Add<TButton>(TRect(14, 2, 24, 4), "~N~o", cmNo, bfNormal);
    EXPECT_TRUE(no->GetState(sfDisabled));
    EXPECT_FALSE(ok->GetState(sfDisabled));
    EXPECT_EQ(dialog.Current(), ok);
}

// A rectangle six columns wide leaves a face of five, which cuts "Too long" to "Too l". The second
// button has room for nine, and bfLeftJust puts its title after one blank column; the other two
// blanks before it are the gap between the buttons.
TEST(ButtonCreation, TitleCutToTheFaceAndLeftJustified) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 30, 8), "D");
    dialog.Add<TButton>(TRect(2, 2, 8, 4), "Too long", 300, bfNormal);
    dialog.Add<TButton>(TRect(10, 2, 20, 4), "~L~eft", 301, bfLeftJust);
    app.Headless().Check([&] {
        EXPECT_EQ(app.Rows(TRect(2, 3, 20, 4)), std::vector<std::string>{"Too l▄   Left    ▄"});
    });
    app.Headless().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

}  // namespace
