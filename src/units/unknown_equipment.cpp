#include "units/unknown_equipment.h"

#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"

bool IsKnownEquipment(uint16_t n) {
    return n >= 1 && n <= EquipmentCount;
}

std::string UnknownEquipmentName(uint16_t n) {
    return "Unknown #" + std::to_string(n);
}

std::string UnknownEquipmentLabel(uint16_t n) {
    std::string label = UnknownEquipmentName(n);
    label.resize(EquipmentLabelLength, ' ');
    return label;
}
