// The File menu's commands and their prompts, driven through the real dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "app/app_fixture.h"
#include "commands/program_commands.h"
#include "support/faulty_file_system.h"
#include "sys/paths.h"
#include "ui/view.h"

namespace {

using FileCommandsTest = EditorAppTest;

// Opens a game at start-up and accepts its Edit Game dialog unchanged.
void OpenAtStartup(FileCommandsTest& t) {
    // This only queues the key. The program starts when the test calls Run, which then plays the
    // queued keys and checks in order.
    t.screen.Key(kbEnter);
}

// Marks an edit the way the dialogs do, and changes a byte that every save writes, so that a
// save is visible in the file.
void Edit(FileCommandsTest& t, uint8_t turnsLeft) {
    // The lambda runs after this function has returned, so turnsLeft is captured by value. t
    // refers to the fixture, which outlives the run.
    t.screen.Check([&t, turnsLeft] {
        t.Session().SaveFile.GameInfo.TurnsLeft = turnsLeft;
        t.Session().GameModified = true;
    });
}

// Reads the byte straight from the file, so the result does not depend on the session. The builder
// must have the same layout as the file, since the position is counted from the end of its unit
// table. A file too short to hold the byte gives 0xFF, which matches none of the values expected
// here.
uint8_t TurnsLeftInFile(const std::string& path, const TSaveFileBuilder& b) {
    std::string bytes = TTempDir::ReadFile(path);
    size_t at = b.Layout().UnitTableEnd + 271;
    return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0xFF;
}

// Expects the file dialog to be open with its name field taking the input. The name may be a full
// path or relative to the current directory.
void ChooseFile(FileCommandsTest& t, const std::string& name) {
    t.screen.Type(name);
    t.screen.Key(kbEnter);
}

// Takes the three answers to the save question in one run, each starting from the state the one
// before left behind.
TEST_F(FileCommandsTest, OpenWithUnsavedChangesAsksFirst) {
    const TSaveFileBuilder game = Game();
    const std::string first = WriteGame("GAME.SV0", game);
    const std::string second = WriteGame("GAME.SV1", Game().TurnsLeft(33));

    // Cancel: no file dialog, nothing changes.
    OpenAtStartup(*this);
    Edit(*this, 12);
    screen.Alt('o');
    ExpectShown("Save " + first + "?");
    screen.Key(kbEsc);
    ExpectNotShown("Open File");
    // Capturing the locals by reference works here because Run plays this check before the test
    // body ends.
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, first);
        EXPECT_TRUE(Session().GameModified);
    });

    // No: the file dialog, then the other game; the edits are dropped.
    screen.Alt('o');
    screen.Alt('n');
    ExpectShown("Open File");
    ChooseFile(*this, second);
    ExpectShown("Edit Game");
    screen.Key(kbEnter);
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, second);
        EXPECT_FALSE(Session().GameModified);
        // 33 is the second game's own value, so the 12 edited into the first game has not been
        // carried over.
        EXPECT_EQ(Session().SaveFile.GameInfo.TurnsLeft, 33);
        // The game number shown is one more than the digit in the extension: GAME.SV1 is game 2.
        EXPECT_NE(StatusRow().find(second + " \u2502 Game 2"), std::string::npos);
    });

    // Yes: the edits are written first.
    Edit(*this, 44);
    screen.Alt('o');
    screen.Alt('y');
    ExpectShown("Open File");
    ChooseFile(*this, first);
    screen.Key(kbEnter);
    screen.Check([&] { EXPECT_EQ(Session().CurrentFileName, first); });
    screen.Alt('x');
    Run({"1"});
    // The first file still holds the 10 it was built with, as its edit to 12 was answered with No.
    EXPECT_EQ(TurnsLeftInFile(first, game), 10);
    // The first game's builder serves for the second file too, as the two differ only in their
    // turns left.
    EXPECT_EQ(TurnsLeftInFile(second, game), 44);
}

