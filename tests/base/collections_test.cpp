/*
 * Pins how the sorted collections order, find and index their items, using small subclasses that
 * replace Compare. Compare gets the existing item first, and a negative answer keeps that item
 * ahead of the new one. Search gives the first position whose item does not sort before the one
 * sought, and Insert places the new item there, so the answer for equal keys decides their order.
 * AtInsert takes an index and ignores the order, so tests that search afterwards must fill the
 * collection in ascending order themselves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/sorted_collection.h"
#include "base/string_collection.h"

namespace {

// Items are (key, tag); only the key is compared and Compare never answers 0. With
// existingFirst an existing equal key sorts before the new item, otherwise after it.
using Item = std::pair<int, char>;

class TKeyCollection : public TSortedCollection<Item> {
  public:
    explicit TKeyCollection(bool existingFirst = true)
        : TSortedCollection(4, 1), existingFirst_(existingFirst) {}
    int Compare(const Item& existing, const Item& item) const override {
        ++comparisons;
        if (existing.first == item.first) return existingFirst_ ? -1 : 1;
        return existing.first < item.first ? -1 : 1;
    }
    std::vector<Item> Items() const {
        std::vector<Item> items;
        for (int i = 0; i < Count(); ++i)
            items.push_back(At(i));
        return items;
    }
    // Mutable because Compare is const. It also counts the calls made while filling, so a test
    // sets it to 0 before measuring.
    mutable int comparisons = 0;

  private:
    bool existingFirst_;
};

TEST(SortedCollection, EqualKeysKeepInsertionOrder) {
    TKeyCollection c;
    const Item inserts[] = {{5, 'a'}, {3, 'b'}, {5, 'c'}, {1, 'd'}, {5, 'e'}, {3, 'f'}, {9, 'g'}};
    for (const Item& item : inserts)
        c.Insert(item);
    EXPECT_EQ(
        c.Items(),
        (std::vector<Item>{{1, 'd'}, {3, 'b'}, {3, 'f'}, {5, 'a'}, {5, 'c'}, {5, 'e'}, {9, 'g'}}));
}

// Equal keys answer 1 here, so the search stops at the first of them and each new 5 goes in front:
// 5a, then 5c 5a, then 5e 5c 5a.
TEST(SortedCollection, NewItemBeforeEqualsThatDoNotSortBeforeIt) {
    TKeyCollection c(false);
    const Item inserts[] = {{5, 'a'}, {3, 'b'}, {5, 'c'}, {5, 'e'}};
    for (const Item& item : inserts)
        c.Insert(item);
    EXPECT_EQ(c.Items(), (std::vector<Item>{{3, 'b'}, {5, 'e'}, {5, 'c'}, {5, 'a'}}));
}

TEST(SortedCollection, SearchGivesFirstPositionNotSortingBefore) {
    TKeyCollection c(false);
    for (int key : {10, 20, 20, 30})
        c.AtInsert(c.Count(), {key, 'x'});
    // The keys stand at 0 to 3 as 10, 20, 20, 30. 15 and 20 both give 1, the first key not below
    // them, and 35 gives 4, the count, which means the end.
    const std::pair<int, int> cases[] = {{5, 0},  {10, 0}, {15, 1}, {20, 1},
                                         {25, 3}, {30, 3}, {35, 4}};
    for (const auto& [key, index] : cases) {
        EXPECT_EQ(c.Search({key, 'n'}), index) << key;
    }
    EXPECT_EQ(c.Insert({20, 'n'}), 1);
    EXPECT_EQ(c.At(1), (Item{20, 'n'}));
}

TEST(SortedCollection, SearchIsBinary) {
    TKeyCollection c;
    for (int key = 0; key < 1000; ++key)
        c.AtInsert(key, {key, 'x'});
    c.comparisons = 0;
    EXPECT_EQ(c.Search({500, 'n'}), 501);  // behind the equal key
    // 1000 items leave 1001 possible positions, and ten halvings tell 1024 apart, so 11 leaves one
    // comparison to spare. A linear scan would need about 500.
    EXPECT_LE(c.comparisons, 11);
}

TEST(SortedCollection, IndexedAccessAndBounds) {
    TKeyCollection c;
    EXPECT_EQ(c.Search({1, 'n'}), 0);
    EXPECT_THROW(c.At(0), std::out_of_range);
    // Inserting at 0 pushes the earlier items back, so the last key, 9, ends up first and 0 last.
    for (int i = 0; i < 10; ++i)
        c.AtInsert(0, {i, 'x'});  // grows past its capacity of 4
    EXPECT_EQ(c.Count(), 10);
    EXPECT_EQ(c.At(0).first, 9);
    EXPECT_EQ(c.At(9).first, 0);
    c.AtPut(9, {42, 'p'});
    EXPECT_EQ(c.At(9), (Item{42, 'p'}));
    // With ten items, AtInsert takes 0 to 10, where 10 appends, but At and AtPut take only 0 to 9.
    EXPECT_THROW(c.AtInsert(11, {0, 'x'}), std::out_of_range);
    EXPECT_THROW(c.AtInsert(-1, {0, 'x'}), std::out_of_range);
    EXPECT_THROW(c.AtPut(10, {0, 'x'}), std::out_of_range);
    EXPECT_THROW(c.At(-1), std::out_of_range);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

TEST(SortedCollection, ReservesItsCapacity) {
    TKeyCollection c;
    EXPECT_GE(c.Capacity(), 4);
}

TEST(StringCollection, SortsByUnsignedBytesPrefixFirst) {
    TStringCollection c(8, 1);
    // Where char is signed, \xE9 is negative and a plain char comparison would put it before "B";
    // as an unsigned byte, 233, it comes last. "a " precedes "ab" because a blank is below 'b'.
    for (const char* s : {"b", "\xE9t\xE9", "B", "ab", "a", "", "a "})
        c.Insert(s);
    const std::vector<std::string> expected = {"", "B", "a", "a ", "ab", "b", "\xE9t\xE9"};
    ASSERT_EQ(c.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < c.Count(); ++i)
        EXPECT_EQ(c.GetText(i), expected[i]) << i;
}

TEST(StringCollection, SearchTextFindsOrGivesInsertionPoint) {
    TStringCollection c(4, 1);
    for (const char* s : {"Tiger I", "Panther", "Tiger II", "JadgTiger"})
        c.Insert(s);
    int index = -1;
    EXPECT_TRUE(c.SearchText("Tiger I", index));
    EXPECT_EQ(c.At(index), "Tiger I");
    EXPECT_TRUE(c.SearchText("JadgTiger", index));
    EXPECT_EQ(index, 0);
    // The order is JadgTiger, Panther, Tiger I, Tiger II. "Tiger" is a prefix of the item at 2 and
    // so belongs before it; "tiger i" sorts behind them all, as lower-case letters have higher
    // codes, and gives 4, the count.
    EXPECT_FALSE(c.SearchText("Tiger", index));
    EXPECT_EQ(index, 2);  // before "Tiger I"
    EXPECT_FALSE(c.SearchText("tiger i", index));
    EXPECT_EQ(index, 4);
}

TEST(StringCollection, ShowsThroughTheListInterface) {
    TStringCollection c(2, 1);
    c.AtInsert(0, "second");
    c.AtInsert(0, "first");  // placed by index, not by its order
    const TStringList& list = c;
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetText(0), "first");
    EXPECT_EQ(list.GetText(1), "second");
}

// A string collection whose Compare always says "before" keeps insertion order.
class TInsertionOrderCollection : public TStringCollection {
  public:
    TInsertionOrderCollection() : TStringCollection(2, 1) {}
    int Compare(const std::string&, const std::string&) const override { return -1; }
};

TEST(StringCollection, OverriddenCompareKeepsInsertionOrder) {
    TInsertionOrderCollection c;
    // The second "Alpha" is stored as an item of its own at the end, neither dropped nor moved
    // beside the first.
    for (const char* s : {"Zeta", "Alpha", "Mu", "Alpha"})
        c.Insert(s);
    const std::vector<std::string> expected = {"Zeta", "Alpha", "Mu", "Alpha"};
    for (int i = 0; i < c.Count(); ++i)
        EXPECT_EQ(c.GetText(i), expected[i]);
}

}  // namespace
