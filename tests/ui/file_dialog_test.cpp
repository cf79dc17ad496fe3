/*
 * Drives the file dialog with scripted keys and clicks on a headless screen, and tests its listing
 * alone against real directories and ones held in memory. Dialog tests queue their input and
 * checks first; running the dialog plays them in order, so a check sees what the steps queued
 * before it have done. The dialog reads its directory when it is built, so a file meant for the
 * first listing must exist by then. Expected listings end with whatever roots the system offers,
 * which lets the same test hold on POSIX and Windows.
 */
#include "ui/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "support/platform.h"
#include "support/temp_dir.h"
#include "sys/ascii_case.h"
#include "sys/paths.h"
#include "test_app.h"
#include "ui/file_list.h"
#include "ui/input_line.h"
#include "ui/list_box.h"
#include "ui/utf8_text.h"

namespace {

// Asks the list box itself for its rows, so the result is the listing at the moment of the call.
// Inside a queued check that is the listing after the preceding steps.
std::vector<std::string> Texts(TListBox* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->range; ++i)
        texts.push_back(list->GetText(i, 255));
    return texts;
}

// The texts of a listing as every system lists them, then the roots it offers after them (on
// Windows the drives; none on POSIX).
std::vector<std::string> AndRoots(std::vector<std::string> texts) {
    for (const std::string& root : OfferedRoots(RootDirectories()))
        texts.push_back(root);
    return texts;
}
// A count for a listing that ends with the offered roots: WithRoots(4) is 4 where none are offered
// and 7 where three drives are.
size_t WithRoots(size_t count) {
    return count + OfferedRoots(RootDirectories()).size();
}

// A game directory with two saves, a text file and a subdirectory of further saves, entered
// for the test.
class FileDialogTest : public testing::Test {
  protected:
    // The two saves differ in case, so matching GAME.SV? must ignore it. GAME.TXT and saves/readme
    // are there to be left out until a wider wildcard is typed, and saves/deeper gives the
    // subdirectory a directory of its own.
    FileDialogTest() {
        dir.WriteFile("GAME.SV0", "axis");
        dir.WriteFile("game.sv3", "allied game");
        dir.WriteFile("GAME.TXT", "notes");
        std::filesystem::create_directory(dir / "saves");
        dir.WriteFile("saves/GAME.SV5", "old");
        dir.WriteFile("saves/readme", "x");
        std::filesystem::create_directory(dir / "saves/deeper");
    }

    // Builds the dialog without running it. The listing is already filled on return, so tests can
    // look at it before any input.
    std::unique_ptr<TFileDialog> Open(uint16_t options = fdOpenButton,
                                      const std::string& wildcard = "GAME.SV?") {
        // The title follows the button option, so a dialog with an OK button does not have the
        // word Open on the screen at all.
        const char* title = options & fdOpenButton ? "Open File" : "Save File";
        return std::make_unique<TFileDialog>(wildcard, title, "~N~ame", options);
    }
    // Plays the queued script and returns the command that closed the dialog. Steps left over mean
    // it closed earlier than the test meant, which would otherwise skip the remaining checks
    // unnoticed.
    uint16_t Run(TFileDialog& dialog) {
        const uint16_t result = app.ExecDialog(dialog);
        EXPECT_TRUE(In().ScriptDone()) << In().Pending() << " steps left";
        return result;
    }
    THeadlessBackend& In() { return app.Headless(); }
    // Turns a column and row of the file list into a screen position. It can be worked out before
    // the dialog runs, because it depends on the layout and not on the entries.
    TPoint ListCell(TFileDialog& d, int x, int y) { return OnCenteredDialog(&d, d.fileList, x, y); }

    // The order of these members matters: the directory exists before it is entered, and it is
    // entered before the application starts. They are destroyed in reverse, so the directory
    // outlives both.
    TTempDir dir;
    TChangeDirScope inside{dir.Path()};
    TTestApp app;
};

