// Every file operation of a load, a save and the Save-as copy, failed one at a time through
// the running editor: the message, the program's state afterwards and the bytes of every file.
#include <gtest/gtest.h>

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
    EXPECT_GT(counts[static_cast<int>(FileOp::Read)], 10);
    EXPECT_GT(counts[static_cast<int>(FileOp::Seek)], 4);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Write)], 0);

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ResetProgramState();
        fs_.Reset();
        fs_.FailAt(fault.Op, fault.Index, fault.Kind);
        // The existence probe failing means the name is not there at all.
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

    std::array<int, kFileOpCount> counts{};
    screen.Key(kbEnter);  // Edit Game, unchanged
    Edit();
    Disarm();
    Save();
    CountInto(counts);
    screen.Check([this, &path] { ExpectOpen(path, false); });
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(Bytes(path), saved);
    EXPECT_EQ(counts[static_cast<int>(FileOp::OpenReadWrite)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Sync)], 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Close)], 1);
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
        Acknowledge("Error writing file.");
        screen.Check([this, &path, &before, &clean] {
            EXPECT_TRUE(fs_.Triggered());
            ExpectOpen(path, true);
            // What was written before the failure stays written, and nothing else changed.
            EXPECT_EQ(FirstChangeOutside(clean.Written, before, Bytes(path)), -1);
        });
        // Nothing was lost: the edits are all still there for the next try.
        Disarm();
        Save();
        screen.Check([this, &path, &saved] {
            ExpectOpen(path, false);
            EXPECT_EQ(Bytes(path), saved);
        });
        screen.Alt('x');
        Run({"1"});
    }
    std::printf("[  FAULTS  ] %zu faults injected into the save\n", faults.size());
    RecordProperty("faults", static_cast<int>(faults.size()));
}

TEST_F(FaultSweepTest, EveryFailedOperationOfSaveAsKeepsTheSourceAndNothingIsLost) {
    const TSaveFileBuilder game = Game();
    const std::string source = WriteGame("GAME.SV0", game);
    const std::string target = dir / "GAME.SV5";
    const std::vector<uint8_t> before = Bytes(source);
    const TFileLayout layout = *LayoutOfFile(before);
    const TSaveExpectation clean = ExpectedSave(before, layout, std::vector<bool>(400, false));
    const std::vector<uint8_t> saved = Edited(clean.Bytes, layout);
    // The copy moves the file in blocks of 1024 bytes: one read and one write each, and a
    // last read that finds the end.
    const int blocks = static_cast<int>((before.size() + 1023) / 1024);
    ASSERT_GT(before.size() % 1024, 0u) << "the last block should be a short one";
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
    EXPECT_GE(counts[static_cast<int>(FileOp::Read)], blocks + 1);
    EXPECT_EQ(counts[static_cast<int>(FileOp::Sync)], 2);  // the copy, then the edits
    EXPECT_EQ(counts[static_cast<int>(FileOp::Close)], 3);

    enum class Phase { Harmless, Copy, Write };
    auto phaseOf = [blocks](const TFault& f) {
        switch (f.Op) {
            case FileOp::Exists:    // the target is not there either way
            case FileOp::SameFile:  // it is not the open file either way
                return Phase::Harmless;
            case FileOp::Read:
                if (f.Index > blocks) return Phase::Write;
                // A short read is no error to the copy: it reads on.
                return f.Kind == FaultKind::Short ? Phase::Harmless : Phase::Copy;
            case FileOp::OpenRead:
            case FileOp::CreateTruncate:
                return Phase::Copy;
            case FileOp::Write:
                return f.Index < blocks ? Phase::Copy : Phase::Write;
            case FileOp::Sync:
                return f.Index < 1 ? Phase::Copy : Phase::Write;
            case FileOp::Close:
                return f.Index < 2 ? Phase::Copy : Phase::Write;
            default:
                return Phase::Write;
        }
    };

    const std::vector<TFault> faults = FaultsOf(counts);
    for (const TFault& fault : faults) {
        SCOPED_TRACE(Name(fault));
        ASSERT_TRUE(game.WriteTo(source));
        std::filesystem::remove(target);
        ResetProgramState();
        fs_.Reset();
        const Phase phase = phaseOf(fault);
        screen.Key(kbEnter);
        Edit();
        Arm(fault);
        SaveAs("GAME.SV5");
        if (phase == Phase::Harmless) {
            ExpectNotShown("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                ExpectOpen(target, false);
                EXPECT_EQ(Bytes(target), saved);
            });
        } else if (phase == Phase::Copy) {
            Acknowledge("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                ExpectOpen(source, true);
                // An incomplete target stays, holding a first part of the source at most.
                if (std::filesystem::exists(target)) {
                    const std::vector<uint8_t> partial = Bytes(target);
                    ASSERT_LE(partial.size(), before.size());
                    EXPECT_TRUE(std::equal(partial.begin(), partial.end(), before.begin()));
                }
            });
            // Again without a fault: the copy and the edits land in the target.
            Disarm();
            const bool targetMade =
                fault.Op != FileOp::OpenRead && fault.Op != FileOp::CreateTruncate;
            SaveAs("GAME.SV5");
            if (targetMade) Acknowledge("Overwrite " + target + "?");
            screen.Check([&] {
                ExpectOpen(target, false);
                EXPECT_EQ(Bytes(target), saved);
            });
        } else {
            Acknowledge("Error writing file.");
            screen.Check([&] {
                EXPECT_TRUE(fs_.Triggered());
                // The copy is the current file now and holds the edits only in part.
                ExpectOpen(target, true);
                EXPECT_EQ(FirstChangeOutside(clean.Written, before, Bytes(target)), -1);
            });
            Disarm();
            Save();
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
