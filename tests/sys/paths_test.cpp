/*
 * Checks the functions that expand, join, split, look up and match file names, partly from tables
 * of inputs and answers and partly on small trees built in temporary directories. Where a result
 * depends on the current directory, on links or on what a directory holds, the test builds its
 * tree first, enters a directory if it needs one, and then calls the function. The current
 * directory belongs to the whole process, so a TChangeDirScope is declared after the temporary
 * directory it enters and is destroyed before it. Answers that differ by system are split by
 * _WIN32 or left to TROMEK_POSIX_ONLY.
 */
#include "sys/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/platform.h"
#include "support/temp_dir.h"

namespace {

// The POSIX cases' absolute names take a drive on Windows.
#ifdef _WIN32
const std::string Drive = "C:";
#else
// Empty here, so Drive + input is the input itself and one table of absolute names serves both
// systems.
const std::string Drive = "";
#endif

struct TPathCase {
    std::string input;
    std::string expected;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as TPathCase. A failing case is then reported by its input.
void PrintTo(const TPathCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class ExpandAbsolute : public testing::TestWithParam<TPathCase> {};

TEST_P(ExpandAbsolute, NormalisesLexically) {
    // Of the table's inputs only "/a/..." ends in three dots, so it is the one case skipped when a
    // drive is set. POSIX keeps such a part as an ordinary name.
    if (!Drive.empty() && GetParam().input.ends_with("..."))
        GTEST_SKIP() << "Windows drops the dots that end a name";
    EXPECT_EQ(ExpandPath(Drive + GetParam().input), Drive + GetParam().expected);
}

// A ".." removes the part before it and stops at the root. In "/a/b/../../../.." the first two
// remove b and a, the other two find nothing left, and "/" remains. Parts such as "...", ".b" and
// "..c" only look like dots and stay. The inputs also name the cases, and GoogleTest wants those
// names unique, so no input may be listed twice.
INSTANTIATE_TEST_SUITE_P(Paths, ExpandAbsolute,
                         testing::Values(TPathCase{"/", "/"}, TPathCase{"/GAME.SV0", "/GAME.SV0"},
                                         TPathCase{"/Games/PG/game.sv0", "/Games/PG/game.sv0"},
                                         TPathCase{"/a/./b/../c", "/a/c"},
                                         TPathCase{"//a///b//", "/a/b"}, TPathCase{"/..", "/"},
                                         TPathCase{"/a/b/../../../..", "/"},
                                         TPathCase{"/a/../../b", "/b"}, TPathCase{"/a/.", "/a"},
                                         TPathCase{"/a/..", "/"}, TPathCase{"/a/...", "/a/..."},
                                         TPathCase{"/a/.b/..c", "/a/.b/..c"}),
                         [](const auto& info) { return TextName(info.param.input); });

#ifdef _WIN32
// Windows' own forms: either slash, drive letters, UNC shares, a root without a drive.
class ExpandWindows : public testing::TestWithParam<TPathCase> {};

TEST_P(ExpandWindows, NormalisesLexically) {
    EXPECT_EQ(ExpandPath(GetParam().input), GetParam().expected);
}

// Climbing stops at the drive or at the share: "D:/a/../.." ends as "D:/" and
// "//server/share/../.." as "//server/share/". A bare share gains the closing slash, because that
// slash is part of its root, while "C:\a\\b\" loses its own.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExpandWindows,
    testing::Values(TPathCase{"C:\\Games\\PG\\GAME.SV0", "C:/Games/PG/GAME.SV0"},
                    TPathCase{"C:\\a\\\\b\\", "C:/a/b"}, TPathCase{"D:/a/../..", "D:/"},
                    TPathCase{"C:/a\\./b/../c", "C:/a/c"},
                    TPathCase{"\\\\server\\share\\saves\\..\\GAME.SV0", "//server/share/GAME.SV0"},
                    TPathCase{"//server/share/../..", "//server/share/"},
                    TPathCase{"//server/share", "//server/share/"}),
    [](const auto& info) { return TextName(info.param.input); });

TEST(ExpandWindowsRoot, ALoneSlashIsTheCurrentDrivesRoot) {
    TTempDir dir;
    TChangeDirScope enter(dir.Path());
    const std::string current = CurrentDirectory();
    // The drive letter, colon and slash are the three characters that substr(0, 3) takes below, so
    // a shorter name must stop the test here.
    ASSERT_GE(current.size(), 3u);
    EXPECT_EQ(ExpandPath("/GAME.SV0"), current.substr(0, 3) + "GAME.SV0");
    EXPECT_EQ(ExpandPath("\\"), current.substr(0, 3));
}

TEST(PathRoots, EachFormHasItsRoot) {
    // The length counts the root's closing slash if the name has one. "//server/share/" is 2 + 6 +
    // 1 + 5 + 1 = 15 characters, while the share without a slash after it gives 14. Zero means
    // that the name has no root.
    EXPECT_EQ(PathRootLength("C:/x"), 3u);
    EXPECT_EQ(PathRootLength("c:\\x"), 3u);
    EXPECT_EQ(PathRootLength("//server/share/x"), 15u);
    EXPECT_EQ(PathRootLength("\\\\server\\share"), 14u);
    EXPECT_EQ(PathRootLength("/x"), 1u);
    EXPECT_EQ(PathRootLength("x/y"), 0u);
    // Relative to drive C's current directory: what needs a fixed place (the backups) takes no
    // such name for one, and the program's own joins keep it apart from a rooted name.
    EXPECT_EQ(PathRootLength("C:x"), 0u);
    EXPECT_EQ(JoinPath("C:/a", "D:/b"), "D:/b");
    EXPECT_EQ(JoinPath("C:\\a\\", "b"), "C:\\a\\b");
}
#else
// Without drives or backslash separators "C:/x" is a relative name, so joining it to "/a" appends
// it. In "/a\b/.." the backslash is a plain character, so ".." removes the single part "a\b" and
// leaves the root.
TEST(PathRoots, OnlyASlashStartsAnAbsoluteName) {
    EXPECT_EQ(PathRootLength("/x"), 1u);
    EXPECT_EQ(PathRootLength("C:/x"), 0u);
    EXPECT_EQ(PathRootLength("\\x"), 0u);
    EXPECT_EQ(JoinPath("/a", "C:/b"), "/a/C:/b");
    EXPECT_EQ(ExpandPath("/a\\b/.."), "/");
}
#endif

// Relative names are taken against the current directory, which each case enters.
class ExpandRelative : public testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, where
    // resetting an empty enter_ does nothing.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::create_directory(dir_ / "sub"));
        enter_ = std::make_unique<TChangeDirScope>(dir_ / "sub");
    }
    void TearDown() override { enter_.reset(); }

