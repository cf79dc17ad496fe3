/*
 * Reads and writes unit record fields as numbers, driven by the rows of AllUnitFields.
 * UnitFieldOffset chooses where a field lies, then a switch on the row's codec converts the bytes
 * found there. The reading and writing switches must stay mirror images, or a unit would change
 * merely by being loaded and stored.
 */
#include "units/unit_fields.h"

#include <algorithm>

#include "base/keyed_table.h"
#include "base/little_endian.h"

const TUnitField* FindUnitField(std::string_view key) {
    return FindByKey(AllUnitFields, key);
}

bool UsesAltStrength(TSide side, bool campaignNoTurnsLeft) {
    return campaignNoTurnsLeft && side == TSide::Axis;
}

size_t UnitFieldOffset(const TUnitField& field, bool altStrength) {
    // An AltOffset of 0 means the row has none, so callers may pass the flag for any field.
    return altStrength && field.AltOffset != 0 ? field.AltOffset : field.Offset;
}

uint16_t RecordFieldNumber(const TUnitField& field, const UnitRecord& record, bool altStrength) {
    const uint8_t* at = &record.Bytes[UnitFieldOffset(field, altStrength)];
    switch (field.Codec) {
        case TUnitCodec::Text:
            return 0;
        case TUnitCodec::Equipment:
        case TUnitCodec::Transport:
        case TUnitCodec::Word:
            return LoadWord(at);
        case TUnitCodec::Experience:
            // Bytes 45 and 3 give 3 * 100 + 45 = 345.
            return static_cast<uint16_t>(at[1] * 100 + at[0]);
        case TUnitCodec::Nation:
        case TUnitCodec::Byte:
        case TUnitCodec::TransportInUse:
        case TUnitCodec::NoMoves:
            return at[0];
    }
    return 0;
}

void SetRecordFieldNumber(const TUnitField& field, UnitRecord& record, uint16_t value,
                          bool altStrength) {
    uint8_t* at = &record.Bytes[UnitFieldOffset(field, altStrength)];
    const auto low = [](unsigned v) { return static_cast<uint8_t>(v & 0xFF); };
    switch (field.Codec) {
        case TUnitCodec::Text:
            return;
        case TUnitCodec::Equipment:
        case TUnitCodec::Transport:
        case TUnitCodec::Word:
            StoreWord(at, value);
            return;
        case TUnitCodec::Experience:
            // The reverse split: 599 is stored as 99, then 5.
            at[0] = low(value % 100u);
            at[1] = low(value / 100u);
            return;
        case TUnitCodec::Nation:
        case TUnitCodec::Byte:
        case TUnitCodec::TransportInUse:
            at[0] = low(value);
            return;
        case TUnitCodec::NoMoves:
            // Ignores value and asks the record itself, so the moves left must be written first,
            // as StoreUnitEdit does with its separate second pass.
            at[0] = record.MovesLeft() == 0 ? 1 : 0;
            return;
    }
}

void LimitToRanges(UnitEditData& edit) {
    for (const TUnitField* field : AllUnitFields) {
        // The radio buttons keep any value; only the numeric fields limit theirs.
        if (field->Number == nullptr || field->Codec == TUnitCodec::TransportInUse) continue;
        uint16_t& value = edit.*field->Number;
        // An experience of 700 becomes 599; values are unsigned, so 65535 also ends at the
        // maximum.
        value = std::clamp(value, field->Min, field->Max);
    }
}
