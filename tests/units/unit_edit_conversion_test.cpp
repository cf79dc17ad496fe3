/*
 * Exercises the two conversions between a 49-byte unit record and the data that the unit dialog
 * edits. The usual path is that a builder makes a save, LoadGame puts it into Session,
 * LoadCurrentUnit takes one list item's record into Session.CurrentUnit, and LoadUnitEdit turns
 * that record into Session.UnitEdit. StoreUnitEdit then writes the edits to the record, to the
 * unit's slot in the save and to the text of the side's list. The calls depend on this order,
 * since the later ones work on what the earlier ones left in Session. Bytes that no edit field
 * covers must come through unchanged, which is why several tests compare whole records.
 */
#include "units/unit_edit_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "equipment/equipment_label.h"
#include "support/case_names.h"
#include "units/unknown_equipment.h"
#include "units_fixture.h"

namespace {

using Record = std::array<uint8_t, 49>;

// Words lie low byte first: 424 is 0x01A8, so the byte at the offset becomes 0xA8 and the next one
// 0x01. The offset may be at most 47, because the second byte is written without a bounds check.
void PutWord(Record& r, size_t at, uint16_t v) {
    r[at] = static_cast<uint8_t>(v & 0xFF);
    r[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A record of seeded bytes with a valid name and equipment, so that only the case's own
// settings decide what the conversions see.
Record BaseRecord(uint32_t seed) {
    // Random bytes fill the parts that no setting below touches, so a store that cleared or moved
    // one of them would show in the comparison of the whole record.
    Record r = RandomRecord(seed);
    const std::string name = "Unit";
    std::copy(name.begin(), name.end(), r.begin());
    r[4] = 0;  // bytes 5 to 19 stay random: the name field's tail is kept
    // Number 17 for the unit itself, 0 for no organic transport and 424, the highest known number,
    // for the air/sea transport. Random words would mostly be unknown numbers, which have their
    // own tests further down.
    PutWord(r, 21, 17);
    PutWord(r, 23, 0);
    PutWord(r, 25, 424);
    // The store splits experience into a part below 100 here and the hundreds in byte 40. A random
    // 239 left in place would carry 2 into byte 40 and change the record in cases that expect it
    // to stay the same.
    r[39] %= 100;  // experience in its usual split
    // With moves left, both no-moves bytes are expected to be 0 unless a case sets this byte to 0
    // itself.
    r[41] = 3;
    return r;
}

// Setup runs on the record before it is loaded. Expect runs on a copy of that input, after the
// no-moves bytes have been worked out, so a case lists only the changes that come on top of those.
struct RoundTripCase {
    const char* What;
    std::function<void(Record&)> Setup;
    // The bytes the store rewrites, applied to the input record.
    std::function<void(Record&)> Expect;
};

// Bytes 42 and 44 are both derived from byte 41, whatever they held before: 3 moves left give 0
// and 0, no moves left give 1 and 1.
void NoMovesFromMovesLeft(Record& r) {
    r[42] = r[41] == 0 ? 1 : 0;
    r[44] = r[42];
}

class RoundTripTest : public UnitsTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Load, then store at once: only the listed normalisations change the record.
TEST_P(RoundTripTest, ChangesOnlyWhatTheStoreNormalises) {
    const RoundTripCase& c = GetParam();
    // Several seeds vary the untouched bytes, so a wrong write is unlikely to go unseen because
    // the old byte happened to have the same value.
    for (uint32_t seed : {1u, 2u, 3u}) {
        Record input = BaseRecord(seed);
        c.Setup(input);
        TUnitSpec unitSpec;
        unitSpec.Raw = input;
        // A new session for each seed keeps the lists and edit data of the previous round from
        // standing in for something the conversions should have produced.
        Session = TEditorSession{};
        // Slot 2 holds the next Axis unit. Its record is taken before the store and compared
        // afterwards, which catches a write that runs past slot 0 or lands in the wrong one.
        LoadGame(TSaveFileBuilder().Unit(0, unitSpec).Unit(2, Named("Next")));
        const Record next = SlotBytes(2);
        ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
        LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
        ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                                  Session, Session.SaveFile));

        Record expected = input;
        // The general rule comes first and the case's own changes second, so that a case could
        // still override a no-moves byte.
        NoMovesFromMovesLeft(expected);
        c.Expect(expected);
        EXPECT_EQ(SlotBytes(0), expected) << c.What << ", seed " << seed;
        // The store brings the working record up to date together with the slot. If they differed,
        // a second store from the same working record could put old bytes back.
        EXPECT_EQ(Session.CurrentUnit.Bytes, expected) << c.What;
        EXPECT_EQ(SlotBytes(2), next);
        // The list shows the name up to its first NUL, searched in 19 bytes. If none is found
        // there, the search returns its end and the text is 19 characters long.
        EXPECT_EQ(
            Session.AxisUnitList->At(0),
            std::string(reinterpret_cast<const char*>(expected.data()),
                        std::find(expected.begin(), expected.begin() + 19, 0) - expected.begin()));
    }
}

// Shared by the cases in which the store changes nothing beyond the no-moves bytes.
const auto Nothing = [](Record&) {};

INSTANTIATE_TEST_SUITE_P(
    Records, RoundTripTest,
    ::testing::Values(RoundTripCase{"moves left recompute both no-moves bytes",
                                    [](Record& r) {
                                        // The flags contradict the moves on purpose: 3 moves are
                                        // left while both bytes say there are none. The store has
                                        // to turn both into 0.
                                        r[41] = 3;
                                        r[42] = 1;
                                        r[44] = 1;
                                    },
                                    Nothing},
                      RoundTripCase{"no moves left set both no-moves bytes",
                                    [](Record& r) {
                                        r[41] = 0;
                                        r[42] = 0;
                                        // A 7 shows that the byte is written anew and not merely
                                        // tested for being nonzero: 1 is expected.
                                        r[44] = 7;
                                    },
                                    Nothing},
                      RoundTripCase{"experience split anew",
                                    [](Record& r) {
                                        // The load reads 150 + 0 * 100 = 150, and the store splits
                                        // that into 50 and 1.
                                        r[39] = 150;
                                        r[40] = 0;
                                    },
                                    [](Record& r) {
                                        r[39] = 50;
                                        r[40] = 1;
                                    }},
                      RoundTripCase{"experience 599 kept",
                                    [](Record& r) {
                                        // 99 + 5 * 100 = 599 is the largest experience the dialog
                                        // accepts, and it splits back into the same two bytes.
                                        r[39] = 99;
                                        r[40] = 5;
                                    },
                                    Nothing},
                      RoundTripCase{"experience 0 kept",
                                    [](Record& r) {
                                        r[39] = 0;
                                        r[40] = 0;
                                    },
                                    Nothing},
                      RoundTripCase{"a name filling the field loses its last character",
                                    [](Record& r) {
                                        // Twenty letters fill bytes 0 to 19 and leave no room for
                                        // a NUL. The conversion keeps 19 characters and ends them
                                        // with a NUL, so the T in byte 19 becomes 0.
                                        const std::string n = "ABCDEFGHIJKLMNOPQRST";
                                        std::copy(n.begin(), n.end(), r.begin());
                                    },
                                    [](Record& r) { r[19] = 0; }},
                      RoundTripCase{"a 19-character name kept",
                                    [](Record& r) {
                                        const std::string n = "ABCDEFGHIJKLMNOPQRS";
                                        std::copy(n.begin(), n.end(), r.begin());
                                        r[19] = 0;
                                    },
                                    Nothing},
                      RoundTripCase{"transports and equipment kept",
                                    [](Record& r) {
                                        // The two ends of the known range, 424 and 1, and 0 for no
                                        // transport, each in another field than in the base
                                        // record.
                                        PutWord(r, 21, 424);
                                        PutWord(r, 23, 1);
                                        PutWord(r, 25, 0);
                                    },
                                    Nothing},
                      RoundTripCase{"wide words and bytes beyond the dialog's ranges kept",
                                    [](Record& r) {
                                        // Limiting values to what the dialog accepts is not the
                                        // conversions' work, so full bytes and words must survive.
                                        // With 255 in byte 40 the experience lies between 25500
                                        // and 25599 and still splits back into the same bytes.
                                        PutWord(r, 27, 0xFFFF);
                                        PutWord(r, 29, 300);
                                        r[31] = 255;
                                        r[34] = 9;
                                        r[35] = 200;
                                        r[36] = 201;
                                        r[37] = 77;
                                        r[40] = 255;
                                        r[48] = 99;
                                    },
                                    Nothing}),
    [](const auto& info) { return PhraseName(info.param.What); });

// The numeric fields checked below hold different values, so two fields swapped in the conversion
// would show.
TEST_F(UnitsTest, LoadUnitEditFillsEveryField) {
    TUnitSpec unitSpec;
    unitSpec.Name = "ABCDEFGHIJKLMNOPQRST";
    unitSpec.Equipment = 1;
    unitSpec.Organic = 0;
    unitSpec.AirSea = 424;
    // Column needs both bytes of its word: read as a single byte, 300 would come out as 44.
    unitSpec.Column = 300;
    unitSpec.Row = 12;
    unitSpec.Strength = 9;
    // Differs from Strength, so the check for 9 also tells which of the two bytes was read.
    unitSpec.AltStrength = 4;
    unitSpec.TransportInUse = 1;
    unitSpec.Fuel = 40;
    unitSpec.Ammo = 5;
    unitSpec.Entrenchment = 2;
    unitSpec.Experience = 599;
    unitSpec.MovesLeft = 6;
    unitSpec.Suppression = 3;
    LoadGame(TSaveFileBuilder().Unit(0, unitSpec));
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    // The twentieth letter is cut, as the name takes at most 19 characters.
    EXPECT_EQ(Session.UnitEdit.GetUnitName(), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(Session.UnitEdit.Column, 300);
    EXPECT_EQ(Session.UnitEdit.Row, 12);
    EXPECT_EQ(Session.UnitEdit.GetEquipLabel(), MakeEquipmentLabel(1));
    EXPECT_EQ(Session.UnitEdit.GetOrganicLabel(), "None");
    EXPECT_EQ(Session.UnitEdit.GetAirSeaLabel(), MakeEquipmentLabel(424));
    EXPECT_EQ(Session.UnitEdit.TransportInUse, 1);
    EXPECT_EQ(Session.UnitEdit.Strength, 9);
    EXPECT_EQ(Session.UnitEdit.Experience, 599);
    EXPECT_EQ(Session.UnitEdit.Suppression, 3);
    EXPECT_EQ(Session.UnitEdit.Entrenchment, 2);
    EXPECT_EQ(Session.UnitEdit.Fuel, 40);
    EXPECT_EQ(Session.UnitEdit.Ammo, 5);
    EXPECT_EQ(Session.UnitEdit.MovesLeft, 6);
}

TEST_F(UnitsTest, StoreWritesTheEditedValuesIntoTheItemsSlotAndListItem) {
    // The item number counts within the side's list, not in the unit table. Slots 1, 5 and 7 hold
    // the Allied items 0, 1 and 2, so storing item 1 must change slot 5.
    LoadGame(TSaveFileBuilder()
                 .Unit(1, Named("Allied one"))
                 .Unit(5, Named("Allied two"))
                 .Unit(7, Named("Allied three")));
    // Set before loading, because the item number is looked up in the list of the current side.
    Session.CurrentSide = TSide::Allied;
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 1));
    LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    Session.UnitEdit.SetUnitName("Renamed");
    // Two different bytes make a swapped byte order visible: 0x02 must land at offset 27 and 0x01
    // at 28.
    Session.UnitEdit.Column = 0x0102;
    Session.UnitEdit.Row = 7;
    Session.UnitEdit.SetEquipLabel(MakeEquipmentLabel(56));
    Session.UnitEdit.SetOrganicLabel(MakeEquipmentLabel(300));
    Session.UnitEdit.SetAirSeaLabel("None");
    Session.UnitEdit.TransportInUse = 1;
    Session.UnitEdit.Strength = 15;
    Session.UnitEdit.Experience = 437;
    Session.UnitEdit.Suppression = 2;
    Session.UnitEdit.Entrenchment = 9;
    Session.UnitEdit.Fuel = 99;
    Session.UnitEdit.Ammo = 98;
    Session.UnitEdit.MovesLeft = 0;
    // The edits so far live in Session.UnitEdit alone, so the slot still holds the old record
    // here.
    const Record before = SlotBytes(5);
    ASSERT_TRUE(StoreUnitEdit(1, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                              Session, Session.SaveFile));

