// The keys box: F1 and Alt-H show it from the desktop and over any dialog that gives them no
// meaning of its own, centred on the screen; the unit edit dialog keeps its F1.
#include <gtest/gtest.h>

#include <functional>

#include "app/app_fixture.h"
#include "app/keys_table.h"
#include "support/case_names.h"
#include "ui/program.h"

namespace {

using KeysBoxTest = EditorAppTest;

constexpr char KeysText[] = "this list of keys";

// Every key of the table is on the screen, and the box's title; the box fits the desktop of
// the smallest screen, 80 by 24, and stands in the middle of the desktop.
void ExpectKeysShown(const THeadlessBackend& screen) {
    const TView* box = TProgram::deskTop->Current();
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->size.x, 80);
    EXPECT_LE(box->size.y, 24 - 2);
    const TPoint desk = TProgram::deskTop->size;
    EXPECT_EQ(box->origin.x, (desk.x - box->size.x) / 2) << "centred across";
    EXPECT_EQ(box->origin.y, (desk.y - box->size.y) / 2) << "centred down";
    EXPECT_TRUE(screen.ScreenContains(" Keys ")) << "the box's title";
    for (const TKeyRow& row : KeyRows())
        EXPECT_TRUE(screen.ScreenContains(std::string(row.keys))) << row.keys;
    EXPECT_TRUE(screen.ScreenContains(KeysText));
}

struct OpeningCase {
    const char* name;
    uint16_t key;
    bool withGame;  // a game open (after its Edit Game dialog), or none (after the About box)
};

class KeysBoxOpeningTest : public KeysBoxTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(KeysBoxOpeningTest, FromTheDesktopShowsEveryKeyAndClosesWithEsc) {
    const OpeningCase& c = GetParam();
    if (c.withGame) WriteGame("GAME.SV0", Game());
    screen.Key(kbEnter);  // the About box, or the Edit Game dialog
    std::string status;
    screen.Check([&] { status = StatusRow(); });
    screen.Key(c.key);
    screen.Check([this] { ExpectKeysShown(screen); });
    screen.Key(kbEsc);
    ExpectNotShown(KeysText);
    screen.Check([&] { EXPECT_EQ(StatusRow(), status) << "the status line keeps its text"; });
    // Enter presses the box's OK as well.
    screen.Key(c.key).Key(kbEnter);
    ExpectNotShown(KeysText);
    screen.Alt('x');
    Run(c.withGame ? std::vector<const char*>{"1"} : std::vector<const char*>{});
    EXPECT_FALSE(Session().GameModified);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysBoxOpeningTest,
                         ::testing::Values(OpeningCase{"F1 with no file", kbF1, false},
                                           OpeningCase{"AltH with no file", kbAltH, false},
                                           OpeningCase{"F1 with a game", kbF1, true},
                                           OpeningCase{"AltH with a game", kbAltH, true}),
                         [](const auto& info) { return PhraseName(info.param.name); });

struct DialogCase {
    const char* name;
    std::vector<const char*> args;                // the editor's command line
    std::function<void(THeadlessBackend&)> open;  // from where start-up leaves the editor
    const char* shown;                            // what the dialog shows
    uint16_t key;
    int escapes;  // the Esc presses that close the dialog and every one it was opened from
};

class KeysBoxOverADialogTest : public KeysBoxTest,
                               public ::testing::WithParamInterface<DialogCase> {};

// The box opens over the dialog, which stays open beneath it and has the focus again after it.
TEST_P(KeysBoxOverADialogTest, OpensOverItAndGivesItBackTheFocus) {
    const DialogCase& c = GetParam();
    WriteGame("GAME.SV0", Game());
    c.open(screen);
    ExpectShown(c.shown);
    const TView* dialog = nullptr;
    size_t windows = 0;
    screen.Check([&] {
        dialog = TProgram::deskTop->Current();
        windows = TProgram::deskTop->Subviews().size();
    });
    screen.Key(c.key);
    screen.Check([&] {
        ExpectKeysShown(screen);
        const auto& views = TProgram::deskTop->Subviews();
        ASSERT_EQ(views.size(), windows + 1);
        EXPECT_EQ(views[windows - 1].get(), dialog) << "the dialog stays open beneath the box";
    });
    // Inside the box the keys open no second one: one Esc closes it.
    screen.Key(kbF1).Key(kbAltH).Key(kbEsc);
    ExpectNotShown(KeysText);
    screen.Check([&] {
        EXPECT_EQ(TProgram::deskTop->Current(), dialog);
        EXPECT_EQ(TProgram::deskTop->Subviews().size(), windows);
    });
    ExpectShown(c.shown);
    for (int i = 0; i < c.escapes; ++i)
        screen.Key(kbEsc);
    screen.Check([] { EXPECT_TRUE(TProgram::deskTop->Subviews().empty()); });
    screen.Alt('x');
    Run(c.args);
    EXPECT_FALSE(Session().GameModified);
}

