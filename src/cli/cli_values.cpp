/*
 * Builds the JSON of a loaded game in ordered objects, so keys come out in the order the code adds
 * them. GameJson walks the save table for the settings, adds the scenario and game kind from the
 * parsed save, then has UnitJson walk the shown fields of each listed unit. Equipment and
 * transport numbers go through EquipmentJson, which pairs them with their names. The game is only
 * read.
 */
#include "cli/cli_values.h"

#include "base/cp437.h"
#include "units/unknown_equipment.h"

// Number 0 becomes JSON null only when zeroIsNone is set, as for a transport. The equipment field
// passes false and so keeps its number and name even for 0.
static nlohmann::ordered_json EquipmentJson(uint16_t number, bool zeroIsNone) {
    if (zeroIsNone && number == 0) return nullptr;
    // The name is converted because the JSON library expects UTF-8 and by default throws on other
    // bytes when the value is dumped.
    return {{"number", number}, {"name", Cp437ToUtf8(ShownEquipmentName(number))}};
}

static nlohmann::ordered_json UnitJson(const TListedUnit& unit) {
    nlohmann::ordered_json json = {{"slot", unit.Slot}, {"side", SideName(unit.Side)}};
    for (const TUnitField* field : ShownUnitFields) {
        const uint16_t number = RecordFieldNumber(*field, unit.Record);
        switch (field->Codec) {
            case TUnitCodec::Text:
                json[field->Key] = UnitFieldText(*field, unit);
                break;
            case TUnitCodec::Nation:
                json[field->Key] = {{"code", number}, {"name", UnitFieldText(*field, unit)}};
                break;
            case TUnitCodec::Equipment:
                json[field->Key] = EquipmentJson(number, false);
                // The class has no field of its own here: it follows from the equipment number and
                // is written right after the equipment.
                json["class"] = ShownClassName(number);
                break;
            case TUnitCodec::Transport:
                json[field->Key] = EquipmentJson(number, true);
                break;
            case TUnitCodec::TransportInUse:
                json[field->Key] = UnitFieldText(*field, unit);
                break;
            case TUnitCodec::Byte:
            case TUnitCodec::Word:
            case TUnitCodec::Experience:
            case TUnitCodec::NoMoves:
                // A field with a Number member takes its value from unit.Edit; one without falls
                // back to the number read from the raw record.
                json[field->Key] = field->Number != nullptr ? unit.Edit.*field->Number : number;
                break;
        }
    }
    json["auxiliary"] = unit.Auxiliary;
    return json;
}

nlohmann::ordered_json GameJson(const TLoadedGame& game) {
    const TSaveFile& save = game.Save;
    nlohmann::ordered_json settings;
    for (const TSaveField* field : AllSaveFields) {
        if (field->Use == TFieldUse::Read) continue;
        switch (field->Codec) {
            case TFieldCodec::Text:
                settings[field->Key] = SettingText(*field, game);
                break;
            case TFieldCodec::Option:
                // Any nonzero number counts as true, so 1 and 2 give the same output.
                settings[field->Key] = FieldNumber(*field, save.GameInfo) != 0;
                break;
            case TFieldCodec::Byte:
            case TFieldCodec::Word:
                settings[field->Key] = FieldNumber(*field, save.GameInfo);
                break;
        }
    }
    const ScenarioRow* row = FindScenario(save.ScenarioNumber);
    // A scenario number that is not found still appears, with an empty name.
    settings["scenario"] = {{"number", save.ScenarioNumber}, {"name", row ? row->Name : ""}};
    settings["campaign-game"] = save.CampaignGame;
    settings["against-computer"] = !save.NotAgainstComputer;

    // Made an array explicitly, so that a game without listed units gives [] and not null.
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    for (const TListedUnit& unit : game.Units)
        units.push_back(UnitJson(unit));
    return {{"file", game.Path}, {"settings", settings}, {"units", units}};
}
