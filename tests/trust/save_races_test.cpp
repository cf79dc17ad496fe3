// The save beside a game that writes its file at the worst moments: between any two steps of
// the save, while its questions are open, and a signal in the middle; and a save run by root.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/save_file.h"
#include "game/save_flow.h"
#include "support/faulty_file_system.h"
#include "support/platform.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "sys/backups.h"
#include "sys/temporary_files.h"
#include "trust/edited_game_fixture.h"

namespace {

namespace fs = std::filesystem;

// The command line's answers: a change on the disk stops the save; a backup is a must.
class TRefuse : public TSaveQuestions {
  public:
    bool GoOnAfterChange(const std::string&, TDiskChange, bool) override {
        ++Asked;
        return false;
    }
    bool SaveWithoutBackup(const std::string&, const TFileError&) override {
        ++Asked;
        return false;
    }
    int Asked = 0;
};

// How many names the file has, as the system tells it (the C library under mingw-w64 says 1
// whatever the file has).
uint64_t LinkCount(const std::string& path) {
    TFileStatus status;
    return RealFileSystem().Status(path, status) ? status.Links : 0;
}

class SaveRacesTest : public EditedGameTest<::testing::Test> {
  protected:
    SaveRacesTest()
        : EditedGameTest(
              TSaveFileBuilder(1, 31).Name("Race").TurnsLeft(10).Prestige(500, 300).ComputerPlay(
                  0, 0)) {}

    void SetUp() override {
        EditedGameTest::SetUp();
        // The game's next turn: other bytes in the fields and outside them, the same length.
        nextTurn_ = loaded_;
        nextTurn_[layout_.UnitTableOffset - 1] ^= 0x55;
        nextTurn_[layout_.UnitTableEnd + TurnsLeftAt] = 9;
    }

    // The game writes its next turn over the file in place, as DOS programs do.
    void GameWrites() const { TTempDir::WriteFileAt(path_, Text(nextTurn_)); }

    bool InABackup(const std::vector<uint8_t>& bytes) const {
        for (const std::string& copy : BackupsOf(path_))
            if (Bytes(copy) == bytes) return true;
        return false;
    }

    // The file operations of a clean save of the prepared game (a second name first, if asked).
    int StepsOfASave(bool secondName) {
        Prepare();
        if (secondName) fs::create_hard_link(path_, dir_ / "LINK.SV0");
        int steps = 0;
        TFaultyFileSystem counting;
        counting.BeforeEach([&steps](FileOp) { ++steps; });
        TFaultyFileSystemScope scope(counting);
        TRefuse refuse;
        EXPECT_EQ(SaveGame(Session, refuse).Outcome, TSaveOutcome::Saved);
        return steps;
    }
    // The save of a freshly prepared game, with the game writing its next turn before the
    // save's step-th file operation.
    TSaveResult SaveWithTheGameWritingBefore(int step, bool secondName) {
        Prepare();
        if (secondName) fs::create_hard_link(path_, dir_ / "LINK.SV0");
        int seen = 0;
        TFaultyFileSystem racing;
        racing.BeforeEach([&](FileOp) {
            if (seen++ == step) GameWrites();
        });
        TFaultyFileSystemScope scope(racing);
        TRefuse refuse;
        return SaveGame(Session, refuse);
    }

    std::vector<uint8_t> nextTurn_;
};

// Before each step of the save in turn, the game writes its next turn. The game then wins
// whole (the save stops at the change) or the edited game does, and the game's turn is kept in
// a backup; never a mix of the two.
TEST_F(SaveRacesTest, AGameWritingBetweenAnyTwoStepsWinsWholeOrIsKept) {
    const int steps = StepsOfASave(false);
    ASSERT_GT(steps, 10);
    int gameWon = 0, editWon = 0;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("the game writes before step " + std::to_string(step));
        const TSaveResult result = SaveWithTheGameWritingBefore(step, false);
        const std::vector<uint8_t> now = Bytes(path_);
        if (now == nextTurn_) {
            ++gameWon;
            // Unless it came after the edited game was in place, the save did not succeed.
            if (result.Outcome == TSaveOutcome::Saved) {
                EXPECT_TRUE(Session.SaveFile.Image == saved_);
            }
        } else {
            ++editWon;
            ASSERT_TRUE(now == saved_) << "a mix of the game's turn and the edited game";
            EXPECT_TRUE(InABackup(nextTurn_)) << "the game's turn was written over unkept";
            EXPECT_EQ(result.Outcome, TSaveOutcome::Failed) << "the lost race is said";
        }
        EXPECT_EQ(TTempDir::Names(dir_.Path()), std::vector<std::string>{"GAME.SV0"});
    }
    std::printf("[  RACES   ] %d steps: the game won %d, the edit %d\n", steps, gameWon, editWon);
    EXPECT_GT(gameWon, 0);
}

// A game that writes again every time the save looks: the save gives up after a few tries and
// says so, whether the change comes before the write or while the question about a backup that
// cannot be made is open; the file holds the game's last turn, never the edited game.
TEST_F(SaveRacesTest, AGameThatNeverStopsWritingEndsTheSaveWithAFailure) {
    for (bool backups : {false, true}) {
        SCOPED_TRACE(backups ? "no backup can be made" : "no backups");
        Prepare();
        Session.BackupsEnabled = backups;
        if (backups) state_.WriteFile("tromek", "a file where the directory should be");
        int turn = 0;
        std::vector<uint8_t> last;
        TFaultyFileSystem racing;
        racing.BeforeEach([&](FileOp op) {
            if (op != FileOp::Status) return;
            last = nextTurn_;
            last[30] = static_cast<uint8_t>(++turn);
            TTempDir::WriteFileAt(path_, Text(last));
        });
        class TGoOn : public TSaveQuestions {
            bool GoOnAfterChange(const std::string&, TDiskChange, bool) override { return true; }
            bool SaveWithoutBackup(const std::string&, const TFileError&) override { return true; }
        } goOn;
        TSaveResult result;
        {
            TFaultyFileSystemScope scope(racing);
            result = SaveGame(Session, goOn);
        }
        EXPECT_EQ(result.Outcome, TSaveOutcome::Failed);
        EXPECT_FALSE(result.Written);
        EXPECT_EQ(result.Error.Reason,
                  "changed on the disk again and again while it was being saved");
        EXPECT_TRUE(Bytes(path_) == last);
        EXPECT_TRUE(Session.GameModified);
        EXPECT_EQ(TTempDir::Names(dir_.Path()), std::vector<std::string>{"GAME.SV0"});
    }
}