// Answering No does not drop the edits by itself. They go only when another file is really opened,
// so cancelling the file dialog leaves them in memory and still marked unsaved.
TEST_F(FileCommandsTest, OpenDeclinedThenCancelledKeepsTheEdits) {
    const std::string first = WriteGame("GAME.SV0", Game());
    OpenAtStartup(*this);
    Edit(*this, 12);
    screen.Alt('o');
    screen.Alt('n');
    screen.Key(kbEsc);  // the file dialog
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, first);
        EXPECT_TRUE(Session().GameModified);
    });
    // Exit still asks; Cancel stays, No leaves without saving.
    screen.Alt('x');
    ExpectShown("Save " + first + "?");
    screen.Key(kbEsc);
    screen.Alt('x');
    screen.Alt('n');
    Run({"1"});
    EXPECT_EQ(TurnsLeftInFile(first, Game()), 10);
}

TEST_F(FileCommandsTest, OpenOfAnUnreadableFileLeavesNoFileOpen) {
    const std::string first = WriteGame("GAME.SV0", Game());
    // The file exists, so opening it succeeds and the failure comes while its contents are read.
    const std::string broken = dir.WriteFile("GAME.SV1", "too short");
    OpenAtStartup(*this);
    Edit(*this, 12);
    screen.Alt('o');
    screen.Alt('n');
    ChooseFile(*this, broken);
    ExpectShown("Error reading file.");
    screen.Key(kbEnter);
    screen.Check([&] {
        // By the time the read fails the former game has been given up, so the session has no
        // file, no unsaved mark and nothing for Save to write.
        EXPECT_EQ(Session().CurrentFileName, NoFileOpen);
        EXPECT_FALSE(Session().GameModified);
        EXPECT_FALSE(TView::CommandEnabled(cmSaveGame));
    });
    screen.Alt('x');  // no question: nothing is unsaved
    Run({"1"});
}

// Unlike an unreadable file, a missing one is noticed before the open game is given up, so the
// file, its edits and the unsaved mark all stay.
TEST_F(FileCommandsTest, OpenOfAMissingNameKeepsTheOpenFileAndItsEdits) {
    const std::string first = WriteGame("GAME.SV0", Game());
    OpenAtStartup(*this);
    Edit(*this, 12);
    screen.Alt('o');
    screen.Alt('n');
    ChooseFile(*this, dir / "GAME.SV7");
    ExpectShown("Cannot open " + dir / "GAME.SV7" + ".");
    ExpectShown(dir / "GAME.SV7" + ": No such file or directory");
    screen.Key(kbEnter);
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, first);
        EXPECT_TRUE(Session().GameModified);
        EXPECT_EQ(Session().SaveFile.GameInfo.TurnsLeft, 12);
    });
    screen.Alt('x');
    // The edits are still unsaved, so Exit asks and needs this answer to leave.
    screen.Alt('n');
    Run({"1"});
}

TEST_F(FileCommandsTest, SaveAsksAndWritesEvenWithoutChanges) {
    // The 7 makes a write visible although nothing is edited: a save stores that option as 1, so
    // the file changes even with GameModified false.
    const TSaveFileBuilder game = Game().OptionBytes({7, 0, 1, 0, 1, 0});
    const std::string path = WriteGame("GAME.SV0", game);
    const std::string before = TTempDir::ReadFile(path);
    OpenAtStartup(*this);
    // Cancel writes nothing.
    screen.Alt('s');
    ExpectShown("Save " + path + "?");
    screen.Key(kbEsc);
    screen.Check([&] { EXPECT_EQ(TTempDir::ReadFile(path), before); });
    // OK writes: the option byte 7 becomes 1.
    screen.Alt('s');
    screen.Key(kbEnter);
    screen.Check([&] {
        std::string after = TTempDir::ReadFile(path);
        EXPECT_EQ(static_cast<uint8_t>(after[game.Layout().SettingsOffset + 21]), 1);
        EXPECT_FALSE(Session().GameModified);
    });
    screen.Alt('x');
    Run({"1"});
}

