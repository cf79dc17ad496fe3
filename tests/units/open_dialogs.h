// The unit dialogs open on the desktop, found as a test finds them while a script runs.
#pragma once

#include "ui/program.h"
#include "units/select_unit_dialog.h"

// The list of the unit selection dialog running on the desktop, or nullptr.
inline TUnitListBox* UnitListBox() {
    if (TProgram::deskTop == nullptr) return nullptr;
    for (const auto& view : TProgram::deskTop->Subviews())
        if (auto* dialog = dynamic_cast<TSelectUnitDialog*>(view.get())) return dialog->List();
    return nullptr;
}
