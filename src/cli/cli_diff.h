// What differs between two loaded games, field by field, named as `set` names the fields.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli_game.h"

struct TFieldChange {
    std::string Key;   // "prestige.axis", "unit.12.strength", or "unit.12" for a whole unit
    std::string Unit;  // the unit's name for a unit's field, else empty
    std::string Old;
    std::string New;
    bool Text = false;  // shown in quotes, so that blanks at either end show
};

// Every setting (the read-only ones too) and every field the dump shows of every unit listed
// in either game. A unit listed in only one of them is one change of its own, "unit.SLOT".
std::vector<TFieldChange> FieldChanges(const TLoadedGame& a, const TLoadedGame& b);

// The bytes that differ outside the fields FieldChanges compares, a byte that only one file has
// counting as different.
size_t OtherBytesDiffering(const TLoadedGame& a, const TLoadedGame& b);

// "key (unit): old -> new", one line each.
std::string ChangeLines(const std::vector<TFieldChange>& changes);
