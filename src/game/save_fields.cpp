/*
 * Interprets the save field table: finds a field's place in a file image, decodes its bytes into
 * TGameInfo and encodes them again. ReadField and EncodeField switch on the codec and reach
 * numbers through SetFieldNumber and FieldNumber, which hide whether a value is a whole word or
 * one bit of GameOptions. Decoding does not check a value against its range; LimitToRanges does
 * that as a separate step.
 */
#include "game/save_fields.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/keyed_table.h"
#include "base/little_endian.h"
#include "game/text_fields.h"

const std::array<const TSaveField*, AllSaveFields.size()>& SaveFieldsInFileOrder() {
    static const auto ordered = [] {
        // Sorts a copy, once, on the first call; AllSaveFields itself keeps the dialog's order.
        auto fields = AllSaveFields;
        std::stable_sort(
            fields.begin(), fields.end(), [](const TSaveField* a, const TSaveField* b) {
                // The base is compared first, by enumerator value, so TFieldBase must list its
                // bases in the order their blocks lie in the file.
                return std::pair(a->Base, a->Position) < std::pair(b->Base, b->Position);
            });
        return fields;
    }();
    return ordered;
}

const TSaveField* FindSaveField(std::string_view key) {
    return FindByKey(AllSaveFields, key);
}

size_t FieldPosition(const TSaveField& field, const SaveOffsets& offsets) {
    switch (field.Base) {
        case TFieldBase::Start:
            return field.Position;
        case TFieldBase::UnitTableEnd:
            return size_t{offsets.UnitTableEnd} + field.Position;
        case TFieldBase::SettingsOffset:
            return size_t{offsets.SettingsOffset} + field.Position;
    }
    throw std::logic_error("FieldPosition: no such base");
}

uint16_t FieldNumber(const TSaveField& field, const TGameInfo& info) {
    if (field.Codec == TFieldCodec::Option) return (info.GameOptions & field.OptionBit) ? 1 : 0;
    // Text and Read fields have a null member pointer, which must not be followed.
    if (field.Number == nullptr) throw std::logic_error("FieldNumber: not a number field");
    return info.*field.Number;
}

void SetFieldNumber(const TSaveField& field, TGameInfo& info, uint16_t value) {
    if (field.Codec == TFieldCodec::Option) {
        // Changes this field's bit alone: switching goWeather (2) off turns options 7 into 5.
        info.GameOptions = static_cast<uint16_t>(value != 0 ? info.GameOptions | field.OptionBit
                                                            : info.GameOptions & ~field.OptionBit);
        return;
    }
    if (field.Number == nullptr) throw std::logic_error("SetFieldNumber: not a number field");
    info.*field.Number = value;
}

uint16_t ReadField(const TSaveField& field, std::span<const uint8_t> image,
                   const SaveOffsets& offsets, TGameInfo& info) {
    const size_t at = FieldPosition(field, offsets);
    // Checks the field's full width before any byte is read.
    if (at + field.Width > image.size()) throw std::out_of_range("ReadField: past the image");
    const uint8_t* bytes = image.data() + at;
    uint16_t value = 0;
    switch (field.Codec) {
        case TFieldCodec::Text:
            (info.*field.SetText)(NulToStr(bytes, field.Width, field.Max));
            return 0;
        case TFieldCodec::Byte:
        case TFieldCodec::Option:
            // The raw byte is returned even for an option: 5 sets the bit but comes back as 5, not
            // 1.
            value = bytes[0];
            break;
        case TFieldCodec::Word:
            value = LoadWord(bytes);
            break;
    }
    // A Read field has no place in info, so its value reaches the caller only as the result.
    if (field.Use == TFieldUse::Edited) SetFieldNumber(field, info, value);
    return value;
}

void EncodeField(const TSaveField& field, const TGameInfo& info, std::span<uint8_t> bytes) {
    if (bytes.size() < field.Width) throw std::out_of_range("EncodeField: too few bytes");
    switch (field.Codec) {
        case TFieldCodec::Text: {
            // Clears the whole width first, so nothing of a longer earlier text remains after the
            // new one.
            std::fill_n(bytes.begin(), field.Width, uint8_t{0});
            const std::string text = (info.*field.GetText)();
            // Keeps one byte for the NUL: a width of 14 would take at most 13 characters.
            StrToNul(text.substr(0, std::min<size_t>(text.size(), field.Width - 1u)), bytes.data());
            return;
        }
        case TFieldCodec::Byte:
            bytes[0] = static_cast<uint8_t>(FieldNumber(field, info) & 0xFF);
            return;
        case TFieldCodec::Option:
            bytes[0] = FieldNumber(field, info) != 0 ? 1 : 0;
            return;
        case TFieldCodec::Word:
            StoreWord(bytes.data(), FieldNumber(field, info));
            return;
    }
}

void LimitToRanges(TGameInfo& info) {
    for (const TSaveField* field : AllSaveFields) {
        // Skips texts, options and Read fields, none of which has a Number member.
        if (field->Number == nullptr) continue;
        uint16_t& value = info.*field->Number;
        // A Day of 0 becomes 1 and a Year of 99 becomes 50.
        value = std::clamp(value, field->Min, field->Max);
    }
}
