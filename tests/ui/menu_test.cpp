// The menu bar and its pull-downs, driven key by key and click by click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/headless/headless_backend.h"
#include "ui/menu_bar.h"
#include "ui/menu_box.h"
#include "ui/program.h"

namespace {

// Plays scripted keys, clicks and checks through a headless application and compares the commands
// that its menu produces. TMenuApp hands a menu tree to the bar and collects the commands left
// over by the base class; MenuTest appends cmQuit and runs it. Backend calls in a test body merely
// queue steps, so a lambda given to Check runs later, inside Run, against the screen of that
// moment. Locals it captures by reference must therefore outlive the run.
enum : uint16_t {
    cmOpen = 100,
    cmSave = 101,
    cmSaveAs = 104,
    cmAbout = 102,
    cmExitApp = 107,
    cmGame = 106,
    cmUnits = 103,
    cmBrowse = 1004,
    cmDeep = 120,
};

// The editor's own menu table, as the program writes it.
std::unique_ptr<TMenu> EditorMenu() {
    // clang-format off
    return NewMenu(
        NewSubMenu(" ~F~ile ", 0, NewMenu(
            NewItem("~O~pen...", "Alt-O", kbAltO, cmOpen, 0,
            NewItem("~S~ave...", "Alt-S", kbAltS, cmSave, 0,
            NewItem("Sa~v~e as...", "", 0, cmSaveAs, 0,
            NewLine(
            NewItem("~A~bout...", "", 0, cmAbout, 0,
            NewLine(
            NewItem("E~x~it", "Alt-X", kbAltX, cmExitApp, 0, nullptr)))))))),
        NewSubMenu(" ~E~dit ", 0, NewMenu(
            NewItem("~G~ame...", "Alt-G", kbAltG, cmGame, 0,
            NewItem("~U~nits...", "Alt-U", kbAltU, cmUnits, 0,
            NewLine(
            NewItem("~B~rowse equipment...", "Alt-B", kbAltB, cmBrowse, 0, nullptr))))),
        nullptr)));
    // clang-format on
}

class TMenuApp : public TApplication {
  public:
    TMenuApp(THeadlessBackend& backend, std::unique_ptr<TMenu> menu)
        : TApplication(backend), menu_(std::move(menu)) {
        // Called from this body because a virtual call made while the base is being constructed
        // would not reach the InitMenuBar below, and menu_ would not be filled yet.
        InitApplication();
    }

    // Moves the tree out of menu_, so it can supply a bar once; a second call would pass on a null
    // menu.
    std::unique_ptr<TView> InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = r.a.y + 1;
        return std::make_unique<TMenuBar>(r, std::move(menu_));
    }

    // The base goes first and consumes what it handles itself, such as the closing cmQuit, which
    // is why no expected list contains that command. A command still left is noted, then cleared
    // so that it counts as handled.
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    TMenuBar* Bar() const { return static_cast<TMenuBar*>(menuBar); }

    std::vector<uint16_t> commands;

  private:
    std::unique_ptr<TMenu> menu_;
};

class MenuTest : public ::testing::Test {
  protected:
    // The enabled commands are static state of TView, not of the application, so a test that
    // disables cmSave would otherwise pass that on to the next one.
    void SetUp() override { TView::SetCommands(TCommandSet::All()); }
    void TearDown() override { TView::SetCommands(TCommandSet::All()); }

    // Runs the application over the script, which ends with cmQuit.
    std::vector<uint16_t> Run() {
        // Queued last, so it is read after the test's own steps and lets app.Run return.
        backend.Event(CommandEvent(cmQuit));
        app.Run();
        EXPECT_TRUE(backend.ScriptDone());
        return app.commands;
    }

    std::vector<std::string> Rows(int from, int to) { return backend.RowsUtf8(from, to); }

    // Declared before app, which holds on to it by reference: members are built in this order and
    // destroyed in reverse.
    THeadlessBackend backend{80, 25};
    TMenuApp app{backend, EditorMenu()};
};

