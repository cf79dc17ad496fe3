/*
 * Builds the equipment browser's lists for its sort orders and class filters and checks them
 * against the table. Build calls ShowEquipList, which leaves the sorted rows in Session and hands
 * the matching label list to the caller; it then turns the rows into table numbers, which the
 * tests compare with fixed lists or neighbour by neighbour. Other tests go below that path to the
 * comparison itself, or look at what Session holds after a rebuild or a refused call.
 */
#include "equipment/equip_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "equipment/equipment_label.h"
#include "equipment/unit_class.h"

namespace {

// The pointer difference is valid only for a row inside EquipmentTable, so the lists must hold
// pointers to the table's own rows, not copies. The first row gives 0 + 1 = 1.
int NumberOf(const EquipmentType* row) {
    return static_cast<int>(row - EquipmentTable) + 1;
}

// Each test gets a fresh fixture, so Session starts without rows. A further Build replaces labels_
// and so destroys the previous label list, unless the test has moved it out.
class EquipListTest : public testing::Test {
  protected:
    // Builds the lists and checks that the labels follow the rows index by index.
    std::vector<int> Build(int16_t sortOrder, int16_t filter) {
        labels_ = ShowEquipList(Session, sortOrder, filter);
        EXPECT_NE(Session.EquipRowList, nullptr);
        // Build returns a value, so a fatal ASSERT cannot be used here; the early return keeps a
        // null list from being dereferenced.
        if (!Session.EquipRowList) return {};
        EXPECT_EQ(labels_->Count(), Session.EquipRowList->Count());
        std::vector<int> numbers;
        for (int i = 0; i < Session.EquipRowList->Count(); ++i) {
            const int n = NumberOf(Session.EquipRowList->At(i));
            numbers.push_back(n);
            EXPECT_EQ(labels_->GetText(i), MakeEquipmentLabel(static_cast<int16_t>(n))) << i;
        }
        return numbers;
    }

    TEquipBrowserState Session;
    std::unique_ptr<TStringCollection> labels_;
};

TEST_F(EquipListTest, AllRowsByName) {
    const std::vector<int> numbers = Build(SortByName, 0);
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(EquipmentCount));
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 5),
              (std::vector<int>{99, 100, 101, 102, 103}));
    EXPECT_EQ(std::vector<int>(numbers.end() - 4, numbers.end()),
              (std::vector<int>{296, 78, 76, 77}));
    // Byte order: upper case before lower case, and a trailing blank sorts after the shorter name.
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        EXPECT_LT(std::string(EquipmentName(EquipmentRow(numbers[i - 1]))),
                  std::string(EquipmentName(EquipmentRow(numbers[i]))))
            << i;
    }
}

TEST_F(EquipListTest, LabelsInNameOrderAreInTextOrder) {
    // The browser finds its first selection with the label list's own sorted search.
    Build(SortByName, 0);
    // Labels pad the name with blanks, so names that differ only in a trailing blank look the same
    // up to the glyph. The rest of the label must still put them in the order of the names.
    for (int i = 1; i < labels_->Count(); ++i) {
        EXPECT_LT(labels_->Compare(labels_->At(i - 1), labels_->At(i)), 0) << i;
    }
}

// Pairs a sort order with the member it sorts by, so that one loop can check every rating order.
struct RatingOrder {
    int16_t order;
    uint8_t EquipmentType::*rating;
};

TEST_F(EquipListTest, RatingOrdersDescendThenByName) {
    const RatingOrder orders[] = {
        {SortBySoftAttack, &EquipmentType::SoftAttack},
        {SortByHardAttack, &EquipmentType::HardAttack},
        {SortByAirAttack, &EquipmentType::AirAttack},
        {SortByNavalAttack, &EquipmentType::NavalAttack},
        {SortByGroundDefense, &EquipmentType::GroundDefense},
        {SortByCost, &EquipmentType::Cost},
    };
    for (const RatingOrder& o : orders) {
        SCOPED_TRACE(o.order);
        const std::vector<int> numbers = Build(o.order, 0);
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(EquipmentCount));
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            const EquipmentType& a = EquipmentRow(numbers[i - 1]);
            const EquipmentType& b = EquipmentRow(numbers[i]);
            ASSERT_GE(a.*o.rating, b.*o.rating) << i;
            // Rows of equal rating fall back to the name, which ascends while the ratings descend.
            if (a.*o.rating == b.*o.rating) {
                ASSERT_LT(EquipmentName(a), EquipmentName(b)) << i;
            }
        }
    }
}

