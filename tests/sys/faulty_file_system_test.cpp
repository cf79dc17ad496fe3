/*
 * Exercises a file system wrapper that counts the operations passing through it and makes one
 * chosen occurrence of one operation fail, either outright or halfway. DoOnce reaches each
 * operation by a single call, and a parameterised test runs it three times for every pair of
 * operation and fault kind: unarmed, armed, and after the fault has fired. Further tests pin down
 * what a failed call leaves in the file, the buffer and the descriptor table. The sweep at the end
 * installs the wrapper as the program's file system, counts what a copy does, then repeats the
 * copy once per counted operation with that one failing.
 */
#include "support/faulty_file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/temp_dir.h"
#include "sys/fd_count.h"
#include "sys/paths.h"

namespace {

// Sixteen different characters, so that a partial result shows how far it got and from which
// position it was taken.
const std::string kContents = "0123456789ABCDEF";

class FaultyFileSystemTest : public testing::Test {
  protected:
    void SetUp() override {
        source_ = dir_.WriteFile("GAME.SV0", kContents);
        // Only a path: the file does not exist until a test creates it.
        target_ = dir_ / "GAME.SV1";
    }

    TTempDir dir_;
    std::string source_;
    std::string target_;
    TFaultyFileSystem fs_;
};

// Does the preparation that op needs, then op itself once; returns what op reported.
bool DoOnce(TFaultyFileSystem& fs, FileOp op, const std::string& source,
            const std::string& target) {
    char buffer[16];
    uint64_t size = 0;
    TFileStatus status;
    std::string resolved;
    std::vector<std::string> names;
    // A name of its own for each call, for the operations that make or take away a file.
    static int made = 0;
    // The count is static and never reset, so a second CreateNew in the same test does not meet
    // the file left by the first.
    const std::string fresh = target + "." + std::to_string(++made);
    switch (op) {
        case FileOp::OpenReadWrite:
            return fs.OpenReadWrite(source) != nullptr;
        case FileOp::OpenRead:
            return fs.OpenRead(source) != nullptr;
        case FileOp::CreateTruncate:
            return fs.CreateTruncate(target) != nullptr;
        case FileOp::Exists:
            return fs.Exists(source);
        case FileOp::SameFile:
            return fs.SameFile(source, source);
        case FileOp::Seek:
            // The open goes through fs too but counts as OpenRead, so the count of Seek stays at
            // one. The handle is a temporary that lives until the return expression ends.
            return fs.OpenRead(source)->Seek(4);
        case FileOp::Read:
            return fs.OpenRead(source)->ReadExact(buffer, sizeof buffer);
        case FileOp::Write:
            return fs.OpenReadWrite(source)->WriteExact("wxyz", 4);
        case FileOp::Sync:
            return fs.OpenReadWrite(source)->Sync();
        case FileOp::Close:
            return fs.OpenRead(source)->Close();
        case FileOp::CreateNew:
            return fs.CreateNew(fresh, 0600) != nullptr;
        case FileOp::Size:
            return fs.OpenRead(source)->Size(size) && size == kContents.size();
        case FileOp::SetMode:
            return fs.OpenReadWrite(source)->SetMode(0644);
        case FileOp::Status:
            return fs.Status(source, status) && status.Regular;
        case FileOp::ResolveLinks:
            return fs.ResolveLinks(source, resolved) && resolved == source;
        case FileOp::Rename:
            // The file to rename is made by the real file system, so that this preparation neither
            // counts in fs nor meets its fault.
            return RealFileSystem().CreateNew(fresh, 0600) && fs.Rename(fresh, fresh + "r");
        case FileOp::Remove:
            return RealFileSystem().CreateNew(fresh, 0600) && fs.Remove(fresh);
        case FileOp::MakeDirectory:
            return fs.MakeDirectory(fresh);
        case FileOp::ListDirectory:
            return fs.ListDirectory(ParentDirectory(source), names) && !names.empty();
        case FileOp::SetOwner:
            // The file is given the owner it already has, since an ordinary user may not give
            // files away.
            return RealFileSystem().Status(source, status) &&
                   fs.OpenReadWrite(source)->SetOwner(status.Owner, status.Group);
        case FileOp::FileStatus:
            return fs.OpenRead(source)->Status(status) && status.Size == kContents.size();
        case FileOp::SyncDirectory:
            return fs.SyncDirectory(ParentDirectory(source));
    }
    // Reached by an operation without a case above: one added to FileOp fails the unarmed run
    // until it gets its case here.
    return false;
}

struct TFaultCase {
    FileOp op;
    FaultKind kind;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter in
// messages.
void PrintTo(const TFaultCase& c, std::ostream* os) {
    *os << FileOpName(c.op) << (c.kind == FaultKind::Error ? " error" : " short");
}

class EachInjectedFault : public FaultyFileSystemTest,
                          public testing::WithParamInterface<TFaultCase> {};

TEST_P(EachInjectedFault, IsReportedAndCounted) {
    const FileOp op = GetParam().op;
    EXPECT_TRUE(DoOnce(fs_, op, source_, target_)) << "works without a fault";
    EXPECT_EQ(fs_.Count(op), 1);

    // Occurrences are numbered from zero since the reset, so the next call is number 0 although
    // the operation already ran once.
    fs_.Reset();
    EXPECT_EQ(fs_.Count(op), 0);
    fs_.FailAt(op, 0, GetParam().kind);
    EXPECT_FALSE(fs_.Triggered());
    EXPECT_FALSE(DoOnce(fs_, op, source_, target_));
    EXPECT_TRUE(fs_.Triggered());
    // The failure has a cause to show: the chosen one, or a full disk for a short write.
    const bool shortWrite = op == FileOp::Write && GetParam().kind == FaultKind::Short;
    // Read after DoOnce has returned, so the cause must also survive the destruction of the handle
    // the operation used.
    EXPECT_EQ(LastFileError(), shortWrite ? ENOSPC : EIO);
    EXPECT_EQ(fs_.Count(op), 1);
    // Only the chosen occurrence fails.
    EXPECT_TRUE(DoOnce(fs_, op, source_, target_));
    EXPECT_EQ(fs_.Count(op), 2);
}

// Short is paired with every operation, also those that cannot be done by halves; there it must
// fail with EIO as Error does.
std::vector<TFaultCase> AllFaultCases() {
    std::vector<TFaultCase> cases;
    for (int op = 0; op < kFileOpCount; ++op) {
        for (FaultKind kind : {FaultKind::Error, FaultKind::Short}) {
            cases.push_back({static_cast<FileOp>(op), kind});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OpsAndKinds, EachInjectedFault, testing::ValuesIn(AllFaultCases()),
                         [](const testing::TestParamInfo<TFaultCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here and
                             // wants each name once, so FileOpName must give distinct names of
                             // that form.
                             return std::string(FileOpName(info.param.op)) +
                                    (info.param.kind == FaultKind::Error ? "_Error" : "_Short");
                         });

TEST_F(FaultyFileSystemTest, FailsTheChosenOccurrenceOnly) {
    auto f = fs_.OpenRead(source_);
    ASSERT_NE(f, nullptr);
    fs_.FailAt(FileOp::Read, 1);
    char c;
    EXPECT_TRUE(f->ReadExact(&c, 1));
    EXPECT_EQ(f->ReadSome(&c, 1), -1);  // ReadSome counts as a read too
    EXPECT_TRUE(fs_.Triggered());
    EXPECT_TRUE(f->ReadExact(&c, 1));
    // The failed read did not move the position: the first read took '0', so the third gets '1'.
    EXPECT_EQ(c, '1');
    // The failed read is counted along with the two that worked.
    EXPECT_EQ(fs_.Count(FileOp::Read), 3);
    EXPECT_EQ(fs_.Count(FileOp::OpenRead), 1);
    EXPECT_EQ(fs_.Count(FileOp::Seek), 0);
}

TEST_F(FaultyFileSystemTest, ShortReadExactFillsHalfAndFails) {
    auto f = fs_.OpenRead(source_);
    fs_.FailAt(FileOp::Read, 0, FaultKind::Short);
    char buffer[10];
    std::memset(buffer, '-', sizeof buffer);
    EXPECT_FALSE(f->ReadExact(buffer, 10));
    // Half of the 10 bytes asked for arrive; the rest of the buffer keeps its filling.
    EXPECT_EQ(std::string(buffer, 10), "01234-----");
}

TEST_F(FaultyFileSystemTest, ShortReadSomeReturnsFewerBytes) {
    auto f = fs_.OpenRead(source_);
    fs_.FailAt(FileOp::Read, 0, FaultKind::Short);
    char buffer[16];
    // Unlike ReadExact, a short ReadSome is a success with a smaller count: 16 / 2 = 8.
    EXPECT_EQ(f->ReadSome(buffer, 16), 8);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(f->ReadSome(buffer, 16), 8);  // the rest follows on the next read
}

TEST_F(FaultyFileSystemTest, ShortWriteWritesTheFirstHalfThenFails) {
    auto f = fs_.OpenReadWrite(source_);
    fs_.FailAt(FileOp::Write, 0, FaultKind::Short);
    EXPECT_FALSE(f->WriteExact("abcdefgh", 8));
    EXPECT_TRUE(f->Close());
    // Of 8 bytes the first 4 reach the file, over "0123"; the bytes after them stay.
    EXPECT_EQ(TTempDir::ReadFile(source_), "abcd456789ABCDEF");
}

TEST_F(FaultyFileSystemTest, ErrorWriteWritesNothing) {
    auto f = fs_.OpenReadWrite(source_);
    fs_.FailAt(FileOp::Write, 0);
    EXPECT_FALSE(f->WriteExact("abcdefgh", 8));
    f.reset();
    EXPECT_EQ(TTempDir::ReadFile(source_), kContents);
}

TEST_F(FaultyFileSystemTest, FailedCloseStillReleasesTheFile) {
    const int before = OpenDescriptorCount();
    auto f = fs_.OpenRead(source_);
    fs_.FailAt(FileOp::Close, 0);
    // The handle is still alive at the count below, so Close itself must have released the
    // descriptor, not the destructor.
    EXPECT_FALSE(f->Close());
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(FaultyFileSystemTest, FailedCreateTruncateLeavesTheTargetAlone) {
    dir_.WriteFile("GAME.SV1", "keep");
    fs_.FailAt(FileOp::CreateTruncate, 0);
    EXPECT_EQ(fs_.CreateTruncate(target_), nullptr);
    // The fault must strike before the file is truncated, or the old contents would be gone.
    EXPECT_EQ(TTempDir::ReadFile(target_), "keep");
}

TEST_F(FaultyFileSystemTest, ResetDisarmsTheFault) {
    fs_.FailAt(FileOp::Exists, 0);
    fs_.Reset();
    EXPECT_TRUE(fs_.Exists(source_));
    EXPECT_FALSE(fs_.Triggered());
}

TEST_F(FaultyFileSystemTest, PassesRealFailuresThrough) {
    EXPECT_EQ(fs_.OpenReadWrite(dir_ / "missing"), nullptr);
    // A failure of the real file system counts as an occurrence too.
    EXPECT_EQ(fs_.Count(FileOp::OpenReadWrite), 1);
    EXPECT_FALSE(fs_.Exists(dir_ / "missing"));
    auto f = fs_.OpenRead(source_);
    char buffer[17];
    EXPECT_FALSE(f->ReadExact(buffer, 17));
}

TEST_F(FaultyFileSystemTest, WrapsAnyFileSystem) {
    // Without the cast the argument would match the copy constructor better, and outer would not
    // wrap fs_.
    TFaultyFileSystem outer(static_cast<TFileSystem&>(fs_));
    outer.FailAt(FileOp::Exists, 1);
    EXPECT_TRUE(outer.Exists(source_));
    EXPECT_FALSE(outer.Exists(source_));
    EXPECT_EQ(fs_.Count(FileOp::Exists), 1);  // the failed probe never reached the inner one
}

// A copy in blocks through the program's file system, the way Save as copies a game.
bool CopyFile(const std::string& from, const std::string& to) {
    // The target is emptied before the source is opened, so a source that cannot be opened leaves
    // an empty target.
    auto out = FileSystem().CreateTruncate(to);
    if (!out) return false;
    auto in = FileSystem().OpenRead(from);
    if (!in) return false;
    // Small on purpose of the counts below: 16 bytes make four blocks, and a fifth read returns 0.
    char block[4];
    bool ok = true;
    for (;;) {
        const long got = in->ReadSome(block, sizeof block);
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (!out->WriteExact(block, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    // Both closes run before the results are combined; calls joined by && would skip the second
    // after a failure.
    const bool inClosed = in->Close();
    const bool outClosed = out->Close();
    return ok && inClosed && outClosed;
}

TEST_F(FaultyFileSystemTest, SweepFailsEveryOperationOfAFlowInTurn) {
    // CopyFile takes its files from FileSystem(), so the scope has to last through every run
    // below.
    TFaultyFileSystemScope scope(fs_);
    ASSERT_TRUE(CopyFile(source_, target_));
    ASSERT_EQ(TTempDir::ReadFile(target_), kContents);
    // Kept apart because Reset clears the wrapper's own counts before each run.
    int counts[kFileOpCount];
    for (int op = 0; op < kFileOpCount; ++op)
        counts[op] = fs_.Count(static_cast<FileOp>(op));
    EXPECT_EQ(counts[static_cast<int>(FileOp::Read)], 5);  // four blocks, then the end
    EXPECT_EQ(counts[static_cast<int>(FileOp::Write)], 4);

    for (int op = 0; op < kFileOpCount; ++op) {
        // Operations the copy never uses have a count of 0 and are skipped. Read runs five times,
        // the last failing the read that would have found the end.
        for (int occurrence = 0; occurrence < counts[op]; ++occurrence) {
            fs_.Reset();
            fs_.FailAt(static_cast<FileOp>(op), occurrence);
            EXPECT_FALSE(CopyFile(source_, target_))
                << FileOpName(static_cast<FileOp>(op)) << " #" << occurrence;
            EXPECT_TRUE(fs_.Triggered());
            EXPECT_EQ(TTempDir::ReadFile(source_), kContents);
        }
    }
}

}  // namespace
