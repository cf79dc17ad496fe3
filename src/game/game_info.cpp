#include "game/game_info.h"

#include <algorithm>
#include <cstring>

static std::string GetShortString(const uint8_t* field, size_t capacity) {
    const size_t length = std::min<size_t>(field[0], capacity);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

static void SetShortString(uint8_t* field, size_t capacity, const std::string& s) {
    const size_t length = std::min(s.size(), capacity);
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, s.data(), length);
    std::memset(field + 1 + length, 0, capacity - length);
}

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
