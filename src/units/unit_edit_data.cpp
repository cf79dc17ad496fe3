#include "units/unit_edit_data.h"

#include <algorithm>
#include <cstring>

static std::string GetShortString(const uint8_t* field) {
    const size_t length = std::min<size_t>(field[0], UnitEditStringCapacity);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

static void SetShortString(uint8_t* field, const std::string& s) {
    const size_t length = std::min(s.size(), UnitEditStringCapacity);
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, s.data(), length);
    std::memset(field + 1 + length, 0, UnitEditStringCapacity - length);
}

std::string UnitEditData::GetUnitName() const {
    return GetShortString(UnitName);
}
std::string UnitEditData::GetEquipLabel() const {
    return GetShortString(EquipLabel);
}
std::string UnitEditData::GetOrganicLabel() const {
    return GetShortString(OrganicLabel);
}
std::string UnitEditData::GetAirSeaLabel() const {
    return GetShortString(AirSeaLabel);
}

void UnitEditData::SetUnitName(const std::string& s) {
    SetShortString(UnitName, s);
}
void UnitEditData::SetEquipLabel(const std::string& s) {
    SetShortString(EquipLabel, s);
}
void UnitEditData::SetOrganicLabel(const std::string& s) {
    SetShortString(OrganicLabel, s);
}
void UnitEditData::SetAirSeaLabel(const std::string& s) {
    SetShortString(AirSeaLabel, s);
}