    const Record after = SlotBytes(5);
    // Eight bytes are compared, the seven letters and the NUL after them. The explicit length is
    // needed because a string built from the literal alone would end before that NUL.
    EXPECT_EQ(std::string(after.begin(), after.begin() + 8), std::string("Renamed\0", 8));
    // "Allied two" was longer: the bytes after the new NUL are its old ones.
    EXPECT_EQ(after[8], before[8]);
    EXPECT_EQ(after[27], 0x02);
    EXPECT_EQ(after[28], 0x01);
    EXPECT_EQ(after[29], 7);
    EXPECT_EQ(after[21], 56);
    // The shift binds tighter than the or, so this reads the low byte plus 256 times the high
    // byte: 44 and 1 give 300.
    EXPECT_EQ(after[23] | after[24] << 8, 300);
    EXPECT_EQ(after[25] | after[26] << 8, 0);
    EXPECT_EQ(after[31], 15);
    EXPECT_EQ(after[34], 1);
    EXPECT_EQ(after[35], 99);
    EXPECT_EQ(after[36], 98);
    EXPECT_EQ(after[37], 9);
    EXPECT_EQ(after[39], 37);
    EXPECT_EQ(after[40], 4);
    EXPECT_EQ(after[41], 0);
    EXPECT_EQ(after[42], 1);
    EXPECT_EQ(after[44], 1);
    EXPECT_EQ(after[48], 2);
    // Bytes that this store must leave alone. Byte 45, the alternative strength, is among them
    // because the unit is Allied.
    for (size_t kept : {20u, 32u, 33u, 38u, 43u, 45u, 46u, 47u}) {
        EXPECT_EQ(after[kept], before[kept]) << "byte " << kept;
    }
    EXPECT_EQ(Session.AlliedUnitList->At(1), "Renamed");
    EXPECT_EQ(Session.AlliedUnitList->At(0), "Allied one");
    EXPECT_EQ(Session.AlliedUnitList->At(2), "Allied three");
    // The first letters of the neighbouring Allied units show that neither of their slots was
    // overwritten.
    EXPECT_EQ(SlotBytes(1)[0], 'A');
    EXPECT_EQ(SlotBytes(7)[0], 'A');
}

