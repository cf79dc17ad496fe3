#include "units/unit_edit_dialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "commands/program_commands.h"
#include "equipment/equip_browser.h"
#include "game/records_differ.h"
#include "game/save_file.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/num_input_line.h"
#include "ui/program.h"
#include "ui/radio_buttons.h"
#include "ui/static_text.h"
#include "units/equip_input_line.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"
#include "units/unit_fields.h"

namespace {

constexpr int NameLength = 19;
constexpr int EquipLineLength = 19;
constexpr uint8_t SingleLine = 0xC4;  // the horizontal line of code page 437

std::string UnitEditTitle(TSide side) {
    return std::string("Edit ") + SideTitle(side) + " Unit";
}

// Item i of the current side's list into CurrentUnit and the dialog's record.
void LoadUnit(TEditorSession& session, int i) {
    LoadCurrentUnit(session, session.SaveFile, i);
    LoadUnitEdit(session.CurrentUnit, session.CurrentSide, session.SaveFile, session.UnitEdit);
}

// The dialog's record back into CurrentUnit and the slot of item f.
void StoreUnit(TEditorSession& session, int f) {
    StoreUnitEdit(static_cast<int16_t>(f), session.UnitEdit, session.CurrentSide,
                  session.CurrentUnit, session, session.SaveFile);
}

}  // namespace

TUnitEditDialog::TUnitEditDialog(TEditorSession& session, TUnitListPosition* units)
    : TDialog(TRect(17, 0, 77, 21), UnitEditTitle(session.CurrentSide)),
      session_(session),
      units_(units) {
    namespace R = UnitRange;
    auto* name = Add<TInputLine>(TRect(9, 2, 30, 3), NameLength);
    Add<TLabel>(TRect(3, 2, 8, 3), "Na~m~e", name);
    auto* column = Add<TNumInputLine>(TRect(11, 4, 16, 5), 3, R::Position.Min, R::Position.Max, 0);
    Add<TLabel>(TRect(3, 4, 10, 5), "~C~olumn", column);
    auto* row = Add<TNumInputLine>(TRect(22, 4, 27, 5), 3, R::Position.Min, R::Position.Max, 0);
    Add<TLabel>(TRect(17, 4, 21, 5), "~R~ow", row);

    Add<TStaticText>(TRect(5, 6, 19, 7), "EQUIPMENT");
    Add<TStaticText>(TRect(4, 7, 40, 8), std::string(34, static_cast<char>(SingleLine)));
    // The labels of the equipment rows name the F buttons, which open the browser.
    auto* f1 = Add<TButton>(TRect(16, 8, 22, 10), "F1", cmBrowseEquip, bfNormal);
    Add<TLabel>(TRect(3, 8, 14, 9), "Basic unit", f1);
    basicLine_ = Add<TEquipInputLine>(TRect(23, 8, 39, 9), EquipLineLength, false);
    auto* f2 = Add<TButton>(TRect(16, 10, 22, 12), "F2", cmBrowseOrganic, bfNormal);
    Add<TLabel>(TRect(3, 10, 16, 11), "Organic trpt", f2);
    organicLine_ = Add<TEquipInputLine>(TRect(23, 10, 39, 11), EquipLineLength, true);
    auto* f3 = Add<TButton>(TRect(16, 12, 22, 14), "F3", cmBrowseAirSea, bfNormal);
    Add<TLabel>(TRect(3, 12, 17, 13), "Air/sea trpt", f3);
    airSeaLine_ = Add<TEquipInputLine>(TRect(23, 12, 39, 13), EquipLineLength, true);
    auto* transport = Add<TRadioButtons>(TRect(23, 14, 36, 17),
                                         std::vector<std::string>{"None", "Organic", "Air/sea"});
    Add<TLabel>(TRect(4, 14, 23, 15), "~T~ransport in use", transport);

    auto* strength =
        Add<TNumInputLine>(TRect(52, 2, 56, 3), 2, R::Strength.Min, R::Strength.Max, 0);
    Add<TLabel>(TRect(39, 2, 48, 3), "~S~trength", strength);
    auto* experience =
        Add<TNumInputLine>(TRect(51, 4, 56, 5), 3, R::Experience.Min, R::Experience.Max, 0);
    Add<TLabel>(TRect(39, 4, 50, 5), "E~x~perience", experience);
    auto* suppression =
        Add<TNumInputLine>(TRect(52, 6, 56, 7), 2, R::Suppression.Min, R::Suppression.Max, 0);
    Add<TLabel>(TRect(39, 6, 51, 7), "S~u~ppression", suppression);
    auto* entrenchment =
        Add<TNumInputLine>(TRect(53, 8, 56, 9), 1, R::Entrenchment.Min, R::Entrenchment.Max, 0);
    Add<TLabel>(TRect(38, 8, 52, 9), " ~E~ntrenchment", entrenchment);
    auto* fuel = Add<TNumInputLine>(TRect(52, 10, 56, 11), 2, R::Supplies.Min, R::Supplies.Max, 0);
    Add<TLabel>(TRect(38, 10, 44, 11), " ~F~uel", fuel);
    auto* ammo = Add<TNumInputLine>(TRect(52, 12, 56, 13), 2, R::Supplies.Min, R::Supplies.Max, 0);
    Add<TLabel>(TRect(38, 12, 44, 13), " ~A~mmo", ammo);
    auto* movesLeft =
        Add<TNumInputLine>(TRect(52, 14, 56, 15), 2, R::Supplies.Min, R::Supplies.Max, 0);
    Add<TLabel>(TRect(38, 14, 49, 15), " Move ~l~eft", movesLeft);

    Add<TButton>(TRect(5, 18, 15, 20), "Cancel", cmCancel, bfNormal);
    TButton* ok = Add<TButton>(TRect(18, 18, 28, 20), "~O~K", cmOK, bfDefault);
    Add<TButton>(TRect(31, 18, 41, 20), "~P~rev", cmPrevUnit, bfNormal);
    Add<TButton>(TRect(44, 18, 54, 20), "~N~ext", cmNextUnit, bfNormal);

    // Named, not reached by steps from the last control: Prev or Next may have been created
    // disabled, and then the focus did not even start on Next.
    ok->Select();
}

