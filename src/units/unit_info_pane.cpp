#include "units/unit_info_pane.h"

#include <string>

#include "commands/program_commands.h"
#include "units/select_unit_dialog.h"
#include "units/select_unit_state.h"
#include "units/side_lists.h"
#include "units/unit_info_text.h"

TUnitInfoPane::TUnitInfoPane(const TRect& bounds) : TView(bounds) {
    eventMask |= evBroadcast;
}

void TUnitInfoPane::Draw() {
    const uint8_t color = GetColor(TColorRole::InfoPane);
    FillRect(GetExtent(), ' ', color);
    // Each row starts in the second column and is cut at the right edge.
    const int room = size.x - 1;
    if (room <= 0) return;
    for (int row = 0; row < UnitInfoRowCount && row < size.y; ++row) {
        const std::string text = UnitInfoLine(row);
        WriteStr(1, row, std::string_view(text).substr(0, static_cast<size_t>(room)), color);
    }
}

void TUnitInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmUnitFocused &&
        UnitListBox != nullptr) {
        // An empty side has no item to load: CurrentUnit keeps what it holds and the rows say
        // there are no units.
        LoadCurrentUnit(UnitListBox->focused);
        DrawView();
    }
}
