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

// The browser's part of the session: what the browser last showed and searched for.
struct TEquipBrowserState {
    int16_t EquipSortOrder = SortByName;
    int16_t EquipDisplayFilter = 0;  // 0 = all classes, k + 1 = only class k
    // The rows shown, in display order; none at start. Replaced by every ShowEquipList.
    std::unique_ptr<TEquipCollection> EquipRowList;
    // The last search text confirmed in the browser's Search dialog; empty at start.
    std::string EquipSearchText;
};

// The browser's lists built from the whole table: Rows, the rows of the filter's class (all
// rows for 0) in sortOrder, and Labels, whose item i is the label of row i.
struct TEquipList {
    std::unique_ptr<TEquipCollection> Rows;
    std::unique_ptr<TStringCollection> Labels;
};

// The lists for sortOrder 0 to 6 and filter 0 to 18 (the browser's choices); otherwise
// std::out_of_range is thrown.
TEquipList BuildEquipList(int16_t sortOrder, int16_t filter);

// BuildEquipList, recorded in browser: its sortOrder, filter and rows. Returns the labels, the
// browser's label list, which its list box takes ownership of. Nothing changes when
// BuildEquipList throws.
std::unique_ptr<TStringCollection> ShowEquipList(TEquipBrowserState& browser, int16_t sortOrder,
                                                 int16_t filter);