TEST_F(UnitsTest, AnEmptyNameIsStoredAsASingleNul) {
    LoadGame(TSaveFileBuilder().Unit(0, Named("Gone")));
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    Session.UnitEdit.SetUnitName("");
    ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                              Session, Session.SaveFile));
    // An empty name writes its NUL and nothing more, so the second letter of the old name is still
    // there.
    EXPECT_EQ(SlotBytes(0)[0], 0);
    EXPECT_EQ(SlotBytes(0)[1], 'o');
    EXPECT_EQ(Session.AxisUnitList->At(0), "");
    // The store leaves the item in the list with an empty text. It disappears when the lists are
    // built again, since a slot with an empty name does not count as a unit.
    BuildSideLists(Session, Session.SaveFile);
    EXPECT_EQ(Session.AxisUnitList->Count(), 0);
}

TEST_F(UnitsTest, StoreRefusesAPositionWithoutAnItem) {
    EXPECT_FALSE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                               Session, Session.SaveFile));  // nothing loaded
    LoadGame(TSaveFileBuilder().Unit(0, Named("Only")).Unit(1, Named("Ally")));
    // A copy of the whole table, so that a refused store is shown to write to no slot, not just to
    // leave the loaded one alone.
    const auto table = Session.SaveFile.UnitTable;
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    Session.UnitEdit.SetUnitName("Changed");
    // One before the list, one just past its end and one far outside. Item 1 is refused although
    // slot 1 is in use, because that unit is on the other side.
    for (int16_t f : {int16_t{-1}, int16_t{1}, int16_t{200}})
        EXPECT_FALSE(StoreUnitEdit(f, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                                   Session, Session.SaveFile))
            << f;
    EXPECT_EQ(Session.SaveFile.UnitTable, table);
    EXPECT_EQ(Session.AxisUnitList->At(0), "Only");
}

