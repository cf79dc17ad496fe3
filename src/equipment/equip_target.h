// The open unit edit dialog and its three equipment lines, whose line the equipment browser is
// opened on. The unit edit dialog sets these while it exists and clears them when it goes; it
// hands the browser its target line itself.
#pragma once

class TDialog;
class TInputLine;

// The open unit edit dialog, or nullptr when there is none.
extern TDialog* UnitEditDialog;

// The unit edit dialog's equipment lines: the unit's own, its organic transport's and its air
// or sea transport's. nullptr while no unit edit dialog exists.
extern TInputLine* BasicEquipLine;
extern TInputLine* OrganicEquipLine;
extern TInputLine* AirSeaEquipLine;

// Forgets the dialog and its lines together, as the unit edit dialog does when it is destroyed.
void ClearEquipTarget();
