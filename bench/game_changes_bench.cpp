// The Changes dialog's model on a save whose 400 unit slots are all in use: the list of what the
// edits change, built at the dialog's opening and after each revert, and one revert; and set's
// list of what it changes, against the written game read again.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "app/game_changes.h"
#include "bench_support.h"

namespace {

// The longest layout, full, with its prestige and one unit's strength edited.
TSaveFile EditedFullSave() {
    TParsedSave parsed = ParseSaveImage(FullLargestSave().Bytes());
    if (parsed.Error != TReadError::None) throw std::runtime_error(parsed.Reason);
    TSaveFile save = std::move(parsed.Save);
    save.GameInfo.PrestigeAxis = 1234;
    save.UnitTable[UnitLayout::Strength] ^= 1;
    return save;
}

void BM_UnsavedChangesFull(benchmark::State& state) {
    const TSaveFile save = EditedFullSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(UnsavedChanges(save));
    if (UnsavedChanges(save).size() != 2) state.SkipWithError("not the two edits");
}
BENCHMARK(BM_UnsavedChangesFull);

void BM_RevertChangeOfAUnitFull(benchmark::State& state) {
    const TSaveFile edited = EditedFullSave();
    const TFieldChange change = UnsavedChanges(edited).front();
    if (change.Slot != 0) state.SkipWithError("not the unit's change");
    for (auto _ : state) {
        TSaveFile save = edited;
        RevertChange(save, change);
        benchmark::DoNotOptimize(save.UnitTable[UnitLayout::Strength]);
    }
}
BENCHMARK(BM_RevertChangeOfAUnitFull);

void BM_SetChangesFull(benchmark::State& state) {
    const TSaveFile edited = EditedFullSave();
    const TGameSnapshot loaded = SnapshotOf(LoadedSave(edited));
    for (auto _ : state)
        benchmark::DoNotOptimize(FieldChanges(loaded, WrittenSnapshotOf(edited)));
    if (FieldChanges(loaded, WrittenSnapshotOf(edited)).size() != 2)
        state.SkipWithError("not the two edits");
}
BENCHMARK(BM_SetChangesFull);

}  // namespace
