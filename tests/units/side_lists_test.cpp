/*
 * Checks how loading a save file sorts its units into an Axis and an Allied list, and how the
 * current side's items lead back to their records. A slot's number decides its side, and beside
 * each list name the session keeps the slot's byte offset, 49 times the slot number.
 * LoadCurrentUnit takes an index into the current side, finds the slot through that offset and
 * copies the record into the session. Names, counts and offsets therefore have to keep the same
 * order, and an index is valid only below the current side's count.
 */
#include "units/side_lists.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "units_fixture.h"

namespace {

// A missing list and an empty one both give an empty vector, so tests that care about the
// difference check the pointer as well.
std::vector<std::string> Items(const TUnitNameCollection* list) {
    std::vector<std::string> items;
    if (list == nullptr) return items;
    for (int i = 0; i < list->Count(); ++i)
        items.push_back(list->At(i));
    return items;
}

using Names = std::vector<std::string>;

// Sorting or dropping duplicates would break the link between an item's index and its slot offset,
// so equal and empty names must stay where they were inserted.
TEST(UnitNameCollectionTest, KeepsInsertionOrderWhateverTheNames) {
    TUnitNameCollection list;
    // A starting size and not a limit: a full side later holds 200 names.
    EXPECT_EQ(list.Capacity(), 100);
    for (const char* name : {"Zeta", "Alpha", "Alpha", "", "Mu"})
        list.Insert(name);
    EXPECT_EQ(Items(&list), (Names{"Zeta", "Alpha", "Alpha", "", "Mu"}));
}

using SideListsTest = UnitsTest;

// The accessors treat a missing list like an empty one. They differ in how they refuse an index:
// CurrentSlotOffset throws, while LoadCurrentUnit returns false.
TEST_F(SideListsTest, NoListsBeforeTheFirstLoad) {
    EXPECT_EQ(Session.AxisUnitList, nullptr);
    EXPECT_EQ(Session.AlliedUnitList, nullptr);
    EXPECT_EQ(CurrentSideList(Session), nullptr);
    EXPECT_EQ(CurrentSideCount(Session), 0);
    EXPECT_THROW(CurrentSlotOffset(Session, 0), std::out_of_range);
    EXPECT_FALSE(LoadCurrentUnit(Session, Session.SaveFile, 0));
}

// Slot 399 is the last one and odd, so it closes the Allied list. The unused slots between 2 and
// 399 add no items.
TEST_F(SideListsTest, EvenSlotsAreAxisOddSlotsAllied) {
    LoadGame(TSaveFileBuilder()
                 .Unit(0, Named("First Axis"))
                 .Unit(1, Named("First Allied"))
                 .Unit(2, Named("Second Axis"))
                 .Unit(399, Named("Last Allied")));
    EXPECT_EQ(Items(Session.AxisUnitList.get()), (Names{"First Axis", "Second Axis"}));
    EXPECT_EQ(Items(Session.AlliedUnitList.get()), (Names{"First Allied", "Last Allied"}));
    EXPECT_EQ(Session.AxisCount, 2);
    EXPECT_EQ(Session.AlliedCount, 2);
    EXPECT_EQ(Session.AxisSlots[0], 0);
    // A byte offset, not a slot number: the second Axis unit is in slot 2, and 2 * 49 = 98.
    EXPECT_EQ(Session.AxisSlots[1], 98);
    EXPECT_EQ(Session.AlliedSlots[0], 49);
    EXPECT_EQ(Session.AlliedSlots[1], 399 * 49);
}

TEST_F(SideListsTest, UnusedSlotsKeepTheSidesOfTheSlotsAfterThem) {
    // Slots 1, 2 and 5 are empty; 3 is still Allied and 4 and 6 still Axis.
    LoadGame(TSaveFileBuilder()
                 .Unit(0, Named("A0"))
                 .Unit(3, Named("B3"))
                 .Unit(4, Named("A4"))
                 .Unit(6, Named("A6"))
                 .Unit(7, Named("B7")));
    // Handing out sides in turn to the used slots would give A0, B3, A4 and then put A6 on the
    // Allied side. Going by the slot number keeps it on the Axis side.
    EXPECT_EQ(Items(Session.AxisUnitList.get()), (Names{"A0", "A4", "A6"}));
    EXPECT_EQ(Items(Session.AlliedUnitList.get()), (Names{"B3", "B7"}));
    EXPECT_EQ(Session.AxisSlots[1], 4 * 49);
    EXPECT_EQ(Session.AxisSlots[2], 6 * 49);
    EXPECT_EQ(Session.AlliedSlots[0], 3 * 49);
    EXPECT_EQ(Session.AlliedSlots[1], 7 * 49);
}

// Axis lists the names expected on that side; the Allied names are the same in each case.
struct AuxiliaryCase {
    const char* What;
    uint8_t Campaign;
    uint8_t TurnsLeft;
    Names Axis;
};

class AuxiliarySlotsTest : public UnitsTest, public ::testing::WithParamInterface<AuxiliaryCase> {};

// Slots 158 and 160 are the Axis slots on either side of the border where the auxiliary ones
// begin. Only the Axis side loses units: 161 and 399 lie beyond the border too but stay listed.
TEST_P(AuxiliarySlotsTest, AxisAuxiliarySlotsLeftOutOnlyWhileACampaignHasNoTurnsLeft) {
    const AuxiliaryCase& c = GetParam();
    LoadGame(TSaveFileBuilder()
                 .Campaign(c.Campaign)
                 .TurnsLeft(c.TurnsLeft)
                 .Unit(158, Named("Axis 158"))
                 .Unit(160, Named("Axis 160"))
                 .Unit(161, Named("Allied 161"))
                 .Unit(162, Named("Axis 162"))
                 .Unit(398, Named("Axis 398"))
                 .Unit(399, Named("Allied 399")));
    EXPECT_EQ(Items(Session.AxisUnitList.get()), c.Axis) << c.What;
    EXPECT_EQ(Items(Session.AlliedUnitList.get()), (Names{"Allied 161", "Allied 399"})) << c.What;
    // 161 * 49 = 7889, and below it 158 * 49 = 7742. Both hold in each case, because slot 158 is
    // never left out.
    EXPECT_EQ(Session.AlliedSlots[0], 7889);
    EXPECT_EQ(Session.AxisSlots[0], 7742);
}

// The value 255 shows that a nonzero campaign byte counts as a campaign, not just 1. The last two
// cases each change one condition, and either change brings the auxiliary units back.
INSTANTIATE_TEST_SUITE_P(
    Games, AuxiliarySlotsTest,
    ::testing::Values(
        AuxiliaryCase{"campaign, no turns left", 1, 0, {"Axis 158"}},
        AuxiliaryCase{"campaign byte 255, no turns left", 255, 0, {"Axis 158"}},
        AuxiliaryCase{
            "campaign with turns left", 1, 3, {"Axis 158", "Axis 160", "Axis 162", "Axis 398"}},
        AuxiliaryCase{
            "scenario, no turns left", 0, 0, {"Axis 158", "Axis 160", "Axis 162", "Axis 398"}}),
    [](const auto& info) { return PhraseName(info.param.What); });

// The largest possible lists: 400 slots split evenly, twice the collection's starting capacity, so
// it has to grow without losing or moving a name.
TEST_F(SideListsTest, FullSidesGiveTwoHundredItemsEach) {
    TSaveFileBuilder builder;
    for (int slot = 0; slot < 400; ++slot)
        builder.Unit(slot, Named("Unit " + std::to_string(slot)));
    LoadGame(builder);
    ASSERT_EQ(Session.AxisUnitList->Count(), 200);
    ASSERT_EQ(Session.AlliedUnitList->Count(), 200);
    EXPECT_EQ(Session.AxisCount, 200);
    EXPECT_EQ(Session.AlliedCount, 200);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Session.AxisUnitList->At(i), "Unit " + std::to_string(2 * i));
        EXPECT_EQ(Session.AlliedUnitList->At(i), "Unit " + std::to_string(2 * i + 1));
        // Item 199 is slot 398 on the Axis side and slot 399 on the Allied one, with offsets 19502
        // and 19551.
        EXPECT_EQ(Session.AxisSlots[static_cast<size_t>(i)], 2 * i * 49);
        EXPECT_EQ(Session.AlliedSlots[static_cast<size_t>(i)], (2 * i + 1) * 49);
    }
}