using Commands = std::vector<uint16_t>;

// The box as drawn at column 1, row 1: 18 cells wide and 9 rows high. Entry i is on screen row i +
// 1, so Save, entry 2, is on row 3 and About, entry 5, on row 6.
const std::vector<std::string> FileBoxRows = {
    "┌────────────────┐", "│ Open...  Alt-O │", "│ Save...  Alt-S │",
    "│ Save as...     │", "├────────────────┤", "│ About...       │",
    "├────────────────┤", "│ Exit     Alt-X │", "└────────────────┘",
};

// Takes columns x to x + width - 1 of each row, counting one code point as one cell. A row that
// ends earlier gives a shorter or empty piece, not an error.
std::vector<std::string> Cut(const std::vector<std::string>& rows, int x, int width) {
    std::vector<std::string> out;
    for (const std::string& row : rows) {
        // Rows are UTF-8: cut by code points.
        std::string r;
        int col = 0;
        for (size_t i = 0; i < row.size();) {
            unsigned char c = static_cast<unsigned char>(row[i]);
            // The lead byte tells the length of the sequence: a frame character such as │ starts
            // with 0xE2 and takes 3 bytes but one column. This relies on i standing at the start
            // of a character, which adding len keeps true for valid UTF-8.
            size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (col >= x && col < x + width) r += row.substr(i, len);
            i += len;
            ++col;
        }
        out.push_back(r);
    }
    return out;
}

TEST_F(MenuTest, BarShowsTheTitlesSideBySide) {
    backend.Check([&] {
        EXPECT_EQ(backend.RowUtf8(0), "  File  Edit " + std::string(67, ' '));
        // The titles start at column 1 with a blank, so column 2 is the F, the hot letter, and
        // column 3 an ordinary letter.
        EXPECT_EQ(backend.AttrAt(2, 0), ThemeColor(TColorRole::MenuShortcut));
        EXPECT_EQ(backend.AttrAt(3, 0), ThemeColor(TColorRole::MenuNormal));
    });
    EXPECT_EQ(Run(), Commands{});
}

TEST_F(MenuTest, F10HighlightsTheFirstTitleAndDownOpensItsPullDown) {
    backend.Key(kbF10).Check([&] {
        // Columns 1 to 6 are the File title with its blanks. The mask keeps the background half of
        // the attribute, since the hot letter differs from its neighbours in the foreground.
        for (int x = 1; x < 7; ++x) {
            EXPECT_EQ(backend.AttrAt(x, 0) & 0xF0, ThemeColor(TColorRole::MenuSelected) & 0xF0)
                << x;
        }
        EXPECT_EQ(backend.AttrAt(9, 0), ThemeColor(TColorRole::MenuNormal));
        EXPECT_EQ(backend.Row(1)[1], '\xB0');  // still the desktop: nothing dropped yet
    });
    backend.Key(kbDown).Check([&] {
        // Rows takes a half-open range: 1 to 10 gives the nine rows of the box.
        EXPECT_EQ(Cut(Rows(1, 10), 1, 18), FileBoxRows);
        // The first item is highlighted across the box, inside the frame.
        EXPECT_EQ(backend.AttrAt(2, 2), ThemeColor(TColorRole::MenuSelected));
        EXPECT_EQ(backend.AttrAt(17, 2), ThemeColor(TColorRole::MenuSelected));
        EXPECT_EQ(backend.AttrAt(18, 2), ThemeColor(TColorRole::MenuNormal));  // the frame
        EXPECT_EQ(backend.AttrAt(3, 2), ThemeColor(TColorRole::MenuSelectedShortcut));
        EXPECT_EQ(backend.AttrAt(2, 3), ThemeColor(TColorRole::MenuNormal));
        // The shadow falls right of the box and under it.
        EXPECT_EQ(backend.AttrAt(19, 3), ThemeColor(TColorRole::Shadow));
        EXPECT_EQ(backend.AttrAt(20, 3), ThemeColor(TColorRole::Shadow));
        EXPECT_EQ(backend.AttrAt(21, 3), ThemeColor(TColorRole::Desktop));
        EXPECT_EQ(backend.AttrAt(10, 10), ThemeColor(TColorRole::Shadow));
    });
    // Enter chooses Open and must also take the box away: the cell that was its left frame shows
    // the desktop again.
    backend.Key(kbEnter).Check([&] { EXPECT_EQ(backend.Row(2)[1], '\xB0'); });
    EXPECT_EQ(Run(), Commands{cmOpen});
}

