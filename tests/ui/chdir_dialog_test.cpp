/*
 * Runs the change-directory dialog on real directories with scripted keys and mouse, and checks
 * the directory tree on its own as well. A test builds the dialog while the temporary directory is
 * the current one, queues steps through In() and calls Run to play them. Two directories are kept
 * apart: the one the dialog shows, which Chdir, Revert and a double click move, and the process's
 * current one, which changes on OK. Tree rows are counted from the end, less the roots that
 * follow, because the depth of the temporary directory differs between machines.
 */
#include "ui/chdir_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "list_fixture.h"
#include "support/temp_dir.h"
#include "sys/ascii_case.h"
#include "sys/paths.h"
#include "test_app.h"
#include "ui/dir_tree.h"
#include "ui/input_line.h"
#include "ui/list_box.h"

namespace {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string LastName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A directory with two subdirectories, entered for the test and left again at its end, so
// that a test that changes the directory puts it back.
class ChDirDialogTest : public testing::Test {
  protected:
    // The members are built before this body runs, so the directory is already entered here. The
    // mixed case of alpha and Beta shows the tree's order, which ignores case, and inner gives
    // alpha a child to show after Chdir. The plain file must be refused as a directory.
    ChDirDialogTest() {
        std::filesystem::create_directory(dir / "alpha");
        std::filesystem::create_directory(dir / "Beta");
        std::filesystem::create_directory(dir / "alpha/inner");
        dir.WriteFile("GAME.SV0", "not a directory");
    }
    // Steps left over mean that the dialog closed too early and that the checks among them did not
    // run, which would otherwise pass unnoticed.
    uint16_t Run(TChDirDialog& dialog) {
        const uint16_t result = app.ExecDialog(dialog);
        EXPECT_TRUE(In().ScriptDone()) << In().Pending() << " steps left";
        return result;
    }
    THeadlessBackend& In() { return app.Headless(); }
    // The roots the tree lists after the temporary directory's own (on Windows the other
    // drives; none on POSIX).
    static int RootsAfter(const std::string& path) {
        // With roots C:/, D:/ and Z:/ and a path on D:, the match is at index 1 and the result is
        // 3 - 1 - 1 = 1. With the one POSIX root it is 0.
        const std::vector<std::string> roots = RootDirectories();
        const std::string root = path.substr(0, PathRootLength(path));
        for (size_t i = 0; i < roots.size(); ++i)
            if (EqualNoCase(roots[i], root)) return static_cast<int>(roots.size() - i - 1);
        return 0;
    }
    // The tree's last item below the temporary directory's root.
    void ToTheLastChild() {
        // End lands on the last root when other roots follow, so one Up for each of them leads
        // back to Beta.
        In().Key(kbEnd);
        for (int i = 0; i < RootsAfter(dir.Path()); ++i)
            In().Key(kbUp);
    }

