/*
 * Checks the start-up choice ParseCommandLine makes from an argument list: about box, usage or a
 * game to open, with its number, file name and backup setting. Single arguments go through Parse,
 * while longer lists are built by hand. Tests that compare file names first make a temporary
 * directory current, because the name returned depends on which files lie there.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace {

// A null arg means no argument at all: the count is 1 and argv[1] already ends the list. An empty
// string still counts as an argument, so the two are separate inputs.
TStartupChoice Parse(const char* arg) {
    const char* argv[] = {"tromek", arg, nullptr};
    return ParseCommandLine(arg == nullptr ? 1 : 2, argv);
}

TEST(CommandLine, NoArgumentShowsTheAboutBox) {
    EXPECT_EQ(Parse(nullptr).kind, TStartupChoice::ShowAbout);
    EXPECT_EQ(Parse("").kind, TStartupChoice::ShowAbout);
}

TEST(CommandLine, ArgumentsThatAreNotAGameNumberShowTheUsage) {
    // 0, 11 and -1 lie just outside 1 to 10, and 65537x would pass for 1 if its trailing letter
    // were ignored.
    for (const char* arg : {"0", "11", "-1", "1x", "x1", "65537x", "$", "+", " ", "1 2"}) {
        EXPECT_EQ(Parse(arg).kind, TStartupChoice::ShowUsage) << arg;
    }
}

TEST(CommandLine, GameNumbersInEveryFormTheParseTakes) {
    TTempDir dir;
    // Declared after dir, so it is destroyed first, while the directory still exists.
    TChangeDirScope here(dir.Path());
    struct Case {
        const char* arg;
        int number;
        const char* file;
    } cases[] = {
        {"1", 1, "GAME.SV0"},
        {"10", 10, "GAME.SV9"},
        {"+1", 1, "GAME.SV0"},
        {"$A", 10, "GAME.SV9"},
        {"$a", 10, "GAME.SV9"},
        {"  3", 3, "GAME.SV2"},
        // Only the low 16 bits count: 65537 is 1.
        {"65537", 1, "GAME.SV0"},
    };
    for (const auto& c : cases) {
        TStartupChoice choice = Parse(c.arg);
        EXPECT_EQ(choice.kind, TStartupChoice::OpenGame) << c.arg;
        EXPECT_EQ(choice.gameNumber, c.number) << c.arg;
        EXPECT_EQ(choice.fileName, c.file) << c.arg;
    }
}

TEST(CommandLine, TheGameFileIsFoundWithoutRegardToCase) {
    TTempDir dir;
    TChangeDirScope here(dir.Path());
    dir.WriteFile("game.sv0", "x");
    EXPECT_EQ(Parse("1").fileName, "game.sv0");
    dir.WriteFile("GAME.SV0", "x");
#ifdef _WIN32
    // One file whatever the spelling: it keeps the name it was made with.
    EXPECT_EQ(Parse("1").fileName, "game.sv0");
#else
    // Both spellings are now separate files, and the exact upper-case one wins.
    EXPECT_EQ(Parse("1").fileName, "GAME.SV0");
#endif
    EXPECT_EQ(Parse("2").fileName, "GAME.SV1");  // missing: the name stays as it is
}

TEST(CommandLine, LaterArgumentsAreIgnored) {
    const char* argv[] = {"tromek", "2", "x", nullptr};
    EXPECT_EQ(ParseCommandLine(3, argv).gameNumber, 2);
}

// --no-backup may stand before or after the game number, or alone; nothing else turns
// backups off.
TEST(CommandLine, NoBackupAnywhereTurnsBackupsOff) {
    struct Case {
        std::vector<const char*> args;
        TStartupChoice::Kind kind;
        bool backups;
    } cases[] = {
        {{"3"}, TStartupChoice::OpenGame, true},
        {{"--no-backup", "3"}, TStartupChoice::OpenGame, false},
        {{"3", "--no-backup"}, TStartupChoice::OpenGame, false},
        {{"--no-backup"}, TStartupChoice::ShowAbout, false},
        {{"--no-backups", "3"}, TStartupChoice::ShowUsage, true},
        {{"--no-backup", "x"}, TStartupChoice::ShowUsage, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"tromek"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // No null pointer ends this vector, so the count alone marks the end.
        const TStartupChoice choice = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(choice.kind, c.kind) << c.args.size() << " " << c.args[0];
        EXPECT_EQ(choice.backups, c.backups) << c.args.size() << " " << c.args[0];
        if (c.kind == TStartupChoice::OpenGame) {
            EXPECT_EQ(choice.gameNumber, 3);
        }
    }
}

}  // namespace
