/*
 * Holds the scenario list and finds rows by 1-based number; the extents kept here decide where
 * everything after a save's grid block lies.
 */
#include "game/scenario_table.h"

// The order is the numbering, so a row inserted or moved renumbers others. Poland's 17 and 15 give
// 18 x 16 = 288 cells, or 1152 bytes, which puts the unit table at 197 + 1152 = 1349.
const std::array<ScenarioRow, ScenarioCount> ScenarioTable = {{
    {"Poland", 17, 15},        {"Warsaw", 20, 17},        {"Norway", 37, 50},
    {"Low Countries", 47, 25}, {"France", 48, 47},        {"Sealion", 46, 44},
    {"North Africa", 68, 41},  {"Middle East", 68, 32},   {"El Alamein", 68, 41},
    {"Caucasus", 53, 51},      {"Sealion (43)", 46, 44},  {"Torch", 35, 17},
    {"Husky", 52, 37},         {"Anzio", 43, 40},         {"D-Day", 62, 51},
    {"Anvil", 34, 50},         {"Ardennes", 60, 31},      {"Cobra", 56, 44},
    {"Market-Garden", 44, 20}, {"Berlin (West)", 67, 51}, {"Balkans", 64, 51},
    {"Crete", 57, 51},         {"Barbarossa", 59, 21},    {"Kiev", 57, 41},
    {"Moscow (41)", 60, 45},   {"Sevastopol", 25, 25},    {"Moscow (42)", 60, 45},
    {"Stalingrad", 53, 51},    {"Kharkov", 51, 51},       {"Kursk", 26, 41},
    {"Moscow (43)", 60, 45},   {"Byelorussia", 59, 21},   {"Budapest", 41, 41},
    {"Berlin (East)", 67, 51}, {"Berlin", 67, 51},        {"Washington", 46, 46},
    {"Early Moscow", 60, 45},  {"Sealion Plus", 46, 44},
}};

const ScenarioRow* FindScenario(int number) {
    if (number < 1 || number > ScenarioCount) return nullptr;
    return &ScenarioTable[number - 1];
}
