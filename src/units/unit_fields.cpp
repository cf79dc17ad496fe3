#include "units/unit_fields.h"

#include <algorithm>

#include "base/keyed_table.h"
#include "base/little_endian.h"

const TUnitField* FindUnitField(std::string_view key) {
    return FindByKey(AllUnitFields, key);
}

uint16_t RecordFieldNumber(const TUnitField& field, const UnitRecord& record) {
    const auto& b = record.Bytes;
    switch (field.Codec) {
        case TUnitCodec::Text:
            return 0;
        case TUnitCodec::Equipment:
        case TUnitCodec::Transport:
        case TUnitCodec::Word:
            return LoadWord(&b[field.Offset]);
        case TUnitCodec::Experience:
            return static_cast<uint16_t>(b[field.Offset + 1] * 100 + b[field.Offset]);
        case TUnitCodec::Nation:
        case TUnitCodec::Byte:
        case TUnitCodec::TransportInUse:
            return b[field.Offset];
    }
    return 0;
}

void LimitToRanges(UnitEditData& edit) {
    for (const TUnitField* field : AllUnitFields) {
        // The radio buttons keep any value; only the numeric fields limit theirs.
        if (field->Number == nullptr || field->Codec == TUnitCodec::TransportInUse) continue;
        uint16_t& value = edit.*field->Number;
        value = std::clamp(value, field->Min, field->Max);
    }
}
