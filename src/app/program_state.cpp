/*
 * Runs the reset of the backups, then the equipment's.
 */
#include "app/program_state.h"

#include "equipment/equip_list.h"
#include "sys/backups.h"

void ResetProgramState() {
    ResetBackups();
    ResetEquipmentState();
}
