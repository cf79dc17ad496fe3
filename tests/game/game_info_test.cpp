/*
 * Checks that TGameInfo holds its two texts as a length byte followed by characters, cuts a text
 * that is too long, and reads a length byte beyond the capacity as the capacity.
 */
#include "game/game_info.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GameInfoTest, StartsAllZero) {
    const TGameInfo info;
    uint8_t zero[sizeof(TGameInfo)] = {};
    EXPECT_EQ(std::memcmp(&info, zero, sizeof zero), 0);
}

TEST(GameInfoTest, SetNameStoresLengthCharactersAndClearsTheRest) {
    TGameInfo info;
    // The 0xEE fill makes leftovers visible: the zeros checked below can then come only from
    // SetGameName.
    std::memset(info.GameName, 0xEE, sizeof info.GameName);
    info.SetGameName("Fall");
    EXPECT_EQ(info.GameName[0], 4);
    EXPECT_EQ(std::memcmp(info.GameName + 1, "Fall", 4), 0);
    for (size_t i = 5; i < sizeof info.GameName; ++i)
        EXPECT_EQ(info.GameName[i], 0) << i;
    EXPECT_EQ(info.GetGameName(), "Fall");
}

TEST(GameInfoTest, TextsAreCutToTheirCapacity) {
    TGameInfo info;
    info.SetGameName("A name much longer than thirteen");
    EXPECT_EQ(info.GetGameName(), "A name much l");
    info.SetGameNotes(std::string(300, 'n'));
    EXPECT_EQ(info.GetGameNotes(), std::string(159, 'n'));
    // The field after each string is untouched by the cut.
    EXPECT_EQ(info.GameNotes[0], 159);
    EXPECT_EQ(info.TurnsLeft, 0);
}

TEST(GameInfoTest, LengthByteAboveTheCapacityReadsAsTheCapacity) {
    TGameInfo info;
    info.SetGameName("ABCDEFGHIJKLM");
    info.GameName[0] = 255;
    EXPECT_EQ(info.GetGameName(), "ABCDEFGHIJKLM");
    // The notes are still empty here, so it is the reported size that shows 200 being lowered to
    // 159.
    info.GameNotes[0] = 200;
    EXPECT_EQ(info.GetGameNotes().size(), 159u);
}
