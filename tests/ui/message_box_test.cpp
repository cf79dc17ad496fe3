// Message boxes: their look, the buttons of each flag combination and the answer, long paths,
// CR LF lines and centred lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_app.h"
#include "ui/message_box.h"

namespace {

// Runs real message boxes over a script and compares their position, drawing and answer. Show
// blocks until the box is answered, so a test queues its checks and keys first and calls Show
// last; a check then sees the box while it is up. BoxOnScreen finds the running box through the
// desktop's current view, and TextRows derives the text area from it, so both are meant for use
// inside a check. The expected numbers follow from a box of at least 40 by 9 cells, centred on the
// desktop.
class MessageBoxTest : public ::testing::Test {
  protected:
    THeadlessBackend& Script() { return app.Headless(); }

    // The answer to a box, with the script given before it.
    uint16_t Show(std::string_view text, uint16_t flags) {
        uint16_t answer = MessageBox(text, flags);
        EXPECT_TRUE(Script().ScriptDone());
        return answer;
    }

    // Where the dialog of the running box is, on the screen.
    TRect BoxOnScreen() const {
        // The box runs as the desktop's current view. With none there the result is a default
        // TRect, not a crash.
        TView* box = TProgram::deskTop->Current();
        if (box == nullptr) return TRect();
        TPoint a = box->MakeGlobal({0, 0});
        return TRect(a, a + box->size);
    }

    // The text rows inside the frame of the running box, without the margins.
    std::vector<std::string> TextRows() const {
        TRect r = BoxOnScreen();
        // Left of the text are the frame and two blanks, right of it the frame and one, so the
        // text is 5 cells narrower than the box: 35 in a box of 40. Five rows go as well, leaving
        // 4 of 9.
        return app.Rows(TRect(r.a.x + 3, r.a.y + 2, r.b.x - 2, r.b.y - 3));
    }

