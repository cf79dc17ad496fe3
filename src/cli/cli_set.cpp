/*
 * Applies KEY=VALUE texts to the game in the session. ApplyAssignments splits each text, Apply
 * picks the route by the key, and the Parse functions turn the value into a number or text or
 * throw through Refuse. A setting is changed in the game's info record; a unit's field goes
 * through load, limit, change and store, once for a single slot or for each listed unit of a side.
 * Assignments work on the state the earlier ones left, and nothing here writes a file or undoes a
 * change. SetKeysHelp lists the same field tables that the keys are looked up in.
 */
#include "cli/cli_set.h"

#include <algorithm>
#include <optional>

#include "base/cp437.h"
#include "base/integer_parse.h"
#include "base/trim_blanks.h"
#include "cli/cli_values.h"
#include "cli/equipment_suggestions.h"
#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"
#include "sys/ascii_case.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"
#include "units/unknown_equipment.h"

namespace {

// One assignment being applied, for the messages.
struct TAssignment {
    std::string Text;  // as given
    std::string Key;
    std::string Value;
};

// Being noreturn lets functions such as ParseOption end in a refusal without a return value.
[[noreturn]] void Refuse(const TAssignment& a, const std::string& why) {
    throw TRefusal(a.Text + ": " + why);
}

// A number of the field's range as the dialogs' numeric fields take it (blanks before it, a
// sign, "$" and hexadecimal digits), or "max" for the upper bound.
uint16_t ParseNumber(const TAssignment& a, uint16_t min, uint16_t max) {
    // Only the exact lower-case word counts here, while ParseOption takes it in any case.
    if (a.Value == "max") return max;
    int32_t value = 0;
    // The range check comes before the cast, which could otherwise cut a large value down to a
    // wrong one.
    if (!NumberInRange(a.Value, min, max, value)) Refuse(a, RangeMessage(min, max));
    return static_cast<uint16_t>(value);
}

// The game's code page 437 bytes of a UTF-8 text of at most capacity characters.
std::string ParseText(const TAssignment& a, size_t capacity) {
    const std::string text = Utf8ToCp437(a.Value);
    // A character without a code in page 437 does not survive the way there and back, so comparing
    // with the original finds it.
    if (Cp437ToUtf8(text) != a.Value) Refuse(a, "a character the game cannot show.");
    // Measured after the conversion, where a character is one byte: "ü" takes two bytes in UTF-8
    // but only one of the capacity.
    if (text.size() > capacity) Refuse(a, "more than " + std::to_string(capacity) + " characters.");
    return text;
}

bool ParseOption(const TAssignment& a) {
    // "max" means on, in line with its meaning of upper bound for numbers.
    for (const char* on : {"on", "yes", "true", "1", "max"})
        if (EqualNoCase(a.Value, on)) return true;
    for (const char* off : {"off", "no", "false", "0"})
        if (EqualNoCase(a.Value, off)) return false;
    Refuse(a, "on or off.");
}

// An equipment number by number or by name (without regard to case or trailing blanks).
uint16_t ParseEquipment(const TAssignment& a, bool noneAllowed) {
    if (noneAllowed && EqualNoCase(a.Value, "none")) return 0;
    if (a.Value == "max") return EquipmentCount;
    // Numbers are tried before names. "0" means none where that is allowed; elsewhere ParseNumber
    // refuses it, as its range starts at 1.
    if (int32_t number = 0; ParseInteger(a.Value, number) == 0) {
        if (noneAllowed && number == 0) return 0;
        return ParseNumber(a, 1, EquipmentCount);
    }
    const std::string wanted = Utf8ToCp437(a.Value);
    // An exact match is taken first, so a name that differs from another only in case can still be
    // chosen by its exact spelling.
    if (const int exact = EquipmentNumberByName(wanted); exact != 0)
        return static_cast<uint16_t>(exact);
    int found = 0;
    // The loop goes on after a match, because a second one makes the name ambiguous and must be
    // refused rather than settled by table order.
    for (int n = 1; n <= EquipmentCount; ++n) {
        if (!EqualNoCase(TrimBlanks(EquipmentName(EquipmentRow(n))), TrimBlanks(wanted))) continue;
        if (found != 0) Refuse(a, "more than one equipment has that name; give its number.");
        found = n;
    }
    if (found == 0) Refuse(a, NoEquipmentOfThatName(wanted));
    return static_cast<uint16_t>(found);
}

uint16_t ParseTransportInUse(const TAssignment& a) {
    // The position of a name in the table is the number stored, so the order of
    // TransportInUseNames matters.
    for (uint16_t i = 0; i < std::size(TransportInUseNames); ++i)
        if (EqualNoCase(a.Value, TransportInUseNames[i])) return i;
    if (a.Value == "max") return UnitFields::TransportInUse.Max;
    int32_t value = 0;
    // A plain number is taken too, but the refusal names the words, which are easier to correct
    // by.
    if (!NumberInRange(a.Value, 0, UnitFields::TransportInUse.Max, value))
        Refuse(a, "none, organic or air-sea.");
    return static_cast<uint16_t>(value);
}

void ApplySetting(TGameInfo& info, const TAssignment& a, const TSaveField& field) {
    // The Edit Game dialog shows every number limited to its range and stores it so.
    LimitToRanges(info);
    // The limiting above touches the other numbers as well, so one assignment can also change a
    // setting that was out of its range.
    switch (field.Codec) {
        case TFieldCodec::Text:
            (info.*field.SetText)(ParseText(a, field.Max));
            return;
        case TFieldCodec::Option:
            SetFieldNumber(field, info, ParseOption(a) ? 1 : 0);
            return;
        case TFieldCodec::Byte:
        case TFieldCodec::Word:
            SetFieldNumber(field, info, ParseNumber(a, field.Min, field.Max));
            return;
    }
}

// The value checked once, before any unit is touched.
struct TUnitValue {
    // Which member counts depends on the field: Text when it has a SetText, else Number.
    uint16_t Number = 0;
    std::string Text;
};

TUnitValue ParseUnitValue(const TAssignment& a, const TUnitField& field) {
    TUnitValue value;
    switch (field.Codec) {
        case TUnitCodec::Text:
            value.Text = ParseText(a, field.Max);
            break;
        case TUnitCodec::Equipment:
        case TUnitCodec::Transport: {
            const uint16_t n = ParseEquipment(a, field.Codec == TUnitCodec::Transport);
            // Equipment is passed on as its label text, not as the number; 0, possible only for a
            // transport, becomes NoEquipmentText.
            value.Text = n == 0 ? NoEquipmentText : MakeEquipmentLabel(static_cast<int16_t>(n));
            break;
        }
        case TUnitCodec::TransportInUse:
            value.Number = ParseTransportInUse(a);
            break;
        default:
            value.Number = ParseNumber(a, field.Min, field.Max);
            break;
    }
    return value;
}

// One unit through the unit edit dialog's round: loaded, shown limited to the ranges, the field
// changed, stored.
void ApplyToUnit(TEditorSession& session, const TListedUnit& listed, const TUnitField& field,
                 const TUnitValue& value) {
    // The edit works on a copy; listed stays as it was, and the result reaches the game through
    // StoreUnitEdit.
    UnitRecord unit = listed.Record;
    UnitEditData edit;
    LoadUnitEdit(unit, listed.Side, session.SaveFile, edit);
    LimitToRanges(edit);
    if (field.SetText != nullptr) {
        (edit.*field.SetText)(value.Text);
    } else {
        edit.*field.Number = value.Number;
    }
    // The store takes the unit's Index, not the Slot that the user types.
    StoreUnitEdit(static_cast<int16_t>(listed.Index), edit, listed.Side, unit, session,
                  session.SaveFile);
}

const TUnitField& EditedUnitField(const TAssignment& a, std::string_view key) {
    const TUnitField* field = FindUnitField(key);
    // A field that exists but cannot be edited gets the same message as an unknown one.
    if (field == nullptr || field->Use != TUnitUse::Edited) Refuse(a, "no such key.");
    return *field;
}

std::optional<int> ParseSlot(std::string_view text) {
    // Digits only, so signs and blanks are refused, and at most three of them, which keeps
    // std::stoi within range. "007" gives 7, "1000" is refused for its length.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    const int slot = std::stoi(std::string(text));
    if (slot >= static_cast<int>(SaveLayout::UnitSlotCount)) return std::nullopt;
    return slot;
}

void ApplyUnitKey(TEditorSession& session, const TAssignment& a) {
    // unit.SLOT.FIELD
    const std::string_view rest = std::string_view(a.Key).substr(5);
    // For unit.12.strength the rest is "12.strength": the first dot is at 2, the slot is "12" and
    // the field "strength".
    const size_t dot = rest.find('.');
    if (dot == rest.npos) Refuse(a, "no such key.");
    const TUnitField& field = EditedUnitField(a, rest.substr(dot + 1));
    const std::optional<int> slot = ParseSlot(rest.substr(0, dot));
    if (!slot) Refuse(a, "a slot is a number from 0 to 399.");
    // Looked up anew for each assignment, so the record includes what earlier assignments changed.
    const std::optional<TListedUnit> unit = ListedUnitOfSlot(session, session.SaveFile, *slot);
    if (!unit) Refuse(a, "slot " + std::to_string(*slot) + " holds no listed unit.");
    ApplyToUnit(session, *unit, field, ParseUnitValue(a, field));
}

void ApplySideKey(TEditorSession& session, const TAssignment& a, TSide side,
                  std::string_view fieldKey) {
    const TUnitField& field = EditedUnitField(a, fieldKey);
    // Parsed once before the loop, so a bad value is refused before this assignment touches a
    // unit. A side without listed units takes a valid value and changes nothing.
    const TUnitValue value = ParseUnitValue(a, field);
    for (const TListedUnit& unit : ListedUnits(session, session.SaveFile))
        if (unit.Side == side) ApplyToUnit(session, unit, field, value);
}

void Apply(TEditorSession& session, const TAssignment& a) {
    // Whole setting keys are tried before the prefixes, and a read-only setting gets a message of
    // its own instead of "no such key".
    if (const TSaveField* field = FindSaveField(a.Key)) {
        if (field->Use != TFieldUse::Edited) Refuse(a, "the editor does not change this field.");
        ApplySetting(session.SaveFile.GameInfo, a, *field);
        return;
    }
    if (a.Key.starts_with("unit.")) return ApplyUnitKey(session, a);
    for (TSide side : {TSide::Axis, TSide::Allied}) {
        const std::string prefix = std::string(SideName(side)) + ".units.";
        if (a.Key.starts_with(prefix))
            return ApplySideKey(session, a, side, std::string_view(a.Key).substr(prefix.size()));
    }
    Refuse(a, "no such key.");
}

std::string KeyColumn(std::string_view key) {
    std::string text(key);
    // At least 24 wide and at least two blanks after the key: 13 characters are filled to 24, 23
    // characters to 25.
    text.resize(std::max<size_t>(text.size() + 2, 24), ' ');
    return text;
}

}  // namespace

