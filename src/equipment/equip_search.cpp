#include "equipment/equip_search.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/short_string.h"
#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/label_matches.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"

namespace {

constexpr int SearchTextLength = 13;
// A match must begin in the name, on the glyph or on the blank before the number.
constexpr int16_t LastMatchStart = 16;

// The next item after the focused one whose label matches, wrapping around; the focused item
// itself when no other one does.
int NextMatch(TEquipListBox& list, const std::string& text) {
    const int focused = list.focused;
    const int count = list.range;
    if (count == 0) return focused;
    int i = focused;
    for (;;) {
        ++i;
        if (i == count) i = 0;
        if (i == focused) return i;
        if (LabelMatches(text, list.GetText(i, EquipmentLabelLength), LastMatchStart)) return i;
    }
}

}  // namespace

void SearchEquip(TEquipListBox* list, std::string& searchText) {
    if (list == nullptr) return;

    auto dialog = std::make_unique<TDialog>(TRect(29, 8, 52, 16), "Search");
    auto* field = dialog->Add<TInputLine>(TRect(4, 3, 19, 4), SearchTextLength);
    dialog->Add<TLabel>(TRect(4, 2, 14, 3), "~T~ext", field);
    dialog->Add<TButton>(TRect(6, 5, 16, 7), "~F~ind", cmOK, bfDefault);

    std::vector<uint8_t> rec(field->DataSize());
    SetShortString(rec.data(), rec.size() - 1, searchText);
    field->SetData(rec.data());
    field->Select();

    if (TProgram::application->ExecuteDialog(*dialog) != cmCancel) {
        field->GetData(rec.data());
        const std::string text = GetShortString(rec.data(), rec.size() - 1);
        if (!text.empty()) {
            searchText = text;
            list->FocusItem(NextMatch(*list, text));
        }
    }
    dialog.reset();
    list->Select();
}
