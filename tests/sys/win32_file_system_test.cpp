// The real file system on Windows: what the wide-character API must get right that the POSIX
// one gives for free, and what only Windows does (sharing modes, the read-only attribute).
#include <windows.h>
#undef ReplaceFile  // the program's own functions, not the API's macros
#undef SetCurrentDirectory

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "sys/file_system.h"
#include "sys/paths.h"
#include "sys/whole_file.h"

namespace {

TFileSystem& Fs() {
    return RealFileSystem();
}

// 261 bytes: the values 0 to 255 in order, so that each of these equals its index, then LF, CR,
// LF, Ctrl-Z and "x" at 256 to 260.
std::vector<uint8_t> AllByteValues() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    // The bytes text mode would change: a lone LF, CR LF, and Ctrl-Z, which ends a text read.
    for (const char c : std::string("\n\r\n\x1a"
                                    "x"))
        bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

// The limit is the largest there is, so no size is refused. A failed read is recorded, but the
// test goes on with whatever was filled in.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    EXPECT_EQ(ReadWholeFileAt(path, UINT64_MAX, bytes, size), TWholeRead::Done) << path;
    return bytes;
}

// The directory's names as Windows itself lists them, in UTF-16.
std::vector<std::wstring> WideNames(const std::string& dir) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    // The search call already delivers the first entry, so the loop below takes that one before it
    // asks for the next.
    const HANDLE find =
        ::FindFirstFileW(std::filesystem::path(dir + "/*").wstring().c_str(), &entry);
    // A failed search gives an empty list, which then fails the caller's comparison with the names
    // it expects.
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        // The pattern also matches the directory itself and its parent, which are no files of the
        // test's.
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return names;
}

TEST(Win32FileSystem, EveryByteValueGoesAndComesBackUnchanged) {
    TTempDir dir;
    const std::string path = dir / "GAME.SV0";
    const std::vector<uint8_t> bytes = AllByteValues();
    auto out = Fs().CreateTruncate(path);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->WriteExact(bytes.data(), bytes.size()));
    // Closed here and not by the destructor, so that a failure to close is seen, and before the
    // file is looked at by name.
    ASSERT_TRUE(out->Sync() && out->Close());
    // Text mode would put a CR before each of the three LFs, at 10, 256 and 258, and the file
    // would have 264 bytes instead of 261.
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
    EXPECT_EQ(ReadAll(path), bytes);
    // Read and written in place, as a save does, from an offset past the Ctrl-Z.
    auto file = Fs().OpenReadWrite(path);
    ASSERT_NE(file, nullptr);
    uint8_t tail[5] = {};
    // The first Ctrl-Z is at 26 and another at 259. A text read would stop there, while the five
    // bytes from 256 must all arrive.
    ASSERT_TRUE(file->Seek(256) && file->ReadExact(tail, sizeof tail));
    EXPECT_EQ(std::vector<uint8_t>(tail, tail + 5),
              std::vector<uint8_t>(bytes.begin() + 256, bytes.end()));
    const uint8_t crlf[2] = {'\r', '\n'};
    ASSERT_TRUE(file->Seek(0) && file->WriteExact(crlf, 2) && file->Close());
    std::vector<uint8_t> changed = bytes;
    changed[0] = '\r';
    changed[1] = '\n';
    // Only the first two bytes differ and the length is still 261: opening for reading and writing
    // does not cut the file.
    EXPECT_EQ(ReadAll(path), changed);
}

