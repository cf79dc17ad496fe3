/*
 * Looks up rows of the equipment table by number, with a range check, and by name, with a scan
 * from number 1 whose first hit wins.
 */
#include "equipment/equipment_table.h"

#include <cstring>
#include <stdexcept>
#include <string>

const EquipmentType& EquipmentRow(int n) {
    if (n < 1 || n > EquipmentCount) {
        throw std::out_of_range("no equipment number " + std::to_string(n));
    }
    // Numbers start at 1 and indexes at 0, so 424 is the last row, at index 423.
    return EquipmentTable[n - 1];
}

std::string_view EquipmentName(const EquipmentType& row) {
    // The field always holds a NUL, but never look past its 14 bytes.
    const void* nul = std::memchr(row.Name, '\0', sizeof row.Name);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - row.Name) : sizeof row.Name;
    return std::string_view(row.Name, length);
}

int EquipmentNumberByName(std::string_view name) {
    for (int n = 1; n <= EquipmentCount; ++n) {
        if (EquipmentName(EquipmentTable[n - 1]) == name) return n;
    }
    return 0;
}
