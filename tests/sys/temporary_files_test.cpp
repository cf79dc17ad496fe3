// The program's temporary files: their names, and which of them a later save clears away.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/platform.h"
#include "support/temp_dir.h"
#include "sys/temporary_files.h"

namespace {

TEST(TemporaryFiles, TheProcessIsReadFromTheProgramsOwnNamesOnly) {
    struct Case {
        const char* Name;
        long Process;
    } cases[] = {
        {".tromek-1234-0.tmp", 1234},
        {".tromek-7-99.tmp", 7},
        {".tromek-1234-0.tmp.bak", 0},
        {"tromek-1234-0.tmp", 0},
        {".tromek-1234.tmp", 0},
        {".tromek--0.tmp", 0},
        {".tromek-12a4-0.tmp", 0},
        {".tromek-1234-x.tmp", 0},
        {".tromek-99999999999999999999-0.tmp", 0},
        {"GAME.SV0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemporaryFileProcess(c.Name), c.Process) << c.Name;
}

// Those of a process that ended go; this process's own, a running one's and every other name
// stay.
TEST(TemporaryFiles, OnlyThoseOfEndedProcessesAreRemoved) {
    TTempDir dir;
    const std::string ended = std::to_string(EndedProcessId());
    const std::string mine = std::to_string(::getpid());
    dir.WriteFile(".tromek-" + ended + "-0.tmp", "left by a killed save");
    dir.WriteFile(".tromek-" + ended + "-3.tmp", "another");
    dir.WriteFile(".tromek-" + mine + "-0.tmp", "a save of this process");
    dir.WriteFile(".tromek-" + ended + "-0.tmp.keep", "not one of ours");
    dir.WriteFile("GAME.SV0", "the game");
    std::vector<std::string> kept = {".tromek-" + ended + "-0.tmp.keep",
                                     ".tromek-" + mine + "-0.tmp", "GAME.SV0"};
#ifndef _WIN32
    dir.WriteFile(".tromek-1-0.tmp", "init runs");  // Windows has no process that always runs
    kept.push_back(".tromek-1-0.tmp");
#endif
    RemoveStaleTemporaries(dir.Path());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(TTempDir::Names(dir.Path()), kept);
}

// The pending file is the one a signal takes away; once renamed or removed it is forgotten, so
// that the handler cannot remove a name that another file has taken since.
TEST(TemporaryFiles, OnlyThePendingFileIsRemovedForASignal) {
    TTempDir dir;
    std::string first;
    auto file = CreateTemporaryFile(dir.Path(), first);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(first, dir / (".tromek-" + std::to_string(::getpid()) + "-0.tmp"));
    std::string second;
    auto other = CreateTemporaryFile(dir.Path(), second);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(second, first) << "a name in use is not taken again";
#ifdef _WIN32
    other.reset();  // Windows takes an open file's name away only once it is closed
#endif
    RemovePendingTemporary();
    EXPECT_EQ(TTempDir::Names(dir.Path()),
              std::vector<std::string>{".tromek-" + std::to_string(::getpid()) + "-0.tmp"});
    ForgetPendingTemporary();
    RemovePendingTemporary();
    EXPECT_EQ(TTempDir::Names(dir.Path()).size(), 1u);
}

}  // namespace
