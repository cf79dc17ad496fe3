/*
 * Keeps the selection state in plain globals; the full reset drops the list box pointer without
 * deleting anything.
 */
#include "units/select_unit_state.h"

int16_t AxisFocus = 0;
int16_t AlliedFocus = 0;
TUnitListBox* UnitListBox = nullptr;

void ResetUnitListPositions() {
    AxisFocus = 0;
    AlliedFocus = 0;
}

void ResetSelectUnitState() {
    ResetUnitListPositions();
    UnitListBox = nullptr;
}
