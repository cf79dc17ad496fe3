/*
 * Compares two states of a game by the texts of their fields and puts one change or all of them
 * back. UnsavedChanges derives both states from a single save, narrows the units to those that can
 * differ and hands them to FieldChanges, which sorts its rows by place in the file. A row keeps
 * its setting, or its slot and unit field, and RevertChange finds the bytes again from these.
 * Reverting alters the save in place, so rows made before it may no longer match and have to be
 * made anew.
 */
#include "app/game_changes.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/field_texts.h"
#include "units/side_lists.h"

namespace {

const char NotListed[] = "(not listed)";

// A null field gives the key of the whole unit: slot 12 becomes "unit.12", and with a field
// "unit.12." and the field's key. UnsavedChanges matches rows by these keys, so a key must name
// one slot and field alone.
std::string UnitKey(int slot, const TUnitField* field) {
    std::string key = "unit." + std::to_string(slot);
    if (field != nullptr) key += "." + std::string(field->Key);
    return key;
}

// The shown fields of one unit listed in both games that differ, appended to changes.
void AddUnitChanges(const TListedUnit& old, const TListedUnit& now,
                    std::vector<TFieldChange>& changes) {
    // The later name labels the rows, so a renamed unit appears under its new name in all of them.
    const std::string name = UnitFieldText(UnitFields::Name, now);
    for (const TUnitField* field : ShownUnitFields) {
        std::string before = UnitFieldText(*field, old);
        std::string after = UnitFieldText(*field, now);
        // Texts decide, not bytes: a difference that does not show in the text makes no row.
        if (before != after)
            changes.push_back({.Key = UnitKey(now.Slot, field),
                               .Unit = name,
                               .Old = std::move(before),
                               .New = std::move(after),
                               .Text = field->Codec == TUnitCodec::Text,
                               .Side = now.Side,
                               .Slot = now.Slot,
                               .UnitField = field});
    }
}

// Marks the bytes of game that FieldChanges looks at.
void MarkKnownBytes(const TGameSnapshot& game, std::vector<bool>& known) {
    // The bound on known.size() cuts off a field that would run past the end of the longer file.
    auto mark = [&](size_t at, size_t width) {
        for (size_t i = at; i < at + width && i < known.size(); ++i)
            known[i] = true;
    };
    const SaveOffsets offsets = OffsetsOf(game.Save);
    for (const TSaveField* field : AllSaveFields)
        mark(FieldPosition(*field, offsets), field->Width);
    for (const TListedUnit& unit : game.Units) {
        const size_t record = size_t{game.Save.UnitTableOffset} + unit.Slot * UnitLayout::Size;
        // The strength's place depends on the side and the turns-left flag. Each game marks its
        // own place, so when the flags differ both places can end up known.
        const bool alt = UsesAltStrength(unit.Side, game.Save.CampaignNoTurnsLeft);
        for (const TUnitField* field : ShownUnitFields)
            mark(record + UnitFieldOffset(*field, alt), field->Width);
    }
}

std::string Shown(const TFieldChange& change, const std::string& value) {
    return change.Text && value != NotListed ? "\"" + value + "\"" : value;
}

size_t SlotStart(int slot) {
    return static_cast<size_t>(slot) * UnitLayout::Size;
}

// Where the change's field starts in the file of save.
size_t FilePosition(const TFieldChange& change, const TSaveFile& save) {
    // All positions are worked out from the one save passed in, so rows of both games sort on the
    // same layout. A row for a whole unit has no field and takes the start of its record.
    if (change.Setting != nullptr) return FieldPosition(*change.Setting, OffsetsOf(save));
    const size_t record = size_t{save.UnitTableOffset} + SlotStart(change.Slot);
    if (change.UnitField == nullptr) return record;
    const bool alt = UsesAltStrength(SlotSide(SlotStart(change.Slot)), save.CampaignNoTurnsLeft);
    return record + UnitFieldOffset(*change.UnitField, alt);
}

// Returns a copy: edits to it reach the save only through PutRecord. The slot must lie within the
// table, which RevertChange checks before it comes here.
UnitRecord RecordOf(const TSaveFile& save, int slot) {
    UnitRecord record;
    std::copy_n(save.UnitTable.begin() + SlotStart(slot), UnitLayout::Size, record.Bytes.begin());
    return record;
}

void PutRecord(TSaveFile& save, int slot, const UnitRecord& record) {
    std::copy(record.Bytes.begin(), record.Bytes.end(), save.UnitTable.begin() + SlotStart(slot));
}

TListedUnit UnitInSlot(const TSaveFile& save, int slot) {
    return ListedUnitAt(save, static_cast<uint16_t>(SlotStart(slot)), 0);
}

// The units that save lists in the slots whose bytes differ from other's. A field can differ
// only there: its text follows from the record, the side and the flags both saves share.
std::vector<TListedUnit> DifferingUnits(const TSaveFile& save, const TSaveFile& other) {
    std::vector<TListedUnit> units;
    for (size_t offset = 0; offset < SaveLayout::UnitTableSize; offset += UnitLayout::Size) {
        const auto at = static_cast<std::ptrdiff_t>(offset);
        if (std::equal(save.UnitTable.begin() + at, save.UnitTable.begin() + at + UnitLayout::Size,
                       other.UnitTable.begin() + at))
            continue;
        // Only save is asked whether the slot is listed. A slot listed in one game alone therefore
        // turns up in one of the two lists, and FieldChanges reports it as not listed on the other
        // side.
        if (SlotListed(save, offset))
            units.push_back(ListedUnitAt(save, static_cast<uint16_t>(offset), 0));
    }
    return units;
}

// The units of before and after that FieldChanges is to compare. Where both read the strength
// from the same place and list the same kinds of slot, only the slots whose bytes differ can
// show a change; otherwise every listed unit can.
void ListUnitsToCompare(TGameSnapshot& before, TGameSnapshot& after) {
    // With different flags, a record with the same bytes in both games can still show another
    // strength, since it is read from another place. Equal bytes prove nothing then, and all
    // listed units are compared.
    if (before.Save.CampaignNoTurnsLeft == after.Save.CampaignNoTurnsLeft) {
        before.Units = DifferingUnits(before.Save, after.Save);
        after.Units = DifferingUnits(after.Save, before.Save);
    } else {
        before.Units = ListedUnitsOf(before.Save);
        after.Units = ListedUnitsOf(after.Save);
    }
}

// Copies one setting from loaded to edited and leaves the other edits alone.
void RevertSetting(const TSaveField& field, const TGameInfo& loaded, TGameInfo& edited) {
    // The fields the editor only reads are never edited: nothing to put back.
    if (field.Use != TFieldUse::Edited) return;
    if (field.Codec == TFieldCodec::Text) {
        (edited.*field.SetText)((loaded.*field.GetText)());
        return;
    }
    SetFieldNumber(field, edited, FieldNumber(field, loaded));
}

// Puts the field's raw bytes back, then compares the slot again to see whether other edits remain.
// Say strength and fuel were edited: reverting fuel leaves the strength row, so the record stays
// edited with its derived fields at 0. Reverting strength next leaves no row, and the whole loaded
// record returns.
void RevertUnitField(const TUnitField& field, int slot, const TSaveFile& loaded,
                     TSaveFile& edited) {
    const UnitRecord before = RecordOf(loaded, slot);
    UnitRecord record = RecordOf(edited, slot);
    const bool alt = UsesAltStrength(SlotSide(SlotStart(slot)), edited.CampaignNoTurnsLeft);
    const size_t at = UnitFieldOffset(field, alt);
    std::copy_n(before.Bytes.begin() + static_cast<std::ptrdiff_t>(at), field.Width,
                record.Bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // Stored before the comparison, because UnitInSlot reads the record from the save.
    PutRecord(edited, slot, record);

    std::vector<TFieldChange> left;
    AddUnitChanges(UnitInSlot(loaded, slot), UnitInSlot(edited, slot), left);
    // No shown field differs any more, so the loaded record goes back whole, with the bytes that
    // make no row of their own.
    if (left.empty()) {
        PutRecord(edited, slot, before);
        return;
    }
    // Other edits remain, so the derived fields are set to 0 rather than to their loaded values.
    for (const TUnitField* derived : AllUnitFields)
        if (derived->Use == TUnitUse::Derived) SetRecordFieldNumber(*derived, record, 0);
    PutRecord(edited, slot, record);
}

}  // namespace

// The rows lead from a, the old state, to b, the new one. Units are taken from the two Units lists
// as given, so the caller may leave out those that cannot differ.
std::vector<TFieldChange> FieldChanges(const TGameSnapshot& a, const TGameSnapshot& b) {
    std::vector<TFieldChange> changes;
    for (const TSaveField* field : AllSaveFields) {
        std::string old = SettingText(*field, a);
        std::string now = SettingText(*field, b);
        if (old != now)
            changes.push_back({.Key = std::string(field->Key),
                               .Unit = {},
                               .Old = std::move(old),
                               .New = std::move(now),
                               .Text = field->Codec == TFieldCodec::Text,
                               .Side = std::nullopt,
                               .Setting = field});
    }

    // Pairs the units by slot; a slot listed in one game only keeps a null pointer for the other.
    // The pointers lead into a.Units and b.Units, which must stay unchanged until the loop below
    // is done.
    std::map<int, std::pair<const TListedUnit*, const TListedUnit*>> slots;
    for (const TListedUnit& unit : a.Units)
        slots[unit.Slot].first = &unit;
    for (const TListedUnit& unit : b.Units)
        slots[unit.Slot].second = &unit;
    for (const auto& [slot, pair] : slots) {
        const auto [old, now] = pair;
        // A unit that appeared or went gets one row with its name instead of a row per field. The
        // continue also keeps the null pointer from being dereferenced below.
        if (old == nullptr || now == nullptr) {
            changes.push_back({.Key = UnitKey(slot, nullptr),
                               .Unit = {},
                               .Old = old ? UnitFieldText(UnitFields::Name, *old) : NotListed,
                               .New = now ? UnitFieldText(UnitFields::Name, *now) : NotListed,
                               .Text = true,
                               .Side = SlotSide(SlotStart(slot)),
                               .Slot = slot});
            continue;
        }
        // The texts follow from the record, the side and where the strength lies alone.
        if (old->Record.Bytes == now->Record.Bytes && old->Side == now->Side &&
            a.Save.CampaignNoTurnsLeft == b.Save.CampaignNoTurnsLeft)
            continue;
        AddUnitChanges(*old, *now, changes);
    }
    // Stable, so rows with the same position keep the order in which they were added.
    std::stable_sort(changes.begin(), changes.end(),
                     [&a](const TFieldChange& x, const TFieldChange& y) {
                         return FilePosition(x, a.Save) < FilePosition(y, a.Save);
                     });
    return changes;
}

// A byte that is part of a known field in either game is left out of the count.
size_t OtherBytesDiffering(const TGameSnapshot& a, const TGameSnapshot& b) {
    const size_t length = std::max(a.Bytes.size(), b.Bytes.size());
    std::vector<bool> known(length, false);
    MarkKnownBytes(a, known);
    MarkKnownBytes(b, known);
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        if (known[i]) continue;
        // Bytes past the end of the shorter file count as differing: with 100 and 103 bytes the
        // last three count, unless they are known. The length tests come first so that neither
        // file is read past its end.
        if (i >= a.Bytes.size() || i >= b.Bytes.size() || a.Bytes[i] != b.Bytes[i]) ++count;
    }
    return count;
}

