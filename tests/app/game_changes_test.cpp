// The edits not yet saved, field by field, and putting them back: on a parsed save with no
// screen and no side lists.
#include "app/game_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/save_file_builder.h"

namespace {

TUnitSpec UnitNamed(const std::string& name, uint16_t equipment, uint8_t movesLeft = 3) {
    TUnitSpec unit;
    unit.Name = name;
    unit.Equipment = equipment;
    unit.Strength = 10;
    unit.Experience = 250;
    unit.MovesLeft = movesLeft;
    return unit;
}

TSaveFileBuilder Game() {
    TSaveFileBuilder b(1, 7);
    b.Unit(0, UnitNamed("1st Panzer", 31))
        .Unit(1, UnitNamed("Polish Inf", 119))
        .Unit(4, UnitNamed("2nd", 31));
    return b;
}

TSaveFile Parsed(const TSaveFileBuilder& builder) {
    TParsedSave parsed = ParseSaveImage(builder.Bytes());
    EXPECT_EQ(parsed.Error, TReadError::None) << parsed.Reason;
    return parsed.Save;
}

UnitRecord Record(const TSaveFile& save, int slot) {
    UnitRecord record;
    std::copy_n(save.UnitTable.begin() + slot * UnitLayout::Size, UnitLayout::Size,
                record.Bytes.begin());
    return record;
}

void Put(TSaveFile& save, int slot, const UnitRecord& record) {
    std::copy(record.Bytes.begin(), record.Bytes.end(),
              save.UnitTable.begin() + slot * UnitLayout::Size);
}

// A unit's field changed as the unit edit dialog stores it, the no-moves flags following.
void SetUnitField(TSaveFile& save, int slot, const TUnitField& field, uint16_t value) {
    UnitRecord record = Record(save, slot);
    SetRecordFieldNumber(field, record, value,
                         UsesAltStrength(TSide::Axis, save.CampaignNoTurnsLeft) && slot % 2 == 0);
    for (const TUnitField* derived : AllUnitFields)
        if (derived->Use == TUnitUse::Derived) SetRecordFieldNumber(*derived, record, 0);
    Put(save, slot, record);
}

void SetUnitName(TSaveFile& save, int slot, const std::string& name) {
    UnitRecord record = Record(save, slot);
    record.SetUnitName(name);
    Put(save, slot, record);
}

const TFieldChange& Row(const std::vector<TFieldChange>& rows, const std::string& key) {
    for (const TFieldChange& row : rows)
        if (row.Key == key) return row;
    throw std::logic_error("no row " + key);
}

std::string LinesWithout(const std::vector<TFieldChange>& rows, const std::string& key) {
    std::vector<TFieldChange> kept;
    for (const TFieldChange& row : rows)
        if (row.Key != key) kept.push_back(row);
    return ChangeLines(kept);
}

// Edits of every kind the dialogs make, each with the row it gives.
struct TEdit {
    std::string Key;
    std::function<void(TSaveFile&)> Make;
    std::string Line;
};

std::vector<TEdit> Edits() {
    return {
        {"name", [](TSaveFile& s) { s.GameInfo.SetGameName("Blitz"); },
         "name: \"Test game\" -> \"Blitz\""},
        {"prestige.axis", [](TSaveFile& s) { s.GameInfo.PrestigeAxis = 1234; },
         "prestige.axis: 500 -> 1234"},
        {"weather", [](TSaveFile& s) { s.GameInfo.GameOptions &= ~goWeather; },
         "weather: on -> off"},
        {"unit.0.equipment", [](TSaveFile& s) { SetUnitField(s, 0, UnitFields::Equipment, 56); },
         "unit.0.equipment (axis 1st Panzer): PzIA (31) -> Tiger I (56)"},
        {"unit.0.strength", [](TSaveFile& s) { SetUnitField(s, 0, UnitFields::Strength, 15); },
         "unit.0.strength (axis 1st Panzer): 10 -> 15"},
        {"unit.0.experience", [](TSaveFile& s) { SetUnitField(s, 0, UnitFields::Experience, 599); },
         "unit.0.experience (axis 1st Panzer): 250 -> 599"},
        {"unit.0.moves-left", [](TSaveFile& s) { SetUnitField(s, 0, UnitFields::MovesLeft, 0); },
         "unit.0.moves-left (axis 1st Panzer): 3 -> 0"},
        {"unit.1.name", [](TSaveFile& s) { SetUnitName(s, 1, "Warsaw Inf"); },
         "unit.1.name (allied Warsaw Inf): \"Polish Inf\" -> \"Warsaw Inf\""},
        // An emptied name lists the unit no more, as a load of the saved file would show.
        {"unit.4", [](TSaveFile& s) { SetUnitName(s, 4, ""); },
         "unit.4 (axis): \"2nd\" -> (not listed)"},
    };
}

TSaveFile EditedGame() {
    TSaveFile save = Parsed(Game());
    for (const TEdit& edit : Edits())
        edit.Make(save);
    return save;
}

TEST(UnsavedChanges, NoneBeforeAnEdit) {
    EXPECT_TRUE(UnsavedChanges(Parsed(Game())).empty());
}

TEST(UnsavedChanges, ARowForEachEditInTheOrderOfTheFile) {
    EXPECT_EQ(ChangeLines(UnsavedChanges(EditedGame())),
              "name: \"Test game\" -> \"Blitz\"\n"
              "unit.0.equipment (axis 1st Panzer): PzIA (31) -> Tiger I (56)\n"
              "unit.0.strength (axis 1st Panzer): 10 -> 15\n"
              "unit.0.experience (axis 1st Panzer): 250 -> 599\n"
              "unit.0.moves-left (axis 1st Panzer): 3 -> 0\n"
              "unit.1.name (allied Warsaw Inf): \"Polish Inf\" -> \"Warsaw Inf\"\n"
              "unit.4 (axis): \"2nd\" -> (not listed)\n"
              "prestige.axis: 500 -> 1234\n"
              "weather: on -> off\n");
}

TEST(UnsavedChanges, AreCountedFromTheLastSave) {
    TSaveFile save = Parsed(Game());
    save.GameInfo.PrestigeAxis = 1234;
    save.Image = ApplyEdits(save);
    EXPECT_TRUE(UnsavedChanges(save).empty());
    save.GameInfo.PrestigeAxis = 99;
    EXPECT_EQ(ChangeLines(UnsavedChanges(save)), "prestige.axis: 1234 -> 99\n");
}

// A campaign with Axis units in slots 0 and 2, an Axis auxiliary unit in slot 162 and an Allied
// unit in slot 1, each with a strength of 10 and 5 in its alternative byte, and turnsLeft turns
// left.
TSaveFile Campaign(uint8_t turnsLeft) {
    TSaveFileBuilder builder(1, 7);
    builder.Campaign(1).TurnsLeft(turnsLeft);
    for (const auto& [slot, name] :
         {std::pair{0, "1st Panzer"}, {1, "Polish Inf"}, {2, "2nd"}, {162, "Aux Pz"}}) {
        TUnitSpec unit = UnitNamed(name, 31);
        unit.AltStrength = 5;
        builder.Unit(slot, unit);
    }
    return Parsed(builder);
}

// The keys of the rows that follow from another field, with its key.
std::string Following(const std::vector<TFieldChange>& rows) {
    std::string text;
    for (const TFieldChange& row : rows)
        if (row.FollowsFrom != nullptr)
            text += row.Key + " from " + std::string(row.FollowsFrom->Key) + "\n";
    return text;
}

// Where the turns left of a campaign change which Axis units a load lists and where their
// strength lies, the rows the edits of a slot make stay their own, and the others follow.
TEST(UnsavedChanges, RowsThatTheTurnsLeftOfACampaignDecideFollowFromThem) {
    struct TCase {
        const char* What;
        uint8_t Loaded;
        std::function<void(TSaveFile&)> Edit;
        std::string Lines;
        std::string Following;
    };
    const std::vector<TCase> cases = {
        {"turns run out", 3,
         [](TSaveFile& s) {
             s.GameInfo.TurnsLeft = 0;
             SetUnitName(s, 2, "");
         },
         "unit.0.strength (axis 1st Panzer): 10 -> 5\n"
         "unit.2 (axis): \"2nd\" -> (not listed)\n"
         "unit.162 (axis): \"Aux Pz\" -> (not listed)\n"
         "turns-left: 3 -> 0\n",
         "unit.0.strength from turns-left\nunit.162 from turns-left\n"},
        {"turns given again", 0,
         [](TSaveFile& s) {
             s.GameInfo.TurnsLeft = 5;
             SetUnitField(s, 2, UnitFields::Fuel, 40);
         },
         "unit.0.strength (axis 1st Panzer): 5 -> 10\n"
         "unit.2.fuel (axis 2nd): 0 -> 40\n"
         "unit.2.strength (axis 2nd): 5 -> 10\n"
         "unit.162 (axis): (not listed) -> \"Aux Pz\"\n"
         "turns-left: 0 -> 5\n",
         "unit.0.strength from turns-left\nunit.2.strength from turns-left\n"
         "unit.162 from turns-left\n"},
        // The edit lies in the byte the next load does not read: the row is the edit's too.
        {"strength edited, turns given", 0,
         [](TSaveFile& s) {
             SetUnitField(s, 0, UnitFields::Strength, 7);
             s.GameInfo.TurnsLeft = 5;
         },
         "unit.0.strength (axis 1st Panzer): 5 -> 10\n"
         "unit.2.strength (axis 2nd): 5 -> 10\n"
         "unit.162 (axis): (not listed) -> \"Aux Pz\"\n"
         "turns-left: 0 -> 5\n",
         "unit.2.strength from turns-left\nunit.162 from turns-left\n"},
        {"turns changed, still left", 3, [](TSaveFile& s) { s.GameInfo.TurnsLeft = 9; },
         "turns-left: 3 -> 9\n", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TSaveFile save = Campaign(c.Loaded);
        c.Edit(save);
        const std::vector<TFieldChange> rows = UnsavedChanges(save);
        EXPECT_EQ(ChangeLines(rows), c.Lines);
        EXPECT_EQ(Following(rows), c.Following);
        // A row that follows has no field of its own to put back.
        const TSaveFile edited = save;
        for (const TFieldChange& row : rows) {
            if (row.FollowsFrom == nullptr) continue;
            RevertChange(save, row);
            EXPECT_EQ(save.UnitTable, edited.UnitTable);
            EXPECT_EQ(save.GameInfo.TurnsLeft, edited.GameInfo.TurnsLeft);
        }
        RevertChange(save, Row(rows, "turns-left"));
        EXPECT_EQ(Following(UnsavedChanges(save)), "");
    }
}

// The strength edited in the byte a run-out campaign reads, then the turns given again: its
// revert puts that byte back, and the row stays, following from the turns left now.
TEST(RevertChange, OfARowThatTheTurnsLeftAlsoChangePutsBackTheEditAlone) {
    TSaveFile save = Campaign(0);
    SetUnitField(save, 0, UnitFields::Strength, 7);
    save.GameInfo.TurnsLeft = 5;
    RevertChange(save, Row(UnsavedChanges(save), "unit.0.strength"));
    EXPECT_EQ(Record(save, 0).AltStrength(), 5);
    EXPECT_EQ(Record(save, 0).Strength(), 10);
    // The rows kept, as the row found is a reference into them.
    const std::vector<TFieldChange> rows = UnsavedChanges(save);
    EXPECT_EQ(Row(rows, "unit.0.strength").FollowsFrom, &SaveFields::TurnsLeft);
}

TEST(RevertChange, PutsBackOneFieldAndLeavesTheOthers) {
    const TSaveFile loaded = Parsed(Game());
    const SaveOffsets offsets = OffsetsOf(loaded);
    for (const TEdit& edit : Edits()) {
        SCOPED_TRACE(edit.Key);
        TSaveFile save = EditedGame();
        const std::vector<TFieldChange> before = UnsavedChanges(save);
        ASSERT_EQ(ChangeLine(Row(before, edit.Key)), edit.Line);

        RevertChange(save, Row(before, edit.Key));
        EXPECT_EQ(ChangeLines(UnsavedChanges(save)), LinesWithout(before, edit.Key));
        // What a save would now write over the field is what the file holds.
        const std::vector<uint8_t> written = ApplyEdits(save);
        const TFieldChange& row = Row(before, edit.Key);
        size_t at = 0;
        size_t width = 0;
        if (row.Setting != nullptr) {
            at = FieldPosition(*row.Setting, offsets);
            width = row.Setting->Width;
        } else {
            at = loaded.UnitTableOffset + row.Slot * UnitLayout::Size;
            width = row.UnitField != nullptr ? row.UnitField->Width : UnitLayout::Size;
            if (row.UnitField != nullptr) at += row.UnitField->Offset;
        }
        EXPECT_TRUE(std::equal(written.begin() + at, written.begin() + at + width,
                               loaded.Image.begin() + at));
    }
}

TEST(RevertChange, WorksTheNoMovesFlagsOutAgainWhileOtherFieldsDiffer) {
    TSaveFile save = Parsed(Game());
    SetUnitField(save, 0, UnitFields::MovesLeft, 0);
    SetUnitField(save, 0, UnitFields::Fuel, 50);
    ASSERT_EQ(Record(save, 0).NoMoves1(), 1);

    RevertChange(save, Row(UnsavedChanges(save), "unit.0.moves-left"));
    EXPECT_EQ(Record(save, 0).MovesLeft(), 3);
    EXPECT_EQ(Record(save, 0).NoMoves1(), 0);
    EXPECT_EQ(Record(save, 0).NoMoves2(), 0);
    EXPECT_EQ(Record(save, 0).Fuel(), 50);
}

TEST(RevertChange, GivesAUnitItsWholeSlotBackWithItsLastField) {
    // No-moves flags that do not follow the moves left, and bytes after the name's NUL: the
    // unit edit dialog's store changes both, and neither shows.
    TSaveFileBuilder builder = Game();
    const size_t slot = builder.Layout().UnitTableOffset;
    builder.Poke(slot + UnitLayout::UnitName + 11, {'x', 'y'});
    builder.Poke(slot + UnitLayout::NoMoves1, {1});
    const TSaveFile loaded = Parsed(builder);
    TSaveFile save = loaded;
    SetUnitName(save, 0, "1st Panzer Regt");
    SetUnitField(save, 0, UnitFields::Fuel, 50);

    RevertChange(save, Row(UnsavedChanges(save), "unit.0.name"));
    EXPECT_NE(Record(save, 0).Bytes, Record(loaded, 0).Bytes) << "the fuel still differs";
    RevertChange(save, Row(UnsavedChanges(save), "unit.0.fuel"));
    EXPECT_EQ(Record(save, 0).Bytes, Record(loaded, 0).Bytes);
    EXPECT_TRUE(UnsavedChanges(save).empty());
}

TEST(RevertChange, PutsBackTheStrengthWhereItLiesForAnAxisUnitOfARunOutCampaign) {
    TSaveFileBuilder builder = Game();
    TUnitSpec unit = UnitNamed("1st Panzer", 31);
    unit.AltStrength = 7;
    builder.Unit(0, unit).Campaign(1).TurnsLeft(0);
    const TSaveFile loaded = Parsed(builder);
    ASSERT_TRUE(loaded.CampaignNoTurnsLeft);
    TSaveFile save = loaded;
    SetUnitField(save, 0, UnitFields::Strength, 15);
    ASSERT_EQ(ChangeLines(UnsavedChanges(save)), "unit.0.strength (axis 1st Panzer): 7 -> 15\n");

    RevertChange(save, UnsavedChanges(save).front());
    EXPECT_EQ(Record(save, 0).AltStrength(), 7);
    EXPECT_TRUE(UnsavedChanges(save).empty());
}

TEST(RevertAllChanges, LeavesNothingToSaveButTheFile) {
    TSaveFile save = EditedGame();
    RevertAllChanges(save);
    EXPECT_TRUE(UnsavedChanges(save).empty());
    EXPECT_EQ(ApplyEdits(save), Game().Bytes());
}

}  // namespace