// Axis units show and take AltStrength once a campaign has no turns left; offset 31 keeps its
// value. Allied units, and Axis units otherwise, use offset 31.
struct StrengthCase {
    const char* What;
    uint8_t Campaign;
    uint8_t TurnsLeft;
    TSide Side;
    bool UsesAlt;
};

class StrengthTest : public UnitsTest, public ::testing::WithParamInterface<StrengthCase> {};

// The two bytes start as 10 and 3, which tells them apart when shown. Storing 7 must then change
// the byte that was shown and leave the other one as it was.
TEST_P(StrengthTest, ShowsAndStoresTheRightByte) {
    const StrengthCase& c = GetParam();
    TUnitSpec unit = Named("Unit");
    unit.Strength = 10;
    unit.AltStrength = 3;
    LoadGame(
        TSaveFileBuilder().Campaign(c.Campaign).TurnsLeft(c.TurnsLeft).Unit(0, unit).Unit(1, unit));
    Session.CurrentSide = c.Side;
    // Item 0 of either side: the Axis unit lies in slot 0, the Allied one in slot 1. Both come
    // from the same spec, so the side makes the difference and not the record.
    const int slot = c.Side == TSide::Axis ? 0 : 1;
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
    LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    EXPECT_EQ(Session.UnitEdit.Strength, c.UsesAlt ? 3 : 10) << c.What;
    Session.UnitEdit.Strength = 7;
    ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                              Session, Session.SaveFile));
    EXPECT_EQ(SlotBytes(slot)[45], c.UsesAlt ? 7 : 3) << c.What;
    EXPECT_EQ(SlotBytes(slot)[31], c.UsesAlt ? 10 : 7) << c.What;
}

