// Every file operation of a load, a save and Save as, failed one at a time through the running
// editor: the message and its cause, the program's state afterwards and the bytes of every
// file. (The backups and the questions of a changed file are swept in save_flow_sweep_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/faulty_file_system.h"
#include "trust/trust_fixture.h"

namespace {

struct TFault {
    FileOp Op;
    int Index;
    FaultKind Kind;
};

std::string Name(const TFault& f) {
    return std::string(FileOpName(f.Op)) + " #" + std::to_string(f.Index) +
           (f.Kind == FaultKind::Short ? " (short)" : "");
}

// Every operation a clean run did, each once as an error, and reads and writes also cut short.
std::vector<TFault> FaultsOf(const std::array<int, kFileOpCount>& counts) {
    std::vector<TFault> faults;
    for (int op = 0; op < kFileOpCount; ++op) {
        const auto kind = static_cast<FileOp>(op);
        for (int i = 0; i < counts[op]; ++i) {
            faults.push_back({kind, i, FaultKind::Error});
            if (kind == FileOp::Read || kind == FileOp::Write)
                faults.push_back({kind, i, FaultKind::Short});
        }
    }
    return faults;
}

// Where each operation of a clean run came, to tell the steps of a save apart by their place.
class TOrder {
  public:
    void Note(FileOp op) { sequence_.push_back(op); }
    void Clear() { sequence_.clear(); }
    // The place of the index-th operation of kind op; -1 when there was none.
    long At(FileOp op, int index) const {
        for (size_t i = 0; i < sequence_.size(); ++i)
            if (sequence_[i] == op && index-- == 0) return static_cast<long>(i);
        return -1;
    }
    // The place of the last operation of kind op before the place before; -1 when none.
    long LastBefore(FileOp op, long before) const {
        for (long i = before - 1; i >= 0; --i)
            if (sequence_[static_cast<size_t>(i)] == op) return i;
        return -1;
    }

  private:
    std::vector<FileOp> sequence_;
};

// Failing, these steps of a replacement change nothing a user would see: the look for stale
// temporary files, the last comparison before the rename (a failed one starts the save again
// from a new look), and the read after it that looks for a write that raced the rename.
bool HarmlessInTheReplacement(const TOrder& order, const TFault& f) {
    if (f.Op == FileOp::ListDirectory) return true;
    const long at = order.At(f.Op, f.Index);
    const long rename = order.At(FileOp::Rename, 0);
    const long tempClosed = order.LastBefore(FileOp::Close, rename);
    return (at > tempClosed && at < rename) || (at > rename && f.Op != FileOp::SyncDirectory);
}

class FaultSweepTest : public TrustTest {
  protected:
    void SetUp() override {
        TrustTest::SetUp();
        fs_.BeforeEach([this](FileOp op) { order_.Note(op); });
    }

    // Takes the counts of the operations done since the last Reset.
    void CountInto(std::array<int, kFileOpCount>& counts) {
        screen.Check([this, &counts] {
            for (int op = 0; op < kFileOpCount; ++op)
                counts[op] = fs_.Count(static_cast<FileOp>(op));
        });
    }
    void Arm(const TFault& f) {
        screen.Check([this, f] {
            fs_.Reset();
            fs_.FailAt(f.Op, f.Index, f.Kind);
        });
    }
    void Disarm() {
        screen.Check([this] { fs_.Reset(); });
    }

    // Edits made while the game is open: turns left and the strength of the first unit.
    void Edit() {
        screen.Check([this] {
            Session().SaveFile.GameInfo.TurnsLeft = 21;
            Session().SaveFile.UnitTable[31] = 7;
            Session().GameModified = true;
        });
    }
    static std::vector<uint8_t> Edited(std::vector<uint8_t> bytes, const TFileLayout& layout) {
        bytes[layout.UnitTableEnd + 271] = 21;
        bytes[layout.UnitTableOffset + 31] = 7;
        return bytes;
    }

