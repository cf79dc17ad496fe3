/*
 * Compares two loaded games twice over. FieldChanges compares the texts of the known fields,
 * settings first and then units matched by slot, and ChangeLines prints the result.
 * OtherBytesDiffering covers the rest: it marks the bytes of those same fields in both games and
 * counts the differences among the unmarked ones. The two must therefore go through the same
 * fields, or a difference would be reported twice or not at all.
 */
#include "cli/cli_diff.h"

#include <algorithm>
#include <map>

#include "cli/cli_values.h"

namespace {

const char NotListed[] = "(not listed)";

std::string UnitKey(int slot, const TUnitField* field) {
    std::string key = "unit." + std::to_string(slot);
    if (field != nullptr) key += "." + std::string(field->Key);
    return key;
}

// Marks the bytes of game that FieldChanges looks at.
void MarkKnownBytes(const TLoadedGame& game, std::vector<bool>& known) {
    // Bytes past the end of known are skipped, so a field that lies beyond the data does no harm.
    auto mark = [&](size_t at, size_t width) {
        for (size_t i = at; i < at + width && i < known.size(); ++i)
            known[i] = true;
    };
    const SaveOffsets offsets = OffsetsOf(game.Save);
    for (const TSaveField* field : AllSaveFields)
        mark(FieldPosition(*field, offsets), field->Width);
    for (const TListedUnit& unit : game.Units) {
        const size_t record = size_t{game.Save.UnitTableOffset} + unit.Slot * UnitLayout::Size;
        // Where the strength is stored depends on the side and on the campaign flag, so the offset
        // is worked out for each unit.
        const bool alt = UsesAltStrength(unit.Side, game.Save.CampaignNoTurnsLeft);
        for (const TUnitField* field : ShownUnitFields)
            mark(record + UnitFieldOffset(*field, alt), field->Width);
    }
}

}  // namespace

std::vector<TFieldChange> FieldChanges(const TLoadedGame& a, const TLoadedGame& b) {
    std::vector<TFieldChange> changes;
    for (const TSaveField* field : AllSaveFields) {
        std::string old = SettingText(*field, a);
        std::string now = SettingText(*field, b);
        if (old != now)
            changes.push_back(
                {std::string(field->Key), "", old, now, field->Codec == TFieldCodec::Text});
    }

    // The map puts the slots in ascending order whatever the order of the lists. It holds pointers
    // into a.Units and b.Units, and a null marks the game that does not list the slot.
    std::map<int, std::pair<const TListedUnit*, const TListedUnit*>> slots;
    for (const TListedUnit& unit : a.Units)
        slots[unit.Slot].first = &unit;
    for (const TListedUnit& unit : b.Units)
        slots[unit.Slot].second = &unit;
    for (const auto& [slot, pair] : slots) {
        const auto [old, now] = pair;
        if (old == nullptr || now == nullptr) {
            changes.push_back({UnitKey(slot, nullptr), "",
                               old ? UnitFieldText(UnitFields::Name, *old) : NotListed,
                               now ? UnitFieldText(UnitFields::Name, *now) : NotListed, true});
            continue;
        }
        // A renamed unit is labelled with its new name in all its changes.
        const std::string name = UnitFieldText(UnitFields::Name, *now);
        for (const TUnitField* field : ShownUnitFields) {
            std::string before = UnitFieldText(*field, *old);
            std::string after = UnitFieldText(*field, *now);
            if (before != after)
                changes.push_back(
                    {UnitKey(slot, field), name, before, after, field->Codec == TUnitCodec::Text});
        }
    }
    return changes;
}

size_t OtherBytesDiffering(const TLoadedGame& a, const TLoadedGame& b) {
    const size_t length = std::max(a.Bytes.size(), b.Bytes.size());
    std::vector<bool> known(length, false);
    // Both games are marked because their offsets and listed units may differ; a byte known in
    // either one is left out.
    MarkKnownBytes(a, known);
    MarkKnownBytes(b, known);
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        if (known[i]) continue;
        // With 100 equal bytes and 3 more unmarked ones in b only, the count is 3.
        if (i >= a.Bytes.size() || i >= b.Bytes.size() || a.Bytes[i] != b.Bytes[i]) ++count;
    }
    return count;
}

static std::string Shown(const TFieldChange& change, const std::string& value) {
    // The marker stays unquoted: a unit Alpha gone from slot 12 reads unit.12: "Alpha" -> (not
    // listed).
    return change.Text && value != NotListed ? "\"" + value + "\"" : value;
}

std::string ChangeLines(const std::vector<TFieldChange>& changes) {
    std::string text;
    for (const TFieldChange& change : changes) {
        text += change.Key;
        if (!change.Unit.empty()) text += " (" + change.Unit + ")";
        text += ": " + Shown(change, change.Old) + " -> " + Shown(change, change.New) + "\n";
    }
    return text;
}
