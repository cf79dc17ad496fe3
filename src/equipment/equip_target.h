// Where the equipment browser puts its choice: the unit edit dialog and its three equipment
// lines. The unit edit dialog sets these while it exists and clears them when it goes; the
// browser only reads them.
#pragma once

class TDialog;
class TInputLine;

// The open unit edit dialog, or nullptr when there is none. Its focused view is the browser's
// target line.
extern TDialog* UnitEditDialog;

// The unit edit dialog's equipment lines: the unit's own, its organic transport's and its air
// or sea transport's. nullptr while no unit edit dialog exists.
extern TInputLine* BasicEquipLine;
extern TInputLine* OrganicEquipLine;
extern TInputLine* AirSeaEquipLine;

// Forgets the dialog and its lines together, as the unit edit dialog does when it is destroyed.
void ClearEquipTarget();
