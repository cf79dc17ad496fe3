/*
 * Turns a game's values into the UTF-8 strings that are shown and compared. A setting the editor
 * can change is read from GameInfo and another numeric one from the file's bytes, while a unit's
 * field comes from its record or its Edit values. FieldChanges takes equal texts for equal values,
 * so values that must be told apart need different texts here.
 */
#include "app/field_texts.h"

#include "base/cp437.h"
#include "equipment/nation_names.h"
#include "game/scenario_table.h"
#include "units/unknown_equipment.h"

std::string EquipmentText(uint16_t number, bool zeroIsNone) {
    // With zeroIsNone false, 0 is looked up like any other number and its text ends in " (0)".
    if (zeroIsNone && number == 0) return "None";
    return Cp437ToUtf8(ShownEquipmentName(number)) + " (" + std::to_string(number) + ")";
}

static uint16_t ReadNumber(const TSaveField& field, const TGameSnapshot& game) {
    if (field.Use == TFieldUse::Edited) return FieldNumber(field, game.Save.GameInfo);
    // Read-only bytes are kept only as what they decide: take them from the file's bytes.
    TGameInfo unused;
    // ReadField takes a TGameInfo as well; a scratch one leaves the game's own untouched.
    return ReadField(field, game.Bytes, OffsetsOf(game.Save), unused);
}

std::string SettingText(const TSaveField& field, const TGameSnapshot& game) {
    const TGameInfo& info = game.Save.GameInfo;
    if (field.Codec == TFieldCodec::Text) return Cp437ToUtf8((info.*field.GetText)());
    if (field.Codec == TFieldCodec::Option) return FieldNumber(field, info) ? "on" : "off";
    const uint16_t value = ReadNumber(field, game);
    // Recognised by address: a copy of the field would show the bare number, as a scenario without
    // a row does.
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
    // Values past the table show as digits, so 1 reads "organic" and 3 reads "3".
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
            // A field with a Number member shows the value held in Edit; without one the record's
            // bytes decide.
            if (field.Number != nullptr) return std::to_string(unit.Edit.*field.Number);
            return std::to_string(RecordFieldNumber(field, unit.Record));
    }
    return std::string();
}
