// The editor beside a game that rewrites, moves and removes its saves: the file on the disk is
// compared with what was loaded before anything is written into it, Save as works from what
// was loaded, and the first write into a file keeps a backup of it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/platform.h"
#include "sys/backups.h"
#include "trust/trust_fixture.h"

namespace {

namespace fs = std::filesystem;

class LiveFileTest : public TrustTest {
  protected:
    void SetUp() override {
        TrustTest::SetUp();
        path_ = WriteGame("GAME.SV0", Game());
        loaded_ = Bytes(path_);
        const TFileLayout layout = *LayoutOfFile(loaded_);
        saved_ = ExpectedSave(loaded_, layout, std::vector<bool>(400, false)).Bytes;
        saved_[layout.UnitTableEnd + 271] = 21;
        // The game's next turn: a unit lost strength, a turn went by. Same length.
        nextTurn_ = loaded_;
        nextTurn_[layout.UnitTableOffset + 31] = 3;
        nextTurn_[layout.UnitTableEnd + 271] = 9;
    }

    void Edit() {
        screen.Check([this] {
            Session().SaveFile.GameInfo.TurnsLeft = 21;
            Session().GameModified = true;
        });
    }
    // Another program writes bytes over the file and puts its time stamps back as they were.
    static void RewriteKeepingTimes(const std::string& path, const std::vector<uint8_t>& bytes) {
        const auto size = fs::file_size(path);
        const auto time = fs::last_write_time(path);
        TTempDir::WriteFileAt(path, std::string(bytes.begin(), bytes.end()));
        fs::last_write_time(path, time);
        ASSERT_EQ(fs::file_size(path), size);
        ASSERT_EQ(fs::last_write_time(path), time);
    }
    void ExpectChangedWarning(const std::string& path) {
        ExpectShown(path);
        ExpectShown("has changed on disk since it was loaded.");
        ExpectShown("Overwrite it with the edited game?");
    }

