/*
 * Checks that a label lights up with the control it is linked to and moves the focus there on its
 * hot key or a click. Most tests queue keys, clicks and checks on the headless backend, and
 * ExecDialog then plays them until Esc closes the dialog. What is asserted after ExecDialog is the
 * final state.
 */
#include "ui/label.h"

#include <gtest/gtest.h>

#include "test_app.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"

namespace {

// Two input lines with labels and a button, in a dialog at the desktop's top left (screen
// row 1): "~F~irst" on dialog row 2, "~S~econd" on row 4.
class LabelTest : public ::testing::Test {
  public:
    LabelTest() {
        // Each input line is added before its label, because the label is given the pointer to it.
        first = dialog.Add<TInputLine>(TRect(11, 2, 25, 3), 10);
        firstLabel = dialog.Add<TLabel>(TRect(2, 2, 10, 3), "~F~irst", first);
        second = dialog.Add<TInputLine>(TRect(11, 4, 25, 5), 10);
        secondLabel = dialog.Add<TLabel>(TRect(2, 4, 10, 5), "~S~econd", second);
        ok = dialog.Add<TButton>(TRect(11, 6, 21, 8), "~O~K", cmOK, bfDefault);
    }

    THeadlessBackend& In() { return app.Headless(); }

    TTestApp app;
    TDialog dialog{TRect(0, 0, 30, 10), "Labels"};
    TInputLine* first;
    TLabel* firstLabel;
    TInputLine* second;
    TLabel* secondLabel;
    TButton* ok;
};

TEST_F(LabelTest, DrawsFromItsSecondColumnAndLightsUpWithItsLink) {
    first->Select();
    In().Check([&] {
        EXPECT_EQ(app.Rows(TRect(2, 3, 10, 4)), std::vector<std::string>{" First  "});
        EXPECT_EQ(app.Rows(TRect(2, 5, 10, 6)), std::vector<std::string>{" Second "});
        // Column 3 holds the hot key "F", which has its own colour, so the label's state is read
        // from the "i" at column 4.
        EXPECT_EQ(app.Attr(4, 3), ThemeColor(TColorRole::LabelSelected));
        EXPECT_EQ(app.Attr(3, 3), ThemeColor(TColorRole::LabelShortcut));
        EXPECT_EQ(app.Attr(4, 5), ThemeColor(TColorRole::LabelNormal));
    });
    In().Key(kbTab).Check([&] {
        EXPECT_EQ(app.Attr(4, 3), ThemeColor(TColorRole::LabelNormal));
        EXPECT_EQ(app.Attr(4, 5), ThemeColor(TColorRole::LabelSelected));
    });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

TEST_F(LabelTest, AltHotKeyFocusesTheLinkFromAnywhere) {
    first->Select();
    // The letters typed around the hot keys prove that Alt-S and Alt-F add no text to the line
    // that had the focus.
    In().Type("ab").Alt('s').Check([&] { EXPECT_EQ(dialog.Current(), second); });
    In().Type("cd").Alt('f').Check([&] { EXPECT_EQ(dialog.Current(), first); });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_EQ(first->Text(), "ab");
    EXPECT_EQ(second->Text(), "cd");
}

TEST_F(LabelTest, PlainLetterOnlyWhereTheFocusTakesNoCharacters) {
    first->Select();
    // In the input line the letter is text.
    In().Type("s").Check([&] {
        EXPECT_EQ(dialog.Current(), first);
        EXPECT_EQ(first->Text(), "s");
    });
    // On the button it is the label's hot key.
    In().Check([&] { ok->Select(); }).Type("S").Check([&] { EXPECT_EQ(dialog.Current(), second); });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
    EXPECT_EQ(second->Text(), "");
}

TEST_F(LabelTest, ClickFocusesTheLink) {
    first->Select();
    In().Click(5, 5).Check([&] { EXPECT_EQ(dialog.Current(), second); });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

TEST_F(LabelTest, KeepsItsTextAndLinkForOthersToRead) {
    // LabelledControl finds a control by comparing Text() with the hot-key marks included and
    // returning link, so both must stay as given.
    EXPECT_EQ(firstLabel->Text(), "~F~irst");
    EXPECT_EQ(firstLabel->link, first);
    EXPECT_EQ(typeid(*secondLabel), typeid(TLabel));
}

TEST(LabelLinks, LinkThatCannotTakeTheFocusStaysUnfocused) {
    TTestApp app;
    // A button whose command is disabled cannot take the focus, which makes it a link that must
    // refuse.
    TView::DisableCommand(cmNo);
    TDialog dialog(TRect(0, 0, 30, 8), "D");
    TInputLine* line = dialog.Add<TInputLine>(TRect(10, 2, 20, 3), 5);
    TButton* no = dialog.Add<TButton>(TRect(10, 4, 20, 6), "No", cmNo, bfNormal);
    dialog.Add<TLabel>(TRect(1, 4, 9, 5), "~B~utton", no);
    dialog.Add<TLabel>(TRect(1, 6, 9, 7), "~N~othing", nullptr);
    // Screen row 7 is dialog row 6, the label without a link. Its hot key and a click on it must
    // do nothing, so the focus stays on the input line throughout.
    app.Headless().Alt('b').Alt('n').Click(3, 7).Check([&] { EXPECT_EQ(dialog.Current(), line); });
    app.Headless().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

}  // namespace
