// The Info box: its lines and bars, and the box on the screen.
#include "equipment/equip_info_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "browser_fixture.h"
#include "equipment/equipment_table.h"

namespace {

// A cell stands for two rating points, so 22 cells cover 0 to 44. Rating 19 gives nine full
// blocks, a half block for the odd point and twelve shaded cells.
TEST(RatingBarTest, TwoPointsACellAndAHalfBlockForTheOddOne) {
    struct Case {
        int rating;
        const char* bar;
    };
    // -1 draws the same empty bar as 0, and 45 and 255 draw the same full bar as 44: a rating off
    // the scale is held at its end and the bar keeps its length.
    const Case cases[] = {
        {-1, "░░░░░░░░░░░░░░░░░░░░░░"},  {0, "░░░░░░░░░░░░░░░░░░░░░░"},
        {1, "▌░░░░░░░░░░░░░░░░░░░░░"},   {2, "█░░░░░░░░░░░░░░░░░░░░░"},
        {19, "█████████▌░░░░░░░░░░░░"},  {43, "█████████████████████▌"},
        {44, "██████████████████████"},  {45, "██████████████████████"},
        {255, "██████████████████████"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUtf8(RatingBar(c.rating)), c.bar) << "rating " << c.rating;
        // The size is taken before conversion, where a cell is one CP437 byte. In UTF-8 each of
        // these glyphs takes three bytes, so the converted length would not count cells.
        EXPECT_EQ(RatingBar(c.rating).size(), static_cast<size_t>(RatingBarWidth));
    }
}

// The bar's scale is the table's highest rating: none is above it and some reach it.
TEST(RatingBarTest, TheScaleIsTheTablesMaximum) {
    int highest = 0;
    for (const EquipmentType& row : EquipmentTable) {
        for (int r : {row.SoftAttack, row.HardAttack, row.AirAttack, row.NavalAttack,
                      row.GroundDefense, row.Cost}) {
            highest = std::max(highest, r);
        }
    }
    // Equality rather than an upper bound: a higher rating would be drawn cut off, and a lower
    // maximum would leave cells that no row can fill.
    EXPECT_EQ(highest, MaxEquipRating);
}

TEST(EquipInfoLinesTest, NameNumberClassAndTheSixRatings) {
    std::vector<std::string> utf8;
    for (const std::string& line : EquipInfoLines(56))
        utf8.push_back(Cp437ToUtf8(line));
    // Values start at column 10. Ratings are right-aligned in two columns, then come a blank and
    // the 22-cell bar, 35 characters in all. 13 draws six and a half blocks, 25 twelve and a half.
    EXPECT_EQ(utf8, (std::vector<std::string>{
                        "Name      Tiger I",
                        "Number    56",
                        "Class     Φ Tank",
                        "",
                        "Soft atk  13 ██████▌░░░░░░░░░░░░░░░",
                        "Hard atk  18 █████████░░░░░░░░░░░░░",
                        "Air atk    0 ░░░░░░░░░░░░░░░░░░░░░░",
                        "Naval atk  1 ▌░░░░░░░░░░░░░░░░░░░░░",
                        "Ground df 15 ███████▌░░░░░░░░░░░░░░",
                        "Cost      25 ████████████▌░░░░░░░░░",
                    }));
}

// Glyphs below 32 stay bytes of the line; the class shows by its full name.
TEST(EquipInfoLinesTest, ClassGlyphAndFullName) {
    EXPECT_EQ(Cp437ToUtf8(EquipInfoLines(12)[2]), "Class     ↓ Tactical bomber");
    EXPECT_EQ(Cp437ToUtf8(EquipInfoLines(424)[0]), "Name      Katyusha BM31");
    EXPECT_EQ(EquipInfoLines(424)[1], "Number    424");
    // Index 9 is the cost line, counting the blank line at index 3.
    EXPECT_EQ(Cp437ToUtf8(EquipInfoLines(10)[9]), "Cost      44 ██████████████████████");
}

TEST(EquipInfoLinesTest, NumbersOutsideTheTableAreRefused) {
    // Numbers start at 1, so 0 and the count plus one are the nearest refused values on either
    // side.
    EXPECT_THROW(EquipInfoLines(0), std::out_of_range);
    EXPECT_THROW(EquipInfoLines(EquipmentCount + 1), std::out_of_range);
}

using InfoBoxTest = BrowserTest;

// The box is centred on the desktop: 41 by 16 cells at screen (19, 4).
TEST_F(InfoBoxTest, TheBoxOnTheScreenClosesWithOkOrEsc) {
    // The script is queued first because ShowEquipInfo returns only after the box has closed; the
    // check runs while the box is open.
    In().Check([&] {
        EXPECT_EQ(app.Rows(TRect(19, 4, 60, 20)), (std::vector<std::string>{
                                                      "╔═[■]═══════ Equipment Info ════════════╗",
                                                      "║                                       ║",
                                                      "║  Name      Tiger I                    ║",
                                                      "║  Number    56                         ║",
                                                      "║  Class     Φ Tank                     ║",
                                                      "║                                       ║",
                                                      "║  Soft atk  13 ██████▌░░░░░░░░░░░░░░░  ║",
                                                      "║  Hard atk  18 █████████░░░░░░░░░░░░░  ║",
                                                      "║  Air atk    0 ░░░░░░░░░░░░░░░░░░░░░░  ║",
                                                      "║  Naval atk  1 ▌░░░░░░░░░░░░░░░░░░░░░  ║",
                                                      "║  Ground df 15 ███████▌░░░░░░░░░░░░░░  ║",
                                                      "║  Cost      25 ████████████▌░░░░░░░░░  ║",
                                                      "║                                       ║",
                                                      "║                 OK    ▄               ║",
                                                      "║               ▀▀▀▀▀▀▀▀▀               ║",
                                                      "╚═══════════════════════════════════════╝",
                                                  }));
    });
    In().Key(kbEsc);
    ShowEquipInfo(56);
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());

    // Counted from the box's corner, column 18 of row 13 is the O of the OK button.
    In().Click(19 + 18, 4 + 13);
    ShowEquipInfo(56);
    // A finished script shows that the box took the click, so the Enter queued next is left for
    // the second box.
    EXPECT_TRUE(In().ScriptDone());
    In().Key(kbEnter);
    ShowEquipInfo(1);
    EXPECT_TRUE(In().ScriptDone());
}

}  // namespace
