// Insert in the equipment browser: the focused equipment goes into the unit edit dialog.
#pragma once

class TEquipListBox;
class TInputLine;

// Writes the label of the focused item of list, the browser's, into target, the unit edit
// dialog's line the browser was opened from, and closes the browser with cmOK at once. Without
// a list or a target it does nothing.
void InsertEquip(TEquipListBox* list, TInputLine* target);