TEST_F(FileDialogTest, ListsSubdirectoriesAndTheMatchingSaves) {
    auto d = Open();
    EXPECT_EQ(d->Directory(), dir.Path());
    EXPECT_EQ(d->WildCard(), "GAME.SV?");
    // The parent comes first, then directories, then files in an order that ignores case. The
    // wildcard filters only the files, so saves/ stays.
    EXPECT_EQ(Texts(d->fileList), AndRoots({"../", "saves/", "GAME.SV0", "game.sv3"}));
    EXPECT_EQ(d->fileName->Text(), "GAME.SV?");
    In().Check([&] {
        EXPECT_TRUE(In().ScreenContains("Open File"));
        EXPECT_TRUE(In().ScreenContains("Name"));
        EXPECT_TRUE(In().ScreenContains("Open"));
        EXPECT_TRUE(In().ScreenContains("Cancel"));
        EXPECT_TRUE(In().ScreenContains(" ../ "));
        EXPECT_TRUE(In().ScreenContains(" GAME.SV0 "));
        EXPECT_TRUE(In().ScreenContains(" game.sv3 "));
        EXPECT_FALSE(In().ScreenContains("GAME.TXT"));
        // The information part shows the full path with the wildcard, not the relative pattern the
        // dialog was opened with.
        EXPECT_TRUE(In().ScreenContains(dir.Path() + "/GAME.SV?"));
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, OkButtonDialogHasNoOpenButton) {
    auto d = Open(fdOkButton);
    In().Check([&] {
        EXPECT_TRUE(In().ScreenContains(" OK "));
        // This can only hold because Open gives such a dialog the title "Save File"; "Open File"
        // would contain the word too.
        EXPECT_FALSE(In().ScreenContains("Open"));
    });
    In().Key(kbEsc);
    Run(*d);
}

TEST_F(FileDialogTest, MovingInTheListShowsNamesAndInformation) {
    auto d = Open();
    // The size and the date of the last change of GAME.SV0: 1 July 2001.
    struct utimbuf times {
        // Access and modification time, in seconds since 1970: 15:06:40 UTC on 1 July. Far enough
        // east the local date is already 2 July, which is why the check below stops at
        // "2001-07-0".
        994000000, 994000000
    };
    ASSERT_EQ(::utime((dir / "GAME.SV0").c_str(), &times), 0);
    // The first dialog read its entries before the time was changed, so another is built to pick
    // up the new date.
    d = Open();
    // Tab moves from the name line to the list. From then on the name line follows the focused
    // entry, starting with the first.
    In().Key(kbTab);
    In().Check([&] {
        EXPECT_EQ(d->fileName->Text(), "../");
        EXPECT_TRUE(In().ScreenContains("Parent directory"));
    });
    In().Key(kbDown);
    In().Check([&] {
        EXPECT_EQ(d->fileName->Text(), "saves/");
        EXPECT_TRUE(In().ScreenContains("Directory"));
    });
    In().Key(kbDown);
    In().Check([&] {
        EXPECT_EQ(d->fileName->Text(), "GAME.SV0");
        bool found = false;
        for (const std::string& row : In().RowsUtf8()) {
            // 4 is the length of "axis", the contents the fixture gave GAME.SV0.
            if (row.find("GAME.SV0 ") != std::string::npos &&
                row.find(" 4  2001-07-0") != std::string::npos) {
                found = true;
            }
        }
        EXPECT_TRUE(found) << "name, size and date of the focused file";
    });
    In().Key(kbEsc);
    Run(*d);
}

TEST_F(FileDialogTest, EnterOnTheSubdirectoryAndBackUp) {
    auto d = Open();
    // The list starts on ../, so one Down reaches saves/ and Enter goes into it instead of closing
    // the dialog.
    In().Key(kbTab).Key(kbDown).Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->Directory(), dir / "saves");
        EXPECT_EQ(Texts(d->fileList), AndRoots({"../", "deeper/", "GAME.SV5"}));
        // A new listing puts the focus back on its first entry. That is ../ here, so the Enter
        // queued next leads up again.
        EXPECT_EQ(d->fileList->focused, 0);
        EXPECT_EQ(d->fileName->Text(), "../") << "the list still has the focus";
        EXPECT_TRUE(In().ScreenContains(dir.Path() + "/saves/GAME.SV?"));
    });
    In().Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->Directory(), dir.Path());
        // Four entries of the directory itself: ../, saves/ and the two saves.
        EXPECT_EQ(Texts(d->fileList).size(), WithRoots(4));
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, DoubleClickOnADirectoryEntersIt) {
    auto d = Open();
    // Row 1 is saves/, after ../ in row 0. Once inside, row 0 is ../ again, and the second double
    // click uses that.
    const TPoint saves = ListCell(*d, 3, 1);
    In().DoubleClick(saves.x, saves.y);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir / "saves"); });
    const TPoint up = ListCell(*d, 3, 0);
    In().DoubleClick(up.x, up.y);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir.Path()); });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, DoubleClickOnAFileChoosesIt) {
    auto d = Open();
    // Row 3 is game.sv3, after ../, saves/ and GAME.SV0. The double click closes the dialog by
    // itself, so no key follows it.
    const TPoint file = ListCell(*d, 3, 3);
    In().DoubleClick(file.x, file.y);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / "game.sv3");
}

