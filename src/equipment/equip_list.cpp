#include "equipment/equip_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "equipment/equipment_label.h"
#include "equipment/unit_class.h"

int16_t EquipSortOrder = SortByName;
int16_t EquipDisplayFilter = 0;
std::unique_ptr<TEquipCollection> EquipRowList;
std::string EquipSearchText;

int CompareEquipNames(const EquipmentType& a, const EquipmentType& b) {
    // string_view compares through char_traits<char>, which orders bytes as unsigned char.
    return EquipmentName(a).compare(EquipmentName(b)) < 0 ? -1 : 1;
}

namespace {

class TEquipNameCollection : public TEquipCollection {
  public:
    int Compare(const EquipmentType* const& existing,
                const EquipmentType* const& item) const override {
        return CompareEquipNames(*existing, *item);
    }
    int16_t SortOrder() const override { return SortByName; }
};

// Highest rating first, equal ratings by name.
template <uint8_t EquipmentType::*Rating, int16_t Order>
class TEquipRatingCollection : public TEquipCollection {
  public:
    int Compare(const EquipmentType* const& existing,
                const EquipmentType* const& item) const override {
        const uint8_t a = existing->*Rating;
        const uint8_t b = item->*Rating;
        if (a < b) return 1;
        if (a > b) return -1;
        return CompareEquipNames(*existing, *item);
    }
    int16_t SortOrder() const override { return Order; }
};

}  // namespace

std::unique_ptr<TEquipCollection> MakeEquipCollection(int sortOrder) {
    switch (sortOrder) {
        case SortByName:
            return std::make_unique<TEquipNameCollection>();
        case SortBySoftAttack:
            return std::make_unique<
                TEquipRatingCollection<&EquipmentType::SoftAttack, SortBySoftAttack>>();
        case SortByHardAttack:
            return std::make_unique<
                TEquipRatingCollection<&EquipmentType::HardAttack, SortByHardAttack>>();
        case SortByAirAttack:
            return std::make_unique<
                TEquipRatingCollection<&EquipmentType::AirAttack, SortByAirAttack>>();
        case SortByNavalAttack:
            return std::make_unique<
                TEquipRatingCollection<&EquipmentType::NavalAttack, SortByNavalAttack>>();
        case SortByGroundDefense:
            return std::make_unique<
                TEquipRatingCollection<&EquipmentType::GroundDefense, SortByGroundDefense>>();
        case SortByCost:
            return std::make_unique<TEquipRatingCollection<&EquipmentType::Cost, SortByCost>>();
        default:
            throw std::out_of_range("no equipment sort order " + std::to_string(sortOrder));
    }
}

std::unique_ptr<TStringCollection> BuildEquipList(int16_t sortOrder, int16_t filter) {
    if (filter < 0 || filter > ClassCount) {
        throw std::out_of_range("no equipment class filter " + std::to_string(filter));
    }
    std::unique_ptr<TEquipCollection> rows = MakeEquipCollection(sortOrder);
    // One sort, then appends: inserting row by row into the sorted lists moved the labels
    // along at every row. Every order is total (ties fall to the names, which all differ).
    std::vector<const EquipmentType*> chosen;
    chosen.reserve(EquipmentCount);
    for (const EquipmentType& row : EquipmentTable) {
        if (filter == 0 || filter == row.Class + 1) chosen.push_back(&row);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&rows](const EquipmentType* a, const EquipmentType* b) {
                         return rows->Compare(a, b) < 0;
                     });
    auto labels = std::make_unique<TStringCollection>(EquipmentCount, 1);
    for (const EquipmentType* row : chosen) {
        rows->AtInsert(rows->Count(), row);
        // The labels are placed by the rows' order, never by their own.
        labels->AtInsert(labels->Count(),
                         MakeEquipmentLabel(static_cast<int16_t>(row - EquipmentTable + 1)));
    }
    EquipSortOrder = sortOrder;
    EquipDisplayFilter = filter;
    EquipRowList = std::move(rows);
    return labels;
}

void ResetEquipmentState() {
    EquipSortOrder = SortByName;
    EquipDisplayFilter = 0;
    EquipRowList.reset();
    EquipSearchText.clear();
}