    TFaultyFileSystem fs_;
    TOrder order_;
};

TEST_F(FaultSweepTest, EveryFailedOperationOfTheLoadLeavesNoFileOpenAndTheFileAsItWas) {
    const std::string path = WriteGame("GAME.SV0", Game());
    const std::vector<uint8_t> before = Bytes(path);
    TFaultyFileSystemScope scope(fs_);

    std::array<int, kFileOpCount> counts{};
    CountInto(counts);  // the load is over once the Edit Game dialog waits
    ExpectShown("Edit Game");
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(counts[static_cast<int>(FileOp::OpenReadWrite)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Close)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Read)], 1);  // the whole file at once
    EXPECT_EQ(counts[static_cast<int>(FileOp::Seek)], 0);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Write)], 0);

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ResetBackups();
        fs_.Reset();
        fs_.FailAt(fault.Op, fault.Index, fault.Kind);
        // The existence probe failing means the name is not there at all.
        ExpectShown(path + ": Input/output error");
        Acknowledge(fault.Op == FileOp::Exists ? "Cannot open " : "Error reading file.");
        screen.Check([this] {
            EXPECT_TRUE(fs_.Triggered());
            ExpectNoFileOpen();
        });
        ExpectNotShown("Edit Game");
        screen.Alt('x');  // nothing unsaved: no question
        Run({"1"});
        EXPECT_EQ(Bytes(path), before);
    }
    std::printf("[  FAULTS  ] %zu faults injected into the load\n", faults.size());
    RecordProperty("faults", static_cast<int>(faults.size()));
}

TEST_F(FaultSweepTest, EveryFailedOperationOfASaveKeepsTheEditsAndASecondSaveCompletesIt) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    const std::vector<uint8_t> before = Bytes(path);
    const TFileLayout layout = *LayoutOfFile(before);
    const TSaveExpectation clean = ExpectedSave(before, layout, std::vector<bool>(400, false));
    const std::vector<uint8_t> saved = Edited(clean.Bytes, layout);
    TFaultyFileSystemScope scope(fs_);

    // Without backups: those have a sweep of their own.
    std::array<int, kFileOpCount> counts{};
    screen.Key(kbEnter);  // Edit Game, unchanged
    Edit();
    Disarm();
    screen.Check([this] { order_.Clear(); });
    Save();
    CountInto(counts);
    screen.Check([this, &path] { ExpectOpen(path, false); });
    screen.Alt('x');
    Run({"--no-backup", "1"});
    EXPECT_EQ(Bytes(path), saved);
    // The file is read whole to compare it with the loaded bytes, then made anew beside it in
    // one write, compared once more, renamed over it and its directory synced.
    EXPECT_EQ(counts[static_cast<int>(FileOp::OpenReadWrite)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::CreateNew)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::SetOwner)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Write)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Sync)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Rename)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::SyncDirectory)], 1);
    const TOrder order = order_;

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ASSERT_TRUE(game.WriteTo(path));
        ResetBackups();
        fs_.Reset();
        screen.Key(kbEnter);
        Edit();
        Arm(fault);
        Save();
        // A disk too full for the new file: the fields go into the old one in place.
        const bool full = fault.Op == FileOp::Write && fault.Kind == FaultKind::Short;
        if (full || HarmlessInTheReplacement(order, fault)) {
            ExpectNotShown("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                ExpectOpen(path, false);
                EXPECT_EQ(Bytes(path), saved);
            });
            screen.Alt('x');
            Run({"--no-backup", "1"});
            continue;
        }
        ExpectShown(path + ": ");
        Acknowledge("Error writing file.");
        screen.Check([&] {
            EXPECT_TRUE(fs_.Triggered());
            ExpectOpen(path, true);
            // The old file whole, or, when only the directory's sync failed, the new one.
            EXPECT_EQ(Bytes(path), fault.Op == FileOp::SyncDirectory ? saved : before);
        });
        // Nothing was lost: the edits are all still there for the next try, which takes the
        // fields it wrote itself for no change by another program.
        Disarm();
        Save();
        ExpectNotShown("changed on disk");
        screen.Check([this, &path, &saved] {
            ExpectOpen(path, false);
            EXPECT_EQ(Bytes(path), saved);
        });
        screen.Alt('x');
        Run({"--no-backup", "1"});
    }
    std::printf("[  FAULTS  ] %zu faults injected into the save\n", faults.size());
    RecordProperty("faults", static_cast<int>(faults.size()));
}