// One typed name and the path it must give. The name field becomes the end of the test's name, so
// it has to be unique and made of letters and digits.
struct TypedCase {
    const char* name;
    std::string typed;
    std::string expected;  // relative to the temporary directory
};

class FileDialogTyped : public FileDialogTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(FileDialogTyped, GivesTheFullPath) {
    const TypedCase& c = GetParam();
    auto d = Open(fdOkButton);
    // Typing replaces the wildcard that the name line starts with, so nothing has to be deleted
    // first.
    In().Type(c.typed).Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / c.expected);
}

// New.Sv1 and the long name do not exist, so the dialog must accept names of files still to be
// written. The dots go up twice from saves/deeper, which leaves GAME.SV0 in the starting
// directory. The long name has 124 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, FileDialogTyped,
    testing::Values(TypedCase{"Existing", "game.sv3", "game.sv3"},
                    TypedCase{"NewNameKeepsItsCase", "New.Sv1", "New.Sv1"},
                    TypedCase{"InASubdirectory", "saves/GAME.SV5", "saves/GAME.SV5"},
                    TypedCase{"DotsResolved", "saves/deeper/../../GAME.SV0", "GAME.SV0"},
                    TypedCase{"BlanksAroundIgnored", "  GAME.SV0 ", "GAME.SV0"},
                    TypedCase{"LongerThanDosAllowed", std::string(120, 'n') + ".sv0",
                              std::string(120, 'n') + ".sv0"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, AbsoluteNameIsTakenAsItIs) {
    auto d = Open();
    // The typed text is already a full path, so it must not be joined to the listed directory.
    In().Type(dir / "saves/GAME.SV5").Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / "saves/GAME.SV5");
}

TEST_F(FileDialogTest, RelativeNamesFollowTheListedDirectory) {
    auto d = Open();
    // A name that turns out to be a directory is entered, not chosen: the dialog stays open and
    // keeps its wildcard.
    In().Type("saves").Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->Directory(), dir / "saves");
        EXPECT_EQ(d->fileName->Text(), "GAME.SV?") << "the name line shows the wildcard again";
    });
    // There is no other.sv2 anywhere, so an Open dialog does not insist that the file exists
    // either. The name is joined to saves, which is listed now.
    In().Type("other.sv2").Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / "saves/other.sv2");
    EXPECT_EQ(CurrentDirectory(), dir.Path())
        << "listing another directory changes no process state";
}