    TTempDir dir;
    // Declared after dir, so the directory is left again before dir is destroyed.
    TChangeDirScope inside{dir.Path()};
    TTestApp app;
};

// The expectations before the script read what the constructor alone has filled in. For /tmp/x the
// rows are the root, tmp, x, alpha and Beta: n is 5, depth is 2, and x is drawn after 2 * (2 - 1)
// = 2 blanks.
TEST_F(ChDirDialogTest, ShowsTheCurrentDirectoryAndItsTree) {
    TChDirDialog d;
    EXPECT_EQ(d.Directory(), dir.Path());
    EXPECT_EQ(d.dirInput->Text(), dir.Path());
    const int n = d.dirList->range - RootsAfter(dir.Path());
    // Fewer than four rows would make depth 0 or less, and the negative indent below would turn
    // into a huge size_t.
    ASSERT_GE(n, 4);
    const int depth = n - 3;  // the tree's items before the two subdirectories
    EXPECT_EQ(d.dirList->GetText(0, 255), dir.Path().substr(0, PathRootLength(dir.Path())));
    EXPECT_EQ(d.dirList->focused, depth);
    // The current directory with its children below it, drawn with tree lines.
    const std::string indent(static_cast<size_t>(2 * (depth - 1)), ' ');
    EXPECT_EQ((d.dirList->GetText(depth, 255)), indent + "└─┬" + LastName(dir.Path()));
    EXPECT_EQ((d.dirList->GetText(n - 2, 255)), indent + "  ├──alpha");
    EXPECT_EQ((d.dirList->GetText(n - 1, 255)), indent + "  └──Beta");
    In().Check([&] {
        EXPECT_TRUE(In().ScreenContains("Change Directory"));
        EXPECT_TRUE(In().ScreenContains("Directory name"));
        EXPECT_TRUE(In().ScreenContains("Directory tree"));
        EXPECT_TRUE(In().ScreenContains("Chdir"));
        EXPECT_TRUE(In().ScreenContains("Revert"));
        EXPECT_TRUE(In().ScreenContains("├──alpha"));
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(d), cmCancel);
}

TEST_F(ChDirDialogTest, OkToATypedSubdirectoryChangesTheCurrentDirectory) {
    TChDirDialog d;
    In().Type("alpha").Key(kbEnter);
    EXPECT_EQ(Run(d), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir / "alpha");
}

TEST_F(ChDirDialogTest, AUtf8NameTypedAndShownAsSpelt) {
    // The literal is split before the d because a hex escape takes in every hex digit that
    // follows, and d is one.
    const std::string name =
        "\xc5\x81\xc3\xb3"
        "d\xc5\xba";  // Łódź, bytes of UTF-8
    const std::string made = dir / name;
    // The u8string makes the path read the bytes as UTF-8; a plain string would be taken in the
    // system's own narrow encoding on Windows.
    std::filesystem::create_directory(std::u8string(made.begin(), made.end()));
    TChDirDialog d;
    In().Check([&] { EXPECT_TRUE(In().ScreenContains("\u2514\u2500\u2500" + name)); });
    In().TypeUtf8(name).Check([&] {
        EXPECT_EQ(d.dirInput->Text(), name);
        EXPECT_TRUE(In().ScreenContains(name));
    });
    In().Key(kbEnter);
    EXPECT_EQ(Run(d), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir / name);
}

// Moving through the tree copies the full path of the focused row into the name line, and OK then
// accepts it from there.
TEST_F(ChDirDialogTest, OkToTheDirectoryChosenInTheTree) {
    TChDirDialog d;
    In().Key(kbTab);
    ToTheLastChild();
    In().Check([&] { EXPECT_EQ(d.dirInput->Text(), dir / "Beta"); });
    In().Key(kbEnter);
    EXPECT_EQ(Run(d), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir / "Beta");
}

TEST_F(ChDirDialogTest, InvalidNameGivesTheMessageAndChangesNothing) {
    TChDirDialog d;
    // The first Enter brings up the message, the second closes only the message box, and the Esc
    // after it is the one that ends the dialog.
    In().Type("nowhere").Key(kbEnter);
    In().Check([&] {
        EXPECT_TRUE(In().ScreenContains("Invalid directory"));
        EXPECT_EQ(CurrentDirectory(), dir.Path());
    });
    In().Key(kbEnter);  // the message box's OK
    In().Check([&] {
        EXPECT_FALSE(In().ScreenContains("Invalid directory"));
        EXPECT_TRUE(In().ScreenContains("Change Directory")) << "the dialog stays open";
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(d), cmCancel);
    EXPECT_EQ(CurrentDirectory(), dir.Path());
}

// The name exists, so this shows that OK asks for a directory and not just for something on the
// disk.
TEST_F(ChDirDialogTest, AFileIsNoDirectory) {
    TChDirDialog d;
    In().Type("GAME.SV0").Key(kbEnter);
    In().Check([&] { EXPECT_TRUE(In().ScreenContains("Invalid directory")); });
    In().Key(kbEnter).Key(kbEsc);
    EXPECT_EQ(Run(d), cmCancel);
    EXPECT_EQ(CurrentDirectory(), dir.Path());
}

TEST_F(ChDirDialogTest, ChdirShowsAnotherTreeAndRevertComesBack) {
    TChDirDialog d;
    In().Key(kbTab);
    ToTheLastChild();
    In().Key(kbUp);  // alpha
    In().Alt('C');
    In().Check([&] {
        EXPECT_EQ(d.Directory(), dir / "alpha");
        EXPECT_EQ(d.dirInput->Text(), dir / "alpha");
        // The last row of alpha's tree is its child, indented by two blanks for each level above
        // it. With alpha focused at row 3 that is 6 blanks, cut off here so that the text does not
        // depend on the depth.
        EXPECT_EQ((d.dirList->GetText(d.dirList->range - 1 - RootsAfter(dir.Path()), 255))
                      .substr(2 * static_cast<size_t>(d.dirList->focused)),
                  "└──inner");
        EXPECT_EQ(CurrentDirectory(), dir.Path()) << "Chdir moves the dialog only";
    });
    In().Alt('R');
    In().Check([&] {
        EXPECT_EQ(d.Directory(), dir.Path());
        EXPECT_EQ(d.dirInput->Text(), dir.Path());
    });
    In().Key(kbEsc);
    EXPECT_EQ(Run(d), cmCancel);
    EXPECT_EQ(CurrentDirectory(), dir.Path());
}

TEST_F(ChDirDialogTest, ChdirToATypedParentAndAnInvalidOne) {
    TChDirDialog d;
    In().Type("..").Alt('C');
    In().Check([&] { EXPECT_EQ(d.Directory(), ParentDirectory(dir.Path())); });
    In().Key(kbShiftTab).Type("no such place").Alt('C');  // back in the name line, all selected
    In().Check([&] { EXPECT_TRUE(In().ScreenContains("Invalid directory")); });
    In().Key(kbEnter);
    // The failed Chdir leaves the dialog at the parent reached before it, and does not send it
    // back to where it started.
    In().Check([&] { EXPECT_EQ(d.Directory(), ParentDirectory(dir.Path())); });
    In().Key(kbEsc);
    EXPECT_EQ(Run(d), cmCancel);
}

TEST_F(ChDirDialogTest, DoubleClickInTheTreeEntersTheDirectory) {
    TChDirDialog d;
    // Beta is the last row before any further roots, so alpha is one above it, at range - 2 less
    // those roots. The row number serves as a position in the list only while nothing is scrolled,
    // which the assertion below makes sure of.
    const TPoint alpha =
        OnCenteredDialog(&d, d.dirList, 4, d.dirList->range - 2 - RootsAfter(dir.Path()));
    ASSERT_LT(d.dirList->range, d.dirList->size.y) << "the whole tree is in sight";
    In().DoubleClick(alpha.x, alpha.y);
    In().Check([&] { EXPECT_EQ(d.Directory(), dir / "alpha"); });
    In().Key(kbEnter);
    EXPECT_EQ(Run(d), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir / "alpha") << "OK goes to the directory now shown";
}

#ifdef _WIN32
// A drive letter and its colon go to that drive's root, and before a name to that name there.
TEST_F(ChDirDialogTest, ADriveTypedShowsItsRootAndOkGoesBelowIt) {
    const std::string drive = dir.Path().substr(0, 2);  // the temporary directory's: "C:"
    TChDirDialog d;
    In().Type(drive).Alt('C');
    In().Check([&] {
        EXPECT_EQ(d.Directory(), drive + "/");
        EXPECT_EQ(d.dirList->GetText(d.dirList->focused, 255), drive + "/");
    });
    // For C:/tmp/x this types C:tmp/x\alpha, with no slash after the colon and with both kinds of
    // slash. Windows itself would look for such a name below the drive's current directory; here
    // it has to be found from the root.
    In().Key(kbShiftTab).Type(drive + dir.Path().substr(3) + "\\alpha").Key(kbEnter);
    EXPECT_EQ(Run(d), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir / "alpha");
}
#else
// On POSIX a letter and a colon are a name's first characters like any others.
TEST_F(ChDirDialogTest, ADriveLetterIsAName) {
    std::filesystem::create_directory(dir / "D:");
    TChDirDialog d;
    In().Type("D:").Key(kbEnter);
    EXPECT_EQ(Run(d), cmOK);
    EXPECT_EQ(CurrentDirectory(), dir / "D:");
}
#endif

// The root's children are drawn from the first column, with no blanks or lines of a parent before
// them. The test needs a root with at least one subdirectory.
TEST(DirTree, RootAloneHasNoBranchAbove) {
    TDirTree tree;
    std::string error;
    ASSERT_TRUE(tree.Build("/", error)) << error;
    const std::string root = ExpandPath("/");  // on Windows the current drive's
    const int current = tree.CurrentIndex();
    EXPECT_EQ(tree.GetText(current), root);
    EXPECT_EQ(tree.PathAt(current), root);
    ASSERT_GT(tree.Count(), current + 1);
    int lastChild = current;
    // A root's text is its whole path, while other rows carry tree lines and a last name, so equal
    // text and path mark the next root and end the children.
    for (int i = current + 1; i < tree.Count() && tree.PathAt(i) != tree.GetText(i); ++i) {
        EXPECT_EQ(tree.PathAt(i).rfind(root, 0), 0u) << tree.PathAt(i);
        lastChild = i;
    }
    ASSERT_GT(lastChild, current);
    EXPECT_EQ((tree.GetText(lastChild)).rfind("└──", 0), 0u);
}

// Where POSIX has its one root, Windows lists each drive, the current one opened.
TEST(DirTree, EveryRootIsListedAtTheTopLevel) {
    TTempDir dir;
    TDirTree tree;
    std::string error;
    ASSERT_TRUE(tree.Build(dir.Path(), error)) << error;
    std::vector<std::string> listed;
    for (int i = 0; i < tree.Count(); ++i)
        if (tree.PathAt(i) == tree.GetText(i)) listed.push_back(tree.GetText(i));
    EXPECT_EQ(listed, RootDirectories());
    EXPECT_EQ(tree.PathAt(tree.CurrentIndex()), dir.Path());
#ifdef _WIN32
    EXPECT_GE(listed.size(), 2u) << "wine's C: and Z: at least";
#endif
}

// Build reports the failure and still leaves a tree that can be shown, with the missing directory
// as its current row. On POSIX no row follows it, so the loop has nothing to check there.
TEST(DirTree, UnreadableDirectoryKeepsItsAncestors) {
    TTempDir dir;
    TDirTree tree;
    std::string error;
    EXPECT_FALSE(tree.Build(dir / "missing", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(tree.PathAt(tree.CurrentIndex()), dir / "missing");
    // Nothing below it; only the other roots (on Windows the drives) after it.
    for (int i = tree.CurrentIndex() + 1; i < tree.Count(); ++i)
        EXPECT_EQ(tree.PathAt(i), tree.GetText(i)) << "a root, not a child";
}

}  // namespace