    // Declared before enter_, so it is destroyed after it. TearDown has by then already ended the
    // stay in "sub".
    TTempDir dir_;
    std::unique_ptr<TChangeDirScope> enter_;
};

TEST_F(ExpandRelative, TakesNamesAgainstTheCurrentDirectory) {
    const std::string here = dir_ / "sub";
    EXPECT_EQ(ExpandPath("GAME.SV0"), here + "/GAME.SV0");
    EXPECT_EQ(ExpandPath("./game.sv0"), here + "/game.sv0");
    // This climbs out of "sub" to the temporary directory, so the expected name is built from dir_
    // and not from here.
    EXPECT_EQ(ExpandPath("../GAME.SV0"), dir_ / "GAME.SV0");
    EXPECT_EQ(ExpandPath("x/../Y/./z"), here + "/Y/z");
    EXPECT_EQ(ExpandPath("."), here);
    EXPECT_EQ(ExpandPath(".."), dir_.Path());
    // An empty name stands for the current directory, the same as ".".
    EXPECT_EQ(ExpandPath(""), here);
    EXPECT_EQ(ExpandPath("a//b/"), here + "/a/b");
}

TEST_F(ExpandRelative, NeverCutsLongNames) {
    const std::string longName(200, 'n');
    const std::string expanded = ExpandPath("deep/" + longName + "/GAME.SV0");
    // The / operator binds tighter than +, so dir_ is joined to "sub/deep/" first and the rest is
    // plain string appending. Neither "deep" nor the long name was created: expansion does not
    // need the parts to exist.
    EXPECT_EQ(expanded, dir_ / "sub/deep/" + longName + "/GAME.SV0");
    // The 200-character part alone passes 79, so this holds however short the temporary
    // directory's name is.
    EXPECT_GT(expanded.size(), 79u);
}