void Nothing(THeadlessBackend&) {}
// Closes the Edit Game dialog that start-up opens with the game, then opens another dialog.
std::function<void(THeadlessBackend&)> AfterEditGame(std::function<void(THeadlessBackend&)> open) {
    return [open](THeadlessBackend& s) {
        s.Key(kbEsc);
        open(s);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysBoxOverADialogTest,
    ::testing::Values(DialogCase{"Edit Game F1", {"1"}, Nothing, " Edit Game ", kbF1, 1},
                      DialogCase{"About box F1", {}, Nothing, " About the Program ", kbF1, 1},
                      DialogCase{"About box AltH", {}, Nothing, " About the Program ", kbAltH, 1},
                      DialogCase{"Usage message F1", {"0"}, Nothing, "Usage: TROMEK n", kbF1, 1},
                      DialogCase{"Select Unit F1",
                                 {"1"},
                                 AfterEditGame([](auto& s) { s.Alt('u'); }),
                                 " Select Unit ",
                                 kbF1,
                                 1},
                      DialogCase{"Unit edit dialog AltH",
                                 {"1"},
                                 AfterEditGame([](auto& s) { s.Alt('u').Key(kbEnter); }),
                                 " Edit Axis Unit ",
                                 kbAltH,
                                 2},
                      DialogCase{"Equipment browser F1",
                                 {"1"},
                                 AfterEditGame([](auto& s) { s.Alt('b'); }),
                                 " Equipment Types ",
                                 kbF1,
                                 1},
                      DialogCase{"Browser from the unit edit dialog F1",
                                 {"1"},
                                 AfterEditGame([](auto& s) { s.Alt('u').Key(kbEnter).Key(kbF1); }),
                                 " Equipment Types ",
                                 kbF1,
                                 3},
                      DialogCase{"Open dialog AltH",
                                 {"1"},
                                 AfterEditGame([](auto& s) { s.Alt('o'); }),
                                 " Open File ",
                                 kbAltH,
                                 1}),
    [](const auto& info) { return PhraseName(info.param.name); });

TEST_F(KeysBoxTest, NotWhereTheDialogOrTheMenuGivesTheKeyAMeaning) {
    WriteGame("GAME.SV0", Game());
    // Alt-H is the Edit Game dialog's Hidden units.
    ExpectShown(" Edit Game ");
    screen.Key(kbAltH);
    ExpectNotShown(KeysText);
    screen.Key(kbEsc);
    // The pull-down menu is open: F1 does not open the box under it.
    screen.Alt('e').Key(kbF1);
    ExpectNotShown(KeysText);
    screen.Key(kbEsc).Key(kbEsc);
    screen.Alt('x');
    Run({"1"});
}

TEST_F(KeysBoxTest, F1InTheUnitEditDialogStillChoosesTheUnitsEquipment) {
    WriteGame("GAME.SV0", Game());
    screen.Key(kbEnter);  // Edit Game
    screen.Alt('u');
    ExpectShown("Select Unit");
    screen.Key(kbEnter);
    ExpectShown("Edit Axis Unit");
    screen.Key(kbF1);
    ExpectShown("Equipment Types");
    ExpectNotShown(KeysText);
    screen.Key(kbEsc).Key(kbEsc).Key(kbEsc);
    ExpectNotShown("Select Unit");
    screen.Alt('x');
    Run({"1"});
}

struct SizeCase {
    const char* name;
    int width;
    int height;
};

class KeysBoxSizeTest : public KeysBoxTest, public ::testing::WithParamInterface<SizeCase> {};

// Centred on any screen, also over a dialog, and again after the screen changes size.
TEST_P(KeysBoxSizeTest, StandsInTheMiddleOfTheScreen) {
    const SizeCase& c = GetParam();
    WriteGame("GAME.SV0", Game());
    screen.Resize(c.width, c.height);
    screen.Key(kbF1);  // over the Edit Game dialog
    screen.Check([this] { ExpectKeysShown(screen); });
    screen.Resize(80, 25);
    screen.Check([this] { ExpectKeysShown(screen); });
    screen.Resize(c.width, c.height);
    screen.Check([this] { ExpectKeysShown(screen); });
    screen.Key(kbEsc).Key(kbEsc);
    screen.Key(kbAltH);  // from the desktop
    screen.Check([this] { ExpectKeysShown(screen); });
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({"1"});
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysBoxSizeTest,
                         ::testing::Values(SizeCase{"Smallest", 80, 24}, SizeCase{"Wide", 132, 43},
                                           SizeCase{"Odd", 101, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
