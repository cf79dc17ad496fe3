// Search in the equipment browser: asks for a text and focuses the next equipment whose label
// holds it.
#pragma once

#include <string>

class TEquipListBox;

// Runs the Search dialog over the browser's list (nothing without one), starting on
// searchText, the browser's EquipSearchText. A confirmed, non-empty text becomes searchText and
// moves the focus to the next item after the
// focused one, wrapping around, whose name, glyph or the blank before its number holds it;
// the focus stays when no other item does. The list is the focused control afterwards.
void SearchEquip(TEquipListBox* list, std::string& searchText);