TEST_F(ExpandRelative, RemovedCurrentDirectoryKeepsTheNameRelative) {
    TROMEK_POSIX_ONLY("a current directory removed (Windows refuses to remove it)");
    // The directory is still empty, as rmdir requires, and it is the one the process stands in.
    // From here on there is no current name to put in front of a relative one.
    ASSERT_EQ(::rmdir((dir_ / "sub").c_str()), 0);
    EXPECT_EQ(CurrentDirectory(), "");
    EXPECT_EQ(ExpandPath("a/./b/../GAME.SV0"), "a/GAME.SV0");
    // Nothing comes before this ".." that it could remove, so it must stay. Dropping it would name
    // a different file.
    EXPECT_EQ(ExpandPath("../x"), "../x");
    // With no directory to put in its place, the empty name becomes "." so that the result is
    // still a usable name.
    EXPECT_EQ(ExpandPath(""), ".");
}

// ".." after a linked directory climbs from where the link leads, as every other program finds
// the name; the link's own name is still the parent of what it names.
TEST(ExpandLinks, DotDotAfterALinkedDirectoryClimbsFromItsTarget) {
    TROMEK_POSIX_ONLY("symbolic links, which need an administrator's rights on Windows");
    TTempDir dir;
    std::filesystem::create_directories(dir / "far/deep");
    std::filesystem::create_directory(dir / "here");
    std::filesystem::create_directory_symlink(dir / "far/deep", dir / "here/link");
    TChangeDirScope enter(dir / "here");
    // The link leads to far/deep, and one step up from there is far. Cancelling "link/.." as text
    // would give here/GAME.SV0 instead.
    EXPECT_EQ(ExpandPath("link/../GAME.SV0"), dir / "far/GAME.SV0");
    EXPECT_EQ(ExpandPath(dir / "here/link/./../GAME.SV0"), dir / "far/GAME.SV0");
    // deep2 does not exist, so it cannot be a link and its ".." just cancels it. The link before
    // it is not climbed out of, so its own name stays in the result.
    EXPECT_EQ(ExpandPath("link/deep2/../GAME.SV0"), dir / "here/link/GAME.SV0");
    EXPECT_EQ(ExpandPath("../here/GAME.SV0"), dir / "here/GAME.SV0");
    EXPECT_EQ(ParentDirectory(dir / "here/link"), dir / "here");
    // The name is expanded before its last part is dropped: it becomes far/GAME.SV0, whose parent
    // is far.
    EXPECT_EQ(ParentDirectory("link/../GAME.SV0"), dir / "far");
}

TEST(CurrentDirectory, SetCurrentDirectoryMovesItAndFailureKeepsIt) {
    TTempDir dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir / "Sub Dir"));
    TChangeDirScope restore(dir.Path());
    // Holds only while TTempDir gives its path in the same form as CurrentDirectory reports it.
    EXPECT_EQ(CurrentDirectory(), dir.Path());
    EXPECT_TRUE(SetCurrentDirectory("Sub Dir"));
    EXPECT_EQ(CurrentDirectory(), dir / "Sub Dir");
    // A missing directory, a plain file and an empty name are each refused, and the check after
    // them shows that none of the three moved the process.
    EXPECT_FALSE(SetCurrentDirectory(dir / "missing"));
    EXPECT_FALSE(SetCurrentDirectory(dir.WriteFile("file", "")));
    EXPECT_FALSE(SetCurrentDirectory(""));
    EXPECT_EQ(CurrentDirectory(), dir / "Sub Dir");
    EXPECT_TRUE(SetCurrentDirectory(".."));
    EXPECT_EQ(CurrentDirectory(), dir.Path());
}

