// The file system in memory that the fuzz targets run the program on: it must keep the contract
// of the real one, or a target would judge the program by a file system that does not exist.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "support/memory_file_system.h"
#include "support/platform.h"

namespace {

using TBytes = std::vector<uint8_t>;

class MemoryFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Its names are POSIX ones, as the fuzz targets it serves run on the Linux build.
        TROMEK_POSIX_ONLY("the file system in memory, which keeps POSIX names");
        // Put also makes the directory /d, which later tests create files in, and it does not
        // count in Writes().
        fs.Put("/d/a", {1, 2, 3, 4});
    }
    TMemoryFileSystem fs;
};

TEST_F(MemoryFileSystemTest, ReadsLikeAFile) {
    auto file = fs.OpenRead("/d/a");
    ASSERT_NE(file, nullptr);
    uint8_t buffer[4] = {};
    ASSERT_TRUE(file->Seek(1));
    EXPECT_TRUE(file->ReadExact(buffer, 3));
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[2], 4);
    // Seek(1) and three bytes leave the position at 4, the end of the file.
    EXPECT_FALSE(file->ReadExact(buffer, 1)) << "past the end";
    ASSERT_TRUE(file->Seek(2));
    // From position 2 only two of the four bytes asked for are left; the next call returns 0, the
    // sign of the end.
    EXPECT_EQ(file->ReadSome(buffer, 4), 2);
    EXPECT_EQ(file->ReadSome(buffer, 4), 0);
    // Seeking past the end is allowed, and reading there gives the end, not an error.
    ASSERT_TRUE(file->Seek(100));
    EXPECT_EQ(file->ReadSome(buffer, 4), 0);
    EXPECT_FALSE(file->WriteExact(buffer, 1)) << "opened for reading only";
    // The refused write is not counted.
    EXPECT_EQ(fs.Writes(), 0);
}

TEST_F(MemoryFileSystemTest, WritesInPlaceAndExtendsPastTheEnd) {
    auto file = fs.OpenReadWrite("/d/a");
    ASSERT_NE(file, nullptr);
    const uint8_t bytes[2] = {9, 8};
    ASSERT_TRUE(file->Seek(1) && file->WriteExact(bytes, 2));
    EXPECT_EQ(*fs.Find("/d/a"), (TBytes{1, 9, 8, 4}));
    // The file has 4 bytes, so a write at 6 fills positions 4 and 5 with zeros and makes the
    // length 7.
    ASSERT_TRUE(file->Seek(6) && file->WriteExact(bytes, 1));
    EXPECT_EQ(*fs.Find("/d/a"), (TBytes{1, 9, 8, 4, 0, 0, 9}));
    // Calls are counted, not bytes: two writes carried three bytes.
    EXPECT_EQ(fs.Writes(), 2);
    EXPECT_TRUE(file->Sync());
    EXPECT_TRUE(file->Close());
    EXPECT_FALSE(file->Close());
    // The || goes on only while each call returns false, so the check holds only if all three are
    // refused.
    EXPECT_FALSE(file->Seek(0) || file->WriteExact(bytes, 1) || file->Sync());
}

TEST_F(MemoryFileSystemTest, CreateTruncateEmptiesAndCannotRead) {
    auto file = fs.CreateTruncate("/d/a");
    ASSERT_NE(file, nullptr);
    // The file is emptied by the open itself, before any write.
    EXPECT_TRUE(fs.Find("/d/a")->empty());
    uint8_t byte = 0;
    // -1 is a refusal, unlike the 0 that marks the end of an empty file.
    EXPECT_EQ(file->ReadSome(&byte, 1), -1);
    EXPECT_NE(fs.CreateTruncate("/d/new"), nullptr);
    EXPECT_TRUE(fs.Exists("/d/new"));
}

TEST_F(MemoryFileSystemTest, OpensOnlyExistingFilesAndKnowsWhichAreTheSame) {
    EXPECT_EQ(fs.OpenReadWrite("/d/b"), nullptr);
    EXPECT_EQ(fs.OpenRead("/d/b"), nullptr);
    EXPECT_FALSE(fs.Exists("/d/b"));
    fs.Put("/d/b", {1, 2, 3, 4});
    EXPECT_TRUE(fs.SameFile("/d/a", "/d/a"));
    EXPECT_FALSE(fs.SameFile("/d/a", "/d/b")) << "equal bytes, another file";
    // A path that does not exist is the same as no other.
    EXPECT_FALSE(fs.SameFile("/d/a", "/d/c"));
}

TEST_F(MemoryFileSystemTest, AnOpenFileSeesChangesMadeFromOutside) {
    // The handle must work on the stored bytes, not on a copy taken at the open: the change below
    // comes between open and read.
    auto file = fs.OpenRead("/d/a");
    (*fs.Find("/d/a"))[0] = 7;
    uint8_t byte = 0;
    ASSERT_TRUE(file->ReadExact(&byte, 1));
    EXPECT_EQ(byte, 7);
}

TEST_F(MemoryFileSystemTest, CreateNewMakesOnlyNewFilesInExistingDirectories) {
    auto file = fs.CreateNew("/d/new", 0666);
    ASSERT_NE(file, nullptr);
    TFileStatus status;
    ASSERT_TRUE(fs.Status("/d/new", status));
    EXPECT_TRUE(status.Regular);
    // A umask of 022 takes the write bits of group and others from 0666.
    EXPECT_EQ(status.Mode, 0644u) << "less the umask";
    EXPECT_EQ(fs.CreateNew("/d/new", 0600), nullptr);
    // LastFileError tells of the latest failure, so each is checked before the next call.
    EXPECT_EQ(LastFileError(), EEXIST);
    EXPECT_EQ(fs.CreateNew("/d", 0600), nullptr);
    EXPECT_EQ(LastFileError(), EEXIST) << "a directory";
    EXPECT_EQ(fs.CreateNew("/nowhere/new", 0600), nullptr);
    EXPECT_EQ(LastFileError(), ENOENT);
}