    TTestApp app;
};

TEST_F(MessageBoxTest, AnErrorBoxWithOkLooksLikeThis) {
    Script().Check([&] {
        // 40 by 9, centred on the 80 by 23 desktop below the menu bar's row.
        EXPECT_EQ(BoxOnScreen(), TRect(20, 8, 60, 17));
        // Takes two columns and one row more than the 40 by 9 box, to include the cells its shadow
        // falls on. The shadow changes their colour and not their characters, so the desktop
        // pattern still shows there.
        EXPECT_EQ(app.Rows(TRect(20, 8, 62, 18)), (std::vector<std::string>{
                                                      "╔═[■]═══════════ Error ════════════════╗░░",
                                                      "║                                      ║░░",
                                                      "║  Error reading file.                 ║░░",
                                                      "║                                      ║░░",
                                                      "║                                      ║░░",
                                                      "║                                      ║░░",
                                                      "║                 OK    ▄              ║░░",
                                                      "║               ▀▀▀▀▀▀▀▀▀              ║░░",
                                                      "╚══════════════════════════════════════╝░░",
                                                      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
                                                  }));
        // The shadow darkens the two columns right of the box and the row below it.
        EXPECT_EQ(app.Attr(60, 8), ThemeColor(TColorRole::Desktop));
        // The shadow is the box shifted by two columns and one row: it starts on row 9, not 8, and
        // at column 22, not 20.
        EXPECT_EQ(app.Attr(60, 9), ThemeColor(TColorRole::Shadow));
        EXPECT_EQ(app.Attr(61, 16), ThemeColor(TColorRole::Shadow));
        EXPECT_EQ(app.Attr(22, 17), ThemeColor(TColorRole::Shadow));
        EXPECT_EQ(app.Attr(21, 17), ThemeColor(TColorRole::Desktop));
    });
    // Queued after the check, so the box is still up when it is compared.
    Script().Key(kbEnter);
    EXPECT_EQ(Show("Error reading file.", mfError | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, TheBoxUsesTheMessageBoxColoursAndItsButtonsTheirOwn) {
    Script().Check([&] {
        // The box starts at column 20, row 8: its corner is frame, one cell further in is blank
        // background, and the text begins 3 columns and 2 rows in, at 23, 10.
        EXPECT_EQ(app.Attr(20, 8), ThemeColor(TColorRole::MessageBoxFrame));
        EXPECT_EQ(app.Attr(21, 9), ThemeColor(TColorRole::MessageBoxBackground));
        EXPECT_EQ(app.Attr(23, 10), ThemeColor(TColorRole::MessageBoxText));
        // The only button has the focus.
        EXPECT_EQ(app.Attr(36, 14), ThemeColor(TColorRole::ButtonSelected));
    });
    // Esc answers cmCancel although the box has no Cancel button, so a caller that offers OK alone
    // can still get it.
    Script().Key(kbEsc);
    EXPECT_EQ(Show("Error reading file.", mfError | mfOKButton), cmCancel);
}

struct ButtonsCase {
    const char* name;
    uint16_t flags;
    const char* title;
    std::string buttonRow;       // the row of button faces, inside the frame
    std::vector<uint16_t> keys;  // pressed while the box is shown
    uint16_t answer;
};

class MessageBoxButtonsTest : public MessageBoxTest,
                              public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(MessageBoxButtonsTest, ShowsTheButtonsInOrderAndAnswersWithThePressedOne) {
    const ButtonsCase& c = GetParam();
    Script().Check([&] {
        TRect r = BoxOnScreen();
        // The title is searched for with a blank on either side, as the frame line shows it; this
        // keeps a longer word that contains it from matching.
        std::string top = app.Rows(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1))[0];
        EXPECT_NE(top.find(std::string(" ") + c.title + " "), std::string::npos) << top;
        // The button faces are on the third row from the bottom, above their shadow and the frame.
        // One column is cut off at either side to drop the frame.
        std::string row = app.Rows(TRect(r.a.x + 1, r.b.y - 3, r.b.x - 1, r.b.y - 2))[0];
        EXPECT_EQ(row, c.buttonRow);
    });
    for (uint16_t k : c.keys)
        Script().Key(k);
    EXPECT_EQ(Show("Save /GAMES/GAME.SV0?", c.flags), c.answer);
}

// Button faces: 9 cells and a shadow column, 2 cells apart, centred in the 38 inner cells.
const std::string YesNoCancel = "     Yes   ▄     No    ▄   Cancel  ▄  ";
// Two buttons take 10 + 2 + 10 = 22 of the 38 cells, leaving 8 on either side. Three take 34 and
// leave 2.
const std::string YesCancel = "           Yes   ▄   Cancel  ▄        ";
const std::string CancelOk = "           OK    ▄   Cancel  ▄        ";

// Buttons stand in the order Yes, No, OK, Cancel, whatever the order of the flags. The focus
// starts on the first one, so two Tabs in AllFour go from Yes over No to OK. With mfCancelDefault
// it starts on Cancel, and Shift-Tab is needed to get back to Yes. Four buttons take 4 * 10 + 3 *
// 2 = 46 cells, more than the usual 38, so that box grows to 48 inside its frame, one blank cell
// on either side.
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxButtonsTest,
    ::testing::Values(
        ButtonsCase{"YesNoCancelEnterIsYes",
                    mfConfirmation | mfYesNoCancel,
                    "Confirm",
                    YesNoCancel,
                    {kbEnter},
                    cmYes},
        ButtonsCase{"YesNoCancelHotKeyN",
                    mfConfirmation | mfYesNoCancel,
                    "Confirm",
                    YesNoCancel,
                    {KeyCodeOf('n')},
                    cmNo},
        ButtonsCase{"YesNoCancelTabThenSpace",
                    mfConfirmation | mfYesNoCancel,
                    "Confirm",
                    YesNoCancel,
                    {kbTab, kbTab, kbSpace},
                    cmCancel},
        ButtonsCase{"YesNoCancelEsc",
                    mfConfirmation | mfYesNoCancel,
                    "Confirm",
                    YesNoCancel,
                    {kbEsc},
                    cmCancel},
        ButtonsCase{
            "OkCancelEnterIsOk", mfConfirmation | mfOKCancel, "Confirm", CancelOk, {kbEnter}, cmOK},
        ButtonsCase{"OkCancelTabEnterIsCancel",
                    mfConfirmation | mfOKCancel,
                    "Confirm",
                    CancelOk,
                    {kbTab, kbEnter},
                    cmCancel},
        ButtonsCase{
            "OkCancelAltK", mfConfirmation | mfOKCancel, "Confirm", CancelOk, {kbAltK}, cmOK},
        ButtonsCase{"WarningYesNo",
                    mfWarning | mfYesButton | mfNoButton,
                    "Warning",
                    "           Yes   ▄     No    ▄        ",
                    {kbTab, kbEnter},
                    cmNo},
        // A question whose Yes replaces another program's file keeps it on a hasty Enter.
        ButtonsCase{"WarningYesCancelDefaultCancelEnterIsCancel",
                    mfWarning | mfYesButton | mfCancelButton | mfCancelDefault,
                    "Warning",
                    YesCancel,
                    {kbEnter},
                    cmCancel},
        ButtonsCase{"WarningYesCancelDefaultCancelHotKeyY",
                    mfWarning | mfYesButton | mfCancelButton | mfCancelDefault,
                    "Warning",
                    YesCancel,
                    {KeyCodeOf('y')},
                    cmYes},
        ButtonsCase{"WarningYesCancelDefaultCancelShiftTabEnterIsYes",
                    mfWarning | mfYesButton | mfCancelButton | mfCancelDefault,
                    "Warning",
                    YesCancel,
                    {kbShiftTab, kbEnter},
                    cmYes},
        ButtonsCase{"InformationOk",
                    mfInformation | mfOKButton,
                    "Information",
                    "                 OK    ▄              ",
                    {KeyCodeOf('k')},
                    cmOK},
        ButtonsCase{"ErrorCancelOnly",
                    mfError | mfCancelButton,
                    "Error",
                    "               Cancel  ▄              ",
                    {kbEnter},
                    cmCancel},
        ButtonsCase{"AllFour",
                    mfConfirmation | mfYesNoCancel | mfOKButton,
                    "Confirm",
                    "    Yes   ▄     No    ▄     OK    ▄   Cancel  ▄ ",
                    {kbTab, kbTab, kbEnter},
                    cmOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, AClickOnAButtonAnswersWithIt) {
    // The click is queued from within the check because the box's place is known only once it is
    // up. Inside the frame the face of No covers columns 14 to 22, after 2 blanks and 12 cells for
    // Yes and the gap; 7 + 12 + 3 = 22 hits its last cell.
    Script().Check([&] {
        TRect r = BoxOnScreen();
        // No, the second of three buttons.
        Script().Click(r.a.x + 1 + 7 + 12 + 3, r.b.y - 3);
    });
    EXPECT_EQ(Show("Save /GAMES/GAME.SV0?", mfConfirmation | mfYesNoCancel), cmNo);
}

TEST_F(MessageBoxTest, TheCloseIconAnswersCancel) {
    Script().Check([&] {
        TRect r = BoxOnScreen();
        // The icon is drawn as [■] from the third cell of the top frame, so offset 3 is the square
        // itself.
        Script().Click(r.a.x + 3, r.a.y);
    });
    EXPECT_EQ(Show("Overwrite /GAMES/GAME.SV1?", mfConfirmation | mfOKCancel), cmCancel);
}

TEST_F(MessageBoxTest, CrLfBreaksTheTextIntoLines) {
    Script().Check([&] {
        std::vector<std::string> rows = TextRows();
        // Asserted, not just expected, since the lines below index the rows. A failure leaves the
        // lambda, and the script goes on to the Enter that closes the box.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], "\"Strength\"                         ");
        EXPECT_EQ(rows[1], "Value not within range 0 to 15.    ");
        // CR LF counts as one break: the two lines fill rows 0 and 1, and the next row is blank.
        EXPECT_EQ(rows[2], std::string(35, ' '));
    });
    Script().Key(kbEnter);
    EXPECT_EQ(Show("\"Strength\"\r\nValue not within range 0 to 15.", mfError | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, AnEmptyFirstLineStaysEmpty) {
    Script().Check([&] {
        std::vector<std::string> rows = TextRows();
        // The leading CR LF must not be trimmed away: the text starts on the second row.
        EXPECT_EQ(rows[0], std::string(35, ' '));
        EXPECT_EQ(rows[1], "Value not within range 1 to 99.    ");
    });
    Script().Key(kbEnter);
    EXPECT_EQ(Show("\r\nValue not within range 1 to 99.", mfError | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, CentredLinesAndABoxWideEnoughForTheLongestLine) {
    const std::string second = "where n is the number (1-10) of a game in the current directory.";
    Script().Check([&] {
        TRect r = BoxOnScreen();
        // The longest line and the margins: 64 + 5 cells.
        EXPECT_EQ(r.Width(), 69);
        // (80 - 69) / 2 is 5.5, rounded down to 5.
        EXPECT_EQ(r.a.x, 5);
        std::vector<std::string> rows = TextRows();
        // The first line has 15 characters in 64 cells. Of the 49 left over, the odd blank goes to
        // the right: 24 before and 25 after.
        EXPECT_EQ(rows[0], std::string(24, ' ') + "Usage: TROMEK n" + std::string(25, ' '));
        EXPECT_EQ(rows[1], second);
    });
    Script().Key(kbEnter);
    // A \x03 at the start of a line asks for centring and is not shown; it holds for that line
    // alone, so the second has its own. A \x escape takes in any hex digits that follow it, and
    // the U of Usage ends it.
    EXPECT_EQ(Show("\x03Usage: TROMEK n\r\n\x03" + second, mfError | mfOKButton), cmOK);
}

// A full path of the given length ending in a game file.
std::string PathOfLength(size_t length) {
    std::string path = "/";
    const std::string tail = "/GAME.SV0";
    // Grows the path until the fixed ending fits exactly: for 62 that is 53 characters and a tail
    // of 9. Lengths below 10 still give 10, the bare slash and the tail.
    for (size_t i = 0; path.size() + tail.size() < length; ++i) {
        // A slash after every 8 letters. The path holds no blanks, so wrapping finds no place to
        // break inside it.
        path += (i % 9 == 8) ? '/' : static_cast<char>('A' + i % 26);
    }
    return path + tail;
}

TEST_F(MessageBoxTest, ALongPathIsShownWholeOnOneLine) {
    // "Cannot open " + 62 characters + "." is 75: the widest line an 80-column box holds.
    const std::string path = PathOfLength(62);
    const std::string text = "Cannot open " + path + ".";
    Script().Check([&] {
        TRect r = BoxOnScreen();
        // 75 cells of text and 5 of frame and margins fill the screen's 80 columns. The height
        // stays at 9 because the text is a single line.
        EXPECT_EQ(r, TRect(0, 8, 80, 17));
        EXPECT_EQ(TextRows()[0], text);
    });
    Script().Key(kbEnter);
    EXPECT_EQ(Show(text, mfError | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, APathTooLongForOneLineGetsALineOfItsOwn) {
    // With the question around it the line is too long; the path alone still fits.
    const std::string path = PathOfLength(74);
    Script().Check([&] {
        std::vector<std::string> rows = TextRows();
        // The whole question is 5 + 74 + 1 = 80 characters, over the limit of 75, so it breaks at
        // the blank. The path with its question mark is exactly 75 and fills the second row.
        EXPECT_EQ(rows[0], "Save" + std::string(71, ' '));
        EXPECT_EQ(rows[1], path + "?");
    });
    Script().Key(kbEnter);
    EXPECT_EQ(Show("Save " + path + "?", mfConfirmation | mfYesNoCancel), cmYes);
}

TEST_F(MessageBoxTest, APathWiderThanTheScreenIsWrappedWithNothingLost) {
    const std::string path = PathOfLength(200);
    Script().Check([&] {
        std::vector<std::string> rows = TextRows();
        std::string shown;
        for (const std::string& row : rows)
            shown += row;
        EXPECT_EQ(rows.size(), 4u);
        EXPECT_EQ(shown.substr(0, 5), "Save ");
        // The 201 characters of path and question mark need rows of 75, 75 and 51. Joining the
        // rows untrimmed matches the path only if the first two are full to the last cell; the
        // padding of the third is left out by the substr.
        std::string joined = rows[1] + rows[2] + rows[3];
        EXPECT_EQ(joined.substr(0, path.size() + 1), path + "?");
    });
    Script().Key(kbEsc);
    EXPECT_EQ(Show("Save " + path + "?", mfConfirmation | mfYesNoCancel), cmCancel);
}

TEST_F(MessageBoxTest, ManyLinesMakeTheBoxTallerUpToTheDesktop) {
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "last";
    Script().Check([&] {
        TRect r = BoxOnScreen();
        // Eight numbered lines and the last one make 9 text rows, plus the 5 rows that frame,
        // margins and buttons take.
        EXPECT_EQ(r.Height(), 9 + 5);
        EXPECT_EQ(TextRows()[8].substr(0, 4), "last");
    });
    Script().Key(kbEnter);
    EXPECT_EQ(Show(text, mfInformation | mfOKButton), cmOK);

    std::string huge;
    for (int i = 0; i < 40; ++i)
        huge += "row\r\n";
    // Forty rows would need a box of 45, so it stops at the desktop's 23 rows, screen rows 1 to
    // 23, and keeps its width of 40.
    Script().Check([&] { EXPECT_EQ(BoxOnScreen(), TRect(20, 1, 60, 24)); });
    Script().Key(kbEnter);
    EXPECT_EQ(Show(huge, mfInformation | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, TheBoxIsGoneAfterTheAnswer) {
    Script().Key(kbEnter);
    Show("Error writing file.", mfError | mfOKButton);
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

TEST_F(MessageBoxTest, ABoxShownFromAnotherDialogComesBackToIt) {
    TDialog outer(TRect(0, 0, 50, 15), "Outer");
    uint16_t inner = 0;
    // The inner box runs its own loop inside this check and reads the next queued step, the Enter.
    // The check returns once that is answered, and the steps after it go to the outer dialog
    // again.
    Script().Check([&] { inner = MessageBox("Value not within range", mfError | mfOKButton); });
    Script().Key(kbEnter);  // answers the box
    Script().Check([&] { EXPECT_TRUE(Script().ScreenContains(" Outer ")); });
    Script().Key(kbEsc);  // closes the outer dialog
    EXPECT_EQ(app.ExecDialog(outer), cmCancel);
    EXPECT_EQ(inner, cmOK);
}

}  // namespace
