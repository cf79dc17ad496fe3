// Reading and writing the largest save from a file, as Open and Save do.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_support.h"
#include "game/save_file.h"

namespace {

void BM_ReadLargestSave(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    if (!FullLargestSave().WriteTo(path)) throw std::runtime_error("cannot write " + path);
    for (auto _ : state) {
        if (!ReadSaveFile(path)) {
            state.SkipWithError("ReadSaveFile failed");
            break;
        }
        benchmark::DoNotOptimize(SaveFile.UnitTable.data());
    }
    ResetGameState();
}
BENCHMARK(BM_ReadLargestSave);

// Every save syncs the file to the disk, so this measures the file system under TMPDIR as
// much as the program.
void BM_WriteLargestSave(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    if (!FullLargestSave().WriteTo(path) || !ReadSaveFile(path))
        throw std::runtime_error("cannot set up " + path);
    CurrentFileName = path;
    for (auto _ : state) {
        if (!WriteSaveFile()) {
            state.SkipWithError("WriteSaveFile failed");
            break;
        }
    }
    ResetGameState();
}
BENCHMARK(BM_WriteLargestSave)->Unit(benchmark::kMicrosecond);

}  // namespace
