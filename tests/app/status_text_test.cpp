/*
 * Checks that a name ending in a digit gains a separator and the game number, which is that digit
 * plus one (0 gives 1, 9 gives 10), while other endings and the empty name gain nothing.
 */
#include "app/status_text.h"

#include <gtest/gtest.h>

namespace {

TEST(GameNumberSuffix, GameNumberFollowsTheLastCharacter) {
    struct Case {
        std::string name;
        std::string text;
    } cases[] = {
        {"No file open", "No file open"},
        {"/games/pg/GAME.SV0", "/games/pg/GAME.SV0 \xB3 Game 1"},
        {"/games/pg/GAME.SV8", "/games/pg/GAME.SV8 \xB3 Game 9"},
        {"/games/pg/GAME.SV9", "/games/pg/GAME.SV9 \xB3 Game 10"},
        {"/games/pg/copy5", "/games/pg/copy5 \xB3 Game 6"},
        {"/games/pg/GAME.SVX", "/games/pg/GAME.SVX"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name + GameNumberSuffix(c.name), c.text) << c.name;
}

}  // namespace
