/*
 * Holds the unit state in globals and puts their start values back in one call, which blanks the
 * slot tables, the counts and both unit records.
 */
#include "units/unit_state.h"

TSide CurrentSide = TSide::Axis;
std::unique_ptr<TUnitNameCollection> AxisUnitList;
std::unique_ptr<TUnitNameCollection> AlliedUnitList;
std::array<uint16_t, SideSlotsSize> AxisSlots = {};
std::array<uint16_t, SideSlotsSize> AlliedSlots = {};
int AxisCount = 0;
int AlliedCount = 0;
UnitRecord CurrentUnit;
UnitEditData UnitEdit;
bool FocusedIsAuxiliary = false;

void ResetUnitState() {
    CurrentSide = TSide::Axis;
    // Frees the list; the pointer is null afterwards.
    AxisUnitList.reset();
    AlliedUnitList.reset();
    AxisSlots.fill(0);
    AlliedSlots.fill(0);
    AxisCount = 0;
    AlliedCount = 0;
    CurrentUnit = UnitRecord{};
    UnitEdit = UnitEditData{};
    FocusedIsAuxiliary = false;
}
