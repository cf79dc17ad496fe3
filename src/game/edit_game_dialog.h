// The Edit Game dialog over the loaded game's settings (TSaveFile::GameInfo).
#pragma once

#include <string>

#include "game/save_file.h"
#include "ui/dialog.h"

class TEditGameDialog : public TDialog {
  public:
    // The dialog with all its controls, the focus on OK; heading is the line at its top.
    explicit TEditGameDialog(const std::string& heading);

    // The Units button closes the dialog as OK does, validation included, and is remembered.
    void HandleEvent(TEvent& event) override;

    bool UnitsPressed = false;
};

// "Campaign game - " or "Scenario game - " and the name of the scenario of save.
std::string EditGameHeading(const TSaveFile& save);

// Runs the dialog on the desktop. Accepted changes go into game.SaveFile.GameInfo and mark the
// game modified; after the Units button the unit selection is opened (cmUnits posted), whatever the
// dialog ended with. Needs a loaded file.
void EditGame(TOpenGame& game);
