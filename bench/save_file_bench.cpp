// Reading and writing saves from a file, as Open, Save and Save as do: the shortest and the
// longest layout, and the longest alone for the rest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "game/save_file.h"
#include "game/save_flow.h"
#include "support/load_into.h"
#include "sys/backups.h"

namespace {

// The saves' answers: go on, so that every round writes.
class TGoOn : public TSaveQuestions {
    bool GoOnAfterChange(const std::string&, TDiskChange, bool) override { return true; }
    bool SaveWithoutBackup(const std::string&, const TFileError&) override { return true; }
};

// The benchmarks of a load and a save run on the shortest and the longest of the layouts, so
// that their cost can be set beside the file's size.
void LayoutArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scenario"})->Arg(SmallestScenario)->Arg(LargestScenario);
}

void LabelWithSize(benchmark::State& state, const TSaveFileBuilder& save) {
    const size_t bytes = save.Bytes().size();
    state.SetLabel(std::string(state.range(0) == LargestScenario ? "longest" : "shortest") +
                   " layout, " + std::to_string(bytes) + " bytes");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ReadSave(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    const TSaveFileBuilder save = FullSave(static_cast<int>(state.range(0)));
    if (!save.WriteTo(path)) throw std::runtime_error("cannot write " + path);
    for (auto _ : state) {
        const TReadResult read = ReadSaveFile(path);
        if (!read) {
            state.SkipWithError("ReadSaveFile failed");
            break;
        }
        benchmark::DoNotOptimize(read.Save.UnitTable.data());
    }
    LabelWithSize(state, save);
}
BENCHMARK(BM_ReadSave)->Apply(LayoutArgs);

// The fields written into the file in place (WriteSaveFile), as every save did before it made
// the file whole, and as a save still does where a new file cannot keep the old one. Every
// save syncs the file to the disk, so this measures the file system under TMPDIR as much as
// the program.
void BM_WriteSave(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    const TSaveFileBuilder save = FullSave(static_cast<int>(state.range(0)));
    TOpenGame game;
    if (!save.WriteTo(path) || !LoadInto(game, path))
        throw std::runtime_error("cannot set up " + path);
    game.CurrentFileName = path;
    for (auto _ : state) {
        if (!WriteSaveFile(game)) {
            state.SkipWithError("WriteSaveFile failed");
            break;
        }
    }
    LabelWithSize(state, save);
}
BENCHMARK(BM_WriteSave)->Apply(LayoutArgs)->Unit(benchmark::kMicrosecond);

// What the save above costs the kernel alone: the same file written whole with one pwrite and
// synced, with no checks of what is on the disk, no backup and no fields of the program.
void BM_PlainWriteAndSync(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    const std::vector<uint8_t> bytes = FullLargestSave().Bytes();
    if (!FullLargestSave().WriteTo(path)) throw std::runtime_error("cannot write " + path);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const bool ok =
            fd >= 0 &&
            ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) {
            state.SkipWithError("the plain write failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteAndSync)->Unit(benchmark::kMicrosecond);

// The editor's Save and set as they now go: the file looked at and compared, the new file made
// whole beside it, synced, compared once more, renamed over it and the directory synced. No
// backup: the first save of a run keeps one, later ones do not.
void BM_SaveLargestSave(benchmark::State& state) {
    TGoOn goOn;
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    TOpenGame game;
    if (!FullLargestSave().WriteTo(path) || !LoadInto(game, path))
        throw std::runtime_error("cannot set up " + path);
    game.BackupsEnabled = false;
    game.CurrentFileName = path;
    for (auto _ : state) {
        if (SaveGame(game, goOn).Outcome != TSaveOutcome::Saved) {
            state.SkipWithError("SaveGame failed");
            break;
        }
    }
    ResetBackups();
}
BENCHMARK(BM_SaveLargestSave)->Unit(benchmark::kMicrosecond);

// What a new file costs the kernel alone: the same bytes into a new file, synced, renamed over
// the old one and the directory synced, with nothing of the program's.
void BM_PlainReplaceAndSync(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    const std::string temp = dir / "GAME.TMP";
    const std::vector<uint8_t> bytes = FullLargestSave().Bytes();
    if (!FullLargestSave().WriteTo(path)) throw std::runtime_error("cannot write " + path);
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
        const int dirFd = ::open(std::filesystem::path(path).parent_path().c_str(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dirFd >= 0 && ::fsync(dirFd) == 0;
        if (dirFd >= 0) ::close(dirFd);
        if (!ok) {
            state.SkipWithError("the plain replacement failed");
            break;
        }
    }
}
BENCHMARK(BM_PlainReplaceAndSync)->Unit(benchmark::kMicrosecond);

// The fields from the bytes alone, as every load does after its one read.
void BM_ParseLargestImage(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FullLargestSave().Bytes();
    for (auto _ : state) {
        TParsedSave parsed = ParseSaveImage(bytes);
        benchmark::DoNotOptimize(parsed.Save.UnitTable.data());
    }
}
BENCHMARK(BM_ParseLargestImage);

// A file far larger than any save (512 MiB, all of it a hole): refused from its size, unread.
void BM_RefuseOversizedFile(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    if (!FullLargestSave().WriteTo(path)) throw std::runtime_error("cannot write " + path);
    std::filesystem::resize_file(path, uint64_t{512} << 20);
    for (auto _ : state) {
        if (ReadSaveFile(path).Error != TReadError::TooLarge) {
            state.SkipWithError("the oversized file was not refused");
            break;
        }
    }
}
BENCHMARK(BM_RefuseOversizedFile);

// Save as over an existing file: the whole image into a temporary file, synced, renamed. As
// with the save in place, the sync makes this a measure of the file system too.
void BM_SaveAs(benchmark::State& state) {
    TGoOn goOn;
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    const TSaveFileBuilder save = FullSave(static_cast<int>(state.range(0)));
    TOpenGame game;
    if (!save.WriteTo(path) || !LoadInto(game, path))
        throw std::runtime_error("cannot set up " + path);
    game.BackupsEnabled = false;
    const std::string targets[2] = {dir / "GAME.SV1", dir / "GAME.SV2"};
    game.CurrentFileName = path;
    int turn = 0;
    for (auto _ : state) {
        // Between two names, so that each save replaces a file that is not the open one.
        if (SaveGameAs(game, targets[turn++ % 2], goOn).Outcome != TSaveOutcome::Saved) {
            state.SkipWithError("SaveGameAs failed");
            break;
        }
    }
    LabelWithSize(state, save);
    ResetBackups();
}
BENCHMARK(BM_SaveAs)->Apply(LayoutArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