// The first case meets all three conditions for the alternative strength: Axis, campaign and no
// turns left. The other cases each break one of them.
INSTANTIATE_TEST_SUITE_P(
    Games, StrengthTest,
    ::testing::Values(StrengthCase{"Axis, campaign without turns", 1, 0, TSide::Axis, true},
                      StrengthCase{"Allied, campaign without turns", 1, 0, TSide::Allied, false},
                      StrengthCase{"Axis, campaign with turns", 1, 5, TSide::Axis, false},
                      StrengthCase{"Axis, scenario without turns", 0, 0, TSide::Axis, false}),
    [](const auto& info) { return PhraseName(info.param.What); });

// The conversions read and write what they are given: the session's unit, record, side and
// save stay as they were.
TEST_F(UnitsTest, TheConversionsWorkOnTheStateTheyAreGiven) {
    TUnitSpec unit = Named("Given");
    unit.Strength = 10;
    unit.AltStrength = 3;
    LoadGame(TSaveFileBuilder().Campaign(1).TurnsLeft(0).Unit(0, unit).Unit(1, Named("Ally")));
    // The session points to the Allied side while the calls below pass Axis. A conversion that
    // looked at the session's side would show 10 instead of 3.
    Session.CurrentSide = TSide::Allied;
    ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));  // the Allied unit
    const UnitRecord current = Session.CurrentUnit;
    const UnitEditData edit = Session.UnitEdit;
    // A separate save takes the store's writes, so the session's own save can be checked for
    // staying untouched.
    TSaveFile save = Session.SaveFile;
    UnitRecord given;
    // The first 49 bytes of the table are the record in slot 0, the unit named Given.
    std::copy_n(save.UnitTable.begin(), 49, given.Bytes.begin());

    UnitEditData shown;
    LoadUnitEdit(given, TSide::Axis, save, shown);
    EXPECT_EQ(shown.GetUnitName(), "Given");
    EXPECT_EQ(shown.Strength, 3);  // an Axis unit of a campaign without turns
    shown.SetUnitName("Taken");
    shown.Strength = 7;
    ASSERT_TRUE(StoreUnitEdit(0, shown, TSide::Axis, given, Session, save));
    EXPECT_EQ(given.UnitName(20), "Taken");
    EXPECT_EQ(save.UnitTable[0], 'T');
    EXPECT_EQ(save.UnitTable[45], 7);

    EXPECT_EQ(SlotBytes(0)[0], 'G');
    EXPECT_EQ(Session.CurrentUnit.Bytes, current.Bytes);
    // Comparing the bytes of the whole object catches a change in whichever field it might occur.
    EXPECT_EQ(std::memcmp(&Session.UnitEdit, &edit, sizeof edit), 0);
    EXPECT_EQ(Session.CurrentSide, TSide::Allied);
    EXPECT_EQ(Session.AxisUnitList->At(0), "Taken");  // the side's list, which the program owns
}