TEST_F(MenuTest, EnterOnTheHighlightedTitleOpensItToo) {
    // Right moves the highlight along the bar without dropping anything, so the first Enter opens
    // Edit and the second chooses its first item.
    backend.Key(kbF10).Key(kbRight).Key(kbEnter).Key(kbEnter);
    EXPECT_EQ(Run(), Commands{cmGame});
}

struct KeyCase {
    const char* name;
    std::vector<uint16_t> keys;
    Commands expected;
};

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, ChoosesTheRightItem) {
    for (uint16_t k : GetParam().keys)
        backend.Key(k);
    EXPECT_EQ(Run(), GetParam().expected);
}

// Separators are never a stop: from Open, three Downs pass Save and Save as and jump the line to
// About, while two Ups from Game go round to Browse and over the line to Units. In EndAndHome the
// second Alt-F reopens on Exit, the item last highlighted, so Home is what brings Open back. A
// single Enter after F10 and the letter e yields Game because the letter already opens the
// pull-down. One Esc closes the box but keeps the bar active, so Down can reopen it; a second Esc
// leaves the bar, and Enter then does nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyTest,
    ::testing::Values(
        KeyCase{"AltLetterOpensThatPullDown", {kbAltE, kbEnter}, {cmGame}},
        KeyCase{"DownSkipsSeparators", {kbAltF, kbDown, kbDown, kbDown, kbEnter}, {cmAbout}},
        KeyCase{"UpWrapsToTheLastItem", {kbAltF, kbUp, kbEnter}, {cmExitApp}},
        KeyCase{"DownWrapsToTheFirstItem", {kbAltE, kbUp, kbDown, kbEnter}, {cmGame}},
        KeyCase{"UpSkipsSeparators", {kbAltE, kbUp, kbUp, kbEnter}, {cmUnits}},
        KeyCase{
            "EndAndHome", {kbAltF, kbEnd, kbEnter, kbAltF, kbHome, kbEnter}, {cmExitApp, cmOpen}},
        KeyCase{"PlainLetterChooses", {kbAltF, KeyCodeOf('v')}, {cmSaveAs}},
        KeyCase{"UpperCaseLetterChooses", {kbAltF, KeyCodeOf('X')}, {cmExitApp}},
        KeyCase{"AltWithTheItemLetterChooses", {kbAltF, kbAltA}, {cmAbout}},
        KeyCase{"UnknownLetterDoesNothing", {kbAltF, KeyCodeOf('q'), kbEnter}, {cmOpen}},
        KeyCase{"RightGoesToTheNextPullDown", {kbAltF, kbRight, kbEnter}, {cmGame}},
        KeyCase{"RightWrapsAround", {kbAltE, kbRight, kbEnter}, {cmOpen}},
        KeyCase{"LeftGoesToThePreviousPullDown", {kbAltE, kbLeft, kbDown, kbEnter}, {cmSave}},
        KeyCase{"AltWithAnotherTitleSwitches", {kbAltF, kbAltE, kbDown, kbEnter}, {cmUnits}},
        KeyCase{"ShortcutWhileOpenChooses", {kbAltE, kbAltX}, {cmExitApp}},
        KeyCase{"EscClosesThePullDownThenTheBar", {kbAltF, kbEsc, kbEsc, kbEnter}, {}},
        KeyCase{"EscLeavesTheTitleHighlighted", {kbAltE, kbEsc, kbDown, kbEnter}, {cmGame}},
        KeyCase{"TitleLetterOnTheActiveBar", {kbF10, KeyCodeOf('e'), kbEnter}, {cmGame}},
        KeyCase{"ShortcutsFromTheApplication",
                {kbAltO, kbAltB, kbAltX},
                {cmOpen, cmBrowse, cmExitApp}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, APullDownReopensOnTheItemLastHighlighted) {
    // Two Downs reach Save as. The two Escs close the box and then the bar, so the position has to
    // survive the whole menu being left.
    backend.Key(kbAltF).Key(kbDown).Key(kbDown).Key(kbEsc).Key(kbEsc);
    backend.Key(kbAltF).Key(kbEnter);
    EXPECT_EQ(Run(), Commands{cmSaveAs});
}

TEST_F(MenuTest, ADisabledCommandGreysItsItemAndRefusesEveryWayToChooseIt) {
    TView::DisableCommand(cmSave);
    // Unlike a separator, a disabled item can still take the highlight, so Down from Open stops on
    // it.
    backend.Key(kbAltF).Key(kbDown).Check([&] {
        // Save is highlighted but greyed, its hot letter no longer stands out.
        EXPECT_EQ(backend.AttrAt(3, 3), ThemeColor(TColorRole::MenuSelectedDisabled));
        EXPECT_EQ(backend.AttrAt(2, 3), ThemeColor(TColorRole::MenuSelectedDisabled));
    });
    backend.Key(kbEnter);         // refused: the box stays open
    backend.Key(KeyCodeOf('s'));  // refused too
    backend.Click(5, 3);          // and a click
    backend.Key(kbAltS);          // and its shortcut while the menu is open
    backend.Check([&] { EXPECT_EQ(Cut(Rows(3, 4), 1, 18)[0], FileBoxRows[2]); });
    backend.Key(kbEsc).Key(kbEsc);
    backend.Key(kbAltS);  // its shortcut from the application
    backend.Check([&] {
        EXPECT_EQ(backend.AttrAt(3, 3), 0x17);  // closed again: the desktop
        // Enabled inside the check, not in the test body, where it would run before the script
        // starts and undo the disabling above.
        TView::EnableCommand(cmSave);
    });
    backend.Key(kbAltF).Check([&] {
        // Open again on Save, which is live now.
        EXPECT_EQ(backend.AttrAt(3, 3), ThemeColor(TColorRole::MenuSelectedShortcut));
        EXPECT_EQ(backend.AttrAt(4, 3), ThemeColor(TColorRole::MenuSelected));
    });
    // The letter chooses from the open box and closes it; the shortcut then goes through the
    // application. These give the two cmSave expected below, so the five refused attempts must
    // have added none.
    backend.Key(KeyCodeOf('s')).Key(kbAltS);
    EXPECT_EQ(Run(), (Commands{cmSave, cmSave}));
}

TEST_F(MenuTest, DisablingWhileThePullDownIsOpenGreysTheItemAtOnce) {
    backend.Key(kbAltF).Check([&] {
        EXPECT_EQ(backend.AttrAt(4, 3), ThemeColor(TColorRole::MenuNormal));
        // No key or click stands between this and the next check, so the item has to be redrawn
        // because of the command change itself.
        TView::DisableCommand(cmSave);
    });
    backend.Check([&] { EXPECT_EQ(backend.AttrAt(4, 3), ThemeColor(TColorRole::MenuDisabled)); });
    backend.Key(kbEsc).Key(kbEsc);
    EXPECT_EQ(Run(), Commands{});
}

TEST_F(MenuTest, ClickOnATitleOpensAndClickOnAnItemChooses) {
    // Column 8 is in the Edit title, whose box starts at column 7 and is 30 cells wide. Cutting 32
    // cells from column 6 shows one cell of desktop on either side.
    backend.Click(8, 0).Check([&] {
        EXPECT_EQ(Cut(Rows(1, 3), 6, 32), (std::vector<std::string>{
                                              "░┌────────────────────────────┐░",
                                              "░│ Game...              Alt-G │░",
                                          }));
    });
    backend.Click(10, 3);
    EXPECT_EQ(Run(), Commands{cmUnits});
}

TEST_F(MenuTest, PressOnATitleDragToAnItemAndRelease) {
    // The press opens File, the pointer crosses the top frame on row 1, and the release on row 6
    // chooses About.
    backend.MouseDown(3, 0).MouseMove(3, 1).MouseMove(4, 6).MouseUp(4, 6);
    EXPECT_EQ(Run(), Commands{cmAbout});
}

TEST_F(MenuTest, DraggingAlongTheBarSwitchesPullDowns) {
    // The button stays down while the pointer moves from File to Edit, and it is the later release
    // on row 2 that chooses.
    backend.MouseDown(3, 0).MouseMove(9, 0).Check([&] {
        EXPECT_TRUE(backend.ScreenContains("│ Game..."));
        EXPECT_FALSE(backend.ScreenContains("Open..."));
    });
    backend.MouseMove(9, 2).MouseUp(9, 2);
    EXPECT_EQ(Run(), Commands{cmGame});
}

TEST_F(MenuTest, ClickOnAnotherTitleSwitchesAndOnTheSameTitleCloses) {
    backend.Click(3, 0).Click(9, 0).Check([&] { EXPECT_TRUE(backend.ScreenContains("Game...")); });
    backend.Click(9, 0).Check([&] {
        EXPECT_FALSE(backend.ScreenContains("Game..."));
        // Column 9 back in the normal colour shows that the bar itself has been left, not just the
        // box.
        EXPECT_EQ(backend.AttrAt(9, 0), ThemeColor(TColorRole::MenuNormal));
    });
    EXPECT_EQ(Run(), Commands{});
}

TEST_F(MenuTest, ClickOutsideClosesWithoutACommand) {
    backend.Click(3, 0).Click(40, 12).Check([&] {
        EXPECT_FALSE(backend.ScreenContains("Open..."));
        EXPECT_EQ(backend.AttrAt(2, 0), ThemeColor(TColorRole::MenuShortcut));
    });
    backend.Click(3, 0).Click(60, 0);  // the empty part of the bar closes too
    backend.Check([&] { EXPECT_FALSE(backend.ScreenContains("Open...")); });
    EXPECT_EQ(Run(), Commands{});
}

TEST_F(MenuTest, ClickOnASeparatorOrTheFrameChoosesNothing) {
    // Row 5 is the first separator, column 1 the left frame and row 1 the top frame. The box stays
    // open after these clicks, hence the two Escs before the end.
    backend.Click(3, 0).Click(5, 5).Click(1, 2).Click(5, 1);
    backend.Check([&] { EXPECT_TRUE(backend.ScreenContains("Open...")); });
    backend.Key(kbEsc).Key(kbEsc);
    EXPECT_EQ(Run(), Commands{});
}

TEST_F(MenuTest, ShortcutsDoNotReachTheBarWhileAModalDialogRuns) {
    uint16_t result = 0;
    // ExecView does not return until the dialog ends, so the dialog's own loop reads the steps
    // queued after this check. Alt-O and F10 are lost on it and Esc ends it with cmCancel; the
    // second Alt-O reaches the bar and gives the single cmOpen.
    backend.Check([&] {
        TDialog dialog(TRect(10, 5, 40, 12), "Modal");
        result = TProgram::deskTop->ExecView(&dialog);
    });
    backend.Key(kbAltO).Key(kbF10).Key(kbEsc);
    backend.Key(kbAltO);
    EXPECT_EQ(Run(), Commands{cmOpen});
    EXPECT_EQ(result, cmCancel);
}

// Ignores every press but the left button's, as the editor does in its GetEvent.
class TLeftOnlyApp : public TMenuApp {
  public:
    using TMenuApp::TMenuApp;
    void GetEvent(TEvent& event) override {
        TMenuApp::GetEvent(event);
        // Compares the whole button mask, so a press with left and right together is dropped as
        // well. Releases and moves pass through unchanged.
        if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) {
            event.what = evNothing;
        }
    }
};