TEST_F(FileDialogTest, TypedWildcardListsAnew) {
    auto d = Open();
    // A name with a wildcard character never closes the dialog; it becomes the new filter.
    // Directories are listed whatever the filter says.
    In().Type("*.txt").Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->WildCard(), "*.txt");
        EXPECT_EQ(Texts(d->fileList), AndRoots({"../", "saves/", "GAME.TXT"}));
    });
    // A path before the wildcard changes the directory and the filter in one step. With * even
    // readme shows up.
    In().Type("saves/*").Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->Directory(), dir / "saves");
        EXPECT_EQ(Texts(d->fileList), AndRoots({"../", "deeper/", "GAME.SV5", "readme"}));
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, EmptyNameListsTheDirectoryAgain) {
    auto d = Open();
    // Written after the dialog read the directory, so only a fresh read can find it.
    dir.WriteFile("GAME.SV7", "late");
    // One Backspace empties the line, since the wildcard in it is selected as a whole. Enter on
    // the empty line then reads the directory again with the same wildcard.
    In().Key(kbBack).Key(kbEnter);
    In().Check([&] { EXPECT_EQ(Texts(d->fileList).size(), WithRoots(5)) << "GAME.SV7 appeared"; });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, CancelButtonAndEscGiveCancel) {
    auto d = Open();
    // A valid name already typed must not turn Esc into a choice.
    In().Type("game.sv3");
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);

    auto again = Open();
    // The dialog is passed as its own view here, so 49,7 counts from its corner and not from the
    // list's.
    const TPoint cancel = OnCenteredDialog(again.get(), again.get(), 49, 7);  // the Cancel button
    In().Click(cancel.x, cancel.y);
    EXPECT_EQ(Run(*again), cmCancel);
}

TEST_F(FileDialogTest, MissingDirectoryIsRefusedWithAMessage) {
    auto d = Open();
    In().Type("nodir/GAME.SV0").Key(kbEnter);
    In().Check([&] {
        EXPECT_TRUE(In().ScreenContains("Error"));
        EXPECT_TRUE(In().ScreenContains("No such file or directory"));
    });
    In().Key(kbEnter);  // the message box's OK
    In().Check([&] {
        EXPECT_EQ(d->Directory(), dir.Path()) << "the listing stays";
        EXPECT_EQ(Texts(d->fileList).size(), WithRoots(4));
        EXPECT_EQ(d->fileName->Text(), "nodir/GAME.SV0") << "kept to be mended";
    });
    // Still usable: a good name closes it.
    In().Key(kbHome).Key(kbDel).Key(kbDel).Key(kbDel).Key(kbDel).Key(kbDel).Key(kbDel);
    // Home and the six Dels have removed the six characters of "nodir/", leaving GAME.SV0 for this
    // Enter to choose.
    In().Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / "GAME.SV0");
}

TEST_F(FileDialogTest, NameUnderAFileIsRefused) {
    auto d = Open();
    // GAME.SV0 is a file, so the path breaks off at a different point than with a missing
    // directory, and the message has to tell the two apart.
    In().Type("GAME.SV0/x").Key(kbEnter);
    In().Check([&] { EXPECT_TRUE(In().ScreenContains("Not a directory")); });
    // Enter closes the message box, and Esc then closes the dialog behind it.
    In().Key(kbEnter).Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

#ifdef _WIN32
// Windows' own separator in a typed name, a drive's path, and a name in any case.
TEST_F(FileDialogTest, BackslashesDrivesAndCaseWorkAsWindowsUsersTypeThem) {
    auto d = Open();
    // A name ending in either slash is a directory, never a file of that name.
    In().Type("nodir\\").Key(kbEnter);
    In().Check([&] { EXPECT_TRUE(In().ScreenContains("No such file or directory")); });
    In().Key(kbEnter).Key(kbHome);
    // Takes away the six characters of the refused name, which the dialog kept in the line.
    for (int i = 0; i < 6; ++i)
        In().Key(kbDel);
    In().Type("saves\\").Key(kbEnter);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir / "saves"); });
    In().Key(kbCtrlEnd);
    In().Type(dir.Path() + "\\SAVES\\deeper\\").Key(kbEnter);
    // As typed: Windows finds the directory in any case, and the name keeps the user's.
    In().Check([&] { EXPECT_EQ(d->Directory(), dir / "SAVES/deeper"); });
    // The listed directory is SAVES/deeper, so .. leads to the save one level above it.
    In().Type("..\\game.sv5").Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    // The result keeps the typed case, so comparing strings would fail; what matters is that both
    // paths lead to the same file.
    EXPECT_TRUE(std::filesystem::equivalent(d->GetFileName(), dir / "saves/GAME.SV5"));
}
#endif