bool TUnitEditDialog::HasUnits() const {
    return units_ != nullptr && units_->UnitCount() > 0;
}

void TUnitEditDialog::ShowUnitEdit() {
    SetData(&session_.UnitEdit);
    shown_ = session_.UnitEdit;
}

void TUnitEditDialog::TakeUnitEdit() {
    GetData(&session_.UnitEdit);
    if (RecordsDiffer(&session_.UnitEdit, &shown_, sizeof(UnitEditData)))
        session_.GameModified = true;
}

void TUnitEditDialog::StepUnit(int delta) {
    if (!HasUnits()) return;
    // The same checks as OK: a refusing field has shown its message and holds the focus.
    if (!Valid(cmOK)) return;
    TakeUnitEdit();
    const int count = units_->UnitCount();
    const int f = units_->FocusedUnit();
    StoreUnit(session_, f);
    units_->FocusUnit(f);

    const int i = std::clamp(f + delta, 0, count - 1);
    units_->FocusUnit(i);
    // The selection dialog's pane loads the unit on the focusing too; loading it here keeps
    // the next store from writing one unit's kept bytes into another's slot.
    LoadUnit(session_, i);
    ShowUnitEdit();
    SetPrevNextCommands(static_cast<int16_t>(i), static_cast<int16_t>(count));
    DrawView();
}

void TUnitEditDialog::BrowseFor(TInputLine* line) {
    line->Select();
    OpenEquipBrowser(session_, line);
}

void TUnitEditDialog::HandleEvent(TEvent& event) {
    bool handledKey = false;
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmNextUnit:
                StepUnit(+1);
                break;
            case cmPrevUnit:
                StepUnit(-1);
                break;
            case cmBrowseEquip:
                BrowseFor(basicLine_);
                break;
            case cmBrowseOrganic:
                BrowseFor(organicLine_);
                break;
            case cmBrowseAirSea:
                BrowseFor(airSeaLine_);
                break;
            default:
                break;
        }
    } else if (event.what == evKeyDown) {
        handledKey = true;
        switch (event.keyDown.keyCode) {
            case kbPgDn:
                StepUnit(+1);
                break;
            case kbPgUp:
                StepUnit(-1);
                break;
            case kbF1:
                BrowseFor(basicLine_);
                break;
            case kbF2:
                BrowseFor(organicLine_);
                break;
            case kbF3:
                BrowseFor(airSeaLine_);
                break;
            default:
                handledKey = false;
                break;
        }
    }
    TDialog::HandleEvent(event);
    // The controls have seen the key too; nothing outside the dialog may act on it again.
    if (handledKey && event.what == evKeyDown) ClearEvent(event);
}

void EditUnit(TEditorSession& session, TUnitListPosition& units) {
    if (units.UnitCount() <= 0) return;
    const int f = units.FocusedUnit();
    // The unit focused in the list, which is what gets stored into its slot at the end.
    LoadUnit(session, f);

    // However the run ends, also by an exception, Insert goes grey again.
    struct TRunEnd {
        ~TRunEnd() { TView::DisableCommand(cmInsertEquip); }
    } runEnd;

    auto dialog = std::make_unique<TUnitEditDialog>(session, &units);
    dialog->ShowUnitEdit();
    SetPrevNextCommands(static_cast<int16_t>(f), static_cast<int16_t>(units.UnitCount()));
    TView::EnableCommand(cmInsertEquip);

    if (TProgram::application->ExecuteDialog(*dialog) != cmCancel) dialog->TakeUnitEdit();
    // Also after Cancel: the units stepped past are stored already, the last one shown gets
    // the store's own tidying, and the list shows it focused.
    const int shown = units.FocusedUnit();
    StoreUnit(session, shown);
    // Focused again: the pane reloads the stored unit and the list shows its name.
    units.FocusUnit(shown);
}
