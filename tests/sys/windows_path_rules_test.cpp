// Windows' path forms, read from the text: the same answers on every system the tests run on.
#include "sys/windows_path_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace {

TEST(WindowsPathRootLength, EachFormHasItsRootAndADriveAloneHasNone) {
    const struct {
        const char* path;
        size_t root;
    } cases[] = {
        {"C:/x", 3},
        {"c:\\x", 3},
        {"Z:/", 3},
        {"//server/share/x", 15},
        {"\\\\server\\share", 14},
        {"//server", 8},
        {"/x", 1},
        {"\\", 1},
        {"x/y", 0},
        {"", 0},
        // Relative to drive C's current directory: nothing may be built on it as on a root.
        {"C:x", 0},
        {"C:", 0},
        {"1:/x", 0},
        {"\xC3\x89:/x", 0},  // É: only ASCII letters name drives
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsPathRootLength(c.path), c.root) << '"' << c.path << '"';
}

struct TTypedCase {
    std::string typed;
    std::string rooted;
};

void PrintTo(const TTypedCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class DriveRootedName : public testing::TestWithParam<TTypedCase> {};

TEST_P(DriveRootedName, StartsADriveRelativeNameAtTheDrivesRoot) {
    const std::string rooted = ::DriveRootedName(GetParam().typed);
    EXPECT_EQ(rooted, GetParam().rooted);
    // What it gives is a name with a root, or the name as it was typed.
    EXPECT_TRUE(WindowsPathRootLength(rooted) == 3 || rooted == GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DriveRootedName,
    testing::Values(
        // A drive alone, in either case, and a name or a wildcard at its root.
        TTypedCase{"D:", "D:/"}, TTypedCase{"d:", "d:/"}, TTypedCase{"D:SAVES", "D:/SAVES"},
        TTypedCase{"d:saves/GAME.SV0", "d:/saves/GAME.SV0"}, TTypedCase{"D:*.SV?", "D:/*.SV?"},
        TTypedCase{"D:..", "D:/.."}, TTypedCase{"D:.\\x", "D:/.\\x"},
        // Rooted already, or no drive at all: left as typed.
        TTypedCase{"D:/", "D:/"}, TTypedCase{"D:\\SAVES", "D:\\SAVES"},
        TTypedCase{"//server/share", "//server/share"}, TTypedCase{"SAVES", "SAVES"},
        TTypedCase{"GAME.SV0", "GAME.SV0"}, TTypedCase{"", ""}, TTypedCase{"D", "D"},
        TTypedCase{":", ":"}, TTypedCase{"DD:", "DD:"}, TTypedCase{"1:", "1:"},
        TTypedCase{"saves/D:", "saves/D:"}, TTypedCase{"\xC3\x89:", "\xC3\x89:"}),
    [](const auto& info) { return TextName(info.param.typed); });

}  // namespace
