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

class FaultSweepTest : public TrustTest {
  protected:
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
        screen.Check([] {
            SaveFile.GameInfo.TurnsLeft = 21;
            SaveFile.UnitTable[31] = 7;
            GameModified = true;
        });
    }
    static std::vector<uint8_t> Edited(std::vector<uint8_t> bytes, const TFileLayout& layout) {
        bytes[layout.UnitTableEnd + 271] = 21;
        bytes[layout.UnitTableOffset + 31] = 7;
        return bytes;
    }

    TFaultyFileSystem fs_;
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
        ResetProgramState();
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
    Save();
    CountInto(counts);
    screen.Check([this, &path] { ExpectOpen(path, false); });
    screen.Alt('x');
    Run({"--no-backup", "1"});
    EXPECT_EQ(Bytes(path), saved);
    // The file is read whole to compare it with the loaded bytes, then written in place.
    EXPECT_EQ(counts[static_cast<int>(FileOp::OpenRead)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::OpenReadWrite)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Sync)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Close)], 2);
    EXPECT_GT(counts[static_cast<int>(FileOp::Write)], 10);

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ASSERT_TRUE(game.WriteTo(path));
        ResetProgramState();
        fs_.Reset();
        screen.Key(kbEnter);
        Edit();
        Arm(fault);
        Save();
        ExpectShown(path + ": ");
        Acknowledge("Error writing file.");
        screen.Check([this, &path, &before, &clean] {
            EXPECT_TRUE(fs_.Triggered());
            ExpectOpen(path, true);
            // What was written before the failure stays written, and nothing else changed.
            EXPECT_EQ(FirstChangeOutside(clean.Written, before, Bytes(path)), -1);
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

    // Steps that only ask: whether the target exists (for the question), whether it is the open
    // file, and what the open file holds now (for the warning of a change): failing, they
    // change nothing. The open file is closed first (Close #0); the new file after it.
    auto harmless = [](const TFault& f) {
        switch (f.Op) {
            case FileOp::Exists:
            case FileOp::SameFile:
            case FileOp::OpenRead:
            case FileOp::Size:
            case FileOp::Read:
                return true;
            case FileOp::Close:
                return f.Index == 0;
            default:
                return false;
        }
    };

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ASSERT_TRUE(game.WriteTo(source));
        std::filesystem::remove(target);
        ResetProgramState();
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
            ExpectShown(target + ": ");
            Acknowledge("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                // Nothing was made, and the open file, its name and its edits are as they were.
                ExpectOpen(source, true);
                EXPECT_EQ(TTempDir::Names(dir.Path()), std::vector<std::string>{"GAME.SV0"});
            });
            // Again without a fault: the edits land in the target.
            Disarm();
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