TEST(MenuMouseFilterTest, AnOpenPullDownReadsItsEventsThroughTheApplicationsGetEvent) {
    THeadlessBackend backend(80, 25);
    TLeftOnlyApp app(backend, EditorMenu());
    backend.Click(3, 0, mbRightButton).Check([&] {
        EXPECT_FALSE(backend.ScreenContains("Open..."));
    });
    // The left click opens File. The next two presses, right and then both buttons, fall on Open
    // and would choose it if the menu read its events past the application's GetEvent.
    backend.Click(3, 0).Click(5, 2, mbRightButton).Click(5, 2, mbLeftButton | mbRightButton);
    backend.Click(40, 12, mbRightButton).Check([&] {
        // Neither chosen nor closed by the right button.
        EXPECT_TRUE(backend.ScreenContains("Open..."));
    });
    backend.Click(5, 3).Event(CommandEvent(cmQuit));
    app.Run();
    EXPECT_EQ(app.commands, Commands{cmSave});
}

TEST(MenuLayoutTest, PullDownNearTheRightEdgeMovesLeftToFit) {
    THeadlessBackend narrow(22, 10);
    // The box needs 21 cells and its title starts at column 2, so it would end at column 22 of a
    // screen whose last column is 21; it starts at column 1 instead. Ctrl-W is just a label here,
    // as the key code beside it is 0.
    TMenuApp small(narrow,
                   NewMenu(NewSubMenu(
                       "~A~", 0, NewMenu(nullptr),
                       NewSubMenu(" ~L~ong title ", 0,
                                  NewMenu(NewItem("~W~ide item", "Ctrl-W", 0, cmOpen, 0, nullptr)),
                                  nullptr))));
    narrow.Key(kbAltL).Check([&] {
        // At the title it would stick out by one column: it moves left by one.
        EXPECT_EQ(narrow.RowUtf8(0), " A Long title         ");
        EXPECT_EQ(narrow.RowUtf8(1), "░┌───────────────────┐");
        EXPECT_EQ(narrow.RowUtf8(2), "░│ Wide item  Ctrl-W │");
    });
    narrow.Key(kbEnter).Event(CommandEvent(cmQuit));
    small.Run();
    EXPECT_EQ(small.commands, Commands{cmOpen});
}

