// A saved game read into a session's open game, as a load does: on success the session holds
// it; on failure it keeps what it held. Its name is left to the caller.
#pragma once

#include <string>
#include <utility>

#include "game/save_file.h"

inline TReadResult LoadInto(TOpenGame& game, const std::string& path) {
    TReadResult read = ReadSaveFile(path);
    if (read) game.SaveFile = std::move(read.Save);
    return read;
}