#ifdef _WIN32
// A drive letter and its colon go to that drive: alone to its root, with a wildcard or a name
// to that name at its root, in either case.
TEST_F(FileDialogTest, ADriveTypedAloneOrBeforeANameStartsAtItsRoot) {
    const std::string drive = dir.Path().substr(0, 2);  // the temporary directory's: "C:"
    // Skips the letter, the colon and the slash. Putting drive and belowRoot together therefore
    // gives a path with no slash after the colon, such as "C:dir/saves", which must still start at
    // the drive's root.
    const std::string belowRoot = dir.Path().substr(3);
    auto d = Open();
    // The drive letter in lower case: 'C' - 'A' + 'a' is 'c'. This counts on the temporary path
    // starting with a capital.
    In().Type(std::string(1, static_cast<char>(drive[0] - 'A' + 'a')) + ":").Key(kbEnter);
    In().Check([&] {
        // Compared without case, as the letter was typed in lower case.
        EXPECT_TRUE(EqualNoCase(d->Directory(), drive + "/")) << d->Directory();
        EXPECT_EQ(d->WildCard(), "GAME.SV?");
        EXPECT_NE(Texts(d->fileList).front(), "../") << "a drive's root has nothing above it";
    });
    In().Type(drive + "*.SV?").Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->Directory(), drive + "/");
        EXPECT_EQ(d->WildCard(), "*.SV?");
    });
    In().Type(drive + belowRoot + "/saves").Key(kbEnter);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir / "saves"); });
    // saves is listed at this point, so joining the name to the listed directory would give the
    // wrong file.
    In().Type(drive + belowRoot + "\\GAME.SV0").Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / "GAME.SV0") << "not the listed directory's";
}

// A drive that is not there says so and keeps the listing.
TEST_F(FileDialogTest, ADriveThatIsNotThereIsRefusedWithAMessage) {
    const std::vector<std::string> roots = RootDirectories();
    // Looks for the first letter without a root: with C:, D: and Z: present that is A. The search
    // stops at Z even if that is taken.
    char letter = 'A';
    while (letter < 'Z' &&
           std::find(roots.begin(), roots.end(), std::string(1, letter) + ":/") != roots.end())
        ++letter;
    auto d = Open();
    In().Type(std::string(1, letter) + ":").Key(kbEnter);
    In().Check([&] {
        EXPECT_TRUE(In().ScreenContains("Error"));
        // The message names the drive as a root, with the slash that was not typed.
        EXPECT_TRUE(In().ScreenContains(std::string(1, letter) + ":/")) << letter;
    });
    In().Key(kbEnter);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir.Path()) << "the listing stays"; });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}
#else
// On POSIX a letter and a colon are a name's first characters like any others.
TEST_F(FileDialogTest, ADriveLetterIsAName) {
    // With a directory of this name present, "D:" has to be entered like any other subdirectory.
    std::filesystem::create_directory(dir / "D:");
    auto d = Open(fdOkButton);
    In().Type("D:").Key(kbEnter);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir / "D:"); });
    // The lower-case "d:" matches nothing inside D:, so it is taken as a new file's name there.
    In().Type("d:").Key(kbEnter);
    EXPECT_EQ(Run(*d), cmOK);
    EXPECT_EQ(d->GetFileName(), dir / "D:/d:");
}
#endif

TEST_F(FileDialogTest, UnreadableDirectoryGivesAMessageAndKeepsTheListing) {
    TROMEK_POSIX_ONLY("a directory no one may read");
    // Permission bits do not stop root, so the refusal this test waits for would not come.
    if (RunningAsRoot()) GTEST_SKIP() << "root reads every directory";
    std::filesystem::create_directory(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0);
    auto d = Open();
    In().Type("locked").Key(kbEnter);
    In().Check([&] { EXPECT_TRUE(In().ScreenContains("Permission denied")); });
    In().Key(kbEnter);
    In().Check([&] { EXPECT_EQ(d->Directory(), dir.Path()); });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
    ::chmod((dir / "locked").c_str(), 0700);
}

TEST_F(FileDialogTest, StartsInAWildcardsDirectory) {
    // The directory part is split off the wildcard as the dialog is built, so no input is needed
    // and the dialog is not run.
    auto d = Open(fdOpenButton, "saves/*.SV?");
    EXPECT_EQ(d->Directory(), dir / "saves");
    EXPECT_EQ(d->WildCard(), "*.SV?");
    EXPECT_EQ(Texts(d->fileList), AndRoots({"../", "deeper/", "GAME.SV5"}));
}

