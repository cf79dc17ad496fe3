// Insert in the equipment browser: the focused equipment goes into the unit edit dialog.
#pragma once

class TInputLine;

// Writes the label of the open browser's focused item into target, the unit edit dialog's line
// the browser was opened from, and closes the browser with cmOK at once. Without an open
// browser or a target it does nothing.
void InsertEquip(TInputLine* target);
