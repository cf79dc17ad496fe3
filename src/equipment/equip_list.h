// The equipment browser's lists: the rows shown, in the chosen order and class, and their labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/sorted_collection.h"
#include "base/string_collection.h"
#include "equipment/equipment_table.h"

// Sort orders of the browser, the values of its sort choice.
constexpr int16_t SortByName = 0;
constexpr int16_t SortBySoftAttack = 1;
constexpr int16_t SortByHardAttack = 2;
constexpr int16_t SortByAirAttack = 3;
constexpr int16_t SortByNavalAttack = 4;
constexpr int16_t SortByGroundDefense = 5;
constexpr int16_t SortByCost = 6;
constexpr int SortOrderCount = 7;

// Names as byte strings by unsigned code, a prefix before the longer name: -1 when a's name is
// smaller than b's, +1 otherwise (also when they are equal), so never 0.
int CompareEquipNames(const EquipmentType& a, const EquipmentType& b);

// Rows of EquipmentTable in one sort order. It refers to the rows and does not own them.
// Each sort order is its own variant, differing only in Compare; MakeEquipCollection makes them.
class TEquipCollection : public TSortedCollection<const EquipmentType*> {
  public:
    virtual int16_t SortOrder() const = 0;

  protected:
    TEquipCollection() : TSortedCollection(EquipmentCount, 1) {}
};

// A new, empty collection of the variant for sortOrder, 0 to SortOrderCount - 1, with room for
// the whole table. Throws std::out_of_range for any other order.
std::unique_ptr<TEquipCollection> MakeEquipCollection(int sortOrder);

// Browser state, program-wide.
extern int16_t EquipSortOrder;      // 0 at start
extern int16_t EquipDisplayFilter;  // 0 = all classes, k + 1 = only class k; 0 at start
// The rows shown, in display order; none at start. Replaced by every BuildEquipList.
extern std::unique_ptr<TEquipCollection> EquipRowList;
// The last search text confirmed in the browser's Search dialog; empty at start.
extern std::string EquipSearchText;

// Rebuilds the browser's lists from the whole table: records sortOrder and filter in
// EquipSortOrder and EquipDisplayFilter, replaces EquipRowList with the rows of the filter's
// class (all rows for 0) in sortOrder, and returns the matching label list: item i is the label
// of row i of EquipRowList. The returned list is the browser's EquipLabelList; the browser's
// list box takes ownership of it. sortOrder must be 0 to 6 and filter 0 to 18 (the browser's
// choices); otherwise std::out_of_range is thrown and nothing changes.
std::unique_ptr<TStringCollection> BuildEquipList(int16_t sortOrder, int16_t filter);

// Puts the browser state back to its start-up values.
void ResetEquipmentState();
