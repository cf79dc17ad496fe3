/*
 * Holds the shared pointers to the open dialog and its three lines; nothing here owns or deletes
 * them.
 */
#include "equipment/equip_target.h"

TDialog* UnitEditDialog = nullptr;
TInputLine* BasicEquipLine = nullptr;
TInputLine* OrganicEquipLine = nullptr;
TInputLine* AirSeaEquipLine = nullptr;

void ClearEquipTarget() {
    UnitEditDialog = nullptr;
    BasicEquipLine = nullptr;
    OrganicEquipLine = nullptr;
    AirSeaEquipLine = nullptr;
}
