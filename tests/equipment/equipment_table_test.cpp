/*
 * Checks the equipment table as a whole, by sampled rows and through its lookup functions. Row
 * numbers start at 1, so row n is element n - 1 of the array, and 0 is left free as the answer for
 * a name that is not found. Some tests walk the whole table to prove a rule for each row, others
 * compare chosen rows with literal values. The last test joins the two ways in: each row's name,
 * looked up, must lead back to that row's number.
 */
#include "equipment/equipment_table.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>

#include "equipment/unit_class.h"
#include "support/case_names.h"

namespace {

TEST(EquipmentTable, RowsPerClass) {
    // Infantry, Tank, Recon, Anti-tank, Artillery, Anti-aircraft, Air defense, Fort, Fighter,
    // Tactical bomber, Level bomber, Submarine, Destroyer, Capital ship, Carrier, Truck,
    // Air transport, Sea transport.
    const std::array<int, ClassCount> expected = {47, 87, 22, 50, 50, 9, 14, 6, 52,
                                                  30, 18, 2,  5,  8,  1, 16, 5, 2};
    // The empty braces set all counts to zero. The expected counts add up to 424, and a row moved
    // from one class to another changes two of them although the total stays.
    std::array<int, ClassCount> counted{};
    for (const EquipmentType& row : EquipmentTable) {
        // An ASSERT, because a class number out of range would make the next line write past the
        // end of counted.
        ASSERT_LT(row.Class, ClassCount);
        ++counted[row.Class];
    }
    EXPECT_EQ(counted, expected);
}

TEST(EquipmentTable, NamesAreNulTerminatedDistinctAndAtMostThirteenCharacters) {
    std::set<std::string> names;
    for (int n = 1; n <= EquipmentCount; ++n) {
        const EquipmentType& row = EquipmentRow(n);
        const std::string_view name = EquipmentName(row);
        EXPECT_GE(name.size(), 1u) << n;
        EXPECT_LE(name.size(), 13u) << n;
        // Every byte behind the name has to be zero, not just the first one, so remains of a
        // longer name are reported with their position.
        for (std::size_t i = name.size(); i < sizeof row.Name; ++i) {
            EXPECT_EQ(row.Name[i], '\0') << "row " << n << " byte " << i;
        }
        // The set refuses a text it already holds, and second is then false. Blanks count, so two
        // names differing only by a trailing blank pass as distinct.
        EXPECT_TRUE(names.emplace(name).second) << "duplicate name of row " << n;
    }
}

struct RatingsCase {
    int number;
    const char* name;
    int unitClass;
    std::array<int, 6> ratings;  // soft, hard, air, naval, ground defense, cost
};

class EquipmentRatings : public testing::TestWithParam<RatingsCase> {};

TEST_P(EquipmentRatings, RowMatches) {
    const RatingsCase& c = GetParam();
    const EquipmentType& row = EquipmentRow(c.number);
    EXPECT_EQ(EquipmentName(row), c.name);
    EXPECT_EQ(row.Class, c.unitClass);
    // The order has to follow the ratings member of RatingsCase, because the arrays are compared
    // element by element.
    const std::array<int, 6> actual = {row.SoftAttack,  row.HardAttack,    row.AirAttack,
                                       row.NavalAttack, row.GroundDefense, row.Cost};
    EXPECT_EQ(actual, c.ratings);
}

INSTANTIATE_TEST_SUITE_P(
    SampleRows, EquipmentRatings,
    testing::Values(RatingsCase{1, "BF109e", 8, {2, 2, 14, 1, 7, 28}},
                    RatingsCase{10, "HE162", 8, {3, 3, 30, 2, 8, 44}},
                    RatingsCase{29, "Ju52g5e", 16, {0, 0, 0, 0, 5, 10}},
                    RatingsCase{31, "PzIA", 1, {2, 1, 0, 1, 6, 1}},
                    RatingsCase{56, "Tiger I", 1, {13, 18, 0, 1, 15, 25}},
                    RatingsCase{70, "JadgTiger", 3, {17, 31, 1, 1, 22, 26}},
                    RatingsCase{284, "AF Battleship", 13, {13, 9, 9, 18, 12, 25}},
                    RatingsCase{292, "Battleship Bk", 13, {13, 9, 9, 18, 12, 25}},
                    RatingsCase{298, "U-Boat", 11, {0, 0, 0, 10, 2, 8}},
                    RatingsCase{299, "Transport", 17, {0, 0, 2, 0, 2, 5}},
                    RatingsCase{348, "US A26 Inv", 9, {13, 9, 14, 5, 11, 44}},
                    RatingsCase{421, "Fort", 7, {12, 15, 9, 13, 14, 30}},
                    RatingsCase{422, "Nebelwerfer", 4, {23, 11, 1, 1, 7, 25}},
                    RatingsCase{424, "Katyusha BM31", 4, {8, 9, 0, 0, 2, 6}}),
    [](const auto& info) {
        // GoogleTest wants unique test names of letters, digits and underscores. "Tiger I" and
        // "U-Boat" hold other characters, hence PhraseName, and the row number keeps the results
        // distinct.
        return "Row" + std::to_string(info.param.number) + "_" + PhraseName(info.param.name);
    });

TEST(EquipmentTable, RatingsLieBetweenZeroAnd44) {
    for (const EquipmentType& row : EquipmentTable) {
        // The ratings are unsigned, so zero needs no check of its own. The upper bound is reached:
        // rows 10 and 348 both cost 44.
        for (uint8_t rating : {row.SoftAttack, row.HardAttack, row.AirAttack, row.NavalAttack,
                               row.GroundDefense, row.Cost}) {
            EXPECT_LE(rating, 44) << EquipmentName(row);
        }
    }
}

TEST(EquipmentTable, NamesWithTrailingBlankKeepIt) {
    const std::set<int> expected = {269, 326, 358, 371, 375, 377};
    std::set<int> found;
    for (int n = 1; n <= EquipmentCount; ++n) {
        // back() needs a name that is not empty, which the test of the name lengths checks for
        // each row.
        if (EquipmentName(EquipmentRow(n)).back() == ' ') found.insert(n);
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(EquipmentName(EquipmentRow(269)), "ST ISU-152 ");
    EXPECT_EQ(EquipmentName(EquipmentRow(326)), "IT Bersglri ");
    EXPECT_EQ(EquipmentName(EquipmentRow(358)), "US M3 ");
    EXPECT_EQ(EquipmentName(EquipmentRow(377)), "US M26 ");
}

TEST(EquipmentTable, NamesWithDoubleQuote) {
    const std::set<int> expected = {221, 222, 223, 226, 391, 395, 397, 419};
    std::set<int> found;
    for (int n = 1; n <= EquipmentCount; ++n) {
        if (EquipmentName(EquipmentRow(n)).find('"') != std::string_view::npos) found.insert(n);
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(EquipmentName(EquipmentRow(221)), "GB 5.5\" Gun");
    EXPECT_EQ(EquipmentName(EquipmentRow(226)), "GB 3\" AD");
    EXPECT_EQ(EquipmentName(EquipmentRow(419)), "FPO 6\" Gun");
}

TEST(EquipmentTable, RowAccessStaysInsideTheTable) {
    // Comparing addresses shows that the function hands out the table's own row and not a copy.
    EXPECT_EQ(&EquipmentRow(1), &EquipmentTable[0]);
    EXPECT_EQ(&EquipmentRow(EquipmentCount), &EquipmentTable[EquipmentCount - 1]);
    EXPECT_THROW(EquipmentRow(0), std::out_of_range);
    EXPECT_THROW(EquipmentRow(EquipmentCount + 1), std::out_of_range);
    EXPECT_THROW(EquipmentRow(-1), std::out_of_range);
}

TEST(EquipmentTable, NumberByExactName) {
    EXPECT_EQ(EquipmentNumberByName("Tiger I"), 56);
    EXPECT_EQ(EquipmentNumberByName("Katyusha BM31"), 424);
    EXPECT_EQ(EquipmentNumberByName("US M3 "), 358);
    EXPECT_EQ(EquipmentNumberByName("US M3"), 0);  // the trailing blank belongs to the name
    EXPECT_EQ(EquipmentNumberByName("tiger i"), 0);
    EXPECT_EQ(EquipmentNumberByName(""), 0);
    for (int n = 1; n <= EquipmentCount; ++n) {
        // Two rows with the same name would break this, since one lookup cannot return both
        // numbers.
        EXPECT_EQ(EquipmentNumberByName(EquipmentName(EquipmentRow(n))), n);
    }
}

}  // namespace
