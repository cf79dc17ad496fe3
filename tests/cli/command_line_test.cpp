// What the command line does before any game is touched: help, version, the editor's own
// arguments and the usage errors.
#include <gtest/gtest.h>

#include <streambuf>

#include "cli/cli_fixture.h"

namespace {

struct TextCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> shown;  // each must appear in the standard output
};

class HelpTest : public CliTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(HelpTest, PrintsToStandardOutputAndEndsWithStatusZero) {
    const TCliRun run = Run(GetParam().args);
    EXPECT_FALSE(run.Result.StartEditor);
    EXPECT_EQ(run.Result.ExitStatus, 0);
    EXPECT_EQ(run.Err, "");
    for (const std::string& text : GetParam().shown)
        EXPECT_NE(run.Out.find(text), std::string::npos) << text << " in\n" << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, HelpTest,
    ::testing::Values(TextCase{"LongHelp",
                               {"--help"},
                               {"tromek N", "tromek FILE", "dump", "set", "diff", "Exit status"}},
                      TextCase{"ShortHelp", {"-h"}, {"tromek N", "dump", "set", "diff"}},
                      // The project's version whole, as the Debian package has it.
                      TextCase{"Version", {"--version"}, {"tromek " TROMEK_PROJECT_VERSION "\n"}},
                      TextCase{"DumpHelp", {"dump", "--help"}, {"FILE", "--json"}},
                      // The keys with their ranges, from the field tables.
                      TextCase{"SetHelp",
                               {"set", "--help"},
                               {"--dry-run", "prestige.axis", "0 to 30000", "year", "37 to 50",
                                "weather", "unit.SLOT.FIELD", "axis.units.FIELD", "experience",
                                "0 to 599", "max"}},
                      TextCase{"DiffHelp", {"diff", "--help"}, {"OLD", "NEW"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditorCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> editorArgs;  // after the program's name
};

class EditorArgumentsTest : public CliTest, public ::testing::WithParamInterface<EditorCase> {};

// Every argument that is no command goes to the editor unchanged, so that its start-up cases
// (no argument, a game number, a bad argument, a file) stay its own.
TEST_P(EditorArgumentsTest, StartTheEditorWithThem) {
    const TCliRun run = Run(GetParam().args);
    EXPECT_TRUE(run.Result.StartEditor);
    std::vector<std::string> expected = {"tromek"};
    expected.insert(expected.end(), GetParam().editorArgs.begin(), GetParam().editorArgs.end());
    EXPECT_EQ(run.Result.EditorArgs, expected);
    EXPECT_EQ(run.Out + run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, EditorArgumentsTest,
    ::testing::Values(EditorCase{"None", {}, {}}, EditorCase{"GameNumber", {"1"}, {"1"}},
                      EditorCase{"Zero", {"0"}, {"0"}}, EditorCase{"Eleven", {"11"}, {"11"}},
                      EditorCase{"Negative", {"-1"}, {"-1"}},
                      EditorCase{"Hexadecimal", {"$A"}, {"$A"}},
                      EditorCase{"NotANumber", {"x1"}, {"x1"}},
                      EditorCase{"UnknownOption", {"-x"}, {"-x"}},
                      EditorCase{"Path", {"saves/GAME.SV3"}, {"saves/GAME.SV3"}},
                      EditorCase{"LaterArgumentsFollow", {"3", "dump"}, {"3", "dump"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    const char* help;  // the help the error points to
};

class UsageErrorTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, IsReportedOnStandardErrorWithStatusTwoAndTheCommandsHelp) {
    const UsageCase& c = GetParam();
    const TCliRun run = Run(c.args);
    EXPECT_FALSE(run.Result.StartEditor);
    EXPECT_EQ(run.Result.ExitStatus, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.rfind("tromek: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("\nRun " + std::string(c.help) + " for more information.\n"),
              std::string::npos)
        << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, UsageErrorTest,
    ::testing::Values(
        UsageCase{"DumpWithoutFile", {"dump"}, "FILE", "tromek dump --help"},
        UsageCase{"DumpWithTwoFiles", {"dump", "a", "b"}, "b", "tromek dump --help"},
        UsageCase{"DumpUnknownOption", {"dump", "--csv", "a"}, "--csv", "tromek dump --help"},
        UsageCase{"DumpAfterBackupOption", {"--no-backup", "dump"}, "FILE", "tromek dump --help"},
        UsageCase{"SetWithoutFile", {"set", "--dry-run"}, "FILE", "tromek set --help"},
        UsageCase{"SetWithoutKeys", {"set", "a"}, "KEY=VALUE", "tromek set --help"},
        UsageCase{
            "SetUnknownOption", {"set", "a", "--frob", "day=3"}, "--frob", "tromek set --help"},
        UsageCase{"DiffWithOneFile", {"diff", "a"}, "NEW", "tromek diff --help"},
        UsageCase{"DiffWithThreeFiles", {"diff", "a", "b", "c"}, "c", "tromek diff --help"}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard output on a full disk: every write fails.
class TFullDisk : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

class OutputFailureTest : public CliTest, public ::testing::WithParamInterface<TextCase> {};

// What a command prints is all it is for, so output that does not arrive is trouble, status 2
// as diff(1) has it, and never a success.
TEST_P(OutputFailureTest, IsReportedWithStatusTwo) {
    TSaveFileBuilder game(1, 5);
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Equipment = 31;
    game.Unit(0, unit);
    Write("A", game);
    Write("B", game.Prestige(1000, 300));
    TFullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    const TCommandLineResult result = RunInto(GetParam().args, out, err);
    EXPECT_FALSE(result.StartEditor);
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_EQ(err.str(), "tromek: could not write to standard output.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, OutputFailureTest,
    ::testing::Values(TextCase{"Help", {"--help"}, {}}, TextCase{"Version", {"--version"}, {}},
                      TextCase{"Dump", {"dump", "A"}, {}},
                      TextCase{"DumpJson", {"dump", "A", "--json"}, {}},
                      TextCase{"DiffWithChanges", {"diff", "A", "B"}, {}},
                      TextCase{"DryRun", {"set", "A", "--dry-run", "day=3"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// set's output lost after it wrote the file: status 2 would say the file is as it was, so it is
// 1, and the message says which file was written.
TEST_F(CliTest, SetWhoseOutputIsLostAfterTheWriteSaysTheFileWasWritten) {
    TSaveFileBuilder game(1, 5);
    const std::string path = Write("A", game);
    const std::string before = TTempDir::ReadFile(path);
    TFullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    const TCommandLineResult result = RunInto({"--no-backup", "set", "A", "day=3"}, out, err);
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(err.str(), "tromek: could not write to standard output; " + path + " was written.\n");
    EXPECT_NE(TTempDir::ReadFile(path), before);
}

}  // namespace
