// Writes the load fuzzer's seed corpus into a directory: saved games made by the test file
// builder that between them reach every branch of the load, the side lists, the conversions
// and the browser's start, so that fuzzing starts from real layouts and not from noise.
//
//   make_seed_corpus DIR
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/save_file_builder.h"

namespace {

TUnitSpec Unit(const std::string& name, uint8_t nation, uint16_t equipment, uint16_t organic = 0,
               uint16_t airSea = 0) {
    TUnitSpec unit;
    unit.Name = name;
    unit.Nation = nation;
    unit.Equipment = equipment;
    unit.Organic = organic;
    unit.AirSea = airSea;
    unit.Column = 5;
    unit.Row = 12;
    unit.Strength = 10;
    unit.Fuel = 40;
    unit.Ammo = 8;
    unit.Experience = 150;
    unit.MovesLeft = 3;
    return unit;
}

TSaveFileBuilder Basic(int scenario, uint32_t seed) {
    TSaveFileBuilder b(scenario, seed);
    b.Name("Seed game").Notes("A game for the fuzzer").TurnsLeft(10).Date(1, 9, 39);
    b.Prestige(500, 300).AirTransports(2, 1).SeaTransports(1, 0).Options(0x3F);
    b.Unit(0, Unit("1st Panzer", 8, 31, 0, 0));
    b.Unit(1, Unit("Polish Inf", 16, 235, 0, 0));
    b.Unit(2, Unit("3rd Infantry", 8, 1, 90, 0));
    b.Unit(3, Unit("Polish Cav", 16, 240, 0, 0));
    return b;
}

std::vector<std::pair<std::string, TSaveFileBuilder>> Seeds() {
    std::vector<std::pair<std::string, TSaveFileBuilder>> seeds;
    seeds.emplace_back("poland", Basic(1, 1));
    seeds.emplace_back("berlin", Basic(20, 2));
    seeds.emplace_back("torch-minimal", Basic(12, 3).Length(Basic(12, 3).Layout().MinimumLength));

    // A campaign whose turns have run out: Axis auxiliaries are left out, AltStrength is shown.
    TSaveFileBuilder campaign = Basic(5, 4);
    campaign.Campaign(1).TurnsLeft(0);
    for (int slot : {158, 160, 161, 162, 399})
        campaign.Unit(slot, Unit("Aux", 8, 56, 91, 0));
    seeds.emplace_back("campaign-no-turns", campaign);
    TSaveFileBuilder running = Basic(5, 5);
    running.Campaign(3).TurnsLeft(4).Unit(161, Unit("Aux Allied", 2, 300));
    seeds.emplace_back("campaign-running", running);

    // Texts without a NUL in every text field.
    TSaveFileBuilder full = Basic(1, 6);
    full.Name(std::string(14, 'N')).Notes(std::string(160, 'n'));
    full.Unit(4, Unit(std::string(20, 'U'), 8, 56)).Unit(5, Unit(std::string(19, 'V'), 16, 235));
    seeds.emplace_back("no-nul", full);

    // Equipment numbers without a row, in every equipment field, on both sides.
    TSaveFileBuilder unknown = Basic(2, 7);
    int slot = 4;
    for (uint16_t n : {0, 425, 65535}) {
        unknown.Unit(slot++, Unit("Odd Axis", 8, n, n, n));
        unknown.Unit(slot++, Unit("Odd Allied", 16, n, n, n));
    }
    seeds.emplace_back("unknown-equipment", unknown);

    // Every slot in use.
    TSaveFileBuilder crowded = Basic(12, 8);
    for (int s = 0; s < 400; ++s)
        crowded.Unit(s, Unit("Unit " + std::to_string(s), 8, 1 + s));
    seeds.emplace_back("all-slots", crowded);

    // No Allied units at all.
    TSaveFileBuilder lonely(1, 9);
    lonely.Unit(0, Unit("Alone", 8, 31));
    seeds.emplace_back("one-side", lonely);

    // Unknown nations and values above every dialog range.
    TSaveFileBuilder wild = Basic(1, 10);
    TUnitSpec big = Unit("Big", 255, 424, 424, 424);
    big.Column = 65535;
    big.Row = 65535;
    big.Strength = 255;
    big.TransportInUse = 9;
    big.Fuel = big.Ammo = big.Entrenchment = big.Suppression = big.AltStrength = 255;
    big.MovesLeft = 0;
    big.Experience = 599;
    wild.Unit(6, big).Unit(7, big);
    std::array<uint8_t, 49> raw{};
    raw.fill(0xFF);
    TUnitSpec rawUnit;
    rawUnit.Raw = raw;
    wild.Unit(8, rawUnit).Unit(9, rawUnit);
    wild.TurnsLeft(255).Date(255, 255, 255).Prestige(65535, 65535).AirTransports(255, 255);
    wild.SeaTransports(255, 255).OptionBytes({7, 0, 255, 1, 0, 2}).ComputerPlay(1, 0);
    seeds.emplace_back("wild-values", wild);

    // Cut short, and a header naming no scenario.
    seeds.emplace_back("cut-short", Basic(1, 11).Length(Basic(1, 11).Layout().MinimumLength - 1));
    seeds.emplace_back("scenario-39", Basic(1, 12).ScenarioByte(39));
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "make_seed_corpus: cannot make %s: %s\n", argv[1],
                     error.message().c_str());
        return 1;
    }
    int written = 0;
    for (const auto& [name, builder] : Seeds()) {
        if (!builder.WriteTo((dir / name).string())) {
            std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", name.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("make_seed_corpus: %d files in %s\n", written, argv[1]);
    return 0;
}