TEST_F(FileCommandsTest, SaveAsToANewNameCopiesThenWritesTheEdits) {
    // The original must stay byte for byte as it was, while the copy keeps its size and differs by
    // the edit.
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    const std::string before = TTempDir::ReadFile(path);
    OpenAtStartup(*this);
    Edit(*this, 21);
    screen.Alt('f');
    screen.Type("v");
    ExpectShown("Save File");
    // A bare name is taken relative to the current directory, and the session then holds the full
    // path.
    ChooseFile(*this, "GAME.SV5");
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, dir / "GAME.SV5");
        EXPECT_NE(StatusRow().find(dir / "GAME.SV5" + " \u2502 Game 6"), std::string::npos);
        EXPECT_FALSE(Session().GameModified);
    });
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(TTempDir::ReadFile(path), before);
    std::string copy = TTempDir::ReadFile(dir / "GAME.SV5");
    ASSERT_EQ(copy.size(), before.size());
    EXPECT_EQ(TurnsLeftInFile(dir / "GAME.SV5", game), 21);
}

TEST_F(FileCommandsTest, SaveAsOntoAnotherFileAsksToOverwrite) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    // The target is not a valid game, which shows that it is replaced without having to be
    // readable as one.
    const std::string other = dir.WriteFile("GAME.SV3", "someone else's game");
    OpenAtStartup(*this);
    Edit(*this, 22);
    // Cancel: nothing happens.
    screen.Alt('f');
    screen.Type("v");
    ChooseFile(*this, other);
    ExpectShown("Overwrite " + other + "?");
    screen.Key(kbEsc);
    screen.Check([&] {
        EXPECT_EQ(TTempDir::ReadFile(other), "someone else's game");
        EXPECT_EQ(Session().CurrentFileName, path);
        EXPECT_TRUE(Session().GameModified);
    });
    // OK: replaced by the copy with the edits.
    screen.Alt('f');
    screen.Type("v");
    ChooseFile(*this, other);
    screen.Key(kbEnter);
    screen.Check([&] { EXPECT_EQ(Session().CurrentFileName, other); });
    screen.Alt('x');
    Run({"1"});
    // Equal sizes show that the short old text was replaced as a whole and not merely patched at
    // the place of the edit.
    EXPECT_EQ(TTempDir::ReadFile(other).size(), TTempDir::ReadFile(path).size());
    EXPECT_EQ(TurnsLeftInFile(other, game), 22);
    // The edit went to the new file alone; the one opened first keeps its 10.
    EXPECT_EQ(TurnsLeftInFile(path, game), 10);
}

TEST_F(FileCommandsTest, SaveAsOntoTheOpenFileItselfWritesInPlace) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    // Taken before the run, so that a copy of the file onto itself that cut it short would show as
    // a changed size.
    const size_t size = TTempDir::ReadFile(path).size();
#ifdef _WIN32
    std::filesystem::create_hard_link(path, dir / "ALIAS.SV0");  // links need rights there
#else
    std::filesystem::create_symlink(path, dir / "ALIAS.SV0");
#endif
    OpenAtStartup(*this);
    Edit(*this, 23);
    screen.Alt('f');
    screen.Type("v");
    ChooseFile(*this, dir / "ALIAS.SV0");  // another spelling of the same file
    ExpectShown("Overwrite " + dir / "ALIAS.SV0" + "?");
    screen.Key(kbEnter);
    screen.Check([&] {
        // The session keeps the path it opened the game with and does not take over the alias.
        EXPECT_EQ(Session().CurrentFileName, path);
        EXPECT_FALSE(Session().GameModified);
    });
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(TTempDir::ReadFile(path).size(), size);
    EXPECT_EQ(TurnsLeftInFile(path, game), 23);
}

TEST_F(FileCommandsTest, ChangeDirectoryThenOpenListsTheNewDirectory) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    std::filesystem::create_directory(dir / "other");
    const std::string second = WriteGame("other/GAME.SV4", Game().TurnsLeft(40));
    OpenAtStartup(*this);
    Edit(*this, 24);
    screen.Alt('f');
    screen.Type("c");
    screen.Type(dir / "other");
    screen.Key(kbEnter);
    screen.Check([&] { EXPECT_EQ(CurrentDirectory(), dir / "other"); });
    // Save still writes the file opened before.
    screen.Alt('s');
    screen.Key(kbEnter);
    // The session's path does not depend on the current directory, so changing it does not
    // redirect the save.
    screen.Check([&] { EXPECT_EQ(TurnsLeftInFile(path, game), 24); });
    // The save just made cleared the unsaved mark, so the file dialog comes up without a question
    // before it.
    screen.Alt('o');
    ChooseFile(*this, "GAME.SV4");
    screen.Key(kbEnter);
    screen.Check([&] {
        EXPECT_EQ(Session().CurrentFileName, second);
        EXPECT_EQ(Session().SaveFile.GameInfo.TurnsLeft, 40);
    });
    screen.Alt('x');
    Run({"1"});
}

