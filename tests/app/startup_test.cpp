// Start-up: the command line, the About box, the usage message and the first load.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/app_fixture.h"
#include "cli/cli_app.h"
#include "commands/program_commands.h"
#include "sys/paths.h"
#include "ui/view.h"

namespace {

using StartupTest = EditorAppTest;

void ExpectNoFileOpen(StartupTest& t) {
    EXPECT_EQ(t.Session().CurrentFileName, NoFileOpen);
    EXPECT_NE(t.StatusRow().find("No file open"), std::string::npos) << t.StatusRow();
    for (uint16_t cmd : {cmSaveGame, cmSaveAs, cmEditGame, cmUnits}) {
        EXPECT_FALSE(TView::CommandEnabled(cmd)) << cmd;
    }
    for (uint16_t cmd : {cmOpenGame, cmAbout, cmChangeDir, cmExit, cmBrowseEquip}) {
        EXPECT_TRUE(TView::CommandEnabled(cmd)) << cmd;
    }
    EXPECT_FALSE(TView::CommandEnabled(cmInsertEquip));
}

TEST_F(StartupTest, NoArgumentShowsTheAboutBoxThenNoFileIsOpen) {
    ExpectShown("About the Program");
    ExpectShown("TROMEK v. 2.0");
    ExpectShown("\"Panzer General\"(TM) save-file editor");
    screen.Key(kbEnter);
    screen.Check([this] { ExpectNoFileOpen(*this); });
    ExpectNotShown("About the Program");
    screen.Alt('x');
    Run({});
}

// --version prints the whole version, MAJOR.MINOR.PATCH; the box shows its first two numbers.
TEST_F(StartupTest, TheAboutBoxNamesTheVersionThatVersionPrints) {
    const char* argv[] = {"tromek", "--version"};
    std::ostringstream out, err;
    RunCommandLine(2, argv, out, err);
    const std::string printed = out.str();
    ASSERT_TRUE(printed.starts_with("tromek ")) << printed;
    const std::string version = printed.substr(7, printed.find('\n') - 7);
    const size_t patch = version.find('.', version.find('.') + 1);
    ASSERT_NE(patch, std::string::npos) << printed;
    // The row goes on in blanks: the box shows that version and nothing longer.
    ExpectShown("TROMEK v. " + version.substr(0, patch) + " ");
    screen.Key(kbEnter);
    screen.Alt('x');
    Run({});
}

// The status line and its item go with the editor: a status update while no editor runs (a
// test that loads a game without one) writes nowhere, and the next editor shows its own file.
TEST_F(StartupTest, TheStatusItemGoesWithTheEditor) {
    WriteGame("GAME.SV0", Game());
    screen.Key(kbEnter);
    screen.Alt('x');
    Run({"1"});
    UpdateStatusLine(Session().CurrentFileName);
    screen.Key(kbEnter);
    screen.Check([this] { ExpectNoFileOpen(*this); });
    screen.Alt('x');
    Run({});
}

TEST_F(StartupTest, ArgumentsThatAreNoGameNumberShowTheUsage) {
    WriteGame("GAME.SV0", Game());
    for (const char* arg : {"0", "11", "-1", "1x", "x1"}) {
        SCOPED_TRACE(arg);
        ExpectShown("Usage: TROMEK n");
        ExpectShown("where n is the number (1-10) of a game in the current directory.");
        screen.Key(kbEnter);
        screen.Check([this] { ExpectNoFileOpen(*this); });
        screen.Alt('x');
        Run({arg});
        ResetBackups();
    }
}

TEST_F(StartupTest, AGameNumberLoadsTheGameAndOpensEditGame) {
    struct Case {
        const char* arg;
        const char* file;
        const char* game;
    } cases[] = {
        {"1", "GAME.SV0", "Game 1"},
        {"+1", "GAME.SV0", "Game 1"},
        {"10", "GAME.SV9", "Game 10"},
        {"$A", "GAME.SV9", "Game 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        WriteGame(c.file, Game());
        const std::string path = dir / c.file;
        ExpectShown("Edit Game");
        ExpectShown("Scenario game - Poland");
        ExpectNotShown("About the Program");
        screen.Key(kbEnter);
        screen.Check([&] {
            EXPECT_EQ(Session().CurrentFileName, path);
            EXPECT_EQ(StatusRow().substr(StatusRow().find(path.substr(0, PathRootLength(path)))),
                      path + " \u2502 " + c.game);
            EXPECT_TRUE(TView::CommandEnabled(cmSaveGame));
            EXPECT_FALSE(Session().GameModified);
        });
        screen.Alt('x');
        Run({c.arg});
        ResetBackups();
    }
}

TEST_F(StartupTest, TheGameFileIsFoundWithoutRegardToCase) {
    WriteGame("game.sv0", Game());
    ExpectShown("Edit Game");
    screen.Key(kbEnter);
    screen.Check([this] { EXPECT_EQ(Session().CurrentFileName, dir / "game.sv0"); });
    screen.Alt('x');
    Run({"1"});
}

TEST_F(StartupTest, AMissingGameIsReportedWithItsFullPath) {
    ExpectShown("Cannot open " + dir / "GAME.SV2" + ".");
    screen.Key(kbEnter);
    screen.Check([this] { ExpectNoFileOpen(*this); });
    screen.Alt('x');
    Run({"3"});
}

TEST_F(StartupTest, AGameNotAgainstTheComputerIsRefused) {
    WriteGame("GAME.SV0", Game().ComputerPlay(0, 1));
    ExpectShown("It's not the same as cheating against the computer.");
    screen.Key(kbEnter);
    ExpectNotShown("Edit Game");
    screen.Check([this] { ExpectNoFileOpen(*this); });
    screen.Alt('x');
    Run({"1"});
}

TEST_F(StartupTest, AnUnreadableFileAndABadScenarioAreReported) {
    // One byte shorter than the shortest file that can be loaded.
    WriteGame("GAME.SV0", Game().Length(Game().Layout().MinimumLength - 1));
    ExpectShown("Error reading file.");
    screen.Key(kbEnter);
    screen.Check([this] { ExpectNoFileOpen(*this); });
    screen.Alt('x');
    Run({"1"});
    ResetBackups();

    WriteGame("GAME.SV1", Game().ScenarioByte(39));
    ExpectShown("scenario number 39");
    screen.Key(kbEnter);
    screen.Check([this] { ExpectNoFileOpen(*this); });
    screen.Alt('x');
    Run({"2"});
}

TEST_F(StartupTest, AnArgumentNamingAFileOpensItAsFileOpenWould) {
    std::filesystem::create_directory(dir / "saves");
    WriteGame("saves/mysave.sv3", Game());
    const std::string path = dir / "saves/mysave.sv3";
    ExpectShown("Edit Game");
    ExpectNotShown("Usage: TROMEK n");
    screen.Key(kbEnter);
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, path);
        // The status line's game number follows the name's last character, as for File/Open.
        EXPECT_EQ(StatusRow().substr(StatusRow().find(path.substr(0, PathRootLength(path)))),
                  path + " \u2502 Game 4");
        EXPECT_TRUE(TView::CommandEnabled(cmSaveGame));
    });
    screen.Alt('x');
    Run({"saves/mysave.sv3"});
}

