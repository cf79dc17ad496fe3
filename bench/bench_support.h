// What the benchmarks share: a scratch directory, and the saves of the shortest and the longest
// layout with every unit slot in use.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "equipment/equipment_table.h"
#include "game/save_layout.h"
#include "game/scenario_table.h"
#include "support/save_file_builder.h"

// The scenario whose layout makes the longest save file (its grid block is the largest), or
// with shortest set the shortest one; the first of equals.
inline int ScenarioOfLength(bool shortest) {
    int chosen = 1;
    size_t chosenLength = MinimumFileLength(ComputeOffsets(ScenarioTable[0]));
    for (int n = 2; n <= ScenarioCount; ++n) {
        const size_t length = MinimumFileLength(ComputeOffsets(ScenarioTable[n - 1]));
        if (shortest ? length < chosenLength : length > chosenLength) {
            chosen = n;
            chosenLength = length;
        }
    }
    return chosen;
}
inline const int LargestScenario = ScenarioOfLength(false);
inline const int SmallestScenario = ScenarioOfLength(true);

// A fresh directory under $TMPDIR (or /tmp), removed with what it holds. TMPDIR chooses the
// file system that the save benchmarks read and sync on.
class TBenchDir {
  public:
    TBenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tromek-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TBenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TBenchDir(const TBenchDir&) = delete;
    TBenchDir& operator=(const TBenchDir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A save of the scenario with all 400 unit slots in use, each unit named and equipped
// differently.
inline TSaveFileBuilder FullSave(int scenario) {
    TSaveFileBuilder builder(scenario);
    for (int slot = 0; slot < 400; ++slot) {
        TUnitSpec unit;
        char name[21];
        std::snprintf(name, sizeof name, "%s unit %03d", slot % 2 == 0 ? "Axis" : "Allied", slot);
        unit.Name = name;
        unit.Equipment = static_cast<uint16_t>(slot % EquipmentCount + 1);
        unit.Column = static_cast<uint16_t>(slot % 60);
        unit.Row = static_cast<uint16_t>(slot / 60);
        unit.Experience = static_cast<uint16_t>(slot % 600);
        builder.Unit(slot, unit);
    }
    return builder;
}

// The longest save there is.
inline TSaveFileBuilder FullLargestSave() {
    return FullSave(LargestScenario);
}
