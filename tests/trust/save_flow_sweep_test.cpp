// Every file operation of every way a save goes, failed one at a time under the save itself
// (no screen): a save in place, over a file another program changed or removed, Save as to a
// new file, onto another game, and after the open file changed. Each ends saved, or cancelled
// by the question about a backup that could not be made, or failed with a cause; then every
// file is as it was (bar fields written in place before the failure), or holds the new game
// whole when only the directory's sync failed, no temporary file or half-made backup stays,
// and a second try saves.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/save_file.h"
#include "game/save_flow.h"
#include "support/faulty_file_system.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "sys/backups.h"
#include "trust/edited_game_fixture.h"
#include "trust/expected_save.h"

namespace {

namespace fs = std::filesystem;

using TFiles = std::map<std::string, std::vector<uint8_t>>;

class TAnswers : public TSaveQuestions {
  public:
    bool GoOnAfterChange(const std::string& path, TDiskChange change, bool) override {
        Asked.push_back((change == TDiskChange::Gone ? "gone " : "changed ") + path);
        return true;
    }
    bool SaveWithoutBackup(const std::string& path, const TFileError& why) override {
        Asked.push_back("backup " + path);
        EXPECT_FALSE(why.Reason.empty());
        return false;  // cancel: the sweep wants to see that nothing was written
    }
    std::vector<std::string> Asked;
};

enum class TOpenFile { AsLoaded, Changed, Gone };

struct TFlowCase {
    const char* Name;
    TOpenFile Open;     // what became of the open file after the load
    bool SaveAs;        // to GAME.SV5
    bool TargetExists;  // GAME.SV5 holds another game
    // GAME.SV0 has a second name, LINK.SV0: a new file would not be both, so it is written in
    // place and read back.
    bool SecondName = false;
};

void PrintTo(const TFlowCase& c, std::ostream* os) {
    *os << c.Name;
}

class SaveFlowSweepTest : public EditedGameTest<::testing::TestWithParam<TFlowCase>> {
  protected:
    SaveFlowSweepTest()
        : EditedGameTest(TSaveFileBuilder(1, 7)
                             .Name("Sweep")
                             .TurnsLeft(10)
                             .Prestige(500, 300)
                             .Options(0x3F)
                             .ComputerPlay(0, 0)) {}

    void SetUp() override {
        EditedGameTest::SetUp();
        target_ = dir_ / "GAME.SV5";
        laterTurn_ = loaded_;
        laterTurn_[layout_.UnitTableEnd + TurnsLeftAt] = 9;  // the game played on
        written_ = ExpectedSave(loaded_, layout_, std::vector<bool>(400, false)).Written;
    }

    // Every file under dir, by its path relative to dir.
    static TFiles FilesUnder(const std::string& dir) {
        TFiles files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), dir).string()] = Bytes(entry.path().string());
        }
        return files;
    }

    // The game loaded and edited, then the open file as the case has it.
    void Prepare() {
        const TFlowCase& c = GetParam();
        EditedGameTest::Prepare();
        if (HasFatalFailure()) return;
        if (c.SecondName) fs::create_hard_link(path_, dir_ / "LINK.SV0");
        if (c.Open == TOpenFile::Changed) dir_.WriteFile("GAME.SV0", Text(laterTurn_));
        if (c.Open == TOpenFile::Gone) fs::remove(path_);
        if (c.TargetExists) {
            ASSERT_TRUE(TSaveFileBuilder(2, 5).WriteTo(target_));
        }
    }

    TSaveResult Save(TAnswers& answers) {
        return GetParam().SaveAs ? SaveGameAs(Session, target_, answers)
                                 : SaveGame(Session, answers);
    }

    // What a save leaves: the edits in the file saved to, a backup of what it replaced.
    void ExpectSaved(const TFiles& before) {
        const TFlowCase& c = GetParam();
        const std::string written = c.SaveAs ? target_ : path_;
        EXPECT_EQ(Session.CurrentFileName, written);
        EXPECT_FALSE(Session.GameModified);
        EXPECT_TRUE(Session.SaveFile.Image == saved_);
        EXPECT_TRUE(Bytes(written) == saved_);
        if (c.SaveAs && c.Open != TOpenFile::Gone) {
            EXPECT_TRUE(Bytes(path_) == before.at("GAME.SV0")) << "the open file is kept";
        }
        const std::string replaced = c.SaveAs ? "GAME.SV5" : "GAME.SV0";
        const std::vector<std::string> copies = BackupsOf(written);
        if (before.count(replaced)) {
            ASSERT_FALSE(copies.empty()) << "no backup of " << replaced;
            EXPECT_TRUE(Bytes(copies.back()) == before.at(replaced));
        } else {
            EXPECT_TRUE(copies.empty());
        }
    }

    // Nothing but what may be: the fields of a write in place that failed part way.
    void ExpectUntouched(const TFiles& before) {
        const TFlowCase& c = GetParam();
        TFiles after = FilesUnder(dir_.Path());
        const bool inPlace = !c.SaveAs && c.Open == TOpenFile::AsLoaded;
        for (const char* name : {"GAME.SV0", "LINK.SV0"}) {
            if (!inPlace || !after.count(name) || !before.count(name)) continue;
            EXPECT_EQ(FirstChangeOutside(written_, before.at(name), after[name]), -1);
            after[name] = before.at(name);
        }
        EXPECT_TRUE(after == before) << "a file changed, came or went";
        EXPECT_EQ(Session.CurrentFileName, path_);
        EXPECT_TRUE(Session.GameModified);
        // Every backup has the record of its path, and the reverse.
        size_t copies = 0, records = 0;
        for (const auto& [name, bytes] : FilesUnder(state_.Path()))
            ++(name.size() > 5 && name.compare(name.size() - 5, 5, ".path") == 0 ? records
                                                                                 : copies);
        EXPECT_EQ(copies, records);
    }

    std::string target_;
    std::vector<uint8_t> laterTurn_;
    std::vector<bool> written_;
    TFaultyFileSystem faulty_;
};