TEST(UnknownEquipmentLabelTest, ReadsAsUnknownAndYieldsNoEquipmentNumber) {
    for (uint16_t n : {uint16_t{0}, uint16_t{425}, uint16_t{999}, uint16_t{65535}}) {
        const std::string label = UnknownEquipmentLabel(n);
        // Labels have a fixed width of 19: nine characters of text, the digits, then blanks. For
        // 65535 that is 9 + 5 + 5.
        EXPECT_EQ(label.size(), 19u);
        // Searching backwards from position 0 can match at the start alone, so a result of 0 means
        // that the label begins with this text.
        EXPECT_EQ(label.rfind("Unknown #" + std::to_string(n), 0), 0u) << label;
        EXPECT_EQ(label.find_first_not_of(' ', 9 + std::to_string(n).size()), std::string::npos);
        // The digits in the text must not be read back as equipment. A unit's own unknown number
        // therefore has to be kept by the store in another way than through its label.
        EXPECT_EQ(LabelNumber(label), 0) << label;
        EXPECT_EQ(LabelClass(label), -1) << label;
    }
    EXPECT_EQ(UnknownEquipmentLabel(425), "Unknown #425       ");
    EXPECT_FALSE(IsKnownEquipment(0));
    EXPECT_TRUE(IsKnownEquipment(1));
    EXPECT_TRUE(IsKnownEquipment(424));
    EXPECT_FALSE(IsKnownEquipment(425));
}

// One of the three equipment fields: where it lies and which line shows it.
struct EquipmentField {
    const char* Name;
    size_t Offset;
    // Pointers to the getter and setter let one test body work on whichever of the three lines the
    // parameter selects.
    std::string (UnitEditData::*Get)() const;
    void (UnitEditData::*Set)(const std::string&);
    // Tells how 0 reads: as None in the two transport lines, but as an unknown number in the basic
    // line.
    bool MayBeNone;
};

// The suites below pick fields by index: 0 to 2 for the three fields, 1 and 2 for the transports.
// Changing the order here changes which fields they cover.
const EquipmentField Fields[] = {
    {"basic", 21, &UnitEditData::GetEquipLabel, &UnitEditData::SetEquipLabel, false},
    {"organic", 23, &UnitEditData::GetOrganicLabel, &UnitEditData::SetOrganicLabel, true},
    {"air/sea", 25, &UnitEditData::GetAirSeaLabel, &UnitEditData::SetAirSeaLabel, true},
};

// Gives names made of the field and the number. GoogleTest accepts only letters, digits and
// underscores in them, so the slash in air/sea cannot go in as it stands.
std::string FieldAndNumberName(const testing::TestParamInfo<std::tuple<int, uint16_t>>& info) {
    return PhraseName(Fields[std::get<0>(info.param)].Name) + "_" +
           std::to_string(std::get<1>(info.param));
}