// A name that fills its field has no terminator, so reading must stop after 20 characters and not
// run on into the bytes that follow. The shorter name shows that one with a terminator ends there.
TEST_F(SideListsTest, NamesFillingTheFieldAreListedWithTwentyCharacters) {
    TUnitSpec full = Named("ABCDEFGHIJKLMNOPQRST");  // 20 characters, no NUL
    TUnitSpec nineteen = Named("ABCDEFGHIJKLMNOPQRS");
    LoadGame(TSaveFileBuilder().Unit(0, full).Unit(2, nineteen));
    EXPECT_EQ(Items(Session.AxisUnitList.get()),
              (Names{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRS"}));
}

// The second file has fewer units, so names or counts left from the first would show: the Axis
// side goes from two items to none.
TEST_F(SideListsTest, ALoadRebuildsBothListsAndKeepsTheSide) {
    LoadGame(
        TSaveFileBuilder().Unit(0, Named("Old A")).Unit(1, Named("Old B")).Unit(2, Named("Old C")));
    Session.CurrentSide = TSide::Allied;
    LoadGame(TSaveFileBuilder(2, 7).Unit(5, Named("New B")));
    EXPECT_EQ(Session.CurrentSide, TSide::Allied);
    EXPECT_EQ(Items(Session.AxisUnitList.get()), Names{});
    EXPECT_EQ(Items(Session.AlliedUnitList.get()), (Names{"New B"}));
    EXPECT_EQ(Session.AxisCount, 0);
    EXPECT_EQ(Session.AlliedCount, 1);
    // Entry 0 held slot 1 after the first load and must now lead to slot 5.
    EXPECT_EQ(Session.AlliedSlots[0], 5 * 49);
}

// The same index gives different slots depending on CurrentSide, so callers must set the side
// before asking for an offset.
TEST_F(SideListsTest, CurrentSideChoosesListCountAndSlots) {
    LoadGame(TSaveFileBuilder().Unit(0, Named("A0")).Unit(4, Named("A4")).Unit(9, Named("B9")));
    EXPECT_EQ(CurrentSideList(Session), Session.AxisUnitList.get());
    EXPECT_EQ(CurrentSideCount(Session), 2);
    EXPECT_EQ(CurrentSlotOffset(Session, 1), 4 * 49);
    // With two items the valid indexes are 0 and 1; the count itself and -1 are refused.
    EXPECT_THROW(CurrentSlotOffset(Session, 2), std::out_of_range);
    EXPECT_THROW(CurrentSlotOffset(Session, -1), std::out_of_range);

    Session.CurrentSide = TSide::Allied;
    EXPECT_EQ(CurrentSideList(Session), Session.AlliedUnitList.get());
    EXPECT_EQ(CurrentSideCount(Session), 1);
    EXPECT_EQ(CurrentSlotOffset(Session, 0), 9 * 49);
    // Entry 1 is left over from the Axis count's reach; it is never handed out.
    EXPECT_THROW(CurrentSlotOffset(Session, 1), std::out_of_range);
}

// The two units differ in name and column, so a record loaded from the wrong slot cannot pass for
// the right one.
TEST_F(SideListsTest, LoadCurrentUnitCopiesTheSlotAndMarksAuxiliarySlots) {
    TUnitSpec a = Named("Axis 158");
    a.Column = 17;
    TUnitSpec b = Named("Axis 160");
    b.Column = 23;
    LoadGame(TSaveFileBuilder().Unit(158, a).Unit(160, b));

    // Item 0 is slot 158, just below the auxiliary slots; item 1 is slot 160, the first auxiliary
    // Axis slot.
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(158));
    EXPECT_FALSE(Session.FocusedIsAuxiliary);

    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 1));
    EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(160));
    EXPECT_EQ(Session.CurrentUnit.Column(), 23);
    EXPECT_TRUE(Session.FocusedIsAuxiliary);

    // A copy, because comparing CurrentUnit with itself would prove nothing. The failed load of
    // item 2 has to leave both the record and the auxiliary flag as they were.
    const UnitRecord before = Session.CurrentUnit;
    EXPECT_FALSE(LoadCurrentUnit(Session, Session.SaveFile, 2));
    EXPECT_EQ(Session.CurrentUnit.Bytes, before.Bytes);
    EXPECT_TRUE(Session.FocusedIsAuxiliary);
}

// After a load an empty side has a list with no items, unlike before the first load, when the
// pointer is null. Switching to the side that has the unit makes the same index valid.
TEST_F(SideListsTest, AnEmptySideHasNoItemToLoad) {
    LoadGame(TSaveFileBuilder().Unit(1, Named("Allied only")));
    EXPECT_EQ(CurrentSideCount(Session), 0);
    ASSERT_NE(CurrentSideList(Session), nullptr);
    EXPECT_FALSE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    Session.CurrentSide = TSide::Allied;
    EXPECT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
}

}  // namespace
