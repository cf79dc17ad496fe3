// The status line: its items on the bottom row, long texts shown by their end, bound keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "ui/headless/headless_backend.h"
#include "ui/program.h"
#include "ui/status_line.h"
#include "ui/utf8_text.h"

namespace {

enum : uint16_t { cmHelp = 120, cmZoom = 121, cmAlways = 1100 };

// An application that records the commands nobody else has taken, so a test can compare them with
// the keys and clicks it queued.
class TStatusApp : public TApplication {
  public:
    TStatusApp(THeadlessBackend& backend, std::unique_ptr<TStatusDef> defs)
        : TApplication(backend), defs_(std::move(defs)) {
        // Called here and not in the base constructor, because InitStatusLine is virtual and
        // reaches this class's override, with defs_ filled, once the base part is built.
        InitApplication();
    }

    std::unique_ptr<TView> InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        // The definitions move into the line, so defs_ is empty afterwards and a second call would
        // have none to give.
        return std::make_unique<TStatusLine>(r, std::move(defs_));
    }

    void HandleEvent(TEvent& event) override {
        // The base class goes first and takes what it handles itself, such as the cmQuit that ends
        // Run; that is why cmQuit is missing from the expected lists.
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    // The cast relies on InitStatusLine having made the line as a TStatusLine.
    TStatusLine* Line() const { return static_cast<TStatusLine*>(statusLine); }

    std::vector<uint16_t> commands;

  private:
    std::unique_ptr<TStatusDef> defs_;
};

using Commands = std::vector<uint16_t>;

class StatusLineTest : public ::testing::Test {
  protected:
    // The set of enabled commands is shared by all views, not held per application, so it is
    // restored on both sides of a test; a command disabled in one would stay disabled in the next.
    void SetUp() override { TView::SetCommands(TCommandSet::All()); }
    void TearDown() override { TView::SetCommands(TCommandSet::All()); }

    // An application whose line shows one information item, as the editor's does.
    void StartWithFileItem(std::string text) {
        auto item = NewStatusKey(std::move(text), 0, 0);
        // The pointer is taken before the item is moved into the definition. It stays valid while
        // the application owns the line, and lets a test change the text in place.
        fileItem = item.get();
        app = std::make_unique<TStatusApp>(backend, NewStatusDef(0, 0xFFFF, std::move(item)));
    }

    Commands Run() {
        // The quit goes to the end of the script, so queue every key, click and check before
        // calling this. ScriptDone then proves that the program did not stop before reaching them.
        backend.Event(CommandEvent(cmQuit));
        app->Run();
        EXPECT_TRUE(backend.ScriptDone());
        return app->commands;
    }

    std::string Bottom() const { return backend.Row(24); }

