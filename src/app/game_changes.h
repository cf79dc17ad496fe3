// What differs between two states of a game, field by field, named as `set` names the fields:
// `tromek diff` between two files, and the editor's list of the edits not yet saved, which can
// put each of them back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/game_snapshot.h"
#include "game/save_fields.h"
#include "units/unit_fields.h"

struct TFieldChange {
    std::string Key;   // "prestige.axis", "unit.12.strength", or "unit.12" for a whole unit
    std::string Unit;  // the unit's name for a unit's field, else empty
    std::string Old;
    std::string New;
    bool Text = false;  // shown in quotes, so that blanks at either end show
    // The side of the unit's slot for a unit's field or a whole unit; none for a setting.
    std::optional<TSide> Side;
    // The field that differs: a setting, or a unit's slot with one of its fields (none for a
    // unit listed in only one of the two).
    const TSaveField* Setting = nullptr;
    int Slot = -1;
    const TUnitField* UnitField = nullptr;
    // A unit's row that the edits of its slot do not make, which a load decides from this
    // setting: the turns left of a campaign, from which the Axis units listed and the strength
    // they show follow. The row goes with that setting and has no field to put back of its own.
    const TSaveField* FollowsFrom = nullptr;
};

// Every setting (the read-only ones too) and every field the dump shows of every unit listed
// in either game, in the order the fields lie in a's file. A unit listed in only one of them is
// one change of its own, "unit.SLOT".
std::vector<TFieldChange> FieldChanges(const TGameSnapshot& a, const TGameSnapshot& b);

// The bytes that differ outside the fields FieldChanges compares, a byte that only one file has
// counting as different.
size_t OtherBytesDiffering(const TGameSnapshot& a, const TGameSnapshot& b);
// "N bytes outside the known fields differ" and its newline, as diff ends its list with it;
// empty for none.
std::string OtherBytesLine(size_t count);

// "old -> new", the texts in quotes where Text is set.
std::string ChangeValues(const TFieldChange& change);
// "key (side unit): old -> new" for a unit's field, "key (side): old -> new" for a whole unit,
// "key: old -> new" for a setting; the side as dump names it.
std::string ChangeLine(const TFieldChange& change);
// ChangeLine of each, one a line.
std::string ChangeLines(const std::vector<TFieldChange>& changes);

// What save's edits change against its image: the changes a save would write, as diff would
// show them between the file before and after, against the edits written and read again.
// otherBytes, where given, takes the count of the bytes outside those fields that the save would
// change, as diff counts them. save must hold a loaded game.
std::vector<TFieldChange> UnsavedChanges(const TSaveFile& save, size_t* otherBytes = nullptr);

// Puts the field of one of UnsavedChanges(save) back to its value in the image (nothing for a
// row that follows from another field, whose revert is that one's): a setting into
// GameInfo, a unit's field into its slot of the unit table (the whole slot for a whole unit).
// A unit none of whose fields then differs gets its slot back whole, so that what no dialog
// shows (the no-moves flags, the bytes after the name's NUL) goes back with it; otherwise the
// no-moves flags are worked out again from the moves left, as the unit edit dialog stores them.
void RevertChange(TSaveFile& save, const TFieldChange& change);
// Every setting and the whole unit table back as the image holds them.
void RevertAllChanges(TSaveFile& save);
