/*
 * Converts the record's two length-prefixed strings to and from std::string. The capacity passed
 * leaves out the length byte: 13 for the 14-byte GameName.
 */
#include "game/game_info.h"

#include "base/short_string.h"

std::string TGameInfo::GetGameName() const {
    return GetShortString(GameName, GameNameCapacity);
}

std::string TGameInfo::GetGameNotes() const {
    return GetShortString(GameNotes, GameNotesCapacity);
}

void TGameInfo::SetGameName(const std::string& s) {
    SetShortString(GameName, GameNameCapacity, s);
}

void TGameInfo::SetGameNotes(const std::string& s) {
    SetShortString(GameNotes, GameNotesCapacity, s);
}