    // Declared before app, so it is destroyed after the application that was built on it.
    THeadlessBackend backend{80, 25};
    std::unique_ptr<TStatusApp> app;
    TStatusItem* fileItem = nullptr;
};

std::string Padded(const std::string& text, size_t width = 80) {
    // Counts bytes, so the text has to be in the code page, one byte per cell, and no longer than
    // the width: the subtraction is unsigned and would wrap round.
    return text + std::string(width - text.size(), ' ');
}

TEST_F(StatusLineTest, ShowsItsItemOnTheBottomRowAndANewTextAfterAnUpdate) {
    StartWithFileItem("No file open");
    backend.Check([&] {
        EXPECT_EQ(Bottom(), Padded(" No file open"));
        EXPECT_EQ(backend.AttrAt(1, 24), ThemeColor(TColorRole::StatusNormal));
        // The line character takes three bytes here but one cell on screen, byte B3 of the code
        // page, which is what the next check expects.
        fileItem->text = "/GAMES/PG/GAME.SV0 \u2502 Game 1";  // UTF-8, as a path is
        app->Line()->DrawView();
    });
    backend.Check([&] {
        EXPECT_EQ(backend.RowUtf8(24), Cp437ToUtf8(Padded(" /GAMES/PG/GAME.SV0 \xB3 Game 1")));
    });
    Run();
}

// The length is in characters; whole tells whether the text is expected without a cut.
struct LongTextCase {
    const char* name;
    size_t length;
    bool whole;
};

class StatusLongTextTest : public StatusLineTest,
                           public ::testing::WithParamInterface<LongTextCase> {};

// A path of the given length in characters that ends in the game file and its number, in
// UTF-8 as an information item holds it.
std::string PathOfLength(size_t length) {
    std::string tail = "/GAME.SV0 \u2502 Game 1";
    std::string path;
    // The tail has 18 characters, so a length of 78 gets 60 letters before it. The letters are
    // ASCII, so bytes and characters agree in path.size(); the tail needs Utf8Length.
    for (size_t i = 0; path.size() + static_cast<size_t>(Utf8Length(tail)) < length; ++i) {
        path += static_cast<char>('a' + i % 26);
    }
    return path + tail;
}

// A text as the screen's code page 437 cells show it.
std::string Shown(const std::string& utf8) {
    return Utf8ToCp437(utf8);
}

TEST_P(StatusLongTextTest, KeepsTheEndOfATextWiderThanTheLine) {
    std::string path = PathOfLength(GetParam().length);
    std::string text = Shown(path);
    // Guards the helper: a path of the wrong length would make the limits below meaningless.
    ASSERT_EQ(text.size(), GetParam().length);
    StartWithFileItem(path);
    backend.Check([&] {
        std::string row = Bottom();
        ASSERT_EQ(row.size(), 80u);
        // One blank on each side of the text.
        EXPECT_EQ(row[0], ' ');
        EXPECT_EQ(row[79], ' ');
        if (GetParam().whole) {
            EXPECT_EQ(row, Padded(" " + text));
        } else {
            // Of 80 cells, two are the outer blanks, which leaves 78. A longer text gives up two
            // of them to the dots and shows its last 76 characters, so a text of 79 loses three.
            EXPECT_EQ(row.substr(1, 2), "..");
            EXPECT_EQ(row.substr(3, 76), text.substr(text.size() - 76));
            EXPECT_NE(row.find("/GAME.SV0 \xB3 Game 1 "), std::string::npos);
        }
    });
    Run();
}

INSTANTIATE_TEST_SUITE_P(Lengths, StatusLongTextTest,
                         ::testing::Values(LongTextCase{"JustFits", 78, true},
                                           LongTextCase{"OneTooWide", 79, false},
                                           LongTextCase{"FarTooWide", 300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusLineTest, AnInformationItemShowsTildesAsTheyAre) {
    // In an item with neither key nor command a tilde is part of the text, while in the key items
    // below a pair of tildes encloses the highlighted part.
    StartWithFileItem("/home/me/~games/GAME.SV3");
    backend.Check([&] { EXPECT_EQ(Bottom(), Padded(" /home/me/~games/GAME.SV3")); });
    Run();
}

// Key items as a program with help keys would have them.
std::unique_ptr<TStatusDef> KeyDefs() {
    // Two definitions for the help contexts 0 to 9 and 10 to 20; a context above 20 has none. The
    // item with the empty text takes no room on the line but still binds F9.
    return NewStatusDef(
        0, 9,
        NewStatusKey(
            "~F1~ Help", kbF1, cmHelp,
            NewStatusKey("~F5~ Zoom", kbF5, cmZoom,
                         NewStatusKey("", kbF9, cmAlways, NewStatusKey("Ready", 0, 0, nullptr)))),
        NewStatusDef(10, 20, NewStatusKey("~Esc~ Back", kbEsc, cmHelp, nullptr), nullptr));
}

TEST_F(StatusLineTest, KeyItemsShowTheirKeysHighlightedAndAHiddenItemOnlyBindsItsKey) {
    app = std::make_unique<TStatusApp>(backend, KeyDefs());
    backend.Check([&] {
        // Each item has a blank on both sides, so two blanks separate neighbours: F1 starts in
        // column 1, F5 in column 10 and Ready in column 19.
        EXPECT_EQ(Bottom(), Padded(" F1 Help  F5 Zoom  Ready"));
        EXPECT_EQ(backend.AttrAt(1, 24), ThemeColor(TColorRole::StatusShortcut));
        EXPECT_EQ(backend.AttrAt(2, 24), ThemeColor(TColorRole::StatusShortcut));
        EXPECT_EQ(backend.AttrAt(4, 24), ThemeColor(TColorRole::StatusNormal));
    });
    // F2 is bound to no item and so adds no command to the list.
    backend.Key(kbF1).Key(kbF9).Key(kbF5).Key(kbF2);
    EXPECT_EQ(Run(), (Commands{cmHelp, cmAlways, cmZoom}));
}

TEST_F(StatusLineTest, ADisabledCommandGreysItsItemAndItsKeyDoesNothing) {
    app = std::make_unique<TStatusApp>(backend, KeyDefs());
    TView::DisableCommand(cmZoom);
    backend.Check([&] {
        EXPECT_EQ(backend.AttrAt(10, 24), ThemeColor(TColorRole::MenuDisabled));
        EXPECT_EQ(backend.AttrAt(1, 24), ThemeColor(TColorRole::StatusShortcut));
    });
    // The key and the click on Zoom come while the command is disabled and send nothing. The check
    // then enables it from inside the script, so the one cmZoom comes from the F5 queued after it.
    backend.Key(kbF5).Click(12, 24).Check([] { TView::EnableCommand(cmZoom); });
    backend.Key(kbF5);
    EXPECT_EQ(Run(), Commands{cmZoom});
}

// A focused view that takes F1 for itself.
class TKeyEater : public TView {
  public:
    // Being selectable lets the view get the focus when it is inserted, and with it the first look
    // at keys.
    explicit TKeyEater(const TRect& r) : TView(r) { options |= ofSelectable; }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF1) ClearEvent(event);
    }
};

TEST_F(StatusLineTest, TheLineTakesItsKeysAfterTheFocusedView) {
    app = std::make_unique<TStatusApp>(backend, KeyDefs());
    TProgram::deskTop->Insert(std::make_unique<TKeyEater>(TRect(0, 0, 5, 1)));
    backend.Key(kbF1).Key(kbF5);
    // F1 is used up by the focused view before the line sees it; F5 is left alone and becomes
    // cmZoom.
    EXPECT_EQ(Run(), Commands{cmZoom});
}

TEST_F(StatusLineTest, TheFocusedViewsHelpContextChoosesTheDefinition) {
    app = std::make_unique<TStatusApp>(backend, KeyDefs());
    TView* eater = TProgram::deskTop->Insert(std::make_unique<TKeyEater>(TRect(0, 0, 5, 1)));
    backend.Check([&] {
        EXPECT_EQ(Bottom(), Padded(" F1 Help  F5 Zoom  Ready"));
        // The context changes in one check and the screen is read in the next, which gives the
        // line its chance to pick another definition and redraw.
        eater->helpCtx = 15;
    });
    backend.Check([&] { EXPECT_EQ(Bottom(), Padded(" Esc Back")); });
    // F5 belongs to the other definition now; Esc to this one.
    backend.Key(kbF5).Key(kbEsc).Check([&] { eater->helpCtx = 30; });
    // No definition covers 30, so the line is blank and the two keys queued after this do nothing.
    // The single cmHelp comes from the Esc pressed while the context was 15.
    backend.Check([&] { EXPECT_EQ(Bottom(), Padded("")); });
    backend.Key(kbF5).Key(kbEsc);
    EXPECT_EQ(Run(), Commands{cmHelp});
}

TEST_F(StatusLineTest, AClickSendsTheCommandOfTheItemItIsReleasedOn) {
    app = std::make_unique<TStatusApp>(backend, KeyDefs());
    // The texts cover columns 1 to 7, 10 to 16 and 19 to 23, so 3, 12 and 21 each hit one of them,
    // while 40 and 60 lie beyond the last. The five gestures together give two commands.
    backend.Click(3, 24);                      // F1 Help
    backend.MouseDown(3, 24).MouseUp(12, 24);  // pressed on one item, let go on another
    backend.Click(21, 24);                     // "Ready" sends nothing
    backend.Click(60, 24);                     // no item there
    backend.MouseDown(12, 24).MouseMove(40, 24).MouseMove(12, 24).MouseUp(12, 24);
    EXPECT_EQ(Run(), (Commands{cmHelp, cmZoom}));
}

TEST_F(StatusLineTest, AWideItemAfterOthersIsShownByItsEnd) {
    app = std::make_unique<TStatusApp>(
        backend, NewStatusDef(0, 0xFFFF,
                              NewStatusKey("~F1~ Help", kbF1, cmHelp,
                                           NewStatusKey(PathOfLength(100), 0, 0, nullptr))));
    backend.Check([&] {
        std::string row = Bottom();
        EXPECT_EQ(row.substr(0, 12), " F1 Help  ..");
        // The dots are in columns 10 and 11 and the last column stays blank, which leaves columns
        // 12 to 78, 67 characters, for the end of the text.
        EXPECT_EQ(row.substr(12, 67), Shown(PathOfLength(100)).substr(100 - 67));
        EXPECT_EQ(row[79], ' ');
    });
    Run();
}

TEST_F(StatusLineTest, StaysOnTheBottomRowWhenTheScreenChangesSize) {
    StartWithFileItem(PathOfLength(90));
    // At 100 columns the 90 characters fit whole, with one blank before and nine after. At 40
    // there are 38 cells, two for the dots and 36 for the end. The rows are named here because
    // Bottom reads row 24.
    backend.Resize(100, 30).Check(
        [&] { EXPECT_EQ(backend.Row(29), " " + Shown(PathOfLength(90)) + std::string(9, ' ')); });
    backend.Resize(40, 10).Check([&] {
        EXPECT_EQ(backend.Row(9).substr(0, 3), " ..");
        EXPECT_EQ(backend.Row(9).substr(3, 36), Shown(PathOfLength(90)).substr(90 - 36));
    });
    Run();
}

TEST(StatusLineBuildTest, DefinitionsAndItemsChainInTheOrderWritten) {
    auto defs = KeyDefs();
    ASSERT_NE(defs->next, nullptr);
    EXPECT_EQ(defs->min, 0);
    EXPECT_EQ(defs->max, 9);
    EXPECT_EQ(defs->next->min, 10);
    EXPECT_EQ(defs->next->max, 20);
    EXPECT_EQ(defs->next->next, nullptr);
    std::vector<std::string> texts;
    // Each item owns the next one, so walking the chain with plain pointers is valid while defs
    // lives.
    for (TStatusItem* p = defs->items.get(); p != nullptr; p = p->next.get()) {
        texts.push_back(p->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"~F1~ Help", "~F5~ Zoom", "", "Ready"}));
    EXPECT_EQ(defs->items->keyCode, kbF1);
    EXPECT_EQ(defs->items->command, cmHelp);
}

}  // namespace
