// Search in the equipment browser: asks for a text and focuses the next equipment whose label
// holds it.
#pragma once

// Runs the Search dialog over the open browser's list (nothing without one). A confirmed,
// non-empty text becomes EquipSearchText and moves the focus to the next item after the
// focused one, wrapping around, whose name, glyph or the blank before its number holds it;
// the focus stays when no other item does. The list is the focused control afterwards.
void SearchEquip();
