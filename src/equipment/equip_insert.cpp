#include "equipment/equip_insert.h"

#include <string>
#include <vector>

#include "base/short_string.h"
#include "equipment/equip_browser.h"
#include "equipment/equipment_label.h"
#include "ui/dialog.h"
#include "ui/input_line.h"

void InsertEquip(TEquipListBox* list, TInputLine* line) {
    if (list == nullptr || line == nullptr) return;

    const std::string label = list->GetText(list->focused, EquipmentLabelLength);
    std::vector<uint8_t> rec(line->DataSize());
    SetShortString(rec.data(), rec.size() - 1, label);
    line->SetData(rec.data());
    line->DrawView();

    // Delivered at once, so the browser's run ends before anything else is read.
    Message(list->Owner()->Owner(), evCommand, cmOK, nullptr);
}
