#include "cli/cli_values.h"

#include "base/cp437.h"
#include "equipment/nation_names.h"
#include "game/scenario_table.h"
#include "units/unknown_equipment.h"

std::string EquipmentText(uint16_t number, bool zeroIsNone) {
    if (zeroIsNone && number == 0) return "None";
    return Cp437ToUtf8(ShownEquipmentName(number)) + " (" + std::to_string(number) + ")";
}

static uint16_t ReadNumber(const TSaveField& field, const TLoadedGame& game) {
    if (field.Use == TFieldUse::Edited) return FieldNumber(field, game.Save.GameInfo);
    // Read-only bytes are kept only as what they decide: take them from the file's bytes.
    TGameInfo unused;
    return ReadField(field, game.Bytes, OffsetsOf(game.Save), unused);
}

std::string SettingText(const TSaveField& field, const TLoadedGame& game) {
    const TGameInfo& info = game.Save.GameInfo;
    if (field.Codec == TFieldCodec::Text) return Cp437ToUtf8((info.*field.GetText)());
    if (field.Codec == TFieldCodec::Option) return FieldNumber(field, info) ? "on" : "off";
    const uint16_t value = ReadNumber(field, game);
    if (&field == &SaveFields::Scenario) {
        const ScenarioRow* row = FindScenario(value);
        return std::to_string(value) + (row ? std::string(" (") + row->Name + ")" : "");
    }
    return std::to_string(value);
}

const char* SideName(TSide side) {
    return side == TSide::Axis ? "axis" : "allied";
}

static std::string TransportInUseText(uint16_t value) {
    return value < std::size(TransportInUseNames) ? TransportInUseNames[value]
                                                  : std::to_string(value);
}

std::string UnitFieldText(const TUnitField& field, const TListedUnit& unit) {
    switch (field.Codec) {
        case TUnitCodec::Text:
            return Cp437ToUtf8(unit.Record.UnitName(UnitLayout::UnitNameWidth));
        case TUnitCodec::Nation:
            return NationName(unit.Record.Nation());
        case TUnitCodec::Equipment:
            return EquipmentText(RecordFieldNumber(field, unit.Record), false);
        case TUnitCodec::Transport:
            return EquipmentText(RecordFieldNumber(field, unit.Record), true);
        case TUnitCodec::TransportInUse:
            return TransportInUseText(unit.Edit.TransportInUse);
        case TUnitCodec::Byte:
        case TUnitCodec::Word:
        case TUnitCodec::Experience:
        case TUnitCodec::NoMoves:
            if (field.Number != nullptr) return std::to_string(unit.Edit.*field.Number);
            return std::to_string(RecordFieldNumber(field, unit.Record));
    }
    return std::string();
}

static nlohmann::ordered_json EquipmentJson(uint16_t number, bool zeroIsNone) {
    if (zeroIsNone && number == 0) return nullptr;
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
                settings[field->Key] = FieldNumber(*field, save.GameInfo) != 0;
                break;
            case TFieldCodec::Byte:
            case TFieldCodec::Word:
                settings[field->Key] = FieldNumber(*field, save.GameInfo);
                break;
        }
    }
    const ScenarioRow* row = FindScenario(save.ScenarioNumber);
    settings["scenario"] = {{"number", save.ScenarioNumber}, {"name", row ? row->Name : ""}};
    settings["campaign-game"] = save.CampaignGame;
    settings["against-computer"] = !save.NotAgainstComputer;

    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    for (const TListedUnit& unit : game.Units)
        units.push_back(UnitJson(unit));
    return {{"file", game.Path}, {"settings", settings}, {"units", units}};
}