TEST(CurrentDirectory, LongerThanAFirstGuessOfBuffer) {
    TROMEK_POSIX_ONLY("a current directory longer than MAX_PATH, which Windows refuses");
    TTempDir dir;
    std::string deep = dir.Path();
    // Twelve parts of 60 characters and a slash add 12 * 61 = 732 characters to the temporary
    // path. Each part repeats its own letter, 'a' to 'l', so a lost or doubled part would show in
    // the comparison.
    for (int i = 0; i < 12; ++i) {
        deep += "/" + std::string(60, static_cast<char>('a' + i));
        ASSERT_TRUE(std::filesystem::create_directory(deep));
    }
    TChangeDirScope enter(deep);
    EXPECT_EQ(CurrentDirectory(), deep);
    EXPECT_EQ(ExpandPath("GAME.SV0"), deep + "/GAME.SV0");
}

// One slash stands between the two parts whether or not the first ends in one. A second part that
// is absolute replaces the first, and an empty part on either side adds no slash.
TEST(PathParts, JoinPath) {
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("/a", "/c/d"), "/c/d");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath("/a", ""), "/a");
}

// A name typed into a dialog: on Windows a drive letter and its colon go to that drive's root, on
// POSIX they are a name's first characters like any others.
TEST(PathParts, JoinTypedNameTakesADriveAsTheSystemsUsersMeanIt) {
    const struct {
        const char* typed;
        const char* windows;
        const char* posix;
    } cases[] = {
        {"D:", "D:/", "/a/D:"},
        {"d:SAVES", "d:/SAVES", "/a/d:SAVES"},
        {"D:*.SV?", "D:/*.SV?", "/a/D:*.SV?"},
        {"D:/x", "D:/x", "/a/D:/x"},
        {"GAME.SV0", "C:/a/GAME.SV0", "/a/GAME.SV0"},
        {"", "C:/a", "/a"},
    };
    // Each row holds the answers of both systems, and the build picks the directory and the column
    // that belong together. An empty typed name gives the directory itself.
    for (const auto& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(JoinTypedName("C:/a", c.typed), c.windows) << '"' << c.typed << '"';
#else
        EXPECT_EQ(JoinTypedName("/a", c.typed), c.posix) << '"' << c.typed << '"';
#endif
    }
}

// The name is expanded first, so a closing slash does not count as a part and "/a/b/.." is "/a",
// whose parent is "/". The root is its own parent, so a loop that climbs must stop when the name
// no longer changes.
TEST(PathParts, ParentDirectory) {
    EXPECT_EQ(ParentDirectory(Drive + "/a/b/GAME.SV0"), Drive + "/a/b");
    EXPECT_EQ(ParentDirectory(Drive + "/a/b/"), Drive + "/a");
    EXPECT_EQ(ParentDirectory(Drive + "/a"), Drive + "/");
    EXPECT_EQ(ParentDirectory(Drive + "/"), Drive + "/");
    EXPECT_EQ(ParentDirectory(Drive + "/a/b/.."), Drive + "/");
    TTempDir dir;
    TChangeDirScope enter(dir.Path());
    EXPECT_EQ(ParentDirectory("x"), dir.Path());
    // The temporary directory is the current one here, so "." expands to its path and both sides
    // ask for the same parent.
    EXPECT_EQ(ParentDirectory("."), ParentDirectory(dir.Path()));
}

TEST(PathParts, IsDirectory) {
    TROMEK_POSIX_ONLY("symbolic links, which need an administrator's rights on Windows");
    TTempDir dir;
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_directory_symlink(dir / "sub", dir / "link");
    EXPECT_TRUE(IsDirectory(dir.Path()));
    EXPECT_TRUE(IsDirectory(dir / "sub"));
    EXPECT_TRUE(IsDirectory(dir / "link"));
    EXPECT_FALSE(IsDirectory(dir.WriteFile("f", "")));
    EXPECT_FALSE(IsDirectory(dir / "missing"));
}

