// Writes a demo saved game to try the editor on: Poland, 1 September 1939, a scenario game
// against the computer with German and Polish units on the map.
//
//   make_demo_save [--force] [file]     (file defaults to GAME.SV0)
//
// An existing file is left alone unless --force is given, so that a real saved game in the
// current directory is never overwritten by accident.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "equipment/equipment_table.h"
#include "game/game_info.h"
#include "support/save_file_builder.h"

constexpr uint8_t German = 8;
constexpr uint8_t Polish = 16;

// One row of the tables below, filled by position, so the order of the fields matters: 2, 9, 10,
// 120, 0, 6 is column 2, row 9, strength 10, experience 120, no entrenchment and 6 moves left.
struct TDemoUnit {
    const char* Name;
    // A name from the equipment table, turned into its number when the program runs. A misspelt
    // name compiles and only shows up then, as a message and exit code 1.
    const char* Equipment;
    const char* Organic;  // nullptr: none
    uint16_t Column;
    uint16_t Row;
    uint8_t Strength;
    uint16_t Experience;
    uint8_t Entrenchment;
    uint8_t MovesLeft;
};

// Axis units stand in the west, north and south of the map; Allied units hold the centre.
static const TDemoUnit GermanUnits[] = {
    {"1st Panzer", "PzIA", nullptr, 2, 9, 10, 120, 0, 6},
    {"2nd Panzer", "PzIIA", nullptr, 3, 12, 10, 110, 0, 6},
    {"3rd Panzer", "PzIB", nullptr, 5, 2, 10, 100, 0, 6},
    {"4th Panzer", "PzIIA", nullptr, 2, 7, 10, 130, 0, 6},
    {"1st Light", "Pz 35(t)", nullptr, 3, 10, 10, 90, 0, 6},
    {"3rd Infantry", "39 Wehr Inf", "Opel 6700", 4, 3, 10, 100, 1, 3},
    {"8th Infantry", "39 Wehr Inf", "Opel 6700", 1, 13, 10, 100, 1, 3},
    {"10th Infantry", "39 Wehr Inf", nullptr, 2, 5, 10, 90, 1, 3},
    {"14th Infantry", "39 Wehr Inf", nullptr, 1, 11, 10, 90, 1, 3},
    {"1st Mountain", "39 Wehr Inf", nullptr, 6, 14, 10, 140, 2, 3},
    {"Pioneer Bn 62", "Pioniere Inf", "Opel 6700", 3, 8, 10, 110, 0, 3},
    {"Art Rgt 3", "10.5 leFH 18", "Opel 6700", 1, 9, 10, 80, 0, 1},
    {"Art Rgt 14", "15 sFH 18", "Opel 6700", 1, 6, 10, 80, 0, 1},
    {"PzJg Abt 1", "3.7 PaK35/36", "Opel 6700", 4, 11, 10, 70, 0, 2},
    {"Recon Abt 8", "PSW 222/4r", nullptr, 5, 4, 10, 100, 0, 8},
    {"Flak Abt 31", "8.8 FlaK 18", "Opel 6700", 2, 10, 10, 60, 0, 1},
    {"JG 2", "BF109e", nullptr, 1, 8, 10, 150, 0, 9},
    {"JG 76", "BF109e", nullptr, 4, 1, 10, 120, 0, 9},
    {"StG 1", "JU87B", nullptr, 0, 10, 10, 130, 0, 7},
    {"StG 77", "JU87B", nullptr, 3, 14, 10, 120, 0, 7},
    {"KG 4", "He111 H2", nullptr, 0, 5, 10, 110, 0, 8},
    {"KG 76", "DO17z", nullptr, 0, 12, 10, 100, 0, 8},
};

// These units stand in columns 8 to 17 and the German ones in 0 to 6, so the sides share no
// position. Nothing checks this: a row added on a place already taken is written as it is.
static const TDemoUnit PolishUnits[] = {
    {"10th Armoured", "PO 7TP", nullptr, 10, 11, 10, 40, 0, 5},
    {"Warsaw Armoured", "PO 7TP", nullptr, 15, 7, 8, 30, 0, 5},
    {"Recon Sqn 71", "PO TK3", nullptr, 9, 5, 8, 20, 0, 6},
    {"7th Infantry", "PO Infantry", nullptr, 8, 10, 10, 50, 3, 3},
    {"10th Infantry", "PO Infantry", nullptr, 9, 8, 10, 50, 3, 3},
    {"25th Infantry", "PO Infantry", nullptr, 8, 6, 10, 40, 2, 3},
    {"30th Infantry", "PO Infantry", nullptr, 10, 13, 9, 40, 2, 3},
    {"6th Infantry", "PO Infantry", nullptr, 11, 14, 10, 40, 3, 3},
    {"15th Infantry", "PO Infantry", nullptr, 9, 3, 10, 30, 2, 3},
    {"Wolynska Cavalry", "PO Cavalry", nullptr, 8, 8, 10, 60, 1, 5},
    {"Pomorska Cavalry", "PO Cavalry", nullptr, 10, 2, 10, 50, 1, 5},
    {"Art Rgt 7", "AF 75mm Gun", "AF Truck", 11, 9, 10, 30, 1, 1},
    {"Art Rgt 10", "AF 75mm Gun", "AF Truck", 12, 7, 10, 30, 1, 1},
    {"AT Coy 25", "AF 37mm ATG", "AF Truck", 9, 6, 10, 20, 2, 2},
    {"Westerplatte", "Strongpoint", nullptr, 12, 1, 10, 80, 5, 0},
    {"111th Esk", "PO PZL P11c", nullptr, 16, 8, 10, 60, 0, 8},
    {"113th Esk", "PO PZL P11c", nullptr, 15, 5, 10, 50, 0, 8},
    {"21st Esk", "PO PZL P23b", nullptr, 16, 11, 10, 40, 0, 7},
    {"Bomber Bde", "PO PZL P37b", nullptr, 17, 9, 10, 40, 0, 7},
};