TEST(Win32FileSystem, ReplaceFileOverAnExistingFileLeavesOnlyTheNewBytes) {
    TTempDir dir;
    const std::string path = dir.WriteFile("GAME.SV0", "the old game, longer than the new");
    TFileError error;
    ASSERT_EQ(ReplaceFile(path, AllByteValues(), error), TReplaceOutcome::Replaced)
        << error.Path << ": " << error.Reason;
    EXPECT_EQ(ReadAll(path), AllByteValues());
    EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV0"});
    // And once more over the file it made.
    ASSERT_EQ(ReplaceFile(path, {1, 2, 3}, error), TReplaceOutcome::Replaced) << error.Reason;
    // The first replacement takes the file from 33 bytes to 261 and this one down to 3, so an old
    // tail left behind would show here.
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(Win32FileSystem, TwoNamesOfOneFileAreOneFileAndTwoFilesAreNot) {
    TTempDir dir;
    const std::string a = dir.WriteFile("GAME.SV0", "one");
    const std::string b = dir / "ALIAS.SV0";
    // The same content as the first file, so equal bytes cannot be what makes two names one file.
    const std::string other = dir.WriteFile("GAME.SV1", "one");
    std::filesystem::create_hard_link(a, b);
    EXPECT_TRUE(Fs().SameFile(a, b));
    EXPECT_TRUE(Fs().SameFile(a, dir / "game.sv0")) << "names are case-blind";
    EXPECT_TRUE(Fs().SameFile(a, ExpandPath(dir.Path() + "\\GAME.SV0")));
    EXPECT_FALSE(Fs().SameFile(a, other));
    // A name that does not exist is the same file as nothing, so the answer is a plain false.
    EXPECT_FALSE(Fs().SameFile(a, dir / "missing"));
    TFileStatus first, second, third;
    ASSERT_TRUE(Fs().Status(a, first) && Fs().Status(b, second) && Fs().Status(other, third));
    // Both hard links count, so the file has two. Device and inode together identify it; the third
    // file differs in its inode.
    EXPECT_EQ(first.Links, 2u);
    EXPECT_EQ(first.Inode, second.Inode);
    EXPECT_EQ(first.Device, second.Device);
    EXPECT_NE(first.Inode, third.Inode);
    auto written = Fs().OpenReadWrite(a);
    ASSERT_NE(written, nullptr);
    TFileStatus ofWritten;
    ASSERT_TRUE(written->Status(ofWritten));
    EXPECT_EQ(ofWritten.Links, 2u) << "as the save looks at it";
    // Closed first, so that the open below does not meet the test's own writing handle on the same
    // file, which the other name leads to as well.
    written.reset();
    auto open = Fs().OpenRead(b);
    ASSERT_NE(open, nullptr);
    TFileStatus ofOpen;
    ASSERT_TRUE(open->Status(ofOpen));
    // Opened through the second name, the file has the identity that was read through the first.
    EXPECT_EQ(ofOpen.Inode, first.Inode);
    EXPECT_EQ(ofOpen.Links, 2u);
}

TEST(Win32FileSystem, NamesInOtherScriptsCrossToUtf16AndBack) {
    TTempDir dir;
    // Łódź, Κρήτη, 東京 and a letter beyond the 16-bit plane (𝔊), as the program holds them.
    const std::string name =
        "\xc5\x81\xc3\xb3"
        "d\xc5\xba \xce\x9a\xcf\x81\xce\xae\xcf\x84\xce\xb7 "
        "\xe6\x9d\xb1\xe4\xba\xac \xf0\x9d\x94\x8a.SV0";
    const std::wstring wide =
        L"\u0141\u00f3d\u017a \u039a\u03c1\u03ae\u03c4\u03b7 "
        L"\u6771\u4eac \U0001d50a.SV0";
    auto file = Fs().CreateNew(dir / name, 0666);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->WriteExact("abc", 3) && file->Close());
    // Compared with what Windows itself lists: a conversion wrong in the same way in both
    // directions would still bring the program's own name back unchanged.
    EXPECT_EQ(WideNames(dir.Path()), std::vector<std::wstring>{wide});
    std::vector<std::string> names;
    ASSERT_TRUE(Fs().ListDirectory(dir.Path(), names));
    EXPECT_EQ(names, std::vector<std::string>{name});
    std::vector<TDirEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadDirectory(dir.Path(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, name);
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_TRUE(Fs().Exists(dir / name));
    EXPECT_EQ(ReadAll(dir / name), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // Made from the UTF-16 name without the program's conversion, so that entering it below shows
    // the program's name leading to the right directory.
    ASSERT_TRUE(
        std::filesystem::create_directory(std::filesystem::path(dir.Path()) / (wide + L" dir")));
    EXPECT_TRUE(SetCurrentDirectory(dir / name + " dir"));
    EXPECT_EQ(CurrentDirectory(), dir / name + " dir");
    // Windows does not remove a directory that is a process's current one, so the test has to
    // leave it before the temporary directory is cleared away.
    EXPECT_TRUE(SetCurrentDirectory(dir.Path()));
}

TEST(Win32FileSystem, AReadOnlyFileReadsButIsNeitherWrittenNorReplaced) {
    TTempDir dir;
    const std::string path = dir.WriteFile("GAME.SV0", "kept");
    // The attribute is taken off again at the end, as DeleteFileW refuses a read-only file.
    ASSERT_TRUE(::SetFileAttributesW(std::filesystem::path(path).wstring().c_str(),
                                     FILE_ATTRIBUTE_READONLY));
    TFileStatus status;
    ASSERT_TRUE(Fs().Status(path, status));
    EXPECT_EQ(status.WriteRefusal, EACCES);
    // There are no permission bits on disk to read here: the mode follows the attribute, with read
    // for all and write for none.
    EXPECT_EQ(status.Mode, 0444u);
    EXPECT_NE(Fs().OpenRead(path), nullptr);
    EXPECT_EQ(Fs().OpenReadWrite(path), nullptr);
    // Read straight after the call that failed, before another operation can set a different
    // error.
    EXPECT_EQ(LastFileError(), EACCES);
    TFileError error;
    // A replacement writes a new file and never opens the old one for writing, so the refusal has
    // to be seen for itself, and no temporary file may stay.
    EXPECT_EQ(ReplaceFile(path, {1, 2}, error), TReplaceOutcome::Kept);
    EXPECT_EQ(error.Reason, FileErrorText(EACCES));
    EXPECT_EQ(TTempDir::ReadFile(path), "kept");
    EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV0"});
    // The mode the program gives a file it makes: without the owner's write bit, read-only.
    auto made = Fs().CreateNew(dir / "GAME.SV1", 0444);
    ASSERT_NE(made, nullptr);
    // The attribute holds for later opens, not for the handle that made the file, so a file
    // created with 0444 can still be filled.
    ASSERT_TRUE(made->WriteExact("x", 1) && made->Close());
    ASSERT_TRUE(Fs().Status(dir / "GAME.SV1", status));
    EXPECT_EQ(status.WriteRefusal, EACCES);
    ::SetFileAttributesW(std::filesystem::path(path).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::SetFileAttributesW(std::filesystem::path(dir / "GAME.SV1").wstring().c_str(),
                         FILE_ATTRIBUTE_NORMAL);
}

// The game keeps its save open, shared with no one, while it runs: the editor says so, and
// neither a save in place nor a replacement loses a byte.
TEST(Win32FileSystem, AFileAnotherProgramHoldsIsInUseAndNothingIsLost) {
    TTempDir dir;
    const std::string path = dir.WriteFile("GAME.SV0", "the game's own");
    // A share mode of 0 refuses any other open for reading or writing until the handle is closed,
    // even from this same process, so the test can play both programs.
    const HANDLE game =
        ::CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                      0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Fs().OpenReadWrite(path), nullptr);
    EXPECT_EQ(LastFileError(), FileInUseError);
    EXPECT_EQ(Fs().OpenRead(path), nullptr);
    EXPECT_EQ(FileErrorText(LastFileError()), "in use by another program, which holds it open");
    TFileError error;
    EXPECT_EQ(ReplaceFile(path, {1, 2, 3}, error), TReplaceOutcome::Kept);
    EXPECT_EQ(error.Path, path);
    EXPECT_EQ(error.Reason, FileErrorText(FileInUseError));
    ::CloseHandle(game);
    // Read only after the handle is closed, since until then this read would be refused as well.
    EXPECT_EQ(TTempDir::ReadFile(path), "the game's own");
    EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV0"})
        << "the temporary file is gone";
}

TEST(Win32FileSystem, ADirectoryAndADeviceAreNoRegularFiles) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "sub");
    // NUL is a device name that Windows knows in any directory, so it needs no path and no setup.
    for (const std::string& name : {dir / "sub", std::string("NUL")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Fs().OpenRead(name), nullptr);
        EXPECT_EQ(LastFileError(), NotRegularFileError);
        EXPECT_EQ(Fs().OpenReadWrite(name), nullptr);
        EXPECT_EQ(LastFileError(), NotRegularFileError);
    }
    TFileStatus status;
    // Only opening is refused: the status of a directory can still be asked for, and it tells the
    // kind.
    ASSERT_TRUE(Fs().Status(dir / "sub", status));
    EXPECT_TRUE(status.Directory);
    EXPECT_FALSE(status.Regular);
    EXPECT_TRUE(Fs().MakeDirectory(dir / "sub")) << "one that exists counts";
    // The name is taken by a file, so it does not count as an existing directory, and the cause
    // says so.
    EXPECT_FALSE(Fs().MakeDirectory(dir.WriteFile("file", "")));
    EXPECT_EQ(LastFileError(), ENOTDIR);
    EXPECT_TRUE(Fs().SyncDirectory(dir / "sub"));
    // The missing directory shows that success is not simply reported for any name.
    EXPECT_FALSE(Fs().SyncDirectory(dir / "missing"));
}

TEST(Win32FileSystem, MissingNamesSayNoSuchFile) {
    TTempDir dir;
    EXPECT_FALSE(Fs().Exists(dir / "GAME.SV0"));
    EXPECT_EQ(Fs().OpenRead(dir / "GAME.SV0"), nullptr);
    EXPECT_EQ(LastFileError(), ENOENT);
    // Here the directory is missing, not the file. Windows has a code of its own for that, and
    // both are reported as ENOENT.
    EXPECT_EQ(Fs().CreateNew(dir / "missing/GAME.SV0", 0666), nullptr);
    EXPECT_EQ(LastFileError(), ENOENT);
    EXPECT_FALSE(Fs().Remove(dir / "GAME.SV0"));
    EXPECT_EQ(LastFileError(), ENOENT);
    auto made = Fs().CreateNew(dir / "GAME.SV0", 0666);
    ASSERT_NE(made, nullptr);
    made->Close();
    // Differs from the existing name only in case, which is the same name to Windows, so CreateNew
    // must refuse instead of opening or emptying that file.
    EXPECT_EQ(Fs().CreateNew(dir / "game.sv0", 0666), nullptr);
    EXPECT_EQ(LastFileError(), EEXIST);
}

}  // namespace