TEST(FindFileNoCase, PrefersTheExactSpelling) {
    TROMEK_POSIX_ONLY("two names that differ in case only (Windows' names are case-blind)");
    TTempDir dir;
    dir.WriteFile("GAME.SV0", "upper");
    dir.WriteFile("game.sv0", "lower");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME.SV0"), "GAME.SV0");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "game.sv0"), "game.sv0");
    // Neither spelling exact: the first in byte order, the same on every run.
    EXPECT_EQ(FindFileNoCase(dir.Path(), "Game.Sv0"), "GAME.SV0");
}

// The answer is the spelling on disk, not the one asked for. The whole name must match, so
// "GAME.SV" does not find "game.sv0". No match, an empty name and a missing directory all give an
// empty string.
TEST(FindFileNoCase, FindsTheOnlyOtherSpelling) {
    TTempDir dir;
    dir.WriteFile("game.sv0", "");
    dir.WriteFile("Game.Sv1", "");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME.SV0"), "game.sv0");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME.SV1"), "Game.Sv1");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME.SV2"), "");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME.SV"), "");
    EXPECT_EQ(FindFileNoCase(dir.Path(), ""), "");
    EXPECT_EQ(FindFileNoCase(dir / "missing", "GAME.SV0"), "");
}

TEST(FindFileNoCase, EmptyDirectoryMeansTheCurrentOne) {
    TTempDir dir;
    dir.WriteFile("game.sv9", "");
    TChangeDirScope enter(dir.Path());
    EXPECT_EQ(FindFileNoCase("", "GAME.SV9"), "game.sv9");
}

TEST(FindFileNoCase, OnlyAsciiLettersFoldCase) {
    TROMEK_POSIX_ONLY("a name of bytes that are no UTF-8 (Windows' names are UTF-16)");
    TTempDir dir;
    dir.WriteFile("game_\xE9.sv0", "");  // a byte above 127 keeps its identity
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME_\xE9.SV0"), "game_\xE9.sv0");
    // 0xC9 and 0xE9 differ by 0x20, just as 'A' and 'a' do. Folding case by that bit alone would
    // take them for one name.
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GAME_\xC9.SV0"), "");
}

struct TWildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const TWildcardCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" vs \"" << c.name << '"';
}

class WildcardMatchTest : public testing::TestWithParam<TWildcardCase> {};

TEST_P(WildcardMatchTest, MatchesLikeDos) {
    EXPECT_EQ(WildcardMatch(GetParam().pattern, GetParam().name), GetParam().matches);
}

// A "?" takes exactly one character, so "GAME.SV?" matches neither "GAME.SV" nor "GAME.SV10". A
// closing ".*" also accepts a name without a dot, as "*.*" with "README" shows. For "*ab" against
// "aab" the star must first try nothing, fail at the second a, and then take one character.
// Brackets are plain characters.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardMatchTest,
    testing::Values(
        TWildcardCase{"GAME.SV?", "GAME.SV0", true}, TWildcardCase{"GAME.SV?", "game.sv9", true},
        TWildcardCase{"GAME.SV?", "GAME.SV", false}, TWildcardCase{"GAME.SV?", "GAME.SV10", false},
        TWildcardCase{"GAME.SV?", "GAME.SVX.bak", false},
        TWildcardCase{"game.sv?", "Game.Sv3", true}, TWildcardCase{"*", "anything", true},
        TWildcardCase{"*", "", true}, TWildcardCase{"", "", true}, TWildcardCase{"", "a", false},
        TWildcardCase{"?", "", false}, TWildcardCase{"??", "ab", true},
        TWildcardCase{"*.*", "GAME.SV0", true}, TWildcardCase{"*.*", "README", true},
        TWildcardCase{"READ*.*", "readme", true}, TWildcardCase{"X*.*", "readme", false},
        TWildcardCase{"*.SV?", "x.sv1", true}, TWildcardCase{"*.txt", "a.txt.bak", false},
        TWildcardCase{"a*b*c", "aXbYc", true}, TWildcardCase{"a*b*c", "aXbY", false},
        TWildcardCase{"*ab", "aab", true}, TWildcardCase{"*a*a*a", "aaaa", true},
        TWildcardCase{"*a*a*b", "aaaa", false}, TWildcardCase{"G*.SV0", "g.sv0", true},
        TWildcardCase{"***", "x", true}, TWildcardCase{"GAME.SV0", "GAME.SV0x", false},
        TWildcardCase{"[ab]", "a", false}, TWildcardCase{"[ab]", "[AB]", true}),
    [](const auto& info) {
        // Patterns repeat in the table, so the case name needs the file name as well to be unique.
        return TextName(info.param.pattern) + "_vs_" + TextName(info.param.name);
    });

