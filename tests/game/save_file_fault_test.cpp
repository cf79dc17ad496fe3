/*
 * Runs loads and saves over a file system that can be told to fail, and checks what each failure
 * leaves in memory and on disk. CountOperations lists the operations of a clean run, and the two
 * sweeping tests then repeat that run with one listed operation failing each time. fs_ holds both
 * the counts and the planned fault, so a round prepares its game first, then calls Reset and
 * FailAt, and only then opens a scope around the run. A failed load must keep the old Session; a
 * failed save keeps the regions already written and leaves GameModified set.
 */
#include <gtest/gtest.h>

#include "game/save_file.h"
#include "save_file_fixture.h"
#include "support/faulty_file_system.h"

// Every file operation of a read or a write, failed one at a time.
class SaveFileFaultTest : public SaveFileTest {
  protected:
    // Index counts from zero within one kind of operation, so {Write, 2} is the third write of the
    // run.
    struct TOccurrence {
        FileOp Op;
        int Index;
    };

    // The operations a clean run of flow does, one entry per occurrence.
    template <typename Flow>
    std::vector<TOccurrence> CountOperations(Flow flow) {
        fs_.Reset();
        {
            TFaultyFileSystemScope scope(fs_);
            EXPECT_TRUE(flow());
        }
        std::vector<TOccurrence> all;
        for (int op = 0; op < kFileOpCount; ++op)
            for (int i = 0; i < fs_.Count(static_cast<FileOp>(op)); ++i)
                all.push_back({static_cast<FileOp>(op), i});
        // The list is grouped by kind of operation, not by the time at which the operations ran.
        return all;
    }

    TFaultyFileSystem fs_;
};

TEST_F(SaveFileFaultTest, EachFailedReadOperationFailsTheLoadAndKeepsTheOldGame) {
    // The two games differ in scenario as well as in name, so a load that got only partly into
    // Session would not compare equal to the earlier one.
    const std::string earlier = WriteGame(TSaveFileBuilder(2).Name("Earlier"), "GAME.SV0");
    const std::string path = WriteGame(TSaveFileBuilder(30).Name("Next"), "GAME.SV1");
    const std::vector<TOccurrence> ops = CountOperations([&] { return LoadInto(Session, path); });
    EXPECT_EQ(fs_.Count(FileOp::OpenReadWrite), 1);
    EXPECT_EQ(fs_.Count(FileOp::Read), 1);  // the whole file at once
    EXPECT_EQ(fs_.Count(FileOp::Close), 1);
    EXPECT_EQ(fs_.Count(FileOp::Write), 0);
    EXPECT_EQ(fs_.Count(FileOp::Sync), 0);

    for (FaultKind kind : {FaultKind::Error, FaultKind::Short}) {
        for (const TOccurrence& op : ops) {
            SCOPED_TRACE(std::string(FileOpName(op.Op)) + " #" + std::to_string(op.Index));
            ASSERT_TRUE(LoadInto(Session, earlier));
            const TSaveFile before = Session.SaveFile;

            // This comes after the earlier game is loaded, so that the counts checked below belong
            // to the failing load alone.
            fs_.Reset();
            fs_.FailAt(op.Op, op.Index, kind);
            {
                TFaultyFileSystemScope scope(fs_);
                read = LoadInto(Session, path);
                EXPECT_FALSE(read);
            }
            // Without this, a load that failed for some other reason could pass for one stopped by
            // the planned fault.
            EXPECT_TRUE(fs_.Triggered());
            EXPECT_EQ(read.Error, TReadError::File);
            EXPECT_TRUE(SameSaveFile(Session.SaveFile, before));
            // Opened files are closed on the way out; nothing more is done after the fault.
            const bool opened = op.Op != FileOp::OpenReadWrite;
            // A close that fails still counts as one close, while a failed open leaves nothing to
            // close.
            EXPECT_EQ(fs_.Count(FileOp::Close), opened ? 1 : 0);
            if (op.Op != FileOp::Close) {
                // The failed operation is the last of its kind: it is neither retried nor followed
                // by another.
                EXPECT_EQ(fs_.Count(op.Op), op.Index + 1);
            }
        }
    }
}

TEST_F(SaveFileFaultTest, BadScenarioClosesTheFile) {
    const std::string path = WriteGame(TSaveFileBuilder(1).ScenarioByte(39));
    TFaultyFileSystemScope scope(fs_);
    read = LoadInto(Session, path);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, TReadError::BadScenario);
    EXPECT_EQ(fs_.Count(FileOp::Read), 1);  // the header, and nothing after it
    EXPECT_EQ(fs_.Count(FileOp::Close), 1);
}

// The regions of the file that a save writes, in the order it writes them, and the operation
// index of the seek before each group.
struct TRegion {
    size_t Position;
    size_t Width;
};

