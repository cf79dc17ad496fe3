// `tromek set` takes a number exactly where the dialog's field for the same key takes it: one
// table of texts, each put into the real dialog's field and given to set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_fixture.h"
#include "cli/cli_app.h"
#include "game/edit_game_dialog.h"
#include "ui/find_control.h"
#include "ui/num_input_line.h"
#include "units/unit_edit_dialog.h"

namespace {

// A key of set and the label of the dialog field that edits the same value.
struct TKeyField {
    const char* key;
    const char* label;
    bool unit;  // in the unit edit dialog; otherwise in the Edit Game dialog
};

const TKeyField Day{"day", "~D~ate (D/M/Y)", false};              // 1 to 31
const TKeyField Strength{"unit.0.strength", "~S~trength", true};  // 0 to 15

struct TNumberCase {
    const TKeyField* field;
    const char* text;
    bool taken;
    uint16_t value;  // when taken
};

const TNumberCase Cases[] = {
    {&Strength, "5", true, 5},
    {&Strength, " 5", true, 5},
    {&Strength, "   15", true, 15},
    {&Strength, "+5", true, 5},
    {&Strength, "-0", true, 0},
    {&Strength, "$0F", true, 15},
    {&Strength, "$f", true, 15},
    {&Strength, " +$A", true, 10},
    {&Strength, "00000000000012", true, 12},
    {&Strength, "16", false, 0},
    {&Strength, "$10", false, 0},
    {&Strength, "-1", false, 0},
    {&Strength, "-$1", false, 0},
    {&Strength, "$FFFFFFFF", false, 0},  // the 32-bit pattern of -1
    {&Strength, "5 ", false, 0},
    {&Strength, "", false, 0},
    {&Strength, " ", false, 0},
    {&Strength, "+", false, 0},
    {&Strength, "$", false, 0},
    {&Strength, "+-5", false, 0},
    {&Strength, "0x0F", false, 0},
    {&Strength, "1e1", false, 0},
    {&Strength, "99999999999", false, 0},
    {&Day, " 7", true, 7},
    {&Day, "+31", true, 31},
    {&Day, "$1f", true, 31},
    {&Day, "$01", true, 1},
    {&Day, "0", false, 0},
    {&Day, "$20", false, 0},
    {&Day, "32768", false, 0},
};

class NumberSyntaxTest : public EditorAppTest {
  public:
    // What the dialog's field makes of the text: whether its range check passes, and the word
    // it gives the dialog's record. The field holds only as many characters as it shows, so the
    // text goes into a field of its range and flags with room for it; a text that fits goes
    // into the dialog's own field too.
    static std::pair<bool, uint16_t> InField(const TNumberCase& c) {
        TEditorSession session;
        std::unique_ptr<TDialog> dialog;
        if (c.field->unit) {
            dialog = std::make_unique<TUnitEditDialog>(session);
        } else {
            dialog = std::make_unique<TEditGameDialog>("Scenario game - Poland");
        }
        auto* field = dynamic_cast<TNumInputLine*>(LabelledControl(*dialog, c.field->label));
        EXPECT_NE(field, nullptr) << c.field->label;
        if (field == nullptr) return {false, 0};
        TNumInputLine roomy(field->GetBounds(), 40, field->MinValue, field->MaxValue,
                            field->NumFlags);
        const auto [inRange, word] = Check(roomy, c.text);
        if (std::string_view(c.text).size() <= static_cast<size_t>(field->maxLen)) {
            EXPECT_EQ(Check(*field, c.text), std::make_pair(inRange, word)) << "the dialog's own";
        }
        return {inRange, word};
    }

    static std::pair<bool, uint16_t> Check(TNumInputLine& field, const char* text) {
        field.SetText(text);
        uint16_t word = 0;
        const bool inRange = field.CheckRange();
        field.GetData(&word);
        return {inRange, word};
    }

    // What set makes of KEY=text: whether it takes it, and the value the file then holds.
    std::pair<bool, uint16_t> InSet(const TNumberCase& c) {
        const std::string path = WriteGame("GAME.SV0", Game());
        const std::string assignment = std::string(c.field->key) + "=" + c.text;
        std::string err;
        const int status = RunCli({"set", path, assignment, "--no-backup"}, err).first;
        if (status != 0) {
            EXPECT_EQ(status, 2);
            EXPECT_NE(err.find(assignment + ": Value not within range"), std::string::npos) << err;
            return {false, 0};
        }
        const nlohmann::json game =
            nlohmann::json::parse(RunCli({"dump", path, "--json"}, err).second);
        const nlohmann::json& value =
            c.field->unit ? game["units"][0]["strength"] : game["settings"]["day"];
        return {true, value.get<uint16_t>()};
    }

  private:
    static std::pair<int, std::string> RunCli(std::vector<std::string> args, std::string& err) {
        ResetBackups();
        args.insert(args.begin(), "tromek");
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        std::ostringstream out;
        std::ostringstream errors;
        const TCommandLineResult result =
            RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
        err = errors.str();
        return {result.ExitStatus, out.str()};
    }
};

TEST_F(NumberSyntaxTest, SetTakesWhatTheDialogFieldTakes) {
    for (const TNumberCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.field->key << "=\"" << c.text << "\"");
        // Only a value taken is compared: what a refused text leaves in the record is no value.
        const auto taken = [](std::pair<bool, uint16_t> result) {
            return std::make_pair(result.first, result.first ? result.second : uint16_t{0});
        };
        EXPECT_EQ(taken(InField(c)), std::make_pair(c.taken, c.value)) << "the dialog's field";
        EXPECT_EQ(taken(InSet(c)), std::make_pair(c.taken, c.value)) << "set";
    }
}

}  // namespace
