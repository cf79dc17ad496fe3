/*
 * Pins the fixed texts and glyph bytes that stand for unit classes, and the nation names by code.
 * A class number is the index into both class tables, so their order is part of what is tested.
 * The display text joins the two tables as glyph, blank and name, and throws for a number outside
 * them, whereas an unknown nation code yields a fallback text.
 */
#include "equipment/unit_class.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "equipment/nation_names.h"

namespace {

TEST(UnitClass, NamesAndGlyphs) {
    const std::pair<const char*, int> expected[ClassCount] = {
        {"Infantry", 234},      {"Tank", 232},           {"Recon", 236},       {"Anti-tank", 229},
        {"Artillery", 15},      {"Anti-aircraft", 33},   {"Air defense", 19},  {"Fort", 30},
        {"Fighter", 29},        {"Tactical bomber", 25}, {"Level bomber", 26}, {"Submarine", 244},
        {"Destroyer", 176},     {"Capital ship", 177},   {"Carrier", 178},     {"Truck", 205},
        {"Air transport", 175}, {"Sea transport", 247},
    };
    for (int k = 0; k < ClassCount; ++k) {
        EXPECT_EQ(ClassNames[k], expected[k].first) << k;
        EXPECT_EQ(ClassGlyphs[k], expected[k].second) << k;
    }
}

TEST(UnitClass, GlyphsAreDistinct) {
    // A set keeps equal bytes once, so its size falls below ClassCount as soon as two classes
    // share a glyph.
    const std::set<uint8_t> glyphs(std::begin(ClassGlyphs), std::end(ClassGlyphs));
    EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(ClassCount));
}

TEST(UnitClass, NamesFitTheirField) {
    for (std::string_view name : ClassNames)
        EXPECT_LE(name.size(), 16u) << name;
}

TEST(UnitClass, DisplayTextIsGlyphBlankName) {
    // The blank ends the hex escape; 0xEA is 234, the glyph of class 0.
    EXPECT_EQ(ClassDisplayText(0), "\xEA Infantry");
    EXPECT_EQ(ClassDisplayText(4), "\x0F Artillery");
    EXPECT_EQ(ClassDisplayText(5), "! Anti-aircraft");
    // Class 9 is shown under a shorter name than the one in ClassNames, which the next line checks
    // is still the full one.
    EXPECT_EQ(ClassDisplayText(9), "\x19 Tac bomber");
    EXPECT_EQ(ClassNames[9], "Tactical bomber");
    EXPECT_EQ(ClassDisplayText(17), "\xF7 Sea transport");
    EXPECT_THROW(ClassDisplayText(-1), std::out_of_range);
    EXPECT_THROW(ClassDisplayText(ClassCount), std::out_of_range);
}

TEST(NationName, KnownAndUnknownCodes) {
    const std::pair<int, const char*> cases[] = {
        {0, "Unknown nation"},   {1, "Unknown nation"}, {2, "Belgian"},    {3, "Bulgarian"},
        {7, "French"},           {8, "German"},         {9, "Greek"},      {10, "American"},
        {11, "Unknown nation"},  {13, "Italian"},       {15, "Norwegian"}, {16, "Polish"},
        {20, "Soviet"},          {23, "British"},       {24, "Yugoslav"},  {25, "Unknown nation"},
        {255, "Unknown nation"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(NationName(static_cast<uint8_t>(code)), name) << code;
    }
}

}  // namespace
