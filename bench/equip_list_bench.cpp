// The browser's lists: BuildEquipList in each sort order, over all classes and over one, and a
// search that tests every one of the 424 labels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"
#include "equipment/label_matches.h"

namespace {

const char* const SortNames[SortOrderCount] = {
    "name", "soft_attack", "hard_attack", "air_attack", "naval_attack", "ground_defense", "cost"};

// Filter 1 is the first class; with every order the rows are sorted anew.
void BM_BuildEquipList(benchmark::State& state) {
    const auto sortOrder = static_cast<int16_t>(state.range(0));
    const auto filter = static_cast<int16_t>(state.range(1));
    state.SetLabel(std::string(SortNames[sortOrder]) + (filter == 0 ? ", all" : ", one class"));
    size_t rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TStringCollection> labels = BuildEquipList(sortOrder, filter).Labels;
        rows = static_cast<size_t>(labels->Count());
        benchmark::DoNotOptimize(labels.get());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildEquipList)
    ->ArgsProduct({benchmark::CreateDenseRange(0, SortOrderCount - 1, 1), {0, 1}});

// What one Search does when no label holds the text: every label is fetched from the list and
// tested, as the browser walks its list once round.
void BM_SearchAllLabels(benchmark::State& state) {
    std::unique_ptr<TStringCollection> labels = BuildEquipList(SortByName, 0).Labels;
    const int count = labels->Count();
    const std::string text = "no such name";
    int matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (int i = 0; i < count; ++i)
            matches += LabelMatches(text, labels->GetText(i), 16) ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
    if (count != EquipmentCount || matches != 0) state.SkipWithError("unexpected labels");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SearchAllLabels);

}  // namespace
