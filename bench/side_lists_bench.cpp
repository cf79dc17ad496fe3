// Building both side lists from a unit table whose 400 slots are all in use, as every load does.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_support.h"
#include "game/save_file.h"
#include "support/load_into.h"
#include "units/editor_session.h"
#include "units/side_lists.h"

namespace {

void BM_BuildSideListsFull(benchmark::State& state) {
    TBenchDir dir;
    const std::string path = dir / "GAME.SV0";
    TEditorSession session;
    if (!FullLargestSave().WriteTo(path) || !LoadInto(session, path))
        throw std::runtime_error("cannot set up " + path);
    for (auto _ : state) {
        BuildSideLists(session, session.SaveFile);
        benchmark::DoNotOptimize(session.AxisUnitList.get());
    }
    if (session.AxisCount != 200 || session.AlliedCount != 200)
        state.SkipWithError("not all slots listed");
}
BENCHMARK(BM_BuildSideListsFull);

}  // namespace
