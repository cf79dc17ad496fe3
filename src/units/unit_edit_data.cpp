/*
 * Gives the record's four length-prefixed texts string accessors, built on one shared pair of
 * helpers. The capacity passed is 19, not the array size of 20, which includes the length byte.
 * Longer text is cut when stored, so reading it back can return less than was set.
 */
#include "units/unit_edit_data.h"

#include "base/short_string.h"

std::string UnitEditData::GetUnitName() const {
    return GetShortString(UnitName, UnitEditStringCapacity);
}
std::string UnitEditData::GetEquipLabel() const {
    return GetShortString(EquipLabel, UnitEditStringCapacity);
}
std::string UnitEditData::GetOrganicLabel() const {
    return GetShortString(OrganicLabel, UnitEditStringCapacity);
}
std::string UnitEditData::GetAirSeaLabel() const {
    return GetShortString(AirSeaLabel, UnitEditStringCapacity);
}

void UnitEditData::SetUnitName(const std::string& s) {
    SetShortString(UnitName, UnitEditStringCapacity, s);
}
void UnitEditData::SetEquipLabel(const std::string& s) {
    SetShortString(EquipLabel, UnitEditStringCapacity, s);
}
void UnitEditData::SetOrganicLabel(const std::string& s) {
    SetShortString(OrganicLabel, UnitEditStringCapacity, s);
}
void UnitEditData::SetAirSeaLabel(const std::string& s) {
    SetShortString(AirSeaLabel, UnitEditStringCapacity, s);
}
