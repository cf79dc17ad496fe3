// Fuzzes one unit record through everything that reads and writes it: the input is a 49-byte
// unit slot, two bytes of flags (its side, whether its slot is an auxiliary one, the campaign
// flags of the game, where in the table it lies) and, when three more follow, an edit (which
// number field of the unit field table, and a value of its range). The unit is listed, focused,
// shown in the information pane, converted into the unit edit record, the browser starts on each
// of its equipment lines, and it is stored back unchanged; the slot must then hold the record as
// a store of an unchanged unit leaves it, and a second store must keep it. The edit, made as the
// unit edit dialog makes it and stored, must read back from the slot and change no byte outside
// its field but the no-moves bytes that follow the moves left.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"
#include "equipment/nation_names.h"
#include "fuzz_check.h"
#include "game/save_file.h"
#include "trust/expected_save.h"
#include "units/editor_session.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"
#include "units/unit_fields.h"
#include "units/unit_info_text.h"
#include "units/unknown_equipment.h"

namespace {

constexpr int FilterCount = 19;  // all classes, then one per class
// The browser's lists by class filter, sorted by name: they depend on the equipment table
// alone, so they are built once.
std::array<std::unique_ptr<TStringCollection>, FilterCount> BrowserLists;

// The browser's start on an equipment line, as the browser makes it: the class of the line's
// label as the filter ("None": all classes), the label focused when the list holds it.
void StartBrowserOn(const std::string& line, uint16_t number) {
    const bool onTarget = line != NoEquipmentText;
    const int filter = onTarget ? LabelClass(line) + 1 : 0;
    FuzzCheck(filter >= 0 && filter < FilterCount, "the browser's filter lies outside its choices",
              filter);
    const TStringCollection& labels = *BrowserLists[static_cast<size_t>(filter)];
    int selection = 0;
    if (onTarget) {
        int index = 0;
        if (labels.SearchText(line, index)) selection = index;
    }
    FuzzCheck(selection >= 0 && selection < labels.Count(), "the browser focuses no item",
              selection);
    if (IsKnownEquipment(number)) {
        // A real label: its class's list, with that very label focused.
        FuzzCheck(filter == EquipmentRow(number).Class + 1, "the browser opens on another class",
                  number);
        FuzzCheck(labels.At(selection) == line, "the browser does not focus the line's equipment",
                  number);
    } else if (number != 0 || line != NoEquipmentText) {
        FuzzCheck(line == UnknownEquipmentLabel(number), "an unknown number without its label",
                  number);
        FuzzCheck(filter == 0, "an unknown number opens the browser on a class", number);
    }
}

// The fields the unit edit dialog holds as numbers, from the unit field table.
std::vector<const TUnitField*> NumberFields() {
    std::vector<const TUnitField*> fields;
    for (const TUnitField* field : AllUnitFields)
        if (field->Use == TUnitUse::Edited && field->Number != nullptr) fields.push_back(field);
    return fields;
}
const std::vector<const TUnitField*> Numbers = NumberFields();

// The unit in item 0 of the current side's list, whose slot holds unchanged (what a store of the
// unchanged unit left), edited in one field and stored.
void CheckFieldEdit(TEditorSession& session, const uint8_t* edit, size_t offset,
                    const std::array<uint8_t, UnitLayout::Size>& unchanged) {
    const TUnitField& field = *Numbers[edit[0] % Numbers.size()];
    const unsigned span = field.Max - field.Min + 1u;
    const auto value = static_cast<uint16_t>(field.Min + (edit[1] | edit[2] << 8) % span);
    FuzzCheck(LoadCurrentUnit(session, session.SaveFile, 0), "the unit to edit cannot be focused");
    LoadUnitEdit(session.CurrentUnit, session.CurrentSide, session.SaveFile, session.UnitEdit);
    session.UnitEdit.*field.Number = value;
    FuzzCheck(StoreUnitEdit(0, session.UnitEdit, session.CurrentSide, session.CurrentUnit, session,
                            session.SaveFile),
              "the edited unit cannot be stored");

    UnitRecord stored;
    std::memcpy(stored.Bytes.data(), session.SaveFile.UnitTable.data() + offset, UnitLayout::Size);
    const bool alt = UsesAltStrength(session.CurrentSide, session.SaveFile.CampaignNoTurnsLeft);
    FuzzCheck(RecordFieldNumber(field, stored, alt) == value, "an edit reads back another value",
              value);
    const size_t at = UnitFieldOffset(field, alt);
    for (size_t i = 0; i < UnitLayout::Size; ++i) {
        if (i >= at && i < at + field.Width) continue;
        const bool noMoves = i == UnitLayout::NoMoves1 || i == UnitLayout::NoMoves2;
        const uint8_t expected =
            noMoves && &field == &UnitFields::MovesLeft ? (value == 0 ? 1 : 0) : unchanged[i];
        FuzzCheck(stored.Bytes[i] == expected, "an edit changed a byte outside its field",
                  static_cast<long>(i));
    }
}

void CheckPane(const TEditorSession& session, const UnitRecord& unit, bool auxiliaryShown) {
    const std::string nation = UnitInfoLine(session, session.SaveFile, 0);
    FuzzCheck(nation.rfind(NationName(unit.Nation()), 0) == 0, "pane row 0 names another nation");
    const std::string auxiliary = " auxiliary";
    const bool saysAuxiliary =
        nation.size() > auxiliary.size() &&
        nation.compare(nation.size() - auxiliary.size(), auxiliary.size(), auxiliary) == 0;
    FuzzCheck(saysAuxiliary == auxiliaryShown, "pane row 0 and the auxiliary slot");
    FuzzCheck((unit.OrganicNo() != 0) ==
                  (UnitInfoLine(session, session.SaveFile, 3).rfind("[X]", 0) == 0),
              "pane row 3");
    FuzzCheck((unit.Strength() == 0) == (UnitInfoLine(session, session.SaveFile, 4) == "Inactive"),
              "pane row 4", unit.Strength());
    FuzzCheck((unit.Strength() == 0) == UnitInfoLine(session, session.SaveFile, 5).empty(),
              "pane row 5", unit.Strength());
    for (int row = 1; row < 3; ++row)
        FuzzCheck(!UnitInfoLine(session, session.SaveFile, row).empty(), "an empty pane row", row);
    FuzzCheck(UnitInfoLine(session, session.SaveFile, UnitInfoRowCount).empty() &&
                  UnitInfoLine(session, session.SaveFile, -1).empty(),
              "a pane row outside the pane");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int16_t filter = 0; filter < FilterCount; ++filter)
        BrowserLists[static_cast<size_t>(filter)] = BuildEquipList(SortByName, filter).Labels;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::array<uint8_t, UnitLayout::Size> record{};
    std::memcpy(record.data(), data, std::min(size, record.size()));
    const uint8_t flags = size > 49 ? data[49] : 0;
    const uint8_t place = size > 50 ? data[50] : 0;
    const bool allied = flags & 1;
    const bool auxiliary = flags & 2;
    const bool campaign = flags & 4;
    const bool noTurnsLeft = campaign && (flags & 8);
    // Slots 0-159 are regular, 160-399 auxiliary; even slots Axis, odd ones Allied.
    const size_t slot = (auxiliary ? 160u + 2u * (place % 120u) : 2u * (place % 80u)) + allied;
    const size_t offset = slot * UnitLayout::Size;

