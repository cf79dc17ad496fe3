// The save flow beside a game that rewrites its file: what is asked, what is kept in a backup,
// and that nothing the game wrote is written over unasked.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/save_file.h"
#include "game/save_flow.h"
#include "save_file_fixture.h"
#include "support/environment.h"
#include "support/faulty_file_system.h"
#include "sys/backups.h"

namespace {

// Answers every question with the answer it was given, and notes what was asked.
class TAnswers : public TSaveQuestions {
  public:
    explicit TAnswers(bool goOn = true) : goOn_(goOn) {}
    bool GoOnAfterChange(const std::string& path, TDiskChange change, bool) override {
        Asked.push_back((change == TDiskChange::Gone ? "gone " : "changed ") + path);
        return goOn_;
    }
    bool SaveWithoutBackup(const std::string& path, const TFileError&) override {
        Asked.push_back("backup " + path);
        return goOn_;
    }
    std::vector<std::string> Asked;

  private:
    bool goOn_;
};

class SaveFlowTest : public SaveFileTest {
  protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        ResetBackups();
        stateHome_.emplace(StateHomeVariable, PathOf("state"));
        game_.Name("Flow").TurnsLeft(10).Prestige(500, 300).ComputerPlay(0, 0);
        path_ = WriteGame(game_);
        loaded_ = ReadBytes(path_);
        Load(path_);
        Session.SaveFile.GameInfo.TurnsLeft = 21;
        Session.GameModified = true;
    }
    void TearDown() override {
        stateHome_.reset();
        ResetBackups();
        SaveFileTest::TearDown();
    }

    // The game's next turn: same length, one byte of the map changed, where no save writes.
    std::vector<uint8_t> NextTurn() const {
        std::vector<uint8_t> bytes = loaded_;
        bytes[game_.Layout().UnitTableOffset - 1] ^= 0x01;
        return bytes;
    }

    TSaveFileBuilder game_{1, 11};
    std::string path_;
    std::vector<uint8_t> loaded_;
    std::optional<TEnvironmentVariable> stateHome_;
};

// A save that failed, then the game wrote its next turn (the same size, one byte other): the
// retry must see that, not write the edits into the game's new turn. Also where the save writes
// in place (a file with a second name) and the failure came part way through its fields.
TEST_F(SaveFlowTest, TheRetryAfterAFailedWriteAsksWhenTheGameRewroteTheFileMeanwhile) {
    Session.BackupsEnabled = false;
    struct Case {
        bool SecondName;
        FileOp Failed;
        int Occurrence;
    } cases[] = {{false, FileOp::Write, 0},
                 {false, FileOp::Sync, 0},
                 {true, FileOp::Write, 1},
                 {true, FileOp::Sync, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FileOpName(c.Failed)) + (c.SecondName ? " in place" : ""));
        std::filesystem::remove(PathOf("GAME.SV9"));
        WriteGame(loaded_);
        if (c.SecondName) std::filesystem::create_hard_link(path_, PathOf("GAME.SV9"));
        Load(path_);
        Session.SaveFile.GameInfo.TurnsLeft = 21;
        TFaultyFileSystem faulty;
        faulty.FailAt(c.Failed, c.Occurrence);
        {
            TFaultyFileSystemScope scope(faulty);
            TAnswers answers;
            ASSERT_EQ(SaveGame(Session, answers).Outcome, TSaveOutcome::Failed);
        }
        ASSERT_TRUE(faulty.Triggered());
        EXPECT_TRUE(Session.GameModified);
        const std::vector<uint8_t> nextTurn = NextTurn();
        WriteGame(nextTurn);
        TAnswers cancel(false);
        EXPECT_EQ(SaveGame(Session, cancel).Outcome, TSaveOutcome::Cancelled);
        EXPECT_EQ(cancel.Asked, std::vector<std::string>{"changed " + path_});
        EXPECT_EQ(ReadBytes(path_), nextTurn) << "the game's turn was written into";
        EXPECT_TRUE(Session.GameModified);
    }
}

// Each time the file holds bytes of another program's when it is overwritten, they are kept:
// not only at the first save of the run.
TEST_F(SaveFlowTest, OverwritingAFileChangedAfterTheFirstBackupKeepsASecondOne) {
    TAnswers answers;
    ASSERT_EQ(SaveGame(Session, answers).Outcome, TSaveOutcome::Saved);
    ASSERT_EQ(BackupsOf(path_).size(), 1u);
    EXPECT_EQ(ReadBytes(BackupsOf(path_)[0]), loaded_);
    EXPECT_TRUE(answers.Asked.empty());

    const std::vector<uint8_t> other = NextTurn();
    WriteGame(other);
    Session.SaveFile.GameInfo.TurnsLeft = 22;
    ASSERT_EQ(SaveGame(Session, answers).Outcome, TSaveOutcome::Saved);
    EXPECT_EQ(answers.Asked, std::vector<std::string>{"changed " + path_});
    const std::vector<std::string> copies = BackupsOf(path_);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[1]), other);
    EXPECT_EQ(ReadBytes(path_), ApplyEdits(Session.SaveFile));
}

}  // namespace
