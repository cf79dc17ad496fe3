/*
 * Clears the pane and writes one text per row, again whenever a cmUnitFocused broadcast arrives.
 * It holds references to the unit state and the save file, so both must outlive it and each
 * repaint shows their current values.
 */
#include "units/unit_info_pane.h"

#include <string>

#include "commands/program_commands.h"
#include "units/select_unit_dialog.h"
#include "units/side_lists.h"
#include "units/unit_info_text.h"

TUnitInfoPane::TUnitInfoPane(const TRect& bounds, const TUnitState& units, const TSaveFile& save)
    : TView(bounds), units_(units), save_(save) {
    eventMask |= evBroadcast;
}

void TUnitInfoPane::Draw() {
    const uint8_t color = GetColor(TColorRole::InfoPane);
    FillRect(GetExtent(), ' ', color);
    // Each row starts in the second column and is cut at the right edge.
    const int room = size.x - 1;
    // A negative room would become a huge length in the cast below.
    if (room <= 0) return;
    for (int row = 0; row < UnitInfoRowCount && row < size.y; ++row) {
        const std::string text = UnitInfoLine(units_, save_, row);
        WriteStr(1, row, std::string_view(text).substr(0, static_cast<size_t>(room)), color);
    }
}

void TUnitInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmUnitFocused) DrawView();
}