    std::string path_;
    std::vector<uint8_t> loaded_;
    std::vector<uint8_t> saved_;
    std::vector<uint8_t> nextTurn_;
};

// A change of the same size with the time stamps put back is found by the bytes. Cancel
// writes nothing and stops Exit and Open as a failed save does; Yes replaces the file whole
// with the loaded game and its edits, and the game's version goes to a backup first.
TEST_F(LiveFileTest, AChangeOnDiskIsCaughtCancelKeepsItAndOverwriteReplacesIt) {
    screen.Key(kbEnter);
    Edit();
    screen.Check([this] { RewriteKeepingTimes(path_, nextTurn_); });
    Save();
    ExpectChangedWarning(path_);
    screen.Key(kbEsc);
    screen.Check([this] {
        EXPECT_EQ(Bytes(path_), nextTurn_) << "the other program's file is kept exactly";
        ExpectOpen(path_, true);
    });
    // Exit, Yes: the same warning; Cancel keeps the editor running.
    screen.Alt('x');
    screen.Alt('y');
    ExpectChangedWarning(path_);
    screen.Key(kbEsc);
    screen.Check([this] { ExpectOpen(path_, true); });
    // Open, Yes: the same; Cancel stops before the file dialog.
    screen.Alt('o');
    screen.Alt('y');
    ExpectChangedWarning(path_);
    screen.Key(kbEsc);
    ExpectNotShown("Open File");
    screen.Check([this] { EXPECT_EQ(Bytes(path_), nextTurn_); });
    // Overwrite.
    Save();
    screen.Alt('y');
    screen.Check([this] {
        ExpectOpen(path_, false);
        EXPECT_EQ(Bytes(path_), saved_);
        const std::vector<std::string> copies = BackupsOf(path_);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(Bytes(copies[0]), nextTurn_);
    });
    screen.Alt('x');  // saved: no question
    Run({"1"});
}

// The game saves once before Save and once more while its warning is open: Yes keeps what is on
// the disk at that moment, the second save, before the edited game replaces it.
TEST_F(LiveFileTest, ASecondSaveByTheGameWhileTheWarningIsOpenIsKeptInABackup) {
    std::vector<uint8_t> secondTurn = nextTurn_;
    secondTurn[20] ^= 0x0F;
    screen.Key(kbEnter);
    Edit();
    screen.Check([this] { RewriteKeepingTimes(path_, nextTurn_); });
    Save();
    ExpectChangedWarning(path_);
    screen.Check([this, &secondTurn] { RewriteKeepingTimes(path_, secondTurn); });
    screen.Alt('y');
    screen.Check([this, &secondTurn] {
        ExpectOpen(path_, false);
        EXPECT_EQ(Bytes(path_), saved_);
        const std::vector<std::string> copies = BackupsOf(path_);
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(Bytes(copies.back()), secondTurn) << "the game's second save was lost";
    });
    screen.Alt('x');
    Run({"1"});
}

// Another scenario's save moved onto the name is never written into.
TEST_F(LiveFileTest, AnotherGameMovedOntoTheNameIsNotWrittenInto) {
    const std::vector<uint8_t> other = Bytes(Game(20).Name("Berlin"));
    screen.Key(kbEnter);
    Edit();
    screen.Check(
        [this, &other] { TTempDir::WriteFileAt(path_, std::string(other.begin(), other.end())); });
    screen.Alt('x');
    screen.Alt('y');
    ExpectChangedWarning(path_);
    screen.Key(kbEsc);
    screen.Alt('x');
    screen.Alt('n');
    Run({"1"});
    EXPECT_EQ(Bytes(path_), other);
}

// The file removed: Save says so and writes it anew when asked to; with its whole directory
// gone, Save as elsewhere still writes the complete game.
TEST_F(LiveFileTest, AfterTheFileOrItsDirectoryIsRemovedTheEditsCanStillBeSaved) {
    fs::create_directory(dir / "game");
    const std::string inner = WriteGame("game/GAME.SV0", Game());
    screen.Key(kbEnter);
    Edit();
    screen.Check([this] { fs::remove(path_); });
    Save();
    ExpectShown("no longer exists: it was removed since it was loaded.");
    screen.Alt('y');
    screen.Check([this] {
        ExpectOpen(path_, false);
        EXPECT_EQ(Bytes(path_), saved_);
    });
    // Open the game in the directory, edit, remove the directory, Save as here.
    screen.Alt('o');
    screen.Type(inner);
    screen.Key(kbEnter);
    screen.Key(kbEnter);  // its Edit Game dialog
    Edit();
    screen.Check([this] { fs::remove_all(dir / "game"); });
    SaveAs("GAME.SV5");
    ExpectNotShown("Error writing file.");
    screen.Check([this] {
        ExpectOpen(dir / "GAME.SV5", false);
        EXPECT_EQ(Bytes(dir / "GAME.SV5"), saved_);
    });
    screen.Alt('x');
    Run({"1"});
}

// Save as onto the open file's own name is a write into the open file, also once the file is
// gone: the same warning first, Cancel makes nothing, Yes writes it anew.
TEST_F(LiveFileTest, SaveAsOntoItsOwnRemovedNameWarnsFirst) {
    screen.Key(kbEnter);
    Edit();
    screen.Check([this] { fs::remove(path_); });
    SaveAs("GAME.SV0");
    ExpectShown("no longer exists: it was removed since it was loaded.");
    screen.Key(kbEsc);
    screen.Check([this] {
        EXPECT_FALSE(fs::exists(path_));
        ExpectOpen(path_, true);
    });
    SaveAs("GAME.SV0");
    ExpectShown("no longer exists: it was removed since it was loaded.");
    screen.Alt('y');
    screen.Check([this] {
        ExpectOpen(path_, false);
        EXPECT_EQ(Bytes(path_), saved_);
    });
    screen.Alt('x');
    Run({"1"});
}

// Save as onto a link replaces the file it leads to; onto what is no file (a pipe) it is
// refused, without hanging on it.
TEST_F(LiveFileTest, SaveAsOntoALinkKeepsTheLinkAndOntoAPipeIsRefused) {
    TROMEK_POSIX_ONLY("FIFOs, and symbolic links, which need an administrator's rights there");
    fs::create_directory(dir / "elsewhere");
    const std::string real = dir.WriteFile("elsewhere/GAME.SV5", "old");
    fs::create_symlink(real, dir / "GAME.SV5");
    ASSERT_TRUE(MakeFifo(dir / "GAME.SV6"));
    screen.Key(kbEnter);
    Edit();
    SaveAs("GAME.SV6");
    Acknowledge("Overwrite " + dir / "GAME.SV6" + "?");
    ExpectShown(dir / "GAME.SV6" + ": not a regular file");
    Acknowledge("Error writing file.");
    screen.Check([this] { ExpectOpen(path_, true); });
    SaveAs("GAME.SV5");
    Acknowledge("Overwrite " + dir / "GAME.SV5" + "?");
    screen.Check([this, &real] {
        ExpectOpen(dir / "GAME.SV5", false);
        EXPECT_TRUE(fs::is_symlink(dir / "GAME.SV5"));
        EXPECT_EQ(Bytes(real), saved_);
        EXPECT_EQ(Bytes(path_), loaded_);
        // What the link led to was kept before it was replaced.
        const std::vector<std::string> copies = BackupsOf(dir / "GAME.SV5");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(TTempDir::ReadFile(copies[0]), "old");
    });
    screen.Alt('x');
    Run({"1"});
    EXPECT_TRUE(fs::is_fifo(dir / "GAME.SV6"));
}

// --- Backups ---

// The first save since start-up keeps the file as it was; the second does not; in the next
// run a file that still holds the newest backup's bytes is not kept again.
TEST_F(LiveFileTest, TheFirstSaveSinceStartUpKeepsABackupAndOnlyTheFirst) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        screen.Key(kbEnter);
        Save();  // no edits: the file keeps its bytes
        screen.Check([this] {
            const std::vector<std::string> copies = BackupsOf(path_);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(Bytes(copies[0]), loaded_);
        });
        Edit();
        if (run == 1) Save();
        screen.Check([this, run] {
            EXPECT_EQ(BackupsOf(path_).size(), 1u);
            if (run == 1) {
                EXPECT_EQ(Bytes(path_), saved_);
            }
        });
        screen.Alt('x');
        if (run == 0) screen.Alt('n');
        Run({"1"});
        ResetBackups();
    }
    // A third run saves over the edited file: that is new, so it is kept.
    screen.Key(kbEnter);
    Save();
    screen.Check([this] { ASSERT_EQ(BackupsOf(path_).size(), 2u); });
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(Bytes(BackupsOf(path_).back()), saved_);
}