void ApplyAssignments(TEditorSession& session, const std::vector<std::string>& assignments) {
    for (const std::string& text : assignments) {
        // The first "=" splits, so a value may hold more of them: "name=a=b" sets name to "a=b".
        // "name=" gives an empty value.
        const size_t equals = text.find('=');
        if (equals == std::string::npos) throw TRefusal(text + ": not KEY=VALUE.");
        Apply(session, {text, text.substr(0, equals), text.substr(equals + 1)});
    }
}

TLoadedGame WrittenGame(const TEditorSession& session, const TLoadedGame& loaded) {
    // Only the path comes from loaded; the contents come from the session's game.
    return {WrittenSnapshotOf(session.SaveFile), loaded.Path};
}

std::string SetKeysHelp() {
    std::string text = "Keys of the game:";
    for (const TSaveField* field : AllSaveFields) {
        // Read-only settings are left out, matching the refusal in Apply.
        if (field->Use != TFieldUse::Edited) continue;
        text += "\n  " + KeyColumn(field->Key);
        if (field->Codec == TFieldCodec::Text)
            text += "text of at most " + std::to_string(field->Max) + " characters";
        else if (field->Codec == TFieldCodec::Option)
            text += "on or off";
        else
            text += std::to_string(field->Min) + " to " + std::to_string(field->Max);
    }
    text +=
        "\nKeys of a unit, as unit.SLOT.FIELD (SLOT 0 to 399, as dump lists them), or of\n"
        "every unit of a side, as axis.units.FIELD or allied.units.FIELD:";
    for (const TUnitField* field : AllUnitFields) {
        if (field->Use != TUnitUse::Edited) continue;
        text += "\n  " + KeyColumn(field->Key);
        switch (field->Codec) {
            case TUnitCodec::Text:
                text += "text of at most " + std::to_string(field->Max) + " characters";
                break;
            case TUnitCodec::Equipment:
                text += "equipment name or number 1 to " + std::to_string(field->Max);
                break;
            case TUnitCodec::Transport:
                text += "equipment name or number, or none";
                break;
            case TUnitCodec::TransportInUse:
                text += "none, organic or air-sea";
                break;
            default:
                text += std::to_string(field->Min) + " to " + std::to_string(field->Max);
                break;
        }
    }
    // No line break at the end: DefineCommands adds its own before the examples.
    text += "\nmax stands for a field's upper bound.";
    return text;
}
