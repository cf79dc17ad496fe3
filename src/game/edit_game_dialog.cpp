/*
 * Builds the Edit Game dialog and runs it over the loaded game's settings. The controls exchange
 * their values with a raw TGameInfo record, so a control that takes data must be inserted in the
 * place its field has in that struct. EditGame compares the record before and after to decide
 * whether the game was modified. The Units button only sets a flag and asks for OK; EditGame reads
 * the flag once the dialog has ended and then posts the command for the unit selection.
 */
#include "game/edit_game_dialog.h"

#include <memory>
#include <vector>

#include "commands/program_commands.h"
#include "game/game_info.h"
#include "game/records_differ.h"
#include "game/save_fields.h"
#include "game/save_file.h"
#include "game/scenario_table.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/num_input_line.h"
#include "ui/program.h"
#include "ui/static_text.h"

TEditGameDialog::TEditGameDialog(const std::string& heading)
    : TDialog(TRect(0, 1, 56, 22), "Edit Game") {
    // Centred across the desktop, on the row it was given.
    options |= ofCenterX;

    namespace R = SettingsRange;
    // Inserted in the order of the fields of TGameInfo: the data record is handed out that way.
    Add<TStaticText>(TRect(3, 2, 55, 3), heading);
    // The record reserves a length byte and this many characters, so the line's limit must stay
    // the same constant.
    auto* name = Add<TInputLine>(TRect(9, 4, 24, 5), static_cast<int>(GameNameCapacity));
    Add<TLabel>(TRect(2, 4, 9, 5), "Na~m~e", name);
    auto* notes = Add<TInputLine>(TRect(9, 6, 53, 7), static_cast<int>(GameNotesCapacity));
    Add<TLabel>(TRect(2, 6, 8, 7), "Not~e~s", notes);

    // The limits are the constants the save field table uses too, so the dialog and LimitToRanges
    // agree on what is valid.
    auto* turnsLeft =
        Add<TNumInputLine>(TRect(15, 8, 19, 9), 2, R::TurnsLeft.Min, R::TurnsLeft.Max, 0);
    Add<TLabel>(TRect(2, 8, 14, 9), "~T~urns left", turnsLeft);
    auto* day = Add<TNumInputLine>(TRect(34, 8, 38, 9), 2, R::Day.Min, R::Day.Max, 0);
    Add<TLabel>(TRect(20, 8, 33, 9), "~D~ate (D/M/Y)", day);
    Add<TNumInputLine>(TRect(39, 8, 43, 9), 2, R::Month.Min, R::Month.Max, 0);  // month
    Add<TNumInputLine>(TRect(44, 8, 48, 9), 2, R::Year.Min, R::Year.Max, 0);    // year

    Add<TStaticText>(TRect(18, 10, 24, 11), "Axis");
    Add<TStaticText>(TRect(25, 10, 31, 11), "Allied");
    // In this pair and the two transport pairs the Axis field is inserted before the Allied one,
    // as in the record.
    auto* prestige =
        Add<TNumInputLine>(TRect(15, 11, 22, 12), 5, R::Prestige.Min, R::Prestige.Max, 0);
    Add<TLabel>(TRect(2, 11, 12, 12), "~P~restige", prestige);
    Add<TNumInputLine>(TRect(24, 11, 31, 12), 5, R::Prestige.Min, R::Prestige.Max, 0);
    auto* air =
        Add<TNumInputLine>(TRect(17, 13, 22, 14), 3, R::Transports.Min, R::Transports.Max, 0);
    Add<TLabel>(TRect(2, 13, 16, 14), "~A~ir transport", air);
    Add<TNumInputLine>(TRect(26, 13, 31, 14), 3, R::Transports.Min, R::Transports.Max, 0);
    auto* sea =
        Add<TNumInputLine>(TRect(17, 15, 22, 16), 3, R::Transports.Min, R::Transports.Max, 0);
    Add<TLabel>(TRect(2, 15, 16, 16), "~S~ea transport", sea);
    Add<TNumInputLine>(TRect(26, 15, 31, 16), 3, R::Transports.Min, R::Transports.Max, 0);

    // Item i is bit i of GameOptions.
    auto* optionBoxes = Add<TCheckBoxes>(
        TRect(35, 11, 53, 17), std::vector<std::string>{"~H~idden units", "~W~eather", "S~u~pply",
                                                        "Sou~n~d", "Musi~c~", "An~i~mations"});
    Add<TLabel>(TRect(35, 10, 43, 11), "Options", optionBoxes);

    Add<TButton>(TRect(8, 18, 18, 20), "Cancel", cmCancel, bfNormal);
    Add<TButton>(TRect(23, 18, 33, 20), "~O~K", cmOK, bfDefault);
    Add<TButton>(TRect(38, 18, 48, 20), "~U~nits", cmUnits, bfNormal);

    // Units, the last one inserted, is current now; one step back is OK.
    SelectNext(true);
}

void TEditGameDialog::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmUnits) {
        // Nothing resets the flag: if validation keeps the dialog open and the user then cancels,
        // EditGame still posts cmUnits.
        UnitsPressed = true;
        // Through the owner, so that the dialog closes as by OK, after the same validation.
        Message(Owner(), evCommand, cmOK, nullptr);
    }
    TDialog::HandleEvent(event);
}

std::string EditGameHeading(const TSaveFile& save) {
    std::string heading = save.CampaignGame ? "Campaign game - " : "Scenario game - ";
    // A scenario number without a row leaves the heading ending after the dash.
    if (const ScenarioRow* row = FindScenario(save.ScenarioNumber)) heading += row->Name;
    return heading;
}

void EditGame(TOpenGame& game) {
    auto dialog = std::make_unique<TEditGameDialog>(EditGameHeading(game.SaveFile));
    TGameInfo& info = game.SaveFile.GameInfo;
    // Copied before the dialog runs, because info refers to the live record that the dialog writes
    // back into.
    const TGameInfo shown = info;
    if (TProgram::application->ExecuteDialog(*dialog, &info) != cmCancel &&
        RecordsDiffer(&info, &shown, sizeof(TGameInfo))) {
        // Set only after a real change; confirming unchanged values leaves the flag as it was, so
        // earlier modifications stay marked.
        game.GameModified = true;
    }
    // Opens the unit selection once this dialog is gone.
    if (dialog->UnitsPressed) TProgram::application->PutEvent(CommandEvent(cmUnits));
}