// Empty for 0, so that a caller can append the result without a test; otherwise the line brings
// its own line break.
std::string OtherBytesLine(size_t count) {
    if (count == 0) return {};
    return std::to_string(count) + (count == 1 ? " byte outside the known fields differs\n"
                                               : " bytes outside the known fields differ\n");
}

std::string ChangeValues(const TFieldChange& change) {
    return Shown(change, change.Old) + " -> " + Shown(change, change.New);
}

// A setting has no side and reads "key: 5 -> 8". A unit's field reads "key (axis Name): 5 -> 8",
// and a row for a whole unit has the side alone in the brackets, as its names are the values.
std::string ChangeLine(const TFieldChange& change) {
    std::string line = change.Key;
    if (change.Side) {
        // The side first: it is one word of two, so that a name may hold anything after it.
        line += " (" + std::string(SideName(*change.Side));
        if (!change.Unit.empty()) line += " " + change.Unit;
        line += ")";
    }
    return line + ": " + ChangeValues(change);
}

std::string ChangeLines(const std::vector<TFieldChange>& changes) {
    std::string text;
    for (const TFieldChange& change : changes)
        text += ChangeLine(change) + "\n";
    return text;
}

std::vector<TFieldChange> UnsavedChanges(const TSaveFile& save, size_t* otherBytes) {
    TGameSnapshot before{LoadedSave(save), {}, {}};
    TGameSnapshot after{WrittenSave(save), {}, {}};
    // The comparison reads the fields the editor only reads from the bytes, not the image.
    before.Bytes = std::move(before.Save.Image);
    // Save.Image has been moved from in both snapshots, so the steps below must use Bytes.
    after.Bytes = std::move(after.Save.Image);
    ListUnitsToCompare(before, after);
    std::vector<TFieldChange> changes = FieldChanges(before, after);
    // Counted before the flag is changed below, since the flag decides which strength bytes are
    // marked as known.
    if (otherBytes != nullptr) *otherBytes = OtherBytesDiffering(before, after);
    if (before.Save.CampaignNoTurnsLeft != after.Save.CampaignNoTurnsLeft) {
        // The rows the edits make with the strength where it lay and the units listed as they
        // were; the other units' rows follow from the turns left alone.
        after.Save.CampaignNoTurnsLeft = before.Save.CampaignNoTurnsLeft;
        // The Units lists depend on the flag and are built again. The rows in changes hold their
        // own strings and no pointers into these lists, so they stay valid.
        ListUnitsToCompare(before, after);
        std::set<std::string> made;
        for (const TFieldChange& change : FieldChanges(before, after))
            made.insert(change.Key);
        // A renamed unit's name row turns up in both comparisons and stays a change of its own. A
        // strength that differs only because it is now read from another place is missing from
        // made, so its row is tied to the turns left.
        for (TFieldChange& change : changes)
            if (change.Slot >= 0 && !made.contains(change.Key))
                change.FollowsFrom = &SaveFields::TurnsLeft;
    }
    return changes;
}

void RevertChange(TSaveFile& save, const TFieldChange& change) {
    // No edit of the unit made this row, so its slot holds nothing to put back; the row goes when
    // the turns left are reverted.
    if (change.FollowsFrom != nullptr) return;
    const TSaveFile loaded = LoadedSave(save);
    if (change.Setting != nullptr) {
        RevertSetting(*change.Setting, loaded.GameInfo, save.GameInfo);
    } else if (change.Slot >= 0 && change.Slot < static_cast<int>(SaveLayout::UnitSlotCount)) {
        if (change.UnitField != nullptr)
            RevertUnitField(*change.UnitField, change.Slot, loaded, save);
        else
            PutRecord(save, change.Slot, RecordOf(loaded, change.Slot));
    }
}

// Restores the two parts that RevertChange works on, settings and unit table, without going
// through the rows. The derived fields thus return to their loaded values too.
void RevertAllChanges(TSaveFile& save) {
    const TSaveFile loaded = LoadedSave(save);
    save.GameInfo = loaded.GameInfo;
    save.UnitTable = loaded.UnitTable;
}