// --no-backup turns backups off for the editor it starts, and for that one alone: the next
// editor of the process keeps them again.
TEST_F(LiveFileTest, NoBackupTurnsThemOff) {
    screen.Key(kbEnter);
    Edit();
    Save();
    screen.Alt('x');
    Run({"--no-backup", "1"});
    EXPECT_EQ(Bytes(path_), saved_);
    EXPECT_TRUE(BackupsOf(path_).empty());
    EXPECT_FALSE(fs::exists(state / "tromek"));

    const std::string other = WriteGame("GAME.SV1", Game());
    screen.Key(kbEnter);
    Edit();
    Save();
    screen.Alt('x');
    Run({"2"});
    EXPECT_EQ(Bytes(other), saved_);
    const std::vector<std::string> copies = BackupsOf(other);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Bytes(copies[0]), loaded_);
}

// The backup directory cannot be made: the question names it and why; Cancel writes
// nothing, Yes saves without a backup.
TEST_F(LiveFileTest, ABackupThatCannotBeMadeIsReportedWithTheChoiceToGoOn) {
    state.WriteFile("tromek", "a file where the directory should be");
    screen.Key(kbEnter);
    Edit();
    Save();
    ExpectShown("No backup of " + path_ + " could be made.");
    ExpectShown(state / "tromek/backups: Not a directory");
    ExpectShown("Save without a backup?");
    screen.Key(kbEsc);
    screen.Check([this] {
        EXPECT_EQ(Bytes(path_), loaded_);
        ExpectOpen(path_, true);
    });
    Save();
    screen.Alt('y');
    screen.Check([this] {
        ExpectOpen(path_, false);
        EXPECT_EQ(Bytes(path_), saved_);
    });
    screen.Alt('x');
    Run({"1"});
}

}  // namespace
