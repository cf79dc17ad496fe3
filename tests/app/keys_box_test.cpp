// The keys box: F1 and Alt-H from the desktop show it; inside a dialog they keep the dialog's
// meaning.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/keys_table.h"
#include "support/case_names.h"
#include "ui/program.h"

namespace {

using KeysBoxTest = EditorAppTest;

// Every key of the table is on the screen, and the box's title; the box fits the desktop of
// the smallest screen, 80 by 24.
void ExpectKeysShown(const THeadlessBackend& screen) {
    const TView* box = TProgram::deskTop->Current();
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->size.x, 80);
    EXPECT_LE(box->size.y, 24 - 2);
    EXPECT_TRUE(screen.ScreenContains(" Keys ")) << "the box's title";
    for (const TKeyRow& row : KeyRows())
        EXPECT_TRUE(screen.ScreenContains(std::string(row.keys))) << row.keys;
    EXPECT_TRUE(screen.ScreenContains("this list of keys"));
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
    ExpectNotShown("this list of keys");
    screen.Check([&] { EXPECT_EQ(StatusRow(), status) << "the status line keeps its text"; });
    // Enter presses the box's OK as well.
    screen.Key(c.key).Key(kbEnter);
    ExpectNotShown("this list of keys");
    screen.Alt('x');
    Run(c.withGame ? std::vector<const char*>{"1"} : std::vector<const char*>{});
    EXPECT_FALSE(GameModified);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysBoxOpeningTest,
                         ::testing::Values(OpeningCase{"F1 with no file", kbF1, false},
                                           OpeningCase{"AltH with no file", kbAltH, false},
                                           OpeningCase{"F1 with a game", kbF1, true},
                                           OpeningCase{"AltH with a game", kbAltH, true}),
                         [](const auto& info) { return PhraseName(info.param.name); });

TEST_F(KeysBoxTest, NotFromInsideADialog) {
    WriteGame("GAME.SV0", Game());
    // The Edit Game dialog opens with the game: F1 there is nothing; Alt-H belongs to it.
    ExpectShown("Edit Game");
    screen.Key(kbF1);
    ExpectNotShown("this list of keys");
    screen.Key(kbEsc);
    // The About box.
    screen.Alt('f').Type("a");
    ExpectShown("About the Program");
    screen.Key(kbF1).Alt('h');
    ExpectNotShown("this list of keys");
    screen.Key(kbEsc);
    // The pull-down menu is open: F1 does not open the box under it.
    screen.Alt('e').Key(kbF1);
    ExpectNotShown("this list of keys");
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
    ExpectNotShown("this list of keys");
    screen.Key(kbEsc).Key(kbEsc).Key(kbEsc);
    ExpectNotShown("Select Unit");
    screen.Alt('x');
    Run({"1"});
}

}  // namespace
