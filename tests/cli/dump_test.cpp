// dump: the values the builder put into a save, as JSON and as a table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"
#include "support/platform.h"

namespace {

using DumpTest = CliTest;

TUnitSpec Unit(const std::string& name, uint16_t equipment) {
    TUnitSpec unit;
    unit.Name = name;
    unit.Nation = 8;  // German
    unit.Equipment = equipment;
    unit.Column = 12;
    unit.Row = 7;
    unit.Strength = 10;
    unit.TransportInUse = 1;
    unit.Fuel = 40;
    unit.Ammo = 9;
    unit.Entrenchment = 2;
    unit.Experience = 250;
    unit.MovesLeft = 3;
    unit.Suppression = 1;
    unit.AltStrength = 7;
    return unit;
}

// A campaign game whose turns have run out (scenario 25), so that Axis units show their
// alternative strength and the Axis auxiliary slots are left out.
TSaveFileBuilder CampaignGame() {
    TSaveFileBuilder b(25, 3);
    b.Name("Moscow push").Notes("Winter").TurnsLeft(0).Date(2, 10, 41).Prestige(30000, 1234);
    b.AirTransports(3, 4).SeaTransports(5, 6).Options(goWeather | goMusic).Campaign(1);
    TUnitSpec axis = Unit("1st Panzer", 56);  // Tiger I
    axis.Organic = 86;                        // Opel 6700
    b.Unit(0, axis);
    TUnitSpec allied = Unit("Guards", 235);
    allied.Nation = 10;    // American
    allied.Organic = 500;  // no row in the table
    allied.TransportInUse = 0;
    b.Unit(161, allied);                // an auxiliary slot
    b.Unit(162, Unit("Left out", 31));  // Axis auxiliary while the campaign has run out
    return b;
}

TEST_F(DumpTest, JsonHoldsTheSettingsTheBuilderWrote) {
    Write("GAME.SV0", CampaignGame());
    const auto json = DumpJson("GAME.SV0");
    EXPECT_EQ(json["file"], dir / "GAME.SV0");
    const auto& s = json["settings"];
    EXPECT_EQ(s["name"], "Moscow push");
    EXPECT_EQ(s["notes"], "Winter");
    EXPECT_EQ(s["turns-left"], 0);
    EXPECT_EQ(s["day"], 2);
    EXPECT_EQ(s["month"], 10);
    EXPECT_EQ(s["year"], 41);
    EXPECT_EQ(s["prestige.axis"], 30000);
    EXPECT_EQ(s["prestige.allied"], 1234);
    EXPECT_EQ(s["air-transport.axis"], 3);
    EXPECT_EQ(s["air-transport.allied"], 4);
    EXPECT_EQ(s["sea-transport.axis"], 5);
    EXPECT_EQ(s["sea-transport.allied"], 6);
    for (const char* on : {"weather", "music"})
        EXPECT_EQ(s[on], true) << on;
    for (const char* off : {"hidden-units", "supply", "sound", "animations"})
        EXPECT_EQ(s[off], false) << off;
    EXPECT_EQ(s["scenario"]["number"], 25);
    EXPECT_EQ(s["scenario"]["name"], "Moscow (41)");
    EXPECT_EQ(s["campaign-game"], true);
    EXPECT_EQ(s["against-computer"], true);
}

TEST_F(DumpTest, JsonHoldsEveryListedUnitAsTheEditorShowsIt) {
    Write("GAME.SV0", CampaignGame());
    const auto units = DumpJson("GAME.SV0")["units"];
    ASSERT_EQ(units.size(), 2u) << units.dump(2);

    const auto& axis = units[0];
    EXPECT_EQ(axis["slot"], 0);
    EXPECT_EQ(axis["side"], "axis");
    EXPECT_EQ(axis["name"], "1st Panzer");
    EXPECT_EQ(axis["nation"]["code"], 8);
    EXPECT_EQ(axis["nation"]["name"], "German");
    EXPECT_EQ(axis["class"], "Tank");
    EXPECT_EQ(axis["equipment"]["number"], 56);
    EXPECT_EQ(axis["equipment"]["name"], "Tiger I");
    EXPECT_EQ(axis["organic"]["number"], 86);
    EXPECT_EQ(axis["organic"]["name"], "Opel 6700");
    EXPECT_TRUE(axis["air-sea"].is_null());
    EXPECT_EQ(axis["transport"], "organic");
    EXPECT_EQ(axis["column"], 12);
    EXPECT_EQ(axis["row"], 7);
    EXPECT_EQ(axis["strength"], 7);  // the alternative strength, as the editor shows it
    EXPECT_EQ(axis["experience"], 250);
    EXPECT_EQ(axis["suppression"], 1);
    EXPECT_EQ(axis["entrenchment"], 2);
    EXPECT_EQ(axis["fuel"], 40);
    EXPECT_EQ(axis["ammo"], 9);
    EXPECT_EQ(axis["moves-left"], 3);
    EXPECT_EQ(axis["auxiliary"], false);

    const auto& allied = units[1];
    EXPECT_EQ(allied["slot"], 161);
    EXPECT_EQ(allied["side"], "allied");
    EXPECT_EQ(allied["nation"]["name"], "American");
    EXPECT_EQ(allied["strength"], 10);  // the Allied side keeps its own
    EXPECT_EQ(allied["organic"]["number"], 500);
    EXPECT_EQ(allied["organic"]["name"], "Unknown #500");
    EXPECT_EQ(allied["transport"], "none");
    EXPECT_EQ(allied["auxiliary"], true);
}

// A file name is bytes; one spelt in Latin-1, as a game copied from DOS may be, is no UTF-8.
TEST_F(DumpTest, JsonOfAFileWhoseNameIsNoUtf8IsStillJson) {
    TROMEK_POSIX_ONLY("a name of bytes that are no UTF-8 (Windows' names are UTF-16)");
    Write(
        "Sp\xE9"
        "cial.SV0",
        CampaignGame());
    const TCliRun run = Run({"dump",
                             "Sp\xE9"
                             "cial.SV0",
                             "--json"});
    ASSERT_EQ(run.Result.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["file"], dir /
                                "Sp\xEF\xBF\xBD"
                                "cial.SV0");  // U+FFFD for the odd byte
    EXPECT_EQ(json["settings"]["name"], "Moscow push");
}

TEST_F(DumpTest, TableNamesItsColumnsByTheKeysOfSet) {
    Write("GAME.SV0", CampaignGame());
    const TCliRun run = Run({"dump", "GAME.SV0"});
    ASSERT_EQ(run.Result.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Out.find("prestige.axis         30000\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("scenario              25 (Moscow (41))\n"), std::string::npos);
    EXPECT_NE(run.Out.find("weather               on\n"), std::string::npos);
    // The heading and the rows line up: each row's cells start where the heading's do.
    std::istringstream lines(run.Out.substr(run.Out.find("slot")));
    std::string heading, axis, allied;
    std::getline(lines, heading);
    std::getline(lines, axis);
    std::getline(lines, allied);
    for (const char* key : {"side", "name", "nation", "class", "equipment", "organic", "air-sea",
                            "transport", "strength", "moves-left", "auxiliary"}) {
        EXPECT_NE(heading.find(std::string("  ") + key), std::string::npos) << key;
    }
    EXPECT_EQ(axis.find("axis"), heading.find("side"));
    EXPECT_EQ(axis.find("Tiger I (56)"), heading.find("equipment"));
    EXPECT_EQ(allied.find("Unknown #500 (500)"), heading.find("organic"));
    EXPECT_EQ(allied.substr(allied.size() - 3), "yes");
}

}  // namespace