TEST(FileEntries, RootHasNoParentEntry) {
    TFileEntries entries;
    std::string error;
    ASSERT_TRUE(entries.Read("/", "*", error)) << error;
    // Stops the test on an empty listing, where there is no entry 0 to ask for.
    ASSERT_GT(entries.Count(), 0);
    EXPECT_NE(entries.GetText(0), "../");
}

TEST(FileEntries, DirectoriesFirstThenFilesEachByNameWithoutCase) {
    TROMEK_POSIX_ONLY("two names that differ in case only (Windows' names are case-blind)");
    TTempDir dir;
    // Created out of order, with A.SV2 and a.sv2 equal but for their case. The expected list puts
    // the capital one first, so the order of such a pair is fixed too.
    for (const char* name : {"b.sv1", "A.SV2", "c.SV0", "a.sv2"})
        dir.WriteFile(name, "x");
    for (const char* name : {"zeta", "Alpha", "beta"})
        std::filesystem::create_directory(dir / name);
    TFileEntries entries;
    std::string error;
    ASSERT_TRUE(entries.Read(dir.Path(), "*.sv?", error)) << error;
    std::vector<std::string> texts;
    for (int i = 0; i < entries.Count(); ++i)
        texts.push_back(entries.GetText(i));
    EXPECT_EQ(texts, (std::vector<std::string>{"../", "Alpha/", "beta/", "zeta/", "A.SV2", "a.sv2",
                                               "b.sv1", "c.SV0"}));
    // What the list draws is the same text, with one scratch string for all the rows.
    std::string scratch;
    for (int i = 0; i < entries.Count(); ++i)
        EXPECT_EQ(entries.TextView(i, scratch), texts[static_cast<size_t>(i)]) << i;
}

TEST(FileEntries, FailedReadKeepsTheEntries) {
    TTempDir dir;
    TFileEntries entries;
    std::string error;
    ASSERT_TRUE(entries.Read(dir.Path(), "*", error));
    // The temporary directory is empty, so ../ is the one entry before the roots.
    const int count = static_cast<int>(WithRoots(1));
    ASSERT_EQ(entries.Count(), count);
    // A failed Read returns false and fills in the error, but must leave the old entries in place:
    // the dialog goes on showing them behind its message.
    EXPECT_FALSE(entries.Read(dir / "missing", "*", error));
    EXPECT_NE(error.find(dir / "missing"), std::string::npos) << error;
    EXPECT_EQ(entries.Count(), count);
}

// Directories in memory, with the roots a system would give: what the list holds is tested on
// every system for both POSIX's one root and Windows' drives.
class TFakeDirectories : public TDirectorySource {
  public:
    // The saves are given unsorted and in mixed case, with a file the wildcard must drop, so
    // sorting and filtering have to come from the list and not from its source. The same entries
    // serve a POSIX path, a directory on a drive and a drive's root, which leaves only the parent
    // and the roots to differ.
    explicit TFakeDirectories(std::vector<std::string> roots) : roots_(std::move(roots)) {
        const std::vector<TDirEntry> saves = {
            {"NOTES.TXT", false, 5, 0},    {"game.sv3", false, 18612, 0}, {"deeper", true, 0, 0},
            {"GAME.SV0", false, 18612, 0}, {"Archive", true, 0, 0},
        };
        for (const char* dir : {"/home/pg/saves", "C:/Games/PG", "D:/"})
            dirs_[dir] = saves;
        dirs_["/"] = {{"home", true, 0, 0}, {"vmlinuz", false, 1, 0}};
        dirs_["C:/empty"] = {};
    }
    // Looks the path up exactly as given, so "D:" without its slash would not be found. On failure
    // the entries are left alone and the error is set, in the wording the drive test below
    // compares in full.
    bool Read(const std::string& dir, std::vector<TDirEntry>& entries,
              std::string& error) const override {
        const auto found = dirs_.find(dir);
        if (found == dirs_.end()) {
            error = "Cannot read directory " + dir + ": No such file or directory";
            return false;
        }
        entries = found->second;
        return true;
    }
    // Matches the whole path against the roots given to the constructor, the same ones Roots
    // returns, so the two cannot disagree.
    bool IsRoot(const std::string& dir) const override {
        return std::find(roots_.begin(), roots_.end(), dir) != roots_.end();
    }
    std::vector<std::string> Roots() const override { return roots_; }

