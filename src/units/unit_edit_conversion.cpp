/*
 * Walks the AllUnitFields table in both directions, moving the rows marked Edited between a unit
 * record and the dialog's record. Names and equipment lines pass through the row's text accessors,
 * the other fields through its member pointer. Storing then works out the derived fields, copies
 * the whole record into its table slot and renames the list item. Both directions pick the
 * strength byte by the same test.
 */
#include "units/unit_edit_conversion.h"

#include <algorithm>

#include "equipment/equipment_label.h"
#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_fields.h"
#include "units/unit_state.h"
#include "units/unknown_equipment.h"

// The line text for a unit's equipment number; 0 reads "None" where a unit may have none.
static std::string LabelFor(uint16_t n, bool zeroIsNone) {
    // Tested before the table lookup, so 0 in a transport line reads as none, while 0 as the basic
    // equipment goes on to the known-number check.
    if (zeroIsNone && n == 0) return NoEquipmentText;
    if (!IsKnownEquipment(n)) return UnknownEquipmentLabel(n);
    return MakeEquipmentLabel(static_cast<int16_t>(n));
}

// The number a line stands for: the unit's own one while the line still shows what
// LoadUnitEdit made of an unknown number.
static uint16_t NumberFor(const std::string& line, uint16_t original) {
    // An unknown number is recognised by comparing whole labels, so the untouched line gives back
    // the original without its text being parsed.
    if (!IsKnownEquipment(original) && line == UnknownEquipmentLabel(original)) return original;
    return static_cast<uint16_t>(LabelNumber(line));
}

void LoadUnitEdit(const UnitRecord& unit, TSide side, const TSaveFile& save, UnitEditData& edit) {
    const bool alt = UsesAltStrength(side, save.CampaignNoTurnsLeft);
    for (const TUnitField* field : AllUnitFields) {
        if (field->Use != TUnitUse::Edited) continue;
        switch (field->Codec) {
            case TUnitCodec::Text:
                (edit.*field->SetText)(unit.UnitName(field->Max));
                break;
            case TUnitCodec::Equipment:
            case TUnitCodec::Transport:
                (edit.*field->SetText)(LabelFor(RecordFieldNumber(*field, unit),
                                                field->Codec == TUnitCodec::Transport));
                break;
            default:
                // The alt flag matters to the strength alone, the one edited row with an alternate
                // offset.
                edit.*field->Number = RecordFieldNumber(*field, unit, alt);
                break;
        }
    }
}

bool StoreUnitEdit(int16_t f, const UnitEditData& edit, TSide side, UnitRecord& unit,
                   TUnitState& units, TSaveFile& save) {
    // Comes before any write, which is what keeps a false result free of changes; it also rules
    // out a null list, whose count is 0.
    if (f < 0 || f >= SideCount(units, side)) return false;
    TUnitNameCollection& list = *SideList(units, side);

    const bool alt = UsesAltStrength(side, save.CampaignNoTurnsLeft);
    for (const TUnitField* field : AllUnitFields) {
        if (field->Use != TUnitUse::Edited) continue;
        switch (field->Codec) {
            case TUnitCodec::Text:
                unit.SetUnitName((edit.*field->GetText)());
                break;
            case TUnitCodec::Equipment:
            case TUnitCodec::Transport:
                // The old number is read from unit before being overwritten, because NumberFor
                // needs it to recognise an untouched unknown label.
                SetRecordFieldNumber(
                    *field, unit,
                    NumberFor((edit.*field->GetText)(), RecordFieldNumber(*field, unit)));
                break;
            default:
                SetRecordFieldNumber(*field, unit, edit.*field->Number, alt);
                break;
        }
    }
    // Then what is worked out from the fields just written.
    for (const TUnitField* field : AllUnitFields)
        if (field->Use == TUnitUse::Derived) SetRecordFieldNumber(*field, unit, 0);

    const uint16_t offset = SlotOffset(units, side, f);
    // Copied only after the derived pass, so the slot receives no-moves flags that match the new
    // moves left.
    std::copy(unit.Bytes.begin(), unit.Bytes.end(), save.UnitTable.begin() + offset);
    list.AtPut(f, edit.GetUnitName());
    return true;
}