// The number of the equipment named name; 0, said on stderr, when the table has none.
static uint16_t EquipmentNumber(const char* name) {
    // In a unit's organic field 0 also means no transport, so the callers have to treat it as a
    // failure and not store it.
    const int n = EquipmentNumberByName(name);
    if (n == 0) std::fprintf(stderr, "make_demo_save: no equipment named \"%s\"\n", name);
    return static_cast<uint16_t>(n);
}

// Fills every second slot from firstSlot on, which keeps all units on the side that slot's parity
// stands for. It stops at the first unknown name, with the earlier units already in the builder;
// main then gives up before writing, so no half-filled game reaches the disk.
static bool AddUnits(TSaveFileBuilder& builder, const TDemoUnit* units, size_t count,
                     uint8_t nation, int firstSlot) {
    for (size_t i = 0; i < count; ++i) {
        const TDemoUnit& demo = units[i];
        TUnitSpec unit;
        unit.Name = demo.Name;
        unit.Nation = nation;
        unit.Equipment = EquipmentNumber(demo.Equipment);
        if (unit.Equipment == 0) return false;
        // Without a transport the spec keeps its default. A name that is given but unknown ends
        // the run, since storing its 0 would quietly produce a unit without transport.
        if (demo.Organic) {
            unit.Organic = EquipmentNumber(demo.Organic);
            if (unit.Organic == 0) return false;
        }
        unit.Column = demo.Column;
        unit.Row = demo.Row;
        unit.Strength = demo.Strength;
        // A unit has a second strength byte that is used in place of the first in some campaign
        // games. Both get the same value, so it makes no difference which one is read.
        unit.AltStrength = demo.Strength;
        unit.Experience = demo.Experience;
        unit.Entrenchment = demo.Entrenchment;
        unit.MovesLeft = demo.MovesLeft;
        unit.Fuel = 50;
        unit.Ammo = 8;
        // With i = 3 the Axis call fills slot 6 and the Allied call slot 7. The 22 German units
        // end at slot 42 and the 19 Polish ones at 37.
        builder.Unit(firstSlot + 2 * static_cast<int>(i), unit);
    }
    return true;
}

constexpr char UsageText[] =
    "Usage: make_demo_save [--force] [file]\n"
    "Writes a demo saved game (Poland, 1 September 1939) to file, GAME.SV0 by default.\n"
    "An existing file is only replaced with --force.\n";

int main(int argc, char** argv) {
    bool force = false;
    std::string path;
    // The options may stand before or after the file name. Exit code 2 means a bad command line, 1
    // a game that could not be made.
    for (int i = 1; i < argc; ++i) {
        // As a string_view, == compares the text; on the plain pointers it would compare
        // addresses.
        const std::string_view arg = argv[i];
        if (arg == "--force" || arg == "-f") {
            force = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(UsageText, stdout);
            return 0;
        } else if (arg.starts_with('-') || !path.empty()) {
            // A mistyped option must not become a file's name, nor a second name be dropped.
            std::fprintf(stderr, "make_demo_save: unexpected argument %s\n%s", argv[i], UsageText);
            return 2;
        } else {
            path = argv[i];
        }
    }
    // An empty argument leaves the path empty and so gets the default name too.
    if (path.empty()) path = "GAME.SV0";

    std::error_code error;
    // With an error code to fill, exists answers false on a failed look-up instead of throwing.
    // Such a path goes on to WriteTo, and a failure there is reported below.
    if (!force && std::filesystem::exists(path, error)) {
        std::fprintf(stderr, "make_demo_save: %s exists; give --force to replace it\n",
                     path.c_str());
        return 1;
    }

    // The builder only gathers settings here; the file is first touched by WriteTo, after all the
    // equipment names have been found. Campaign 0 makes this a scenario game.
    TSaveFileBuilder builder(1);
    builder.KeptBytesFill(0)
        .Name("Fall Weiss")
        .Notes("Demo game: Germany invades Poland, 1 September 1939.")
        .TurnsLeft(20)
        .Date(1, 9, 39)
        .Prestige(450, 250)
        .AirTransports(2, 0)
        .SeaTransports(0, 0)
        .Options(goHiddenUnits | goWeather | goSupply | goSound | goMusic | goAnimations)
        .Campaign(0)
        .ComputerPlay(0, 0)
        .TailLength(1024);
    // Axis units in the even slots, Allied units in the odd ones.
    if (!AddUnits(builder, GermanUnits, std::size(GermanUnits), German, 0) ||
        !AddUnits(builder, PolishUnits, std::size(PolishUnits), Polish, 1))
        return 1;

    if (!builder.WriteTo(path)) {
        std::fprintf(stderr, "make_demo_save: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("Wrote the demo game to %s\n", path.c_str());
    return 0;
}