    // A fresh session for every input: nothing of one is left for the next.
    TEditorSession session;
    session.SaveFile.CampaignGame = campaign;
    session.SaveFile.CampaignNoTurnsLeft = noTurnsLeft;
    std::memcpy(session.SaveFile.UnitTable.data() + offset, record.data(), record.size());
    BuildSideLists(session, session.SaveFile);
    session.CurrentSide = allied ? TSide::Allied : TSide::Axis;

    const bool listed = record[0] != 0 && !(noTurnsLeft && !allied && auxiliary);
    FuzzCheck(CurrentSideCount(session) == (listed ? 1 : 0), "the side list's size",
              CurrentSideCount(session));
    FuzzCheck(!LoadCurrentUnit(session, session.SaveFile, 1) &&
                  !StoreUnitEdit(1, session.UnitEdit, session.CurrentSide, session.CurrentUnit,
                                 session, session.SaveFile),
              "an item past the end of the list");
    if (!listed) {
        FuzzCheck(UnitInfoLine(session, session.SaveFile, 0) == NoUnitsText &&
                      UnitInfoLine(session, session.SaveFile, 1).empty(),
                  "the pane of an empty side");
        FuzzCheck(!LoadCurrentUnit(session, session.SaveFile, 0) &&
                      !StoreUnitEdit(0, session.UnitEdit, session.CurrentSide, session.CurrentUnit,
                                     session, session.SaveFile),
                  "a unit of an empty list");
    } else {
        FuzzCheck(LoadCurrentUnit(session, session.SaveFile, 0),
                  "the listed unit cannot be focused");
        FuzzCheck(CurrentSlotOffset(session, 0) == offset, "the list's item is another slot",
                  CurrentSlotOffset(session, 0));
        FuzzCheck(session.FocusedIsAuxiliary == auxiliary,
                  "the auxiliary flag of the focused unit");
        FuzzCheck(session.CurrentUnit.Bytes == record, "the focused unit is not its slot's bytes");
        CheckPane(session, session.CurrentUnit, auxiliary && campaign);

        LoadUnitEdit(session.CurrentUnit, session.CurrentSide, session.SaveFile, session.UnitEdit);
        FuzzCheck(
            session.UnitEdit.Strength == (noTurnsLeft && !allied ? record[UnitLayout::AltStrength]
                                                                 : record[UnitLayout::Strength]),
            "the strength shown", session.UnitEdit.Strength);
        StartBrowserOn(session.UnitEdit.GetEquipLabel(), session.CurrentUnit.EquipmentNo());
        StartBrowserOn(session.UnitEdit.GetOrganicLabel(), session.CurrentUnit.OrganicNo());
        StartBrowserOn(session.UnitEdit.GetAirSeaLabel(), session.CurrentUnit.AirSeaNo());

        const UnitEditData shown = session.UnitEdit;
        FuzzCheck(StoreUnitEdit(0, session.UnitEdit, session.CurrentSide, session.CurrentUnit,
                                session, session.SaveFile),
                  "the listed unit cannot be stored");
        std::array<uint8_t, UnitLayout::Size> expected = record;
        StoreUnchangedUnit(expected.data());
        FuzzCheck(std::memcmp(session.SaveFile.UnitTable.data() + offset, expected.data(),
                              expected.size()) == 0,
                  "storing an unchanged unit changed its slot");
        FuzzCheck(CurrentSideList(session)->At(0) == shown.GetUnitName(),
                  "the list item lost the unit's name");

        // What a store leaves, a second one keeps: an unchanged unit settles after one store.
        FuzzCheck(LoadCurrentUnit(session, session.SaveFile, 0),
                  "the stored unit cannot be focused");
        LoadUnitEdit(session.CurrentUnit, session.CurrentSide, session.SaveFile, session.UnitEdit);
        FuzzCheck(StoreUnitEdit(0, session.UnitEdit, session.CurrentSide, session.CurrentUnit,
                                session, session.SaveFile),
                  "the stored unit cannot be stored again");
        FuzzCheck(std::memcmp(session.SaveFile.UnitTable.data() + offset, expected.data(),
                              expected.size()) == 0,
                  "a second store of an unchanged unit changed its slot");

        if (size >= UnitLayout::Size + 5)
            CheckFieldEdit(session, data + UnitLayout::Size + 2, offset, expected);
    }

    return 0;
}