  private:
    std::vector<std::string> roots_;
    std::map<std::string, std::vector<TDirEntry>> dirs_;
};

// The same as for a list box, but straight from the entries, with no dialog needed.
std::vector<std::string> Texts(const TFileEntries& entries) {
    std::vector<std::string> texts;
    for (int i = 0; i < entries.Count(); ++i)
        texts.push_back(entries.GetText(i));
    return texts;
}

// A single root is not offered, whether it is / or one drive, since there is nothing to choose.
// With several, all of them follow the files, even the one being listed. A root has no ../ entry,
// while an empty directory below one still does.
TEST(FileEntries, TheDrivesFollowTheDirectoryWhereThereIsAChoiceOfRoots) {
    using TKind = TFileEntries::TKind;
    const std::vector<std::string> posix = {"/"};
    const std::vector<std::string> drives = {"C:/", "D:/", "Z:/"};
    const struct {
        const char* name;
        std::vector<std::string> roots;
        std::string dir;
        std::vector<std::string> texts;
    } cases[] = {
        {"a POSIX directory",
         posix,
         "/home/pg/saves",
         {"../", "Archive/", "deeper/", "GAME.SV0", "game.sv3"}},
        {"POSIX's root", posix, "/", {"home/"}},
        {"a directory on a drive",
         drives,
         "C:/Games/PG",
         {"../", "Archive/", "deeper/", "GAME.SV0", "game.sv3", "C:/", "D:/", "Z:/"}},
        {"a drive's root",
         drives,
         "D:/",
         {"Archive/", "deeper/", "GAME.SV0", "game.sv3", "C:/", "D:/", "Z:/"}},
        {"an empty directory", drives, "C:/empty", {"../", "C:/", "D:/", "Z:/"}},
        {"one drive, reached through ..",
         {"C:/"},
         "C:/Games/PG",
         {"../", "Archive/", "deeper/", "GAME.SV0", "game.sv3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFakeDirectories fake(c.roots);
        TFileEntries entries;
        std::string error;
        // For POSIX's root this leaves only home/: vmlinuz does not match the wildcard, and
        // directories need not.
        ASSERT_TRUE(entries.Read(c.dir, "GAME.SV?", error, fake)) << error;
        EXPECT_EQ(Texts(entries), c.texts);
        std::string scratch;
        for (int i = 0; i < entries.Count(); ++i) {
            // The comparison above does not end the test when it fails, so at() is used to throw
            // if there are more entries than expected instead of reading past the end.
            const std::string& text = c.texts.at(static_cast<size_t>(i));
            EXPECT_EQ(entries.TextView(i, scratch), text);
            // In these cases a colon appears only in the drives, so it tells which entries must be
            // of the root kind.
            const bool root = text.find(':') != std::string::npos;
            EXPECT_EQ(entries.KindAt(i) == TKind::Root, root) << text;
            if (root) {
                EXPECT_EQ(entries.At(i).name, text) << "a root's name is its path";
            }
        }
    }
}

TEST(FileEntries, ADriveIsDescribedAsOneAndAFailedReadKeepsTheDrivesListed) {
    const TFakeDirectories fake({"C:/", "D:/"});
    TFileEntries entries;
    std::string error;
    ASSERT_TRUE(entries.Read("C:/empty", "*", error, fake)) << error;
    // ../ and the two drives; C:/empty has nothing of its own.
    ASSERT_EQ(entries.Count(), 3);
    EXPECT_EQ(entries.Describe(0, 30), DescribeEntry(entries.At(0), 30)) << "the parent";
    // Three characters, twelve blanks and the five of "Drive" fill the width of 20.
    EXPECT_EQ(entries.Describe(1, 20), "C:/            Drive");
    // The fake knows no E:/, so this read fails, and the entries of C:/empty must still be there
    // afterwards.
    EXPECT_FALSE(entries.Read("E:/", "*", error, fake));
    EXPECT_EQ(error, "Cannot read directory E:/: No such file or directory");
    EXPECT_EQ(Texts(entries), (std::vector<std::string>{"../", "C:/", "D:/"}));
}

// On Windows the drives come after the files: End reaches them, and Enter on one lists it.
TEST_F(FileDialogTest, TheDrivesComeLastAndEnterOnOneListsIt) {
    const std::vector<std::string> roots = OfferedRoots(RootDirectories());
#ifdef _WIN32
    ASSERT_GE(roots.size(), 2u) << "wine's C: and Z: at least";
#endif
    auto d = Open();
    // End goes to the last entry, which is the last root where roots are offered.
    In().Key(kbTab).Key(kbEnd);
    // Without offered roots the last entry is a file, and the test ends after checking that.
    if (roots.empty()) {
        In().Check(
            [&] { EXPECT_EQ(d->fileName->Text(), "game.sv3") << "no root after the files"; });
        In().Key(kbEsc);
        EXPECT_EQ(Run(*d), cmCancel);
        return;
    }
    // The temporary directory's own drive.
    const std::string root = dir.Path().substr(0, PathRootLength(dir.Path()));
    const auto own = std::find(roots.begin(), roots.end(), root);
    // The loop below walks back until it meets this root, so it must be in the list.
    ASSERT_NE(own, roots.end()) << root;
    // One Up for each root listed after the wanted one: with C:, D: and Z: and the directory on
    // C:, that is two.
    for (auto r = roots.end() - 1; r != own; --r)
        In().Key(kbUp);
    In().Check([&] {
        EXPECT_EQ(d->fileName->Text(), root);
        EXPECT_TRUE(In().ScreenContains("Drive"));
    });
    In().Key(kbEnter);
    In().Check([&] {
        EXPECT_EQ(d->Directory(), root);
        const std::vector<std::string> texts = Texts(d->fileList);
        // Makes sure there are enough entries to step back over the roots below without leaving
        // the vector.
        ASSERT_GT(texts.size(), roots.size());
        EXPECT_NE(texts.front(), "../") << "a drive's root has nothing above it";
        EXPECT_EQ(
            std::vector<std::string>(texts.end() - static_cast<long>(roots.size()), texts.end()),
            roots);
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST(DescribeEntry, FitsTheWidthAndKeepsTheNameFirst) {
    TDirEntry file{"GAME.SV0", false, 18612, 0};
    // Eight characters of name, 17 blanks and five digits make 30. The time of 0 shows no date.
    EXPECT_EQ(DescribeEntry(file, 30), "GAME.SV0                 18612");
    TDirEntry folder{"saves", true, 4096, 0};
    // A directory shows the word in place of its size, so 4096 does not appear: 6 + 5 + 9 is 20.
    EXPECT_EQ(DescribeEntry(folder, 20), "saves/     Directory");
    TDirEntry longName{std::string(60, 'x'), false, 7, 0};
    const std::string line = DescribeEntry(longName, 30);
    EXPECT_EQ(line.size(), 30u);
    // The name is cut to make room, and the size after it stays whole.
    EXPECT_EQ(line.substr(line.size() - 3), "  7");
    // Widths count the characters of a name, not its bytes.
    TDirEntry named{"Spiele-\xc3\xbc", true, 4096, 0};
    // The name with its slash has 9 characters in 10 bytes. Two blanks and the 9 letters of
    // "Directory" bring it to 20 characters; counting bytes would leave one blank too few.
    EXPECT_EQ(DescribeEntry(named, 20), "Spiele-\xc3\xbc/  Directory");
    TDirEntry longUtf8{"\xc5\x81" + std::string(40, 'x'), false, 7, 0};
    const std::string cut = DescribeEntry(longUtf8, 30);
    // Counted in characters, since the first letter takes two bytes and the line is longer than 30
    // bytes.
    EXPECT_EQ(Utf8Length(cut), 30);
    // Three bytes hold the two-byte letter and the x after it, so the cut name still begins with a
    // whole character.
    EXPECT_EQ(cut.substr(0, 3), "\xc5\x81x");
}

}  // namespace
