// A file read whole with one read, and a file replaced whole or not at all.
#include "sys/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/faulty_file_system.h"
#include "support/platform.h"
#include "support/temp_dir.h"
#include "sys/fd_count.h"

namespace {

namespace fs = std::filesystem;

// Byte i is (i * 31 + seed) mod 256. As 31 is odd, the values repeat only after 256 bytes, so a
// lost or shifted stretch shows unless it is a multiple of 256 long. Two seeds differ at each
// index: with 3 and 9, the old and new bytes at any place are 6 apart, so a mixture of both cannot
// pass for either.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + seed);
    return bytes;
}

std::vector<uint8_t> Bytes(const std::string& path) {
    const std::string text = TTempDir::ReadFile(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// stat follows links, so for a link this gives the mode of the file it leads to. The mask drops
// the file type bits and keeps the permission, set-id and sticky bits.
uint32_t ModeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(ReadWholeFile, ReadsEveryByteWithOneReadAndRefusesMoreThanTheLimit) {
    TTempDir dir;
    const std::string path = dir.WriteFile("f", Text(Pattern(3000, 1)));
    TFaultyFileSystem faulty;
    // The limit is inclusive: a file of 3000 bytes passes at 3000 and is refused at 2999.
    for (const uint64_t limit : {uint64_t{3000}, uint64_t{2999}}) {
        SCOPED_TRACE(limit);
        faulty.Reset();
        std::unique_ptr<TFile> file = faulty.OpenRead(path);
        ASSERT_TRUE(file);
        std::vector<uint8_t> bytes;
        uint64_t size = 0;
        const TWholeRead result = ReadWholeFile(*file, limit, bytes, size);
        // The size is reported on a refusal too, so the caller can say how large the file is.
        EXPECT_EQ(size, 3000u);
        if (limit >= 3000) {
            EXPECT_EQ(result, TWholeRead::Done);
            EXPECT_EQ(bytes, Pattern(3000, 1));
            // Exactly one read: the end of the file is not looked for with a second one.
            EXPECT_EQ(faulty.Count(FileOp::Read), 1);
        } else {
            EXPECT_EQ(result, TWholeRead::TooLarge);
            // The size is compared with the limit before anything is read.
            EXPECT_EQ(faulty.Count(FileOp::Read), 0);
        }
    }
}

// --- ReplaceFile ---

struct TReplaceCase {
    // Also the test's name suffix, so it may hold only letters, digits and underscores. A name
    // containing "Link" also makes the case POSIX-only, so a new case that makes symbolic links
    // needs that word in it.
    const char* What;
    // Makes what stands at the name before the save; returns the name saved to.
    std::function<std::string(const TTempDir&)> Make;
    const char* Written;  // the file that must hold the bytes afterwards, relative to the dir
    uint32_t Mode;        // its permission bits afterwards (0: the umask's choice)
    const char* Untouched = nullptr;  // another file, relative to the dir, that keeps its bytes
};

// gtest finds this by the argument's type and prints the case by its name instead of as raw bytes.
void PrintTo(const TReplaceCase& c, std::ostream* os) {
    *os << c.What;
}

class ReplaceFileTest : public ::testing::TestWithParam<TReplaceCase> {};

TEST_P(ReplaceFileTest, PutsTheBytesWhereTheNameLeadsAndLeavesNothingElse) {
    const TReplaceCase& c = GetParam();
    if (std::string_view(c.What).find("Link") != std::string_view::npos)
        TROMEK_POSIX_ONLY("symbolic links, which need an administrator's rights on Windows");
    TTempDir dir;
    fs::create_directory(dir / "games");
    // Make runs after "games" exists, as the cases put files and links into it.
    const std::string name = c.Make(dir);
    // is_symlink does not follow the link, so a dangling link counts as one, and a name that does
    // not exist yet gives false.
    const bool wasLink = fs::is_symlink(name);
    const std::vector<std::string> gamesBefore = TTempDir::Names(dir / "games");
    const std::string untouched = c.Untouched ? TTempDir::ReadFile(dir / c.Untouched) : "";
    // Counted after the setup and just before the call, so that a descriptor left open by
    // ReplaceFile is the only difference the last check can find.
    const int descriptors = OpenDescriptorCount();

    TFileError error;
    ASSERT_EQ(ReplaceFile(name, Pattern(5000, 7), error), TReplaceOutcome::Replaced)
        << error.Path << ": " << error.Reason;
    EXPECT_EQ(Bytes(dir / c.Written), Pattern(5000, 7));
    EXPECT_EQ(fs::is_symlink(name), wasLink) << "a link stays a link";
    if (c.Untouched) {
        EXPECT_EQ(TTempDir::ReadFile(dir / c.Untouched), untouched) << c.Untouched;
    }
    // umask can only be read by setting it, so it is set to 0 and put back at once. The mask
    // belongs to the whole process: a file made between the two calls would get wider permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With no mode given, a plain new file's mode is expected: under a umask of 022, 0666 & ~022
    // is 0644.
    EXPECT_EQ(ModeOf(dir / c.Written), c.Mode != 0 ? c.Mode : 0666 & ~mask);
    // No temporary file stays behind, anywhere.
    std::vector<std::string> gamesAfter = TTempDir::Names(dir / "games");
    // Both directories are searched, because for a link the name saved to and the file written lie
    // in different places, and a leftover could be beside either.
    for (const std::string& n : gamesAfter)
        EXPECT_EQ(n.find(".tromek-"), std::string::npos) << n;
    for (const std::string& n : TTempDir::Names(dir.Path()))
        EXPECT_EQ(n.find(".tromek-"), std::string::npos) << n;
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceFileTest,
    ::testing::Values(TReplaceCase{"NewFile",
                                   [](const TTempDir& d) { return d / "games/GAME.SV5"; },
                                   "games/GAME.SV5", 0},
                      TReplaceCase{"ExistingFileKeepsItsMode",
                                   [](const TTempDir& d) {
                                       const std::string p =
                                           d.WriteFile("games/GAME.SV5", "old and longer");
                                       // Set after the writing, and the case expects the same
                                       // KeptMode on the file that takes this one's place.
                                       fs::permissions(p, fs::perms(KeptMode));
                                       return p;
                                   },
                                   "games/GAME.SV5", KeptMode},
                      TReplaceCase{"LinkIntoAnotherDirectory",
                                   [](const TTempDir& d) {
                                       // The link holds the full path of a file one directory up.
                                       // Under a umask of 022 a new file would be 0644, so finding
                                       // 0600 afterwards shows that the mode came from the old
                                       // file behind the link.
                                       const std::string real = d.WriteFile("GAME.SV5", "old");
                                       ::chmod(real.c_str(), 0600);
                                       fs::create_symlink(real, d / "games/GAME.SV5");
                                       return d / "games/GAME.SV5";
                                   },
                                   "GAME.SV5", 0600},
                      TReplaceCase{"RelativeLinkToALink",
                                   [](const TTempDir& d) {
                                       d.WriteFile("GAME.SV5", "old");
                                       // Each link's text is read from the directory that link is
                                       // in: games/GAME.SV5 leads to games/middle, and that to
                                       // games/../GAME.SV5, the file in the top directory.
                                       // Following only one link would replace "middle" itself.
                                       fs::create_symlink("../GAME.SV5", d / "games/middle");
                                       fs::create_symlink("middle", d / "games/GAME.SV5");
                                       return d / "games/GAME.SV5";
                                   },
                                   "GAME.SV5", 0},
                      // ".." in the link's text climbs from the directory the link really
                      // is in, not from the linked directory's name; the namesake there is
                      // another file.
                      TReplaceCase{"RelativeLinkInALinkedDirectory",
                                   [](const TTempDir& d) {
                                       // The name saved to is linked/GAME.SV5, which is really
                                       // real/game/GAME.SV5, and its "../saves/GAME.SV5" leads to
                                       // real/saves/GAME.SV5. Joining the text to the name as
                                       // given would lead to saves/GAME.SV5 instead, which is why
                                       // that file is made too and must keep its bytes.
                                       fs::create_directories(d / "real/game");
                                       fs::create_directories(d / "real/saves");
                                       fs::create_directories(d / "saves");
                                       d.WriteFile("real/saves/GAME.SV5", "old");
                                       d.WriteFile("saves/GAME.SV5", "another game");
                                       fs::create_directory_symlink("real/game", d / "linked");
                                       fs::create_symlink("../saves/GAME.SV5",
                                                          d / "real/game/GAME.SV5");
                                       return d / "linked/GAME.SV5";
                                   },
                                   "real/saves/GAME.SV5", 0, "saves/GAME.SV5"},
                      TReplaceCase{"LinkToANameNotYetMade",
                                   [](const TTempDir& d) {
                                       // The link dangles: GAME.SV6 does not exist until the save
                                       // makes it, and the link must still be there afterwards.
                                       fs::create_symlink(d / "GAME.SV6", d / "games/GAME.SV5");
                                       return d / "games/GAME.SV5";
                                   },
                                   "GAME.SV6", 0}),
    [](const auto& info) { return std::string(info.param.What); });

// Names that cannot take a save: refused with the cause, left exactly as they were.
TEST(ReplaceFile, RefusesWhatIsNoRegularFileOrNoDirectoryWithItsCause) {
    TROMEK_POSIX_ONLY("FIFOs and links to /dev/null");
    TTempDir dir;
    fs::create_directory(dir / "dir");
    ASSERT_TRUE(MakeFifo(dir / "fifo"));
    fs::create_symlink("/dev/null", dir / "null");
    // The first three exist but are no regular files, the last of them only once its link is
    // followed. In the fourth it is the parent directory that is missing; a missing last name
    // alone is simply a new file. The fifth has 300 characters, over the usual limit of 255 for
    // one name.
    struct Case {
        std::string Name;
        const char* Reason;
    } cases[] = {
        {dir / "dir", "not a regular file"},
        {dir / "fifo", "not a regular file"},
        {dir / "null", "not a regular file"},
        {dir / "missing/GAME.SV0", "No such file or directory"},
        {dir / std::string(300, 'x'), "File name too long"},
    };
    const std::vector<std::string> before = TTempDir::Names(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileError error;
        EXPECT_EQ(ReplaceFile(c.Name, Pattern(10, 1), error), TReplaceOutcome::Kept);
        // The error carries the name as the caller gave it, even where that is a link to something
        // else.
        EXPECT_EQ(error.Path, c.Name);
        EXPECT_EQ(error.Reason, c.Reason);
        EXPECT_EQ(TTempDir::Names(dir.Path()), before);
    }
    // A rename over the FIFO would have succeeded and left a regular file here, so the type is
    // checked and not just the name.
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_empty(dir / "dir"));
}

// A target that may be written in a directory that takes no new file: no new file can keep it,
// and the reason says that the directory refused, as the file's own permissions look fine.
TEST(ReplaceFile, ADirectoryThatRefusesTheNewFileIsNamed) {
    TTempDir dir;
    const std::string target = dir.WriteFile("GAME.SV5", "old");
    // Both causes count as the directory's refusal, and the text of each is kept in the reason.
    for (const int cause : {EACCES, EPERM}) {
        SCOPED_TRACE(cause);
        TFaultyFileSystem faulty;
        // The refusal is injected at the first CreateNew, so it does not depend on permission
        // bits, which do not stop a test run as root.
        faulty.FailAt(FileOp::CreateNew, 0, FaultKind::Error, cause);
        // ReplaceFile takes no file system argument; for as long as this scope lives, its
        // operations go to the faulty one.
        TFaultyFileSystemScope scope(faulty);
        TFileError error;
        EXPECT_EQ(ReplaceFile(target, Pattern(10, 1), error), TReplaceOutcome::NotKeepable);
        EXPECT_EQ(error.Path, target);
        EXPECT_EQ(error.Reason,
                  FileErrorText(cause) + "; no new file may be made in " + dir.Path());
        EXPECT_EQ(TTempDir::ReadFile(target), "old");
    }
}

// Every step failed in turn, over an existing file: the old bytes and mode stay, the temporary
// file goes, and the error names the target and the cause. Past the rename, a directory that
// cannot be synced is said, with the new file in place; the look for stale temporary files
// may fail unnoticed.
TEST(ReplaceFile, EveryFailedStepLeavesTheOldFileAndNoTemporaryFile) {
    TTempDir dir;
    const std::string target = dir.WriteFile("GAME.SV5", Text(Pattern(4000, 3)));
    fs::permissions(target, fs::perms(KeptMode));
    TFaultyFileSystem faulty;
    {
        // A first run without faults, which only serves to count the operations. It has a scope of
        // its own so that it ends before the rounds below set up theirs.
        TFaultyFileSystemScope scope(faulty);
        TFileError error;
        ASSERT_EQ(ReplaceFile(target, Pattern(4000, 9), error), TReplaceOutcome::Replaced);
    }
    // An operation counted n times gives the steps (op, 0) to (op, n - 1), so a step added to
    // ReplaceFile is failed here without any change to the test.
    std::vector<std::pair<FileOp, int>> steps;
    for (int op = 0; op < kFileOpCount; ++op)
        for (int i = 0; i < faulty.Count(static_cast<FileOp>(op)); ++i)
            steps.push_back({static_cast<FileOp>(op), i});
    // These counts make sure that the list holds the steps that matter: had the new file, the sync
    // or the rename not been counted, the loop would pass without trying them.
    ASSERT_EQ(faulty.Count(FileOp::CreateNew), 1);
    ASSERT_EQ(faulty.Count(FileOp::Rename), 1);
    ASSERT_EQ(faulty.Count(FileOp::Sync), 1);

    for (const auto& [op, index] : steps) {
        for (FaultKind kind : {FaultKind::Error, FaultKind::Short}) {
            SCOPED_TRACE(std::string(FileOpName(op)) + " #" + std::to_string(index) +
                         (kind == FaultKind::Short ? " short" : ""));
            // A round that got past the rename left the new bytes, so the old ones are written
            // again. The mode is not set again: the check below also relies on earlier rounds
            // having kept it.
            dir.WriteFile("GAME.SV5", Text(Pattern(4000, 3)));
            // Clears the last round's fault and counts, so that index counts from the start of
            // this call.
            faulty.Reset();
            faulty.FailAt(op, index, kind);
            TFaultyFileSystemScope scope(faulty);
            TFileError error;
            const TReplaceOutcome outcome = ReplaceFile(target, Pattern(4000, 9), error);
            // Without this, a fault that was never reached would pass for one that was handled.
            EXPECT_TRUE(faulty.Triggered());
            EXPECT_EQ(ModeOf(target), KeptMode);
            EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV5"});
            // Listing serves only to find stale temporary files, so its failure leaves the outcome
            // at Replaced and there is no error to check.
            if (op == FileOp::ListDirectory) {
                EXPECT_EQ(outcome, TReplaceOutcome::Replaced);
                continue;
            }
            // Only a short write means a full disk; the short fault on any other operation is
            // expected to read as an input/output error.
            const bool full = op == FileOp::Write && kind == FaultKind::Short;
            EXPECT_EQ(error.Reason, full ? "No space left on device" : "Input/output error");
            // The directory is synced after the rename, so the new bytes are already in place, and
            // the error names the directory instead of the target.
            if (op == FileOp::SyncDirectory) {
                EXPECT_EQ(outcome, TReplaceOutcome::Unsynced);
                EXPECT_EQ(error.Path, dir.Path());
                EXPECT_EQ(Bytes(target), Pattern(4000, 9));
                continue;
            }
            EXPECT_EQ(outcome, full ? TReplaceOutcome::NoRoom : TReplaceOutcome::Kept);
            EXPECT_EQ(error.Path, target);
            EXPECT_EQ(Bytes(target), Pattern(4000, 3));
        }
    }
}

}  // namespace