TEST_F(SaveFileFaultTest, EachFailedWriteOperationStopsTheSaveThere) {
    const int scenario = 1;
    TSaveFileBuilder builder(scenario);
    // The name fills its 14 bytes and the notes their 160 without a NUL. The edited texts are one
    // character shorter and end in a NUL, so even the last byte of each field changes.
    builder.Name("abcdefghijklmn").Notes(std::string(160, 'x'));
    const TBuiltLayout layout = builder.Layout();
    const std::vector<uint8_t> original = builder.Bytes();
    const std::string path = WriteGame(original);

    // The edited game in memory: every written byte differs from the file.
    auto edit = [&] {
        Session = TOpenGame{};
        // An ASSERT inside a lambda leaves only the lambda, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(LoadInto(Session, path));
        Session.CurrentFileName = path;
        // The complement of a byte differs from it for every value, so the whole table changes.
        for (uint8_t& b : Session.SaveFile.UnitTable)
            b = static_cast<uint8_t>(~b);
        TGameInfo& info = Session.SaveFile.GameInfo;
        info.SetGameName("ABCDEFGHIJKLM");
        info.SetGameNotes(std::string(159, 'N'));
        info.TurnsLeft = 90;
        info.Day = 21;
        info.Month = 11;
        info.Year = 45;
        info.PrestigeAxis = 0xBEEF;
        info.PrestigeAllied = 0xCAFE;
        info.AirTransportAxis = 91;
        info.AirTransportAllied = 92;
        info.SeaTransportAxis = 93;
        info.SeaTransportAllied = 94;
        info.GameOptions = static_cast<uint16_t>(~info.GameOptions & 63);
        Session.GameModified = true;
    };

    const size_t end = layout.UnitTableEnd;
    const size_t s = layout.SettingsOffset;
    // The order matters, because the index of a failed write is used below as the number of
    // regions finished before it. The unit table is 400 records of 49 bytes, or 19600, and the six
    // option bytes go out in one write.
    const std::vector<TRegion> writes = {
        {layout.UnitTableOffset, 19600},
        {1, 14},
        {15, 160},
        {end + 271, 1},
        {end + 273, 1},
        {end + 274, 1},
        {end + 275, 1},
        {s + 0, 2},
        {s + 2, 2},
        {s + 8, 1},
        {s + 9, 1},
        {s + 10, 1},
        {s + 11, 1},
        {s + 21, 6},
    };
    // The first write that each seek leads to; before them the file's bytes are read whole and
    // compared with the loaded ones.
    const std::vector<size_t> seekBefore = {0, 1, 3, 4, 7, 9, 13};

    edit();
    std::vector<uint8_t> complete;
    {
        const std::vector<TOccurrence> ops =
            CountOperations([&] { return WriteSaveFile(Session); });
        EXPECT_EQ(fs_.Count(FileOp::Write), static_cast<int>(writes.size()));
        // A seek comes only where a region does not start at the end of the one before. The notes
        // at 15 follow the name (1 + 14) directly, and day, month and year are neighbours, so 14
        // writes need 7 seeks.
        EXPECT_EQ(fs_.Count(FileOp::Seek), static_cast<int>(seekBefore.size()));
        EXPECT_EQ(fs_.Count(FileOp::Sync), 1);
        EXPECT_EQ(fs_.Count(FileOp::Close), 1);
        // The clean run has saved for real, and its result supplies the new bytes expected after
        // each partial save.
        complete = ReadBytes(path);
        for (const TRegion& r : writes)
            for (size_t i = r.Position; i < r.Position + r.Width; ++i)
                ASSERT_NE(complete[i], original[i]) << "test setup: byte " << i << " unchanged";

        for (const TOccurrence& op : ops) {
            SCOPED_TRACE(std::string(FileOpName(op.Op)) + " #" + std::to_string(op.Index));
            // The previous round may have left a half-written file, so the original goes back
            // before edit() loads it again.
            WriteGame(original);
            edit();
            fs_.Reset();
            fs_.FailAt(op.Op, op.Index);
            {
                TFaultyFileSystemScope scope(fs_);
                EXPECT_FALSE(WriteSaveFile(Session));
            }
            EXPECT_TRUE(Session.GameModified);
            EXPECT_EQ(fs_.Count(FileOp::Close), op.Op == FileOp::OpenReadWrite ? 0 : 1);

            // Regions before the failed step are written, the rest keep their old bytes.
            size_t writtenRegions = writes.size();
            // These operations come before the first write, so the file must be untouched. A
            // failed sync or close matches none of the cases and keeps the full count, since every
            // region is written by then.
            if (op.Op == FileOp::OpenReadWrite || op.Op == FileOp::Read || op.Op == FileOp::Size)
                writtenRegions = 0;
            if (op.Op == FileOp::Write) writtenRegions = static_cast<size_t>(op.Index);
            // If seek 4 fails, seekBefore[4] is 7: the table, both texts, the turns left and the
            // date are written, the prestige and what follows are not.
            if (op.Op == FileOp::Seek) writtenRegions = seekBefore[static_cast<size_t>(op.Index)];
            const std::vector<uint8_t> saved = ReadBytes(path);
            ASSERT_EQ(saved.size(), original.size());
            std::vector<uint8_t> expected = original;
            for (size_t w = 0; w < writtenRegions; ++w)
                std::copy_n(complete.begin() + writes[w].Position, writes[w].Width,
                            expected.begin() + writes[w].Position);
            EXPECT_TRUE(saved == expected) << writtenRegions << " regions expected written";
        }
    }
}

TEST_F(SaveFileFaultTest, SaveSyncsBeforeItCloses) {
    const std::string path = WriteGame(TSaveFileBuilder(1));
    Load(path);
    // The failing close shows two things: the sync has already been done by then, and an error as
    // late as this still makes the save fail.
    fs_.FailAt(FileOp::Close, 0);
    TFaultyFileSystemScope scope(fs_);
    EXPECT_FALSE(WriteSaveFile(Session));
    EXPECT_EQ(fs_.Count(FileOp::Sync), 1);
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(SaveFileFaultTest, SuccessfulSaveAfterAFailedOneClearsTheFlag) {
    const std::string path = WriteGame(TSaveFileBuilder(1));
    Load(path);
    {
        fs_.FailAt(FileOp::Sync, 0);
        TFaultyFileSystemScope scope(fs_);
        EXPECT_FALSE(WriteSaveFile(Session));
    }
    EXPECT_TRUE(Session.GameModified);
    // The scope has ended, so this save runs without the planned fault.
    EXPECT_TRUE(WriteSaveFile(Session));
    EXPECT_FALSE(Session.GameModified);
}
