// The equipment browser open on the desktop, found as a test finds it while a script runs.
#pragma once

#include "equipment/equip_browser.h"
#include "ui/program.h"

// The list of the browser running on the desktop, or nullptr.
inline TEquipListBox* EquipListBox() {
    if (TProgram::deskTop == nullptr) return nullptr;
    for (const auto& view : TProgram::deskTop->Subviews())
        if (auto* browser = dynamic_cast<TEquipBrowser*>(view.get())) return browser->List();
    return nullptr;
}
