// The editor's command lines that start it without the full command-line parser: the parser
// would have handed each of them to the editor unchanged, and every other line goes to it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli/cli_app.h"
#include "sys/backups.h"

namespace {

// Holds a command line in the shape main receives it: the words own the text, and the pointers
// refer into them. {"1"} becomes "tromek", "1" and a closing null pointer, with a Count of 2. A
// copied TArgv would still point into the words of the one it was copied from.
struct TArgv {
    explicit TArgv(const std::vector<std::string>& args) : words(args) {
        words.insert(words.begin(), "tromek");
        // Pointers are taken only once the program name is in place, since the insertion moves the
        // strings.
        for (const std::string& word : words)
            pointers.push_back(word.c_str());
        pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(words.size()); }
    std::vector<std::string> words;
    std::vector<const char*> pointers;
};

struct PlainCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<std::string> args;
    bool plain;
};

class PlainCommandLineTest : public ::testing::TestWithParam<PlainCase> {
  protected:
    // Runs after a failed ASSERT too, so no case leaves its backup state to the next one in the
    // same process.
    void TearDown() override { ResetBackups(); }
};

TEST_P(PlainCommandLineTest, IsPlainExactlyWhenTheParserHandsItToTheEditorUnchanged) {
    const TArgv argv(GetParam().args);
    ASSERT_EQ(IsPlainEditorCommandLine(argv.Count(), argv.pointers.data()), GetParam().plain);
    // For a line that is not plain only the refusal is checked; the parser never runs, so the
    // files named in such cases need not exist.
    if (!GetParam().plain) return;
    std::ostringstream out, err;
    const TCommandLineResult parsed = RunCommandLine(argv.Count(), argv.pointers.data(), out, err);
    EXPECT_TRUE(parsed.StartEditor);
    // The program name and --no-backup must both come through: "1 --no-backup" gives the editor
    // three words.
    EXPECT_EQ(parsed.EditorArgs, argv.words);
    EXPECT_EQ(out.str() + err.str(), "");
}

// The first word decides, after at most one leading --no-backup: "3 dump" is plain, "dump
// GAME.SV0" is not. Command names match by case, so "Dump" counts as a plain argument.
INSTANTIATE_TEST_SUITE_P(
    App, PlainCommandLineTest,
    ::testing::Values(PlainCase{"None", {}, true}, PlainCase{"GameNumber", {"1"}, true},
                      PlainCase{"Zero", {"0"}, true}, PlainCase{"Hexadecimal", {"$A"}, true},
                      PlainCase{"Path", {"saves/GAME.SV3"}, true},
                      PlainCase{"CommandInOtherCase", {"Dump"}, true},
                      PlainCase{"NoBackupAlone", {"--no-backup"}, true},
                      PlainCase{"NoBackupThenGame", {"--no-backup", "2"}, true},
                      PlainCase{"NoBackupAfterGame", {"1", "--no-backup"}, true},
                      PlainCase{"OptionsAfterGame", {"1", "--help", "-x", "--version"}, true},
                      PlainCase{"CommandAfterGame", {"3", "dump"}, true},
                      PlainCase{"Dump", {"dump", "GAME.SV0"}, false},
                      PlainCase{"Set", {"set", "GAME.SV0", "turns=3"}, false},
                      PlainCase{"Diff", {"diff", "A", "B"}, false},
                      PlainCase{"Help", {"--help"}, false}, PlainCase{"ShortHelp", {"-h"}, false},
                      PlainCase{"Version", {"--version"}, false},
                      PlainCase{"Negative", {"-1"}, false},
                      PlainCase{"UnknownOption", {"-x"}, false}, PlainCase{"Empty", {""}, false},
                      PlainCase{"NoBackupTwice", {"--no-backup", "--no-backup"}, false},
                      PlainCase{"NoBackupThenCommand", {"--no-backup", "dump", "A"}, false},
                      PlainCase{"NoBackupThenVersion", {"--no-backup", "--version"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