TEST(MenuLayoutTest, NestedPullDownOpensBesideItsItem) {
    THeadlessBackend b(40, 12);
    TMenuApp nested(
        b, NewMenu(NewSubMenu(
               " ~T~ools ", 0,
               NewMenu(NewItem(
                   "~F~irst", "", 0, cmOpen, 0,
                   NewSubMenu("~M~ore", 0, NewMenu(NewItem("~D~eep", "", 0, cmDeep, 0, nullptr)),
                              nullptr))),
               nullptr)));
    // Down reaches More on row 3 and Right opens its box there: the top frame lies on the item's
    // own row and the left frame covers the parent's right one at column 11.
    b.Key(kbAltT).Key(kbDown).Key(kbRight).Check([&] {
        EXPECT_EQ(b.RowUtf8(3), "░│ More  ► ┌──────┐░░░░░░░░░░░░░░░░░░░░░");
        EXPECT_EQ(b.RowUtf8(4), "░└─────────│ Deep │░░░░░░░░░░░░░░░░░░░░░");
    });
    // Left closes the inner box alone. Tools must still be open, or the letter m on the next line
    // would find no item to choose.
    b.Key(kbLeft).Check([&] { EXPECT_FALSE(b.ScreenContains("Deep")); });
    b.Key(KeyCodeOf('m')).Key(kbEnter).Event(CommandEvent(cmQuit));
    nested.Run();
    EXPECT_EQ(nested.commands, Commands{cmDeep});
}

}  // namespace
