// What the benchmarks share: a scratch directory and the largest save there is, with every unit
// slot in use.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "equipment/equipment_table.h"
#include "support/save_file_builder.h"

// Scenario 20 has the largest grid block, so its saves are the longest files.
constexpr int LargestScenario = 20;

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

// Scenario 20 with all 400 unit slots in use, each unit named and equipped differently.
inline TSaveFileBuilder FullLargestSave() {
    TSaveFileBuilder builder(LargestScenario);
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