class ReadDirectoryTest : public testing::Test {
  protected:
    TTempDir dir_;
};

TEST_F(ReadDirectoryTest, ListsEntriesWithKindSizeAndTime) {
    TROMEK_POSIX_ONLY("symbolic links, which need an administrator's rights on Windows");
    dir_.WriteFile("GAME.SV0", std::string(21644, 'x'));
    dir_.WriteFile("b.txt", "abc");
    ASSERT_TRUE(std::filesystem::create_directory(dir_ / "Sub"));
    std::filesystem::create_directory_symlink(dir_ / "Sub", dir_ / "link");
    // The target does not exist. The entry must still be listed, as something other than a
    // directory.
    std::filesystem::create_symlink(dir_ / "gone", dir_ / "dangling");
    struct stat info;
    ASSERT_EQ(::stat((dir_ / "b.txt").c_str(), &info), 0);

    // Old contents in both outputs show that a successful call replaces the list and empties the
    // error.
    std::vector<TDirEntry> entries{{"stale", true, 1, 1}};
    std::string error = "stale";
    ASSERT_TRUE(ReadDirectory(dir_.Path(), entries, error));
    EXPECT_EQ(error, "");
    // The names come in byte order, capitals before small letters: GAME.SV0, Sub, b.txt, dangling,
    // link. Five entries also means that "." and ".." are left out.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "GAME.SV0");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[0].size, 21644u);
    EXPECT_EQ(entries[1].name, "Sub");
    EXPECT_TRUE(entries[1].isDirectory);
    EXPECT_EQ(entries[2].name, "b.txt");
    EXPECT_EQ(entries[2].size, 3u);
    EXPECT_EQ(entries[2].modified, info.st_mtime);
    EXPECT_EQ(entries[3].name, "dangling");
    EXPECT_FALSE(entries[3].isDirectory);
    EXPECT_EQ(entries[4].name, "link");
    // The kind is that of the link's target, unlike the dangling link above, which has none.
    EXPECT_TRUE(entries[4].isDirectory);
}

TEST_F(ReadDirectoryTest, EmptyDirectoryHasNoEntries) {
    std::vector<TDirEntry> entries;
    std::string error;
    EXPECT_TRUE(ReadDirectory(dir_.Path(), entries, error));
    EXPECT_TRUE(entries.empty());
}

TEST_F(ReadDirectoryTest, UnreadableDirectoryGivesTheReason) {
    std::vector<TDirEntry> entries{{"stale", false, 0, 0}};
    std::string error;
    const std::string missing = dir_ / "missing";
    EXPECT_FALSE(ReadDirectory(missing, entries, error));
    // A failed call empties the list too, so a caller cannot show entries of an earlier directory.
    EXPECT_TRUE(entries.empty());
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;

    // The path exists but is no directory, so the reason changes from ENOENT to ENOTDIR.
    const std::string file = dir_.WriteFile("file", "");
    EXPECT_FALSE(ReadDirectory(file, entries, error));
    EXPECT_NE(error.find(std::strerror(ENOTDIR)), std::string::npos) << error;
}

}  // namespace
