// The program-wide state of the unit selection dialog: where each side's list was left, and the
// dialog's list box while the dialog exists.
#pragma once

#include <cstdint>

class TUnitListBox;

// The focused positions of the Axis and the Allied list when the dialog last closed or the
// side was last switched away from. 0 at start-up and after every load.
extern int16_t AxisFocus;
extern int16_t AlliedFocus;

// The list box of the open unit selection dialog, nullptr while it is closed. The dialog's pane
// and side buttons read it; the unit edit dialog is handed it as a TUnitListPosition.
extern TUnitListBox* UnitListBox;

// Every load does this: the new lists start at their first unit.
void ResetUnitListPositions();

// Puts all of the above back to start-up values (for tests).
void ResetSelectUnitState();
