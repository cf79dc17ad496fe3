/*
 * Turns equipment numbers into display text, checking the range before a table row is read, so 0
 * and numbers above EquipmentCount get fallback text.
 */
#include "units/unknown_equipment.h"

#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"
#include "equipment/unit_class.h"

bool IsKnownEquipment(uint16_t n) {
    return n >= 1 && n <= EquipmentCount;
}

std::string UnknownEquipmentName(uint16_t n) {
    return "Unknown #" + std::to_string(n);
}

std::string UnknownEquipmentLabel(uint16_t n) {
    std::string label = UnknownEquipmentName(n);
    // The longest name, "Unknown #65535", has 14 characters, so this pads and cuts nothing.
    label.resize(EquipmentLabelLength, ' ');
    return label;
}

std::string ShownEquipmentName(uint16_t n) {
    if (!IsKnownEquipment(n)) return UnknownEquipmentName(n);
    return std::string(EquipmentName(EquipmentRow(n)));
}

std::string ShownClassName(uint16_t n) {
    if (!IsKnownEquipment(n)) return "Unknown class";
    // Checked before it indexes ClassNames.
    const uint8_t k = EquipmentRow(n).Class;
    return k < ClassCount ? std::string(ClassNames[k]) : "Unknown class";
}
