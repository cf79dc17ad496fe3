// The built-in table of the game's equipment types. A unit refers to a type by its number,
// the row's place in the table (1 to EquipmentCount); 0 stands for none.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

struct EquipmentType {
    uint8_t Class;  // the unit class, 0 to ClassCount - 1
    char Name[14];  // code page 437, NUL-terminated, at most 13 characters, NUL-filled
    uint8_t SoftAttack;
    uint8_t HardAttack;
    uint8_t AirAttack;
    uint8_t NavalAttack;
    uint8_t GroundDefense;
    uint8_t Cost;
};
static_assert(sizeof(EquipmentType) == 21, "an equipment row is 21 bytes");
static_assert(std::is_standard_layout_v<EquipmentType> && std::is_trivial_v<EquipmentType>);

constexpr int EquipmentCount = 424;

// Row n is at index n - 1.
extern const EquipmentType EquipmentTable[EquipmentCount];

// The row of equipment number n, 1 <= n <= EquipmentCount; throws std::out_of_range otherwise,
// so that no caller ever reads outside the table.
const EquipmentType& EquipmentRow(int n);

// The name of a row: its bytes up to the NUL.
std::string_view EquipmentName(const EquipmentType& row);

// The number of the row whose name is exactly name, or 0 when there is none.
int EquipmentNumberByName(std::string_view name);
