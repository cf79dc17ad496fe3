// A game as it stands at one moment, the way `tromek diff` and the editor's list of changes
// compare two of them: its parsed save, the units a load of it lists and its file's bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "game/save_file.h"
#include "units/listed_units.h"

struct TGameSnapshot {
    TSaveFile Save;
    std::vector<TListedUnit> Units;  // both sides, in slot order
    std::vector<uint8_t> Bytes;      // the whole file, for the fields the editor only reads
};

// save as it stands now: its edits, the units a load of it would list, its image's bytes.
TGameSnapshot SnapshotOf(const TSaveFile& save);

// The save that a load reads from the file a save of save leaves: its edits written into its
// image and read again. save must hold a loaded game.
TSaveFile WrittenSave(const TSaveFile& save);

// The game that a load reads from the file a save of save leaves: its edits written into its
// image and read again, so that what a load alone decides follows from them too (a unit whose
// name was emptied is listed no more; a campaign's turns left decide which Axis units are
// listed and where their strength lies). save must hold a loaded game.
TGameSnapshot WrittenSnapshotOf(const TSaveFile& save);