TEST_F(MemoryFileSystemTest, AFileWithoutTheWriteBitOpensForReadingOnly) {
    fs.Put("/d/ro", {5}, 0444);
    EXPECT_EQ(fs.OpenReadWrite("/d/ro"), nullptr);
    EXPECT_EQ(LastFileError(), EACCES);
    EXPECT_NE(fs.OpenRead("/d/ro"), nullptr);
    TFileStatus status;
    ASSERT_TRUE(fs.Status("/d/ro", status));
    // WriteRefusal carries the error that opening for writing would give, and 0 where it is
    // allowed.
    EXPECT_EQ(status.WriteRefusal, EACCES);
    auto file = fs.OpenReadWrite("/d/a");
    // The mode is set through the handle and must show in the status asked for by path.
    ASSERT_TRUE(file->SetMode(0600));
    ASSERT_TRUE(fs.Status("/d/a", status));
    EXPECT_EQ(status.Mode, 0600u);
    EXPECT_EQ(status.Size, 4u);
    EXPECT_EQ(status.WriteRefusal, 0);
}

TEST_F(MemoryFileSystemTest, RenameReplacesTheTargetAndRemoveDeletes) {
    fs.Put("/d/b", {9});
    ASSERT_TRUE(fs.Rename("/d/b", "/d/a"));
    EXPECT_EQ(*fs.Find("/d/a"), TBytes{9});
    EXPECT_FALSE(fs.Exists("/d/b"));
    EXPECT_FALSE(fs.Rename("/d/b", "/d/a"));
    EXPECT_EQ(LastFileError(), ENOENT);
    EXPECT_FALSE(fs.Rename("/d/a", "/nowhere/a"));
    // A rename that fails for want of the target's directory leaves the source in place.
    EXPECT_TRUE(fs.Exists("/d/a"));
    ASSERT_TRUE(fs.Remove("/d/a"));
    EXPECT_FALSE(fs.Remove("/d/a"));
    EXPECT_EQ(LastFileError(), ENOENT);
    // Remove is for files: it refuses a directory.
    EXPECT_FALSE(fs.Remove("/d"));
}

TEST_F(MemoryFileSystemTest, StatusTellsIdentityLinksAndOwnerAsTheRealOneDoes) {
    TFileStatus first;
    ASSERT_TRUE(fs.Status("/d/a", first));
    EXPECT_EQ(first.Links, 1u);
    ASSERT_TRUE(fs.Link("/d/a", "/d/b"));
    // The new name is taken by now, and Link does not replace.
    EXPECT_FALSE(fs.Link("/d/a", "/d/b"));
    auto file = fs.OpenReadWrite("/d/b");
    ASSERT_NE(file, nullptr);
    TFileStatus open;
    ASSERT_TRUE(file->Status(open));
    EXPECT_EQ(open.Links, 2u);
    EXPECT_EQ(open.Inode, first.Inode);
    ASSERT_TRUE(file->SetOwner(65534, 65534));
    TFileStatus owned;
    // The owner was set through /d/b and is read through /d/a: it belongs to the file, not to one
    // of its names.
    ASSERT_TRUE(fs.Status("/d/a", owned));
    EXPECT_EQ(owned.Owner, 65534u);
    EXPECT_EQ(owned.Group, 65534u);
    fs.Put("/d/c", {5});
    TFileStatus other;
    ASSERT_TRUE(fs.Status("/d/c", other));
    EXPECT_NE(other.Inode, first.Inode);
    EXPECT_TRUE(fs.SyncDirectory("/d"));
    EXPECT_FALSE(fs.SyncDirectory("/d/a"));
    EXPECT_EQ(LastFileError(), ENOTDIR);
}

TEST_F(MemoryFileSystemTest, DirectoriesAreMadeOneLevelAtATimeAndList) {
    EXPECT_FALSE(fs.MakeDirectory("/x/y"));
    EXPECT_EQ(LastFileError(), ENOENT);
    // The order matters, as /x/y needs /x to exist.
    ASSERT_TRUE(fs.MakeDirectory("/x") && fs.MakeDirectory("/x/y"));
    EXPECT_TRUE(fs.MakeDirectory("/x")) << "one that exists counts";
    EXPECT_FALSE(fs.MakeDirectory("/d/a"));
    EXPECT_EQ(LastFileError(), ENOTDIR);
    fs.Put("/x/f", {});
    fs.Put("/x/y/deeper", {});
    std::vector<std::string> names;
    ASSERT_TRUE(fs.ListDirectory("/x", names));
    // Only direct children are listed, files and directories alike, in sorted order; "deeper" lies
    // one level down.
    EXPECT_EQ(names, (std::vector<std::string>{"f", "y"}));
    ASSERT_TRUE(fs.ListDirectory("/", names));
    // The list is replaced, not added to: "f" and "y" from the call before are gone.
    EXPECT_EQ(names, (std::vector<std::string>{"d", "x"}));
    EXPECT_FALSE(fs.ListDirectory("/x/f", names));
    EXPECT_EQ(LastFileError(), ENOTDIR);
    EXPECT_EQ(fs.OpenRead("/x"), nullptr);
    EXPECT_EQ(LastFileError(), NotRegularFileError);
    TFileStatus status;
    ASSERT_TRUE(fs.Status("/x/y", status));
    EXPECT_TRUE(status.Directory);
}

}  // namespace