class UnknownEquipmentTest : public UnitsTest,
                             public ::testing::WithParamInterface<std::tuple<int, uint16_t>> {
  protected:
    const EquipmentField& Field() const { return Fields[std::get<0>(GetParam())]; }
    uint16_t Number() const { return std::get<1>(GetParam()); }

    // Loads a game whose only Axis unit has Number() in Field(), and converts it for editing.
    void LoadTheUnit() {
        Record r = BaseRecord(11);
        // Replaces the known number that the base record put into this field. The other two fields
        // keep theirs.
        PutWord(r, Field().Offset, Number());
        TUnitSpec unitSpec;
        unitSpec.Raw = r;
        LoadGame(TSaveFileBuilder().Unit(0, unitSpec));
        ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
        LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    }
    // Reads from the save's slot and not from the working record, so the tests see what the store
    // really wrote there.
    uint16_t Stored() const {
        const Record r = SlotBytes(0);
        return static_cast<uint16_t>(r[Field().Offset] | r[Field().Offset + 1] << 8);
    }
    bool ShowsNone() const { return Field().MayBeNone && Number() == 0; }
};

TEST_P(UnknownEquipmentTest, ViewingAndStoringKeepTheNumber) {
    LoadTheUnit();
    // The parentheses around the member access are required, because a call binds tighter than the
    // pointer-to-member operator.
    const std::string shown = (Session.UnitEdit.*Field().Get)();
    EXPECT_EQ(shown, ShowsNone() ? NoEquipmentText : UnknownEquipmentLabel(Number()));
    const Record before = SlotBytes(0);
    // Shown and stored twice, as opening a unit and cancelling its dialog twice does.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                                  Session, Session.SaveFile));
        EXPECT_EQ(Stored(), Number()) << Field().Name;
        ASSERT_TRUE(LoadCurrentUnit(Session, Session.SaveFile, 0));
        LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
        EXPECT_EQ((Session.UnitEdit.*Field().Get)(), shown);
    }
    // Whatever the number, the two rounds may have changed nothing but the no-moves bytes.
    Record expected = before;
    NoMovesFromMovesLeft(expected);
    EXPECT_EQ(SlotBytes(0), expected);
}

TEST_P(UnknownEquipmentTest, AnotherLabelInTheLineReplacesTheNumber) {
    LoadTheUnit();
    (Session.UnitEdit.*Field().Set)(MakeEquipmentLabel(233));
    ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                              Session, Session.SaveFile));
    EXPECT_EQ(Stored(), 233);
    // Loads from the working record without fetching it from the save again, which works because
    // the store has updated that record too.
    LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    EXPECT_EQ((Session.UnitEdit.*Field().Get)(), MakeEquipmentLabel(233));
}

TEST_P(UnknownEquipmentTest, TheLabelOfAnotherUnknownNumberIsNotTheUnitsOwn) {
    // The label used here is for the next number: 425 gives 426, and 65535 wraps around to 0.
    // Unlike the unit's own label, it must not keep the number that was loaded.
    LoadTheUnit();
    // A line showing some other unknown label did not come from this unit: it reads as no
    // number, like any text without a number.
    (Session.UnitEdit.*Field().Set)(UnknownEquipmentLabel(static_cast<uint16_t>(Number() + 1)));
    ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                              Session, Session.SaveFile));
    EXPECT_EQ(Stored(), 0);
}

// Three fields times three numbers give nine runs per test: 0, the first number above the known
// range and the largest a word can hold.
INSTANTIATE_TEST_SUITE_P(FieldsAndNumbers, UnknownEquipmentTest,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(uint16_t{0}, uint16_t{425},
                                                              uint16_t{65535})),
                         FieldAndNumberName);

// Del in a transport line shows "None", whatever the line showed before.
using TransportLineTest = UnknownEquipmentTest;

// The second name for the fixture makes a suite of its own, so its parameters can leave out the
// basic line, which has no None.
TEST_P(TransportLineTest, NoneStoresZero) {
    LoadTheUnit();
    (Session.UnitEdit.*Field().Set)(NoEquipmentText);
    ASSERT_TRUE(StoreUnitEdit(0, Session.UnitEdit, Session.CurrentSide, Session.CurrentUnit,
                              Session, Session.SaveFile));
    EXPECT_EQ(Stored(), 0);
}

// Fields 1 and 2 are the transports. The known number 56 joins the unknown ones, because None must
// replace either kind.
INSTANTIATE_TEST_SUITE_P(FieldsAndNumbers, TransportLineTest,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(uint16_t{0}, uint16_t{425},
                                                              uint16_t{65535}, uint16_t{56})),
                         FieldAndNumberName);

}  // namespace
