// set killed at every step of its save, as kill -9 or a crash would stop it: the file is then
// the old game or the new one, never a mix, and the next save clears what the killed one left.
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cli/cli_fixture.h"
#include "support/faulty_file_system.h"
#include "support/platform.h"

namespace {

using SetInterruptedTest = CliTest;

const std::vector<std::string> Keys = {
    "set", "GAME.SV0", "name=Killed", "prestige.axis=123", "unit.0.strength=3", "turns-left=7"};

// Unused where the test is skipped, on Windows.
[[maybe_unused]] bool StepThatMayBeStoppedAt(FileOp op) {
    return op == FileOp::Write || op == FileOp::Rename || op == FileOp::Sync ||
           op == FileOp::SyncDirectory;
}

TEST_F(SetInterruptedTest, AKillAtEveryWriteOrRenameLeavesTheOldFileOrTheNewOne) {
    TROMEK_POSIX_ONLY("a fork killed by SIGKILL");
#ifndef _WIN32
    TSaveFileBuilder game(1, 21);
    game.Name("Before").TurnsLeft(10).Prestige(500, 300).Options(0x3F);
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Equipment = 31;
    game.Unit(0, unit);
    const std::string path = Write("GAME.SV0", game);
    const std::string before = TTempDir::ReadFile(path);

    // A clean run: the new file, and how many steps there are to stop at (the backup's too,
    // so each run starts with no backups).
    const std::string backups = state / "tromek";
    int steps = 0;
    {
        TFaultyFileSystem counting;
        counting.BeforeEach([&steps](FileOp op) { steps += StepThatMayBeStoppedAt(op) ? 1 : 0; });
        TFaultyFileSystemScope scope(counting);
        ASSERT_EQ(Run(Keys).Result.ExitStatus, 0);
    }
    const std::string after = TTempDir::ReadFile(path);
    ASSERT_NE(after, before);
    ASSERT_GE(steps, 4);  // the backup's writes, the new file's write, its sync, the rename...

    for (int stop = 0; stop < steps; ++stop) {
        SCOPED_TRACE("stopped at step " + std::to_string(stop));
        TTempDir::WriteFileAt(path, before);
        std::filesystem::remove_all(backups);
        ResetBackups();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            TFaultyFileSystem killing;
            killing.BeforeEach([&](FileOp op) {
                if (StepThatMayBeStoppedAt(op) && step++ == stop) ::kill(::getpid(), SIGKILL);
            });
            SetFileSystem(&killing);
            Run(Keys);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::string now = TTempDir::ReadFile(path);
        EXPECT_TRUE(now == before || now == after) << "a mix of the two games";
        // The killed run's temporary file goes with the next save into the directory.
        ResetBackups();
        ASSERT_EQ(Run(Keys).Result.ExitStatus, 0);
        EXPECT_EQ(TTempDir::ReadFile(path), after);
        EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV0"});
    }
    std::printf("[  KILLS   ] set killed at each of %d steps\n", steps);
#endif
}

}  // namespace