// A file with a second name is written in place; the game writing between two of its steps is
// caught by the last comparison, or by the read-back, and said.
TEST_F(SaveRacesTest, AnInPlaceSaveRacedByTheGameIsCaughtByTheReadBack) {
    const int steps = StepsOfASave(true);
    EXPECT_EQ(LinkCount(path_), 2u);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("the game writes before step " + std::to_string(step));
        const TSaveResult result = SaveWithTheGameWritingBefore(step, true);
        const std::vector<uint8_t> now = Bytes(path_);
        EXPECT_EQ(LinkCount(path_), 2u);
        if (now == nextTurn_ || result.Outcome == TSaveOutcome::Saved) continue;
        // Written over the game's turn in the middle of the write: not said to be saved.
        EXPECT_EQ(result.Outcome, TSaveOutcome::Failed);
        EXPECT_TRUE(Session.GameModified);
    }
}

// The game's first write comes before the question, its second while the question is open:
// the overwrite keeps what is on the disk at the write, the second.
TEST_F(SaveRacesTest, AChangeWhileTheQuestionIsOpenIsKeptBeforeTheOverwrite) {
    Prepare();
    std::vector<uint8_t> secondTurn = nextTurn_;
    secondTurn[20] ^= 0x0F;
    class TOverwrite : public TSaveQuestions {
      public:
        TOverwrite(const std::string& path, const std::vector<uint8_t>& bytes)
            : path_(path), bytes_(bytes) {}
        bool GoOnAfterChange(const std::string&, TDiskChange, bool) override {
            TTempDir::WriteFileAt(path_, std::string(bytes_.begin(), bytes_.end()));
            return true;
        }
        bool SaveWithoutBackup(const std::string&, const TFileError&) override { return false; }

      private:
        std::string path_;
        std::vector<uint8_t> bytes_;
    } overwrite(path_, secondTurn);
    GameWrites();
    ASSERT_EQ(SaveGame(Session, overwrite).Outcome, TSaveOutcome::Saved);
    EXPECT_TRUE(Bytes(path_) == saved_);
    EXPECT_TRUE(InABackup(secondTurn)) << "the turn written during the question was lost";
}

// SIGTERM while the new file is being written: the temporary file goes before the program
// ends of the signal, and the game's file is as it was.
TEST_F(SaveRacesTest, ASignalDuringTheSaveRemovesItsTemporaryFile) {
    TROMEK_POSIX_ONLY("a fork ended by POSIX signals");
#ifndef _WIN32
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        Prepare();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT ends the child without a core file
            RemoveTemporariesOnSignals();
            TFaultyFileSystem signalling;
            signalling.BeforeEach([sig](FileOp op) {
                if (op == FileOp::Sync) ::raise(sig);
            });
            SetFileSystem(&signalling);
            Session.BackupsEnabled = false;
            TRefuse refuse;
            SaveGame(Session, refuse);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(TTempDir::Names(dir_.Path()), std::vector<std::string>{"GAME.SV0"});
        EXPECT_TRUE(Bytes(path_) == loaded_);
    }
#endif
}

// Run as root, a save over another user's file with its own mode gives the new file that
// owner, group and mode, whether it replaces the file or is a Save as onto it. A user who may
// write the file but not give a new one away (here nobody, over root's file) writes it in place.
TEST_F(SaveRacesTest, TheOwnerGroupAndModeOfTheFileAreKept) {
    TROMEK_POSIX_ONLY("owners, groups and POSIX permission bits, and a fork");
#ifndef _WIN32
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534;
    struct Case {
        const char* What;
        bool SaveAs;
        bool AsNobody;
    } cases[] = {{"Save", false, false}, {"Save as", true, false}, {"Save as nobody", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Prepare();
        const std::string target = c.SaveAs ? dir_ / "GAME.SV5" : path_;
        if (c.SaveAs) {
            ASSERT_TRUE(TSaveFileBuilder(2, 5).WriteTo(target));
        }
        const uid_t owner = c.AsNobody ? 0 : nobody;
        const gid_t group = c.AsNobody ? 0 : nogroup;
        ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.AsNobody ? 0666 : 0640), 0);
        ASSERT_EQ(::chmod(dir_.Path().c_str(), 0777), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.AsNobody && (::setgid(nogroup) != 0 || ::setuid(nobody) != 0)) ::_exit(2);
            Session.BackupsEnabled = false;
            TRefuse refuse;
            const TSaveResult result =
                c.SaveAs ? SaveGameAs(Session, target, refuse) : SaveGame(Session, refuse);
            ::_exit(result.Outcome == TSaveOutcome::Saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        struct stat info;
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, owner);
        EXPECT_EQ(info.st_gid, group);
        EXPECT_EQ(info.st_mode & 07777, c.AsNobody ? 0666u : 0640u);
        EXPECT_TRUE(Bytes(target) == saved_);
    }
#endif
}

}  // namespace