TEST_F(EquipListTest, CostOverAllClasses) {
    const std::vector<int> numbers = Build(SortByCost, 0);
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 3),
              (std::vector<int>{10, 348, 7}));  // HE162, US A26 Inv, ME262A1
}

TEST_F(EquipListTest, NavalAttackWithinCapitalShips) {
    // The filter is the class plus one, because 0 means all classes; 14 selects class 13.
    const std::vector<int> numbers = Build(SortByNavalAttack, 13 + 1);
    EXPECT_EQ(numbers, (std::vector<int>{284, 285, 292, 293, 286, 294, 287, 295}));
}

TEST_F(EquipListTest, TankFilterFindsTigerIByText) {
    const std::vector<int> numbers = Build(SortByName, 1 + 1);
    EXPECT_EQ(numbers.size(), 87u);
    for (int n : numbers)
        EXPECT_EQ(EquipmentRow(n).Class, 1) << n;
    const std::string tiger = MakeEquipmentLabel(56);
    int index = -1;
    // The search writes the position into index. The same position must lead to the row in
    // EquipRowList, since the two lists run in parallel.
    ASSERT_TRUE(labels_->SearchText(tiger, index));
    EXPECT_EQ(labels_->GetText(index), tiger);
    EXPECT_EQ(NumberOf(Session.EquipRowList->At(index)), 56);
    // A label of another class is not in the list.
    EXPECT_FALSE(labels_->SearchText(MakeEquipmentLabel(70), index));
}

TEST_F(EquipListTest, CarrierFilterHoldsOneRow) {
    EXPECT_EQ(Build(SortByName, 14 + 1), (std::vector<int>{283}));
}

TEST_F(EquipListTest, EveryClassFilterHoldsExactlyThatClass) {
    for (int16_t k = 0; k < ClassCount; ++k) {
        const std::vector<int> numbers = Build(SortByName, static_cast<int16_t>(k + 1));
        EXPECT_FALSE(numbers.empty()) << k;
        int expected = 0;
        for (const EquipmentType& row : EquipmentTable)
            expected += row.Class == k;
        // An equal count catches rows left out; the loop after it catches rows of another class.
        EXPECT_EQ(static_cast<int>(numbers.size()), expected) << k;
        for (int n : numbers)
            EXPECT_EQ(EquipmentRow(n).Class, k) << n;
    }
}

TEST_F(EquipListTest, EverySortOrderIsAStrictTotalOrder) {
    for (int order = 0; order < SortOrderCount; ++order) {
        SCOPED_TRACE(order);
        // This collection is never filled; it only lends its comparison for the order.
        const std::unique_ptr<TEquipCollection> list = MakeEquipCollection(order);
        EXPECT_EQ(list->SortOrder(), order);
        for (const EquipmentType& a : EquipmentTable) {
            for (const EquipmentType& b : EquipmentTable) {
                // A row against itself could not give -1 one way and 1 the other, as the check
                // below demands.
                if (&a == &b) continue;
                const int ab = list->Compare(&a, &b);
                const int ba = list->Compare(&b, &a);
                ASSERT_TRUE((ab == -1 && ba == 1) || (ab == 1 && ba == -1))
                    << EquipmentName(a) << " / " << EquipmentName(b);
            }
        }
        // Transitive: the built order agrees with every pair, not only neighbours.
        Build(static_cast<int16_t>(order), 0);
        // Each earlier row must compare as less than each later one. A cycle such as a < b < c < a
        // would pass the pair test above but fail here.
        for (int i = 0; i < Session.EquipRowList->Count(); ++i) {
            for (int j = i + 1; j < Session.EquipRowList->Count(); ++j) {
                ASSERT_EQ(list->Compare(Session.EquipRowList->At(i), Session.EquipRowList->At(j)),
                          -1)
                    << i << j;
            }
        }
    }
}

