#include "app/program_state.h"

#include "equipment/equip_list.h"
#include "game/save_file.h"
#include "sys/backups.h"
#include "units/select_unit_state.h"
#include "units/unit_state.h"

void ResetProgramState() {
    ResetGameState();
    ResetBackups();
    ResetUnitState();
    ResetSelectUnitState();
    ResetEquipmentState();
}
