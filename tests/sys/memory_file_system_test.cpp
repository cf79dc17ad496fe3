// The file system in memory that the fuzz targets run the program on: it must keep the contract
// of the real one, or a target would judge the program by a file system that does not exist.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/memory_file_system.h"

namespace {

using TBytes = std::vector<uint8_t>;

class MemoryFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { fs.Put("/d/a", {1, 2, 3, 4}); }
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
    EXPECT_FALSE(file->ReadExact(buffer, 1)) << "past the end";
    ASSERT_TRUE(file->Seek(2));
    EXPECT_EQ(file->ReadSome(buffer, 4), 2);
    EXPECT_EQ(file->ReadSome(buffer, 4), 0);
    ASSERT_TRUE(file->Seek(100));
    EXPECT_EQ(file->ReadSome(buffer, 4), 0);
    EXPECT_FALSE(file->WriteExact(buffer, 1)) << "opened for reading only";
    EXPECT_EQ(fs.Writes(), 0);
}

TEST_F(MemoryFileSystemTest, WritesInPlaceAndExtendsPastTheEnd) {
    auto file = fs.OpenReadWrite("/d/a");
    ASSERT_NE(file, nullptr);
    const uint8_t bytes[2] = {9, 8};
    ASSERT_TRUE(file->Seek(1) && file->WriteExact(bytes, 2));
    EXPECT_EQ(*fs.Find("/d/a"), (TBytes{1, 9, 8, 4}));
    ASSERT_TRUE(file->Seek(6) && file->WriteExact(bytes, 1));
    EXPECT_EQ(*fs.Find("/d/a"), (TBytes{1, 9, 8, 4, 0, 0, 9}));
    EXPECT_EQ(fs.Writes(), 2);
    EXPECT_TRUE(file->Sync());
    EXPECT_TRUE(file->Close());
    EXPECT_FALSE(file->Close());
    EXPECT_FALSE(file->Seek(0) || file->WriteExact(bytes, 1) || file->Sync());
}

TEST_F(MemoryFileSystemTest, CreateTruncateEmptiesAndCannotRead) {
    auto file = fs.CreateTruncate("/d/a");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(fs.Find("/d/a")->empty());
    uint8_t byte = 0;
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
    EXPECT_FALSE(fs.SameFile("/d/a", "/d/c"));
}

TEST_F(MemoryFileSystemTest, AnOpenFileSeesChangesMadeFromOutside) {
    auto file = fs.OpenRead("/d/a");
    (*fs.Find("/d/a"))[0] = 7;
    uint8_t byte = 0;
    ASSERT_TRUE(file->ReadExact(&byte, 1));
    EXPECT_EQ(byte, 7);
}

}  // namespace