TEST_F(EquipListTest, CompareEquipNamesIsByUnsignedBytesAndNeverZero) {
    EquipmentType a{};
    EquipmentType b{};
    // Both rows are cleared first so that nothing of an earlier name remains. strncpy fills short
    // names up to 13 characters with zeros, but adds no terminator to a name of exactly 13.
    const auto names = [&](const char* x, const char* y) {
        a = EquipmentType{};
        b = EquipmentType{};
        std::strncpy(a.Name, x, 13);
        std::strncpy(b.Name, y, 13);
    };
    names("US M3", "US M3 ");
    EXPECT_EQ(CompareEquipNames(a, b), -1);  // a prefix first
    EXPECT_EQ(CompareEquipNames(b, a), 1);
    names("Z-Destroyer", "sIG IB");
    EXPECT_EQ(CompareEquipNames(a, b), -1);  // upper case before lower case
    // As a signed char, E9 would be -23 and sort before z (122); as an unsigned byte it is 233 and
    // sorts after it.
    names("zz", "\xE9");
    EXPECT_EQ(CompareEquipNames(a, b), -1);  // bytes above 127 sort last
    names("Same", "Same");
    EXPECT_EQ(CompareEquipNames(a, b), 1);
}

TEST_F(EquipListTest, BuildRecordsItsArgumentsAndReplacesTheRows) {
    EXPECT_EQ(Session.EquipRowList, nullptr);
    Build(SortByCost, 6);  // anti-aircraft
    EXPECT_EQ(Session.EquipSortOrder, SortByCost);
    EXPECT_EQ(Session.EquipDisplayFilter, 6);
    EXPECT_EQ(Session.EquipRowList->SortOrder(), SortByCost);
    EXPECT_EQ(Session.EquipRowList->Capacity(),
              EquipmentCount);  // room for the whole table, no growth
    EXPECT_EQ(labels_->Capacity(), EquipmentCount);

    // The next Build assigns to labels_, which would destroy the first list, so that list is moved
    // out before the call.
    const std::unique_ptr<TStringCollection> previous = std::move(labels_);
    Build(SortByName, 0);
    EXPECT_EQ(Session.EquipSortOrder, SortByName);
    EXPECT_EQ(Session.EquipDisplayFilter, 0);
    EXPECT_EQ(Session.EquipRowList->Count(), EquipmentCount);
    // The label list handed out before stays whole for its owner.
    EXPECT_EQ(previous->Count(), 9);
}

TEST_F(EquipListTest, ChoicesOutsideTheBrowsersAreRefusedWithoutChange) {
    Build(SortByHardAttack, 2);
    const TEquipCollection* rows = Session.EquipRowList.get();
    // Each pair has one bad value beside a valid 0, so the order and the filter are each tested
    // alone, below and above their range.
    for (auto [order, filter] : {std::pair<int16_t, int16_t>{7, 0}, {-1, 0}, {0, 19}, {0, -1}}) {
        EXPECT_THROW(ShowEquipList(Session, order, filter), std::out_of_range)
            << order << "," << filter;
        // Both arguments must be checked before anything is stored. The same row pointer shows
        // that the list was not even rebuilt with equal contents.
        EXPECT_EQ(Session.EquipSortOrder, SortByHardAttack);
        EXPECT_EQ(Session.EquipDisplayFilter, 2);
        EXPECT_EQ(Session.EquipRowList.get(), rows);
    }
    EXPECT_THROW(MakeEquipCollection(SortOrderCount), std::out_of_range);
}

}  // namespace
