// Insert in the equipment browser: the focused equipment goes into the unit edit dialog.
#pragma once

// Writes the label of the open browser's focused item into the unit edit dialog's target line
// (its focused view: the organic or the air/sea transport line, otherwise the unit's own
// equipment line) and closes the browser with cmOK at once. Without an open browser, unit edit
// dialog or line to write into it does nothing.
void InsertEquip();