TEST_P(SaveFlowSweepTest, EachFailedOperationSavesCancelsOrFailsWithNothingLost) {
    const TFlowCase& c = GetParam();
    Prepare();
    const TFiles before = FilesUnder(dir_.Path());
    TAnswers clean;
    {
        TFaultyFileSystemScope scope(faulty_);
        ASSERT_EQ(Save(clean).Outcome, TSaveOutcome::Saved);
    }
    ExpectSaved(before);
    // The questions of a change come first, and only where the open file moved on.
    std::vector<std::string> asked;
    if (c.Open == TOpenFile::Changed) asked.push_back("changed " + path_);
    if (c.Open == TOpenFile::Gone && !c.SaveAs) asked.push_back("gone " + path_);
    EXPECT_EQ(clean.Asked, asked);

    // Every operation the clean save did, as an error, and reads and writes also cut short.
    std::vector<std::pair<FileOp, FaultKind>> kinds;
    std::vector<int> indexes;
    int saved = 0, cancelled = 0, failed = 0;
    for (int op = 0; op < kFileOpCount; ++op) {
        for (int i = 0; i < faulty_.Count(static_cast<FileOp>(op)); ++i) {
            for (FaultKind kind : {FaultKind::Error, FaultKind::Short}) {
                const auto fileOp = static_cast<FileOp>(op);
                if (kind == FaultKind::Short && fileOp != FileOp::Read && fileOp != FileOp::Write)
                    continue;
                kinds.push_back({fileOp, kind});
                indexes.push_back(i);
            }
        }
    }
    for (size_t k = 0; k < kinds.size(); ++k) {
        const auto [op, kind] = kinds[k];
        SCOPED_TRACE(std::string(FileOpName(op)) + " #" + std::to_string(indexes[k]) +
                     (kind == FaultKind::Short ? " short" : ""));
        Prepare();
        const TFiles start = FilesUnder(dir_.Path());
        TAnswers answers;
        TSaveResult result;
        faulty_.Reset();
        faulty_.FailAt(op, indexes[k], kind);
        {
            TFaultyFileSystemScope scope(faulty_);
            result = Save(answers);
        }
        EXPECT_TRUE(faulty_.Triggered());
        switch (result.Outcome) {
            case TSaveOutcome::Saved:
                ++saved;
                ExpectSaved(start);
                continue;  // a step that only looks failed: nothing to try again
            case TSaveOutcome::Cancelled:
                ++cancelled;
                ASSERT_FALSE(answers.Asked.empty());
                EXPECT_EQ(answers.Asked.back().rfind("backup ", 0), 0u) << answers.Asked.back();
                ExpectUntouched(start);
                break;
            case TSaveOutcome::Failed:
                ++failed;
                EXPECT_FALSE(result.Error.Path.empty());
                EXPECT_FALSE(result.Error.Reason.empty());
                if (result.Written) {
                    // Past the rename: the new file is whole, and the user is told.
                    EXPECT_EQ(op, FileOp::SyncDirectory);
                    EXPECT_TRUE(Bytes(c.SaveAs ? target_ : path_) == saved_);
                    EXPECT_EQ(Session.CurrentFileName, c.SaveAs ? target_ : path_);
                    EXPECT_TRUE(Session.GameModified) << "saving again is offered";
                    break;
                }
                ExpectUntouched(start);
                break;
        }
        // Nothing was lost: a second try saves it all.
        TAnswers again;
        ASSERT_EQ(Save(again).Outcome, TSaveOutcome::Saved);
        ExpectSaved(start);
    }
    std::printf("[  FAULTS  ] %zu faults: %d saved, %d cancelled, %d failed\n", kinds.size(), saved,
                cancelled, failed);
    EXPECT_GT(failed, 0) << "no step of the save was failed";
}

INSTANTIATE_TEST_SUITE_P(
    Flows, SaveFlowSweepTest,
    ::testing::Values(TFlowCase{"SaveInPlace", TOpenFile::AsLoaded, false, false},
                      TFlowCase{"SaveInPlaceWithASecondName", TOpenFile::AsLoaded, false, false,
                                true},
                      TFlowCase{"SaveOverAChangedFile", TOpenFile::Changed, false, false},
                      TFlowCase{"SaveWhereTheFileWasRemoved", TOpenFile::Gone, false, false},
                      TFlowCase{"SaveAsANewFile", TOpenFile::AsLoaded, true, false},
                      TFlowCase{"SaveAsOverAnotherGame", TOpenFile::AsLoaded, true, true},
                      TFlowCase{"SaveAsAfterTheOpenFileChanged", TOpenFile::Changed, true, true},
                      TFlowCase{"SaveAsAfterTheOpenFileWasRemoved", TOpenFile::Gone, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
