// Building both side lists from a unit table whose 400 slots are all in use, as every load does.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_support.h"
#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_state.h"

namespace {

void BM_BuildSideListsFull(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    if (!FullLargestSave().WriteTo(path) || !ReadSaveFile(path))
        throw std::runtime_error("cannot set up " + path);
    for (auto _ : state) {
        BuildSideLists(SaveFile);
        benchmark::DoNotOptimize(AxisUnitList.get());
    }
    if (AxisCount != 200 || AlliedCount != 200) state.SkipWithError("not all slots listed");
    ResetUnitState();
    ResetGameState();
}
BENCHMARK(BM_BuildSideListsFull);

}  // namespace
