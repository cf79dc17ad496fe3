// Backups: where they go, what is kept, what is never made twice, and failures with a cause.
#include "sys/backups.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/environment.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>

#include "sys/win32_text.h"
#endif

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Game(uint8_t turn) {
    std::vector<uint8_t> bytes(2000, 0x41);
    bytes[1000] = turn;
    return bytes;
}

// NTFS fills the gap before a write past a file's end with zeros on the disk unless the file is
// marked sparse: 50 GiB of them here. On Linux, and under wine, which writes to a Linux file, the
// gap is a hole without any mark; a mark that cannot be set leaves the test as it was.
void MarkSparse(const std::string& path) {
#ifdef _WIN32
    HANDLE file = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    CloseHandle(file);
#else
    (void)path;  // a write past the end leaves a hole
#endif
}

// Makes path a file of size bytes that takes no room on the disk: a hole, and its last byte
// written. mingw-w64's resize_file refuses to grow a file beyond the disk's free space, which a
// hole of 50 GiB may be.
void MakeHole(const std::string& path, uint64_t size) {
    MarkSparse(path);
    std::ofstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(size - 1));
    file.put('\0');
    file.close();
    ASSERT_TRUE(file) << path;
    ASSERT_EQ(fs::file_size(path), size) << path;
}

std::vector<uint8_t> Bytes(const std::string& path) {
    const std::string text = TTempDir::ReadFile(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

class BackupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetBackups();
        stateHome_.emplace(StateHomeVariable, state_.Path());
    }
    void TearDown() override {
        stateHome_.reset();
        ResetBackups();
    }

    std::string Backups() const { return state_ / "tromek/backups"; }
    // Every name in the backup directory: each copy with the record of its path beside it.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (!fs::exists(Backups())) return names;
        for (const auto& entry : fs::directory_iterator(Backups()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void BackUp(const std::string& path, const std::vector<uint8_t>& bytes) {
        TFileError error;
        ASSERT_TRUE(BackUpFile(path, bytes, error)) << error.Path << ": " << error.Reason;
    }

    TTempDir state_;
    std::optional<TEnvironmentVariable> stateHome_;
    const std::string game_ = "/games/panzer/GAME.SV0";
};

#ifdef _WIN32
TEST_F(BackupsTest, TheDirectoryFollowsLocalAppDataOrTheUserProfile) {
    EXPECT_EQ(BackupDirectory(), state_.Path() + "/tromek/backups");
    {
        TEnvironmentVariable local("LOCALAPPDATA", "C:\\Users\\player\\AppData\\Local");
        EXPECT_EQ(BackupDirectory(), "C:/Users/player/AppData/Local/tromek/backups");
    }
    TEnvironmentVariable profile("USERPROFILE", "C:\\Users\\player");
    // None of these is a fixed place: each depends on a current directory.
    for (const char* unusable : {"relative\\state", "\\state", "C:state"}) {
        TEnvironmentVariable local("LOCALAPPDATA", unusable);
        EXPECT_EQ(BackupDirectory(), "C:/Users/player/AppData/Local/tromek/backups") << unusable;
    }
    TEnvironmentVariable local("LOCALAPPDATA", std::nullopt);
    EXPECT_EQ(BackupDirectory(), "C:/Users/player/AppData/Local/tromek/backups");
    TEnvironmentVariable noProfile("USERPROFILE", std::nullopt);
    EXPECT_EQ(BackupDirectory(), "");
}
#else
TEST_F(BackupsTest, TheDirectoryFollowsXdgStateHomeOrTheHomeDirectory) {
    EXPECT_EQ(BackupDirectory(), state_.Path() + "/tromek/backups");
    TEnvironmentVariable home("HOME", "/home/player");
    for (const char* unusable : {"", "relative/state"}) {
        TEnvironmentVariable state("XDG_STATE_HOME", unusable);
        EXPECT_EQ(BackupDirectory(), "/home/player/.local/state/tromek/backups") << unusable;
    }
    TEnvironmentVariable state("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(BackupDirectory(), "/home/player/.local/state/tromek/backups");
}
#endif

TEST_F(BackupsTest, ACopyHoldsTheBytesAndRecordsTheFullPathBesideIt) {
    BackUp(game_, Game(1));
    const std::vector<std::string> copies = BackupsOf(game_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Bytes(copies[0]), Game(1));
    EXPECT_EQ(TTempDir::ReadFile(copies[0] + ".path"), game_ + "\n");
    const std::string name = fs::path(copies[0]).filename().string();
    EXPECT_EQ(name.rfind("GAME.SV0.", 0), 0u) << name;  // the file's name, then the time
    EXPECT_EQ(name.size(), std::string("GAME.SV0.20261224T061500Z").size()) << name;
#ifndef _WIN32
    // Only its owner may read the copies (on Windows the user's application data is his alone).
    EXPECT_EQ(fs::status(Backups()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
}

TEST_F(BackupsTest, TheSameBytesAreNotKeptTwiceAndNoCopyIsOverwritten) {
    BackUp(game_, Game(1));
    BackUp(game_, Game(1));
    EXPECT_EQ(BackupsOf(game_).size(), 1u);
    // Other bytes within the same second: a second copy beside the first.
    BackUp(game_, Game(2));
    BackUp(game_, Game(1));
    const std::vector<std::string> copies = BackupsOf(game_);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(Bytes(copies[0]), Game(1));
    EXPECT_EQ(Bytes(copies[1]), Game(2));
    EXPECT_EQ(Bytes(copies[2]), Game(1));
}

// A huge file planted as the newest copy, and as a record of a path, is never read whole: the
// backup is made beside it as if it were another game's.
TEST_F(BackupsTest, AHugeFilePlantedAmongTheCopiesIsNotReadIntoMemory) {
    BackUp(game_, Game(1));
    const std::string planted = BackupsOf(game_).back() + "-50";
    TTempDir::WriteFileAt(planted, "");
    TTempDir::WriteFileAt(planted + ".path", game_ + "\n");
    MakeHole(planted, uint64_t{50} << 30);
    TTempDir::WriteFileAt(Backups() + "/GAME.SV0.huge", "a copy with a huge record");
    TTempDir::WriteFileAt(Backups() + "/GAME.SV0.huge.path", "");
    MakeHole(Backups() + "/GAME.SV0.huge.path", uint64_t{50} << 30);
    BackUp(game_, Game(1));
    const std::vector<std::string> copies = BackupsOf(game_);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(Bytes(copies.back()), Game(1));
}

// A copy made while the clock stood later (it was put back since) still counts as older.
TEST_F(BackupsTest, ACopyMadeAfterTheClockWentBackSortsAsTheNewest) {
    BackUp(game_, Game(1));
    const std::string future = Backups() + "/GAME.SV0.29991231T235959Z";
    state_.WriteFile("tromek/backups/GAME.SV0.29991231T235959Z", std::string(2000, 'F'));
    state_.WriteFile("tromek/backups/GAME.SV0.29991231T235959Z.path", game_ + "\n");
    BackUp(game_, Game(2));
    const std::vector<std::string> copies = BackupsOf(game_);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1], future);
    EXPECT_EQ(Bytes(copies[2]), Game(2));
}

TEST_F(BackupsTest, ANamesakeInAnotherDirectoryHasCopiesOfItsOwn) {
    const std::string other = "/games/other/GAME.SV0";
    BackUp(game_, Game(1));
    BackUp(other, Game(1));  // the same bytes, but another file
    BackUp(other, Game(2));
    EXPECT_EQ(BackupsOf(game_).size(), 1u);
    EXPECT_EQ(BackupsOf(other).size(), 2u);
}

TEST_F(BackupsTest, TheNewestFiftyOfAFileAreKept) {
    const std::string other = "/games/other/GAME.SV0";
    BackUp(other, Game(0));
    for (int turn = 1; turn <= BackupsKept + 3; ++turn)
        BackUp(game_, Game(static_cast<uint8_t>(turn)));
    const std::vector<std::string> copies = BackupsOf(game_);
    ASSERT_EQ(copies.size(), static_cast<size_t>(BackupsKept));
    EXPECT_EQ(Bytes(copies.front()), Game(4));
    EXPECT_EQ(Bytes(copies.back()), Game(BackupsKept + 3));
    EXPECT_EQ(BackupsOf(other).size(), 1u);  // the other file's copy is not counted
    // Copies and records go together.
    EXPECT_EQ(Names().size(), 2u * (BackupsKept + 1));
}

TEST_F(BackupsTest, ADirectoryThatCannotBeMadeIsNamedWithTheCause) {
    const std::string blocker = state_.WriteFile("tromek", "a file where the directory goes");
    TFileError error;
    EXPECT_FALSE(BackUpFile(game_, Game(1), error));
    EXPECT_EQ(error.Path, Backups());
    EXPECT_EQ(error.Reason, "Not a directory");
    EXPECT_EQ(TTempDir::ReadFile(blocker), "a file where the directory goes");
}

// Each step of making a copy failed in turn: the copy is made all the same, or it is refused
// with a cause and nothing half made stays behind.
TEST_F(BackupsTest, EveryFailedStepMakesTheCopyOrNothing) {
    BackUp(game_, Game(1));  // so that listing and comparing with the newest copy take part
    TFaultyFileSystem faulty;
    {
        TFaultyFileSystemScope scope(faulty);
        BackUp(game_, Game(2));
    }
    std::vector<std::pair<FileOp, int>> steps;
    for (int op = 0; op < kFileOpCount; ++op)
        for (int i = 0; i < faulty.Count(static_cast<FileOp>(op)); ++i)
            steps.push_back({static_cast<FileOp>(op), i});
    EXPECT_GE(faulty.Count(FileOp::CreateNew), 2);  // the copy and its record
    int refused = 0;
    for (const auto& [op, index] : steps) {
        SCOPED_TRACE(std::string(FileOpName(op)) + " #" + std::to_string(index));
        fs::remove_all(Backups());
        ResetBackups();
        BackUp(game_, Game(1));
        faulty.Reset();
        faulty.FailAt(op, index);
        TFileError error;
        bool made = false;
        {
            TFaultyFileSystemScope scope(faulty);
            made = BackUpFile(game_, Game(2), error);
        }
        EXPECT_TRUE(faulty.Triggered());
        const std::vector<std::string> copies = BackupsOf(game_);
        if (made) {
            // A step that only looks (the listing, the newest copy) may fail: a copy is made.
            ASSERT_FALSE(copies.empty());
            EXPECT_EQ(Bytes(copies.back()), Game(2));
        } else {
            ++refused;
            EXPECT_EQ(error.Reason, "Input/output error");
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(Bytes(copies[0]), Game(1));
            EXPECT_EQ(Names().size(), 2u) << "a copy without its record, or the reverse";
        }
    }
    EXPECT_GT(refused, 5);
}

}  // namespace
