/*
 * Runs the real file system object against files, FIFOs, directories and devices in temporary
 * directories, and compares what it reports with what direct system calls and the files' contents
 * show. Most tests open a TFile through Fs(), read, write or seek in it, close it and then look at
 * the file by another route. Calls that might block run in a child process under a time limit.
 * Descriptor counts and /proc/self/fd show whether opened files are released and which flags they
 * carry. The last test swaps the file system the program uses, which is shared state, and must put
 * it back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_dir.h"
#include "sys/fd_count.h"
#include "sys/file_system.h"

namespace {

// Taken directly from RealFileSystem, so these tests do not depend on what SetFileSystem last
// chose.
TFileSystem& Fs() {
    return RealFileSystem();
}

// Runs body in a child process with an alarm, so that a call that blocks fails the test instead
// of hanging it. The child's exit code is body's verdict.
void ExpectReturnsPromptly(const std::function<bool()>& body) {
    // The child gets a copy of the test's memory and descriptors, so what body opens or changes in
    // memory there does not reach the parent.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // SIGALRM's default action kills the child after ten seconds. _exit ends it without exit
    // handlers and without returning into the test, which would otherwise go on running in both
    // processes.
    if (pid == 0) {
        ::alarm(10);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The signal is checked first because an exit status means something only for a child that
    // exited. These assertions leave this helper alone, not the test that called it.
    ASSERT_FALSE(WIFSIGNALED(status)) << "blocked until killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// SpecialCaseName uses these values as indexes into its table of names, so the order here and
// there must agree.
enum class TOpen { ReadWrite, Read, CreateTruncate };

std::unique_ptr<TFile> Open(TOpen how, const std::string& path) {
    switch (how) {
        case TOpen::ReadWrite:
            return Fs().OpenReadWrite(path);
        case TOpen::Read:
            return Fs().OpenRead(path);
        case TOpen::CreateTruncate:
            return Fs().CreateTruncate(path);
    }
    // Reached only by a value outside the three enumerators, since each of them returns above.
    return nullptr;
}

struct TSpecialCase {
    const char* what;
    TOpen how;
};

void PrintTo(const TSpecialCase& c, std::ostream* os) {
    *os << c.what;
}

class RefusesSpecialFiles : public testing::TestWithParam<TSpecialCase> {};

TEST_P(RefusesSpecialFiles, AtOnceAndWithoutLeaking) {
    TTempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::mkdir((dir / "sub").c_str(), 0700);
    const std::string what = GetParam().what;
    // Any word other than "fifo" and "directory" selects /dev/null, so a new kind of case needs
    // its own branch here.
    const std::string path = what == "fifo"        ? fifo
                             : what == "directory" ? dir / "sub"
                                                   : "/dev/null";
    const TOpen how = GetParam().how;
    ExpectReturnsPromptly([&] {
        // Counted inside the child, around the one call. The file that Open returns is a temporary
        // that is gone by the end of the next statement, so a descriptor still open afterwards was
        // left behind by the refusal.
        const int before = OpenDescriptorCount();
        const bool refused = Open(how, path) == nullptr;
        return refused && OpenDescriptorCount() == before;
    });
    // Refusing must leave the thing untouched: still a FIFO or a directory.
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // A CreateTruncate that replaced the FIFO with a new file would be caught here, as the path
    // would then lead to a regular file.
    EXPECT_FALSE(S_ISREG(info.st_mode));
}

std::string SpecialCaseName(const testing::TestParamInfo<TSpecialCase>& info) {
    static const char* const hows[] = {"ReadWrite", "Read", "CreateTruncate"};
    // Each kind appears with three ways of opening, so both words are needed to make the name
    // unique.
    return std::string(info.param.what) + "_" + hows[static_cast<int>(info.param.how)];
}

INSTANTIATE_TEST_SUITE_P(All, RefusesSpecialFiles,
                         testing::Values(TSpecialCase{"fifo", TOpen::ReadWrite},
                                         TSpecialCase{"fifo", TOpen::Read},
                                         TSpecialCase{"fifo", TOpen::CreateTruncate},
                                         TSpecialCase{"directory", TOpen::ReadWrite},
                                         TSpecialCase{"directory", TOpen::Read},
                                         TSpecialCase{"directory", TOpen::CreateTruncate},
                                         TSpecialCase{"device", TOpen::ReadWrite},
                                         TSpecialCase{"device", TOpen::Read},
                                         TSpecialCase{"device", TOpen::CreateTruncate}),
                         SpecialCaseName);

TEST(PosixFileSystem, ExistsDoesNotOpenAFifo) {
    TTempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The child's verdict is the result of Exists itself, so a FIFO has to count as existing.
    // Opening it for reading would wait for a writer and run into the alarm.
    ExpectReturnsPromptly([&] { return Fs().Exists(fifo); });
}

TEST(PosixFileSystem, ExistsForFilesAndDirectoriesOnly) {
    TTempDir dir;
    const std::string file = dir.WriteFile("GAME.SV0", "x");
    EXPECT_TRUE(Fs().Exists(file));
    EXPECT_TRUE(Fs().Exists(dir.Path()));
    EXPECT_FALSE(Fs().Exists(dir / "GAME.SV1"));
    // GAME.SV0 is a plain file, so nothing can exist below it. The call answers false, the same as
    // for a name that is merely missing.
    EXPECT_FALSE(Fs().Exists(dir / "GAME.SV0/x"));
    EXPECT_FALSE(Fs().Exists(""));
}

TEST(PosixFileSystem, OpeningAMissingFileFailsAndCreatesNothing) {
    TTempDir dir;
    const std::string missing = dir / "missing";
    EXPECT_EQ(Fs().OpenReadWrite(missing), nullptr);
    EXPECT_EQ(Fs().OpenRead(missing), nullptr);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(PosixFileSystem, ReadOfExactlyTheRemainingLengthSucceedsOneMoreFails) {
    TTempDir dir;
    const std::string file = dir.WriteFile("f", "0123456789");
    // Both ways of opening must read alike, so the whole sequence runs once for each.
    for (TOpen how : {TOpen::ReadWrite, TOpen::Read}) {
        auto f = Open(how, file);
        ASSERT_NE(f, nullptr);
        char buffer[16] = {};
        // From offset 4 of ten bytes six remain: reading 6 succeeds and reading 7 fails. The seek
        // is repeated between the two, so the second read does not start where the first ended.
        ASSERT_TRUE(f->Seek(4));
        EXPECT_TRUE(f->ReadExact(buffer, 6));
        EXPECT_EQ(std::string(buffer, 6), "456789");
        ASSERT_TRUE(f->Seek(4));
        EXPECT_FALSE(f->ReadExact(buffer, 7));
        ASSERT_TRUE(f->Seek(10));
        // At offset 10, the end, a read of nothing still succeeds, while a single byte is already
        // too much.
        EXPECT_TRUE(f->ReadExact(buffer, 0));
        EXPECT_FALSE(f->ReadExact(buffer, 1));
        // A seek past the end is allowed; the read there is what fails.
        ASSERT_TRUE(f->Seek(11));
        EXPECT_FALSE(f->ReadExact(buffer, 1));
        EXPECT_TRUE(f->Close());
    }
}

TEST(PosixFileSystem, ReadSomeGivesWhatIsLeftThenZero) {
    TTempDir dir;
    // 1030 bytes are one full buffer of 1024 and a rest of 6. The short count is no error, and the
    // 0 after it marks the end.
    const std::string file = dir.WriteFile("f", std::string(1030, 'a'));
    auto f = Fs().OpenRead(file);
    ASSERT_NE(f, nullptr);
    char buffer[1024];
    EXPECT_EQ(f->ReadSome(buffer, sizeof buffer), 1024);
    EXPECT_EQ(f->ReadSome(buffer, sizeof buffer), 6);
    EXPECT_EQ(f->ReadSome(buffer, sizeof buffer), 0);
}

TEST(PosixFileSystem, SeekBeyondTheFileOffsetRangeFails) {
    TTempDir dir;
    auto f = Fs().OpenRead(dir.WriteFile("f", "abc"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Seek(UINT64_MAX));
    // 1 << 63 is the first value that a signed 64-bit offset cannot hold. Converted without a
    // check it would turn negative, as UINT64_MAX would turn into -1.
    EXPECT_FALSE(f->Seek(uint64_t{1} << 63));
}

TEST(PosixFileSystem, OpenReadWriteNeitherTruncatesNorExtends) {
    TTempDir dir;
    const std::string file = dir.WriteFile("f", "0123456789");
    auto f = Fs().OpenReadWrite(file);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::filesystem::file_size(file), 10u);
    ASSERT_TRUE(f->Seek(2));
    // Two bytes written at offset 2 replace "23" and nothing else, so the file keeps its ten
    // bytes.
    ASSERT_TRUE(f->WriteExact("AB", 2));
    EXPECT_TRUE(f->Sync());
    EXPECT_TRUE(f->Close());
    EXPECT_EQ(TTempDir::ReadFile(file), "01AB456789");
}

TEST(PosixFileSystem, OpenReadCannotWrite) {
    TTempDir dir;
    const std::string file = dir.WriteFile("f", "0123");
    auto f = Fs().OpenRead(file);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->WriteExact("x", 1));
    EXPECT_EQ(TTempDir::ReadFile(file), "0123");
}

TEST(PosixFileSystem, CreateTruncateEmptiesOrCreatesWithTheUmask) {
    TTempDir dir;
    const std::string existing = dir.WriteFile("old", "old contents");
    auto f = Fs().CreateTruncate(existing);
    ASSERT_NE(f, nullptr);
    // Measured before anything is written, so the emptying is the work of the open and not of the
    // write.
    EXPECT_EQ(std::filesystem::file_size(existing), 0u);
    ASSERT_TRUE(f->WriteExact("new", 3));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(TTempDir::ReadFile(existing), "new");

    // The umask belongs to the whole process, so it is put back right after the call, before an
    // assertion can leave the test. A file created with mode 0666 under 027 loses group write and
    // all rights for others, which gives 0640.
    const mode_t previous = ::umask(027);
    f = Fs().CreateTruncate(dir / "fresh");
    ::umask(previous);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Close());
    struct stat info;
    ASSERT_EQ(::stat((dir / "fresh").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(PosixFileSystem, CreateTruncateCannotRead) {
    TTempDir dir;
    auto f = Fs().CreateTruncate(dir / "f");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->WriteExact("abc", 3));
    // Back at the start there are three bytes to read, so the failure below comes from the way the
    // file was opened and not from its end.
    ASSERT_TRUE(f->Seek(0));
    char c;
    EXPECT_FALSE(f->ReadExact(&c, 1));
}

TEST(PosixFileSystem, ALargeWriteArrivesWhole) {
    TTempDir dir;
    std::string bytes(3 << 20, '\0');
    // i * 7 alone repeats every 256 bytes. The i / 251 term shifts the pattern, so byte 0 is 0 but
    // byte 256 is 1, and a block written 256 bytes out of place would show.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    auto f = Fs().CreateTruncate(dir / "big");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->WriteExact(bytes.data(), bytes.size()));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(TTempDir::ReadFile(dir / "big"), bytes);
}

TEST(PosixFileSystem, ClosedFileRefusesEverything) {
    TTempDir dir;
    auto f = Fs().OpenReadWrite(dir.WriteFile("f", "abc"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Close());
    char c;
    EXPECT_FALSE(f->Close());
    EXPECT_FALSE(f->Seek(0));
    EXPECT_FALSE(f->ReadExact(&c, 1));
    // -1 tells a failure apart from the 0 that means the end of the file.
    EXPECT_EQ(f->ReadSome(&c, 1), -1);
    EXPECT_FALSE(f->WriteExact("x", 1));
    EXPECT_FALSE(f->Sync());
}

TEST(PosixFileSystem, DroppedFilesReleaseTheirDescriptors) {
    TTempDir dir;
    const std::string file = dir.WriteFile("f", "abc");
    // Counted after WriteFile, so that only the three opens below make a difference.
    const int before = OpenDescriptorCount();
    {
        auto a = Fs().OpenReadWrite(file);
        auto b = Fs().OpenRead(file);
        auto c = Fs().CreateTruncate(dir / "g");
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(OpenDescriptorCount(), before + 3);
    }
    // Nothing called Close: the destructors at the end of the block gave the three descriptors
    // back.
    EXPECT_EQ(OpenDescriptorCount(), before);
}

// An open save file is left close-on-exec and back in blocking mode.
TEST(PosixFileSystem, OpenDescriptorIsCloseOnExecAndBlocking) {
    TTempDir dir;
    const std::string file = dir.WriteFile("f", "abc");
    auto f = Fs().OpenReadWrite(file);
    ASSERT_NE(f, nullptr);
    int fd = -1;
    // Each entry is named after a descriptor number and links to what that descriptor has open,
    // which finds the number without asking TFile for it.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error_code form does not throw if an entry's link cannot be read. The match is on
        // the exact path, so the temporary directory's name must contain no links itself.
        if (std::filesystem::read_symlink(entry.path(), error) == file && !error) {
            fd = std::stoi(entry.path().filename().string());
        }
    }
    ASSERT_GE(fd, 0);
    // Without this flag a program started by exec would inherit the open save file.
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_FALSE(::fcntl(fd, F_GETFL) & O_NONBLOCK);
}

TEST(PosixFileSystem, SameFileByDeviceAndInode) {
    TTempDir dir;
    const std::string file = dir.WriteFile("GAME.SV0", "abc");
    // The same contents as the first file, so a comparison by bytes would wrongly call them one.
    const std::string other = dir.WriteFile("GAME.SV1", "abc");
    ::mkdir((dir / "sub").c_str(), 0700);
    ASSERT_EQ(::symlink(file.c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(::link(file.c_str(), (dir / "hard").c_str()), 0);

    EXPECT_TRUE(Fs().SameFile(file, file));
    EXPECT_TRUE(Fs().SameFile(file, dir / "link"));
    EXPECT_TRUE(Fs().SameFile(dir / "link", file));
    // "sub" must exist for the system to walk through it and back, which is why it was made above.
    EXPECT_TRUE(Fs().SameFile(file, dir / "sub/../GAME.SV0"));
    EXPECT_TRUE(Fs().SameFile(file, dir / "./sub/..//GAME.SV0"));
    // A hard link is a second name for the same inode, so it counts as the same file although no
    // link is followed.
    EXPECT_TRUE(Fs().SameFile(file, dir / "hard"));
    EXPECT_FALSE(Fs().SameFile(file, other));
    EXPECT_FALSE(Fs().SameFile(file, dir / "missing"));
    // Equal names are not enough: with no file behind them there is nothing to be the same.
    EXPECT_FALSE(Fs().SameFile(dir / "missing", dir / "missing"));
}

// What a save needs to keep a file as the game knows it: which file a name and an open file
// are, its links, owner and group, and the owner given to a new file.
TEST(PosixFileSystem, StatusTellsIdentityLinksAndOwnerOfNamesAndOpenFiles) {
    TTempDir dir;
    const std::string file = dir.WriteFile("GAME.SV0", "abc");
    TFileStatus byName;
    ASSERT_TRUE(Fs().Status(file, byName));
    EXPECT_EQ(byName.Links, 1u);
    // A new file belongs to the effective user. Its group is the effective one as long as the
    // directory does not hand down its own.
    EXPECT_EQ(byName.Owner, ::geteuid());
    EXPECT_EQ(byName.Group, ::getegid());
    // Made after byName was read, so the two statuses must differ in their link count, 1 and then
    // 2, while device and inode stay equal.
    ASSERT_EQ(::link(file.c_str(), (dir / "hard").c_str()), 0);

    auto open = Fs().OpenReadWrite(file);
    ASSERT_NE(open, nullptr);
    TFileStatus byFile;
    ASSERT_TRUE(open->Status(byFile));
    EXPECT_TRUE(byFile.Regular);
    EXPECT_EQ(byFile.Links, 2u);
    EXPECT_EQ(byFile.Size, 3u);
    EXPECT_EQ(byFile.Device, byName.Device);
    EXPECT_EQ(byFile.Inode, byName.Inode);
    // Replaced under the name: the open file is no longer the one the name leads to.
    dir.WriteFile("other", "xyz");
    // The rename gives the name to another inode. The old one lives on through the open file and
    // the "hard" name, so its number cannot be given to the new file and the comparison below is
    // reliable.
    ASSERT_EQ(::rename((dir / "other").c_str(), file.c_str()), 0);
    TFileStatus replaced;
    ASSERT_TRUE(Fs().Status(file, replaced));
    EXPECT_NE(replaced.Inode, byFile.Inode);
    // Its own owner and group can always be given again.
    EXPECT_TRUE(open->SetOwner(byFile.Owner, byFile.Group));
    ASSERT_TRUE(open->Close());
    // A closed file has no descriptor left to ask, so both calls must fail.
    EXPECT_FALSE(open->Status(byFile));
    EXPECT_FALSE(open->SetOwner(0, 0));
}

TEST(PosixFileSystem, SyncDirectoryTakesDirectoriesOnly) {
    TTempDir dir;
    const std::string file = dir.WriteFile("GAME.SV0", "abc");
    EXPECT_TRUE(Fs().SyncDirectory(dir.Path()));
    EXPECT_FALSE(Fs().SyncDirectory(file));
    // LastFileError is read straight after the call it explains, before another operation can
    // change it.
    EXPECT_EQ(LastFileError(), ENOTDIR);
    EXPECT_FALSE(Fs().SyncDirectory(dir / "missing"));
    EXPECT_EQ(LastFileError(), ENOENT);
}

TEST(FileSystemChoice, SetFileSystemReplacesAndRestores) {
    EXPECT_EQ(&FileSystem(), &RealFileSystem());
    struct TNoFiles : TFileSystem {
        std::unique_ptr<TFile> OpenReadWrite(const std::string&) override { return nullptr; }
        std::unique_ptr<TFile> OpenRead(const std::string&) override { return nullptr; }
        std::unique_ptr<TFile> CreateTruncate(const std::string&) override { return nullptr; }
        bool Exists(const std::string&) override { return false; }
        bool SameFile(const std::string&, const std::string&) override { return false; }
        std::unique_ptr<TFile> CreateNew(const std::string&, uint32_t) override { return nullptr; }
        bool Status(const std::string&, TFileStatus&) override { return false; }
        bool ResolveLinks(const std::string&, std::string&) override { return false; }
        bool Rename(const std::string&, const std::string&) override { return false; }
        bool SyncDirectory(const std::string&) override { return false; }
        bool Remove(const std::string&) override { return false; }
        bool MakeDirectory(const std::string&) override { return false; }
        bool ListDirectory(const std::string&, std::vector<std::string>&) override { return false; }
    } noFiles;
    // The object lives on this function's stack, so it must be taken out again before the function
    // returns. The checks are EXPECT and not ASSERT, so a failure does not skip the reset.
    SetFileSystem(&noFiles);
    EXPECT_EQ(&FileSystem(), &noFiles);
    // A null pointer selects the real file system again, so a caller need not remember what was
    // set before.
    SetFileSystem(nullptr);
    EXPECT_EQ(&FileSystem(), &RealFileSystem());
}

}  // namespace
