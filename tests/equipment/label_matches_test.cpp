#include "equipment/label_matches.h"

#include <gtest/gtest.h>

#include <string>

#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"

namespace {

constexpr int16_t BrowserLastStart = 16;

TEST(LabelMatches, NameIgnoringCaseOfLetters) {
    EXPECT_TRUE(LabelMatches("tiger", MakeEquipmentLabel(56), BrowserLastStart));
    EXPECT_TRUE(LabelMatches("TIGER I", MakeEquipmentLabel(56), BrowserLastStart));
    EXPECT_TRUE(LabelMatches("tIgEr", MakeEquipmentLabel(70), BrowserLastStart));  // JadgTiger
    EXPECT_FALSE(LabelMatches("tiger", MakeEquipmentLabel(1), BrowserLastStart));
}

TEST(LabelMatches, DigitsOfTheNumberDoNotMatch) {
    EXPECT_FALSE(LabelMatches("56", MakeEquipmentLabel(56), BrowserLastStart));
    // No name contains "56", so no label matches it.
    for (int16_t n = 1; n <= EquipmentCount; ++n) {
        EXPECT_FALSE(LabelMatches("56", MakeEquipmentLabel(n), BrowserLastStart)) << n;
    }
    // Digits of a name do match.
    EXPECT_TRUE(LabelMatches("109", MakeEquipmentLabel(1), BrowserLastStart));
}

TEST(LabelMatches, GlyphAndBlankPositions) {
    // "!" is the glyph of anti-aircraft rows, at position 15; no name holds it.
    EXPECT_TRUE(LabelMatches("!", MakeEquipmentLabel(82), BrowserLastStart));
    EXPECT_FALSE(LabelMatches("!", MakeEquipmentLabel(56), BrowserLastStart));
    // Every label has a blank at position 14.
    for (int16_t n = 1; n <= EquipmentCount; ++n) {
        EXPECT_TRUE(LabelMatches(" ", MakeEquipmentLabel(n), BrowserLastStart)) << n;
    }
}

TEST(LabelMatches, FirstOccurrenceMustStartWithinLastStart) {
    const std::string label = "abcabc";
    EXPECT_TRUE(LabelMatches("abc", label, 1));
    EXPECT_TRUE(LabelMatches("bc", label, 2));
    EXPECT_FALSE(LabelMatches("bc", label, 1));  // the later occurrence does not count
    EXPECT_FALSE(LabelMatches("abc", label, 0));
    EXPECT_FALSE(LabelMatches("abc", label, -1));
    EXPECT_FALSE(LabelMatches("abcd", label, 16));
    EXPECT_FALSE(LabelMatches("", label, 16));  // nothing to look for
}

TEST(LabelMatches, OnlyAsciiLettersIgnoreCase) {
    // Glyph bytes 232 and 234 are not letters to be folded: a lower-case search text never
    // reaches them, and they never turn into something else.
    EXPECT_TRUE(LabelMatches("\xE8", "x\xE8", BrowserLastStart));
    EXPECT_FALSE(LabelMatches("\xE8", "x\xC8", BrowserLastStart));
    EXPECT_FALSE(LabelMatches("\xC8", "x\xE8", BrowserLastStart));
    EXPECT_TRUE(LabelMatches("z", "Z", BrowserLastStart));
    EXPECT_TRUE(LabelMatches("A", "a", BrowserLastStart));
    // "[" and "{" sit 32 apart like letters but are not letters.
    EXPECT_FALSE(LabelMatches("[", "{", BrowserLastStart));
    EXPECT_FALSE(LabelMatches("{", "[", BrowserLastStart));
    EXPECT_FALSE(LabelMatches("@", "`", BrowserLastStart));
}

}  // namespace