TEST_F(FaultSweepTest, EveryFailedOperationOfSaveAsKeepsEveryFileAndLeavesNoTemporaryFile) {
    const TSaveFileBuilder game = Game();
    const std::string source = WriteGame("GAME.SV0", game);
    const std::string target = dir / "GAME.SV5";
    const std::vector<uint8_t> before = Bytes(source);
    const TFileLayout layout = *LayoutOfFile(before);
    const TSaveExpectation clean = ExpectedSave(before, layout, std::vector<bool>(400, false));
    const std::vector<uint8_t> saved = Edited(clean.Bytes, layout);
    TFaultyFileSystemScope scope(fs_);

    std::array<int, kFileOpCount> counts{};
    screen.Key(kbEnter);
    Edit();
    Disarm();
    screen.Check([this] { order_.Clear(); });
    SaveAs("GAME.SV5");
    CountInto(counts);
    screen.Check([this, &target] { ExpectOpen(target, false); });
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(Bytes(source), before);
    EXPECT_EQ(Bytes(target), saved);
    // The new file is written whole from the loaded bytes, in one write, and renamed into place.
    EXPECT_EQ(counts[static_cast<int>(FileOp::CreateNew)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Write)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Sync)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Rename)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::CreateTruncate)], 0);
    EXPECT_EQ(counts[static_cast<int>(FileOp::SyncDirectory)], 1);
    const TOrder order = order_;

    // Steps that only ask: whether the target exists (for the question), whether it is the open
    // file, and what the open file holds now (for the warning of a change), all before the
    // target is looked at (OpenReadWrite #1): failing, they change nothing; nor do the harmless
    // steps of the replacement.
    auto harmless = [&order](const TFault& f) {
        return order.At(f.Op, f.Index) < order.At(FileOp::OpenReadWrite, 1) ||
               HarmlessInTheReplacement(order, f);
    };

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ASSERT_TRUE(game.WriteTo(source));
        std::filesystem::remove(target);
        ResetBackups();
        fs_.Reset();
        screen.Key(kbEnter);
        Edit();
        Arm(fault);
        SaveAs("GAME.SV5");
        if (harmless(fault)) {
            ExpectNotShown("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                ExpectOpen(target, false);
                EXPECT_EQ(Bytes(target), saved);
            });
        } else {
            ExpectShown(": ");
            Acknowledge("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                if (fault.Op == FileOp::SyncDirectory) {
                    // Renamed into place, its directory not synced: it is the open file now.
                    ExpectOpen(target, true);
                    EXPECT_EQ(Bytes(target), saved);
                    return;
                }
                // Nothing was made, and the open file, its name and its edits are as they were.
                ExpectOpen(source, true);
                EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV0"});
            });
            // Again without a fault: the edits land in the target.
            Disarm();
            if (fault.Op == FileOp::SyncDirectory)
                Save();
            else
                SaveAs("GAME.SV5");
            screen.Check([&] {
                ExpectOpen(target, false);
                EXPECT_EQ(Bytes(target), saved);
            });
        }
        screen.Alt('x');
        Run({"1"});
        // The file that was open keeps its contents whatever happened to the copy.
        EXPECT_EQ(Bytes(source), before);
    }
    std::printf("[  FAULTS  ] %zu faults injected into Save as\n", faults.size());
    RecordProperty("faults", static_cast<int>(faults.size()));
}

}  // namespace
