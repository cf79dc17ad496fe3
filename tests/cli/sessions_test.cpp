// Two games open in one process: each command loads into a session of its own, so that dump,
// diff and dump again of two different games in a row each see only their own files, and
// whether a save keeps a backup is each session's own setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_changes.h"
#include "cli/cli_fixture.h"
#include "cli/cli_game.h"
#include "game/save_flow.h"
#include "units/side_lists.h"

namespace {

using SessionsTest = CliTest;

// The fixture's game of 1939 under a name of its own.
TSaveFileBuilder Poland() {
    TSaveFileBuilder b = CliTest::PolandGame();
    b.Name("Poland game");
    return b;
}

// A campaign game of another scenario with two Axis units and none of the Allies.
TSaveFileBuilder Moscow() {
    TSaveFileBuilder b(25, 3);
    b.Name("Moscow push").Campaign(1).Prestige(1200, 40);
    TUnitSpec unit;
    unit.Name = "Grossdeutschland";
    unit.Equipment = 56;
    unit.Strength = 12;
    b.Unit(2, unit);
    unit.Name = "Das Reich";
    b.Unit(4, unit);
    return b;
}

TEST_F(SessionsTest, TwoSessionsHoldTwoGamesAtOnce) {
    Write("POLAND", Poland());
    Write("MOSCOW", Moscow());
    TEditorSession first;
    TEditorSession second;
    const TLoadedGame poland = LoadGameForCommand(first, "POLAND");
    const TLoadedGame moscow = LoadGameForCommand(second, "MOSCOW");

    // The second load left the first session as its own file made it.
    EXPECT_EQ(first.CurrentFileName, dir / "POLAND");
    EXPECT_EQ(first.SaveFile.GameInfo.GetGameName(), "Poland game");
    EXPECT_EQ(first.SaveFile.Image, poland.Bytes);
    EXPECT_FALSE(first.SaveFile.CampaignGame);
    ASSERT_EQ(SideCount(first, TSide::Axis), 1);
    ASSERT_EQ(SideCount(first, TSide::Allied), 1);
    EXPECT_EQ(SideList(first, TSide::Axis)->At(0), "1st Panzer");

    EXPECT_EQ(second.CurrentFileName, dir / "MOSCOW");
    EXPECT_EQ(second.SaveFile.GameInfo.GetGameName(), "Moscow push");
    EXPECT_TRUE(second.SaveFile.CampaignGame);
    ASSERT_EQ(SideCount(second, TSide::Axis), 2);
    EXPECT_EQ(SideCount(second, TSide::Allied), 0);
    EXPECT_EQ(SideList(second, TSide::Axis)->At(1), "Das Reich");

    // A unit stored through one session reaches its own game alone.
    ASSERT_TRUE(LoadCurrentUnit(first, first.SaveFile, 0));
    first.CurrentUnit.SetUnitName("Renamed");
    std::copy(first.CurrentUnit.Bytes.begin(), first.CurrentUnit.Bytes.end(),
              first.SaveFile.UnitTable.begin());
    EXPECT_EQ(second.SaveFile.Image, moscow.Bytes);
    EXPECT_EQ(ChangeLines(FieldChanges(moscow, SnapshotOf(second.SaveFile))), "");
    EXPECT_NE(ChangeLines(FieldChanges(poland, SnapshotOf(first.SaveFile))), "");
}

TEST_F(SessionsTest, DumpDiffAndDumpAgainOfTwoGamesInOneProcess) {
    Write("POLAND", Poland());
    Write("MOSCOW", Moscow());

    const TCliRun polandFirst = Run({"dump", "POLAND"});
    const TCliRun moscow = Run({"dump", "MOSCOW"});
    ASSERT_EQ(polandFirst.Result.ExitStatus, 0) << polandFirst.Err;
    ASSERT_EQ(moscow.Result.ExitStatus, 0) << moscow.Err;
    EXPECT_NE(polandFirst.Out.find("Poland game"), std::string::npos) << polandFirst.Out;
    EXPECT_EQ(polandFirst.Out.find("Moscow push"), std::string::npos) << polandFirst.Out;
    EXPECT_NE(moscow.Out.find("Das Reich"), std::string::npos) << moscow.Out;
    EXPECT_EQ(moscow.Out.find("Polish Inf"), std::string::npos) << moscow.Out;

    const TCliRun forward = Run({"diff", "POLAND", "MOSCOW"});
    const TCliRun backward = Run({"diff", "MOSCOW", "POLAND"});
    EXPECT_EQ(forward.Result.ExitStatus, 1) << forward.Err;
    EXPECT_NE(forward.Out.find("name: \"Poland game\" -> \"Moscow push\""), std::string::npos)
        << forward.Out;
    EXPECT_NE(backward.Out.find("name: \"Moscow push\" -> \"Poland game\""), std::string::npos)
        << backward.Out;

    // Nothing of the commands in between is left for a later one.
    const TCliRun polandAgain = Run({"dump", "POLAND"});
    EXPECT_EQ(polandAgain.Out, polandFirst.Out);
    EXPECT_EQ(Run({"diff", "POLAND", "POLAND"}).Out, "");
}

// No question may come: both files are as loaded, and the backups can be made.
class TAskNothing : public TSaveQuestions {
  public:
    bool GoOnAfterChange(const std::string& path, TDiskChange, bool) override {
        ADD_FAILURE() << "asked about a change of " << path;
        return false;
    }
    bool SaveWithoutBackup(const std::string& path, const TFileError& why) override {
        ADD_FAILURE() << "no backup of " << path << ": " << why.Reason;
        return false;
    }
};

// A session that keeps no backups leaves the other one keeping its own, whichever of the two,
// saved first or second, it is.
TEST_F(SessionsTest, EachSessionKeepsBackupsOrNotOfItsOwn) {
    for (bool firstKeepsNone : {true, false}) {
        SCOPED_TRACE(firstKeepsNone ? "the first keeps none" : "the second keeps none");
        ResetBackups();
        std::filesystem::remove_all(state / "tromek");
        const std::string poland = Write("POLAND", Poland());
        const std::string moscow = Write("MOSCOW", Moscow());
        const std::string kept = firstKeepsNone ? moscow : poland;
        const std::string original = TTempDir::ReadFile(kept);
        TEditorSession first;
        TEditorSession second;
        LoadGameForCommand(first, "POLAND");
        LoadGameForCommand(second, "MOSCOW");
        (firstKeepsNone ? first : second).BackupsEnabled = false;
        TAskNothing questions;
        ASSERT_EQ(SaveGame(first, questions).Outcome, TSaveOutcome::Saved);
        ASSERT_EQ(SaveGame(second, questions).Outcome, TSaveOutcome::Saved);

        EXPECT_TRUE(BackupsOf(firstKeepsNone ? poland : moscow).empty());
        const std::vector<std::string> copies = BackupsOf(kept);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(TTempDir::ReadFile(copies[0]), original);
    }
}

// --no-backup of one set is that command's alone: the next set in the process keeps a backup.
TEST_F(SessionsTest, NoBackupOfOneSetLeavesTheNextKeepingItsBackup) {
    const std::string poland = Write("POLAND", Poland());
    const std::string moscow = Write("MOSCOW", Moscow());
    const std::string original = TTempDir::ReadFile(moscow);
    const TCliRun unkept = Run({"--no-backup", "set", "POLAND", "turns-left=3"});
    ASSERT_EQ(unkept.Result.ExitStatus, 0) << unkept.Err;
    const TCliRun kept = Run({"set", "MOSCOW", "turns-left=3"});
    ASSERT_EQ(kept.Result.ExitStatus, 0) << kept.Err;
    EXPECT_TRUE(BackupsOf(poland).empty());
    const std::vector<std::string> copies = BackupsOf(moscow);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TTempDir::ReadFile(copies[0]), original);
}

}  // namespace
