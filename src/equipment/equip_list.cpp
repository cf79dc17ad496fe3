#include "equipment/equip_list.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "equipment/equipment_label.h"
#include "equipment/unit_class.h"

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

namespace {

// The rating of each sort order; none for the order by name.
constexpr uint8_t EquipmentType::*RatingOf[SortOrderCount] = {
    nullptr,
    &EquipmentType::SoftAttack,
    &EquipmentType::HardAttack,
    &EquipmentType::AirAttack,
    &EquipmentType::NavalAttack,
    &EquipmentType::GroundDefense,
    &EquipmentType::Cost,
};

// A name as a number that orders as CompareEquipNames does: its bytes, most significant first,
// then zeros, which sort a prefix before the longer name.
struct TNameKey {
    uint64_t high = 0;
    uint64_t low = 0;
    bool operator<(const TNameKey& other) const {
        return high != other.high ? high < other.high : low < other.low;
    }
};
static_assert(sizeof(EquipmentType::Name) <= 16, "a name fits in a key");

TNameKey KeyOf(const EquipmentType& row) {
    TNameKey key;
    const std::string_view name = EquipmentName(row);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const uint64_t byte = static_cast<unsigned char>(name[i]);
        if (i < 8)
            key.high |= byte << (8 * (7 - i));
        else
            key.low |= byte << (8 * (15 - i));
    }
    return key;
}

// A row and its label.
struct TLabelledRow {
    const EquipmentType* row;
    std::string label;
};

// The table's rows in name order with their labels, made once in a run, by the first call, and
// sorted on keys rather than names; each list is copied from it.
const std::array<TLabelledRow, EquipmentCount>& RowsByName() {
    static const std::array<TLabelledRow, EquipmentCount> rows = [] {
        std::array<std::pair<TNameKey, int16_t>, EquipmentCount> keyed;
        for (int16_t i = 0; i < EquipmentCount; ++i)
            keyed[static_cast<std::size_t>(i)] = {KeyOf(EquipmentTable[i]), i};
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::array<TLabelledRow, EquipmentCount> sorted;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            const int16_t index = keyed[i].second;
            sorted[i] = {&EquipmentTable[index],
                         MakeEquipmentLabel(static_cast<int16_t>(index + 1))};
        }
        return sorted;
    }();
    return rows;
}

}  // namespace

TEquipList BuildEquipList(int16_t sortOrder, int16_t filter) {
    if (filter < 0 || filter > ClassCount) {
        throw std::out_of_range("no equipment class filter " + std::to_string(filter));
    }
    std::unique_ptr<TEquipCollection> rows = MakeEquipCollection(sortOrder);
    // The rows of the class in name order; a rating order then sorts them by the rating alone,
    // stably, so that equal ratings stay in name order: the variant's Compare, with no name
    // compared; each label is a copy of the row's, made once. The lists are appended to in that
    // order, as inserting row by row into them moved the labels along at every row. Every order is
    // total (the names all differ).
    std::vector<const TLabelledRow*> chosen;
    chosen.reserve(EquipmentCount);
    for (const TLabelledRow& entry : RowsByName()) {
        if (filter == 0 || filter == entry.row->Class + 1) chosen.push_back(&entry);
    }
    if (const auto rating = RatingOf[sortOrder]) {
        std::stable_sort(chosen.begin(), chosen.end(),
                         [rating](const TLabelledRow* a, const TLabelledRow* b) {
                             return a->row->*rating > b->row->*rating;
                         });
    }
    auto labels = std::make_unique<TStringCollection>(EquipmentCount, 1);
    for (const TLabelledRow* entry : chosen) {
        rows->AtInsert(rows->Count(), entry->row);
        // The labels are placed by the rows' order, never by their own.
        labels->AtInsert(labels->Count(), entry->label);
    }
    return {std::move(rows), std::move(labels)};
}

std::unique_ptr<TStringCollection> ShowEquipList(TEquipBrowserState& browser, int16_t sortOrder,
                                                 int16_t filter) {
    TEquipList list = BuildEquipList(sortOrder, filter);
    browser.EquipSortOrder = sortOrder;
    browser.EquipDisplayFilter = filter;
    browser.EquipRowList = std::move(list.Rows);
    return std::move(list.Labels);
}