TEST_F(FileCommandsTest, ExitWithUnsavedChanges) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    OpenAtStartup(*this);
    Edit(*this, 25);
    screen.Alt('x');
    ExpectShown("Save " + path + "?");
    screen.Alt('y');
    Run({"1"});
    // Yes both writes the edits and ends the program, with no further key needed.
    EXPECT_EQ(TurnsLeftInFile(path, game), 25);
}

// Failing file operations of a save: the message with its cause, the program still running,
// the edits still in memory and marked unsaved.
TEST_F(FileCommandsTest, AFailedSaveKeepsTheEditsAndSaysWhy) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    TFaultyFileSystem fs;
    // Declared after fs, so the scope ends before the object it refers to is destroyed.
    TFaultyFileSystemScope scope(fs);
    OpenAtStartup(*this);
    Edit(*this, 26);
    // The fault is set from within the run, once the game is loaded, so that start-up's own file
    // operations cannot use it up.
    screen.Check([&] {
        fs.Reset();
        fs.FailAt(FileOp::Rename, 0);
    });
    // Exit, Yes: the write fails, so the program stays and says so.
    screen.Alt('x');
    screen.Alt('y');
    ExpectShown("Error writing file.");
    ExpectShown(path + ": Input/output error");
    screen.Key(kbEnter);
    screen.Check([&] {
        // Proves that the planned fault was reached, and that the message did not come from some
        // other failure.
        EXPECT_TRUE(fs.Triggered());
        EXPECT_TRUE(Session().GameModified);
        EXPECT_EQ(Session().CurrentFileName, path);
    });
    // A failed Save says so too.
    screen.Check([&] {
        fs.Reset();
        // The error code given here decides the cause in the message: EROFS reads as a read-only
        // file system, where the rename fault above, given no code, reads as an input/output
        // error.
        fs.FailAt(FileOp::OpenReadWrite, 0, FaultKind::Error, EROFS);
    });
    screen.Alt('s');
    screen.Key(kbEnter);
    ExpectShown("Error writing file.");
    ExpectShown(path + ": Read-only file system");
    screen.Key(kbEnter);
    screen.Check([&] {
        EXPECT_TRUE(fs.Triggered());
        EXPECT_TRUE(Session().GameModified);
    });
    // A Save as onto a full disk changes nothing and leaves nothing behind.
    screen.Check([&] {
        fs.Reset();
        // A short write, rather than an error code, is what gets reported as a full disk.
        fs.FailAt(FileOp::Write, 0, FaultKind::Short);
    });
    screen.Alt('f');
    screen.Type("v");
    ChooseFile(*this, "GAME.SV6");
    ExpectShown("Error writing file.");
    // The message names the new target, not the game that is open.
    ExpectShown(dir / "GAME.SV6" + ": No space left on device");
    screen.Key(kbEnter);
    screen.Check([&] {
        EXPECT_TRUE(fs.Triggered());
        EXPECT_EQ(Session().CurrentFileName, path);
        EXPECT_TRUE(Session().GameModified);
        EXPECT_NE(StatusRow().find(path + " \u2502 Game 1"), std::string::npos);
        // Only the original is left in the directory: neither a partial GAME.SV6 nor a temporary
        // file remains.
        EXPECT_EQ(std::vector<std::string>{"GAME.SV0"}, TTempDir::Names(dir.Path()));
    });
    screen.Alt('x');
    screen.Alt('n');
    Run({"1"});
    // After three failed writes and a No on leaving, the file still holds its first value, not the
    // 26 from the edit.
    EXPECT_EQ(TurnsLeftInFile(path, game), 10);
}

}  // namespace