// Without such a file, or with a directory of that name, the argument is a bad game number; a
// game number wins over a file of the same name.
TEST_F(StartupTest, AnArgumentNamingNoRegularFileKeepsItsMeaning) {
    std::filesystem::create_directory(dir / "x1");
    for (const char* arg : {"saves/none.sv0", "x1"}) {
        SCOPED_TRACE(arg);
        ExpectShown("Usage: TROMEK n");
        screen.Key(kbEnter);
        screen.Check([this] { ExpectNoFileOpen(*this); });
        screen.Alt('x');
        Run({arg});
        ResetBackups();
    }
    WriteGame("GAME.SV2", Game());
    WriteGame("3", Game().Name("Not this"));
    ExpectShown("Edit Game");
    screen.Key(kbEnter);
    screen.Check([this] { EXPECT_EQ(Session().CurrentFileName, dir / "GAME.SV2"); });
    screen.Alt('x');
    Run({"3"});
}

TEST_F(StartupTest, RightButtonPressesAreIgnored) {
    // A right click on the File menu's title opens nothing, nor does a left press while the
    // right button is held, nor one while the middle is; a left click alone does.
    screen.Key(kbEnter);  // the About box
    screen.MouseDown(3, 0, mbRightButton).MouseUp(3, 0);
    ExpectNotShown("Open...");
    screen.MouseDown(3, 0, mbLeftButton | mbRightButton).MouseUp(3, 0);
    ExpectNotShown("Open...");
    screen.MouseDown(3, 0, mbLeftButton | mbMiddleButton).MouseUp(3, 0);
    ExpectNotShown("Open...");
    screen.Click(3, 0);
    ExpectShown("Open...");
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({});
}

}  // namespace
