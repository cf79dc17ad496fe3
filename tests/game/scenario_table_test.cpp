/*
 * Checks the scenario table, and the file offsets computed from its rows, against the expected
 * values listed here. A parameterised test runs once per entry of ScenarioCases: it finds the row
 * by number, compares its name and passes it to ComputeOffsets, whose result goes on to
 * MinimumFileLength. Plain tests then cover numbers without a row and the longest file needed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/save_layout.h"
#include "game/scenario_table.h"

struct ScenarioCase {
    int Number;
    const char* Name;
    // The other positions are this plus a constant: for Poland, 1349 gives a table end of 20949,
    // settings at 21603 and a minimum length of 21644.
    uint16_t UnitTableOffset;
};

// The unit table offset of every scenario, worked out by hand from the game's grid sizes.
static const ScenarioCase ScenarioCases[] = {
    {1, "Poland", 1349},          {2, "Warsaw", 1709},          {3, "Norway", 7949},
    {4, "Low Countries", 5189},   {5, "France", 9605},          {6, "Sealion", 8657},
    {7, "North Africa", 11789},   {8, "Middle East", 9305},     {9, "El Alamein", 11789},
    {10, "Caucasus", 11429},      {11, "Sealion (43)", 8657},   {12, "Torch", 2789},
    {13, "Husky", 8253},          {14, "Anzio", 7413},          {15, "D-Day", 13301},
    {16, "Anvil", 7337},          {17, "Ardennes", 8005},       {18, "Cobra", 10457},
    {19, "Market-Garden", 3977},  {20, "Berlin (West)", 14341}, {21, "Balkans", 13717},
    {22, "Crete", 12261},         {23, "Barbarossa", 5477},     {24, "Kiev", 9941},
    {25, "Moscow (41)", 11421},   {26, "Sevastopol", 2901},     {27, "Moscow (42)", 11421},
    {28, "Stalingrad", 11429},    {29, "Kharkov", 11013},       {30, "Kursk", 4733},
    {31, "Moscow (43)", 11421},   {32, "Byelorussia", 5477},    {33, "Budapest", 7253},
    {34, "Berlin (East)", 14341}, {35, "Berlin", 14341},        {36, "Washington", 9033},
    {37, "Early Moscow", 11421},  {38, "Sealion Plus", 8657},
};

class ScenarioOffsetsTest : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(ScenarioOffsetsTest, RowGivesItsNameAndOffsets) {
    const ScenarioCase& c = GetParam();
    const ScenarioRow* row = FindScenario(c.Number);
    // Fatal, because the lines below dereference the row.
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Name, c.Name);
    EXPECT_LE(std::strlen(row->Name), 15u);

    const SaveOffsets offsets = ComputeOffsets(*row);
    EXPECT_EQ(offsets.UnitTableOffset, c.UnitTableOffset);
    EXPECT_EQ(offsets.UnitTableEnd, c.UnitTableOffset + 19600);
    EXPECT_EQ(offsets.SettingsOffset, c.UnitTableOffset + 20254);
    EXPECT_EQ(MinimumFileLength(offsets), c.UnitTableOffset + 20254 + 41u);
}

INSTANTIATE_TEST_SUITE_P(AllScenarios, ScenarioOffsetsTest, ::testing::ValuesIn(ScenarioCases),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each case, so Number must not
                             // repeat in the list.
                             return "Scenario" + std::to_string(info.param.Number);
                         });

TEST(ScenarioTableTest, NumbersOutsideTheTableHaveNoRow) {
    for (int number : {0, -1, 39, 255, 256, 1000})
        EXPECT_EQ(FindScenario(number), nullptr) << number;
    // Number n sits at index n - 1, and the result points into the table itself, not at a copy.
    EXPECT_EQ(FindScenario(1), &ScenarioTable[0]);
    EXPECT_EQ(FindScenario(38), &ScenarioTable[37]);
}

TEST(ScenarioTableTest, LargestScenariosNeedTheLongestFiles) {
    const SaveOffsets berlin = ComputeOffsets(*FindScenario(35));
    EXPECT_EQ(berlin.SettingsOffset, 34595);
    EXPECT_EQ(MinimumFileLength(berlin), 34636u);
    // Scenarios 20, 34 and 35 share the largest offset, 14341, and 14341 + 20254 + 41 = 34636.
    size_t longest = 0;
    for (const ScenarioRow& row : ScenarioTable)
        longest = std::max(longest, MinimumFileLength(ComputeOffsets(row)));
    EXPECT_EQ(longest, 34636u);
}
