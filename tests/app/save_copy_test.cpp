/*
 * Copies real files in temporary directories with CopySaveFile and compares the bytes, in some
 * tests through a file system that counts operations and can make one of them fail. The fault test
 * first makes one undisturbed copy to learn how many operations of each kind it takes. It then
 * repeats the copy for each counted operation and both kinds of fault, checking the result and the
 * source every time.
 */
#include "app/save_copy.h"

#include <gtest/gtest.h>

#include <map>

#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace {

// Byte i is (i * 7 + 3) mod 256: 3, 10, 17 and so on. As 7 is odd, the values repeat only after
// 256 bytes, so contents shifted by fewer bytes compare unequal.
std::string Bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return s;
}

TEST(SaveCopy, CopiesInBlocksOf1024) {
    TTempDir dir;
    const std::string source = dir.WriteFile("GAME.SV0", Bytes(1030));
    const std::string target = dir.WriteFile("GAME.SV1", std::string(5000, 'x'));
    TFaultyFileSystem fs;
    TFaultyFileSystemScope scope(fs);
    ASSERT_TRUE(CopySaveFile(source, target));
    EXPECT_EQ(TTempDir::ReadFile(target), Bytes(1030));  // the old, longer contents are gone
    // One block of 1024 and one of 6 bytes, then the end of the file.
    EXPECT_EQ(fs.Count(FileOp::Write), 2);
    EXPECT_EQ(fs.Count(FileOp::Read), 3);
}

TEST(SaveCopy, EmptyAndExactBlockSizes) {
    // 1024 and 2048 end exactly on a block boundary, so no short last block announces the end;
    // 34636 is 33 full blocks and 844 bytes.
    for (size_t n : {size_t{0}, size_t{1}, size_t{1024}, size_t{2048}, size_t{34636}}) {
        TTempDir dir;
        const std::string source = dir.WriteFile("a", Bytes(n));
        ASSERT_TRUE(CopySaveFile(source, dir / "b")) << n;
        EXPECT_EQ(TTempDir::ReadFile(dir / "b"), Bytes(n)) << n;
    }
}

TEST(SaveCopy, EveryFailingStepIsReportedAndTheSourceKeepsItsBytes) {
    TTempDir dir;
    const std::string source = dir.WriteFile("GAME.SV0", Bytes(3000));
    TFaultyFileSystem fs;
    {
        TFaultyFileSystemScope scope(fs);
        ASSERT_TRUE(CopySaveFile(source, dir / "probe"));
    }
    const FileOp ops[] = {FileOp::OpenRead, FileOp::CreateTruncate, FileOp::Read,
                          FileOp::Write,    FileOp::Sync,           FileOp::Close};
    std::map<FileOp, int> counts;
    for (FileOp op : ops)
        counts[op] = fs.Count(op);
    int tried = 0;
    for (FileOp op : ops) {
        for (int i = 0; i < counts[op]; ++i) {
            for (FaultKind kind : {FaultKind::Error, FaultKind::Short}) {
                // Starts each pass afresh, so that i, counted from 0, names an operation of this
                // copy and not of an earlier one.
                fs.Reset();
                fs.FailAt(op, i, kind);
                TFaultyFileSystemScope scope(fs);
                bool ok = CopySaveFile(source, dir / "copy");
                // Without this check, a fault that was never reached would look like a copy that
                // survived it.
                ASSERT_TRUE(fs.Triggered()) << FileOpName(op) << " " << i;
                // A short read of a block is only a smaller block; every other fault fails.
                bool harmless = op == FileOp::Read && kind == FaultKind::Short;
                if (harmless) {
                    EXPECT_TRUE(ok);
                    EXPECT_EQ(TTempDir::ReadFile(dir / "copy"), Bytes(3000));
                } else {
                    EXPECT_FALSE(ok) << FileOpName(op) << " " << i;
                }
                EXPECT_EQ(TTempDir::ReadFile(source), Bytes(3000));
                ++tried;
            }
        }
    }
    // Had the undisturbed copy counted nothing, the loops would be empty and the test would pass
    // unproven. Each counted operation gives two tries, so at least six are needed.
    EXPECT_GT(tried, 10);
}

// The source has to be opened before the target is truncated; the other order would leave an empty
// target here.
TEST(SaveCopy, AMissingSourceLeavesTheTargetAlone) {
    TTempDir dir;
    const std::string target = dir.WriteFile("GAME.SV1", "keep");
    EXPECT_FALSE(CopySaveFile(dir / "missing", target));
    EXPECT_EQ(TTempDir::ReadFile(target), "keep");
}

}  // namespace
