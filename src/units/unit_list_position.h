// Where the unit selection dialog's list stands, as the unit edit dialog steps through it: the
// focused item, how many items there are, and focusing another one.
#pragma once

class TUnitListPosition {
  public:
    virtual ~TUnitListPosition() = default;

    virtual int FocusedUnit() const = 0;
    virtual int UnitCount() const = 0;
    // Focuses item i (0 <= i < UnitCount()) and shows the list again, so that the selection
    // dialog's pane loads that unit from the unit table and the list shows its stored name.
    virtual void FocusUnit(int i) = 0;
};
