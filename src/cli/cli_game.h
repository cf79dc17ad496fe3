// A saved game loaded for one command of the command line, as File/Open loads it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_snapshot.h"
#include "game/save_file.h"
#include "sys/file_error.h"
#include "units/editor_session.h"

// A command that cannot go on: the message says why; nothing was written.
class TRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failed read or write as one line: "PATH: WHAT: REASON." (the error's path, else path), or
// "PATH: WHAT." when the reason is not known.
std::string FileErrorLine(const std::string& what, const TFileError& why, const std::string& path);

struct TLoadedGame : TGameSnapshot {
    std::string Path;  // expanded
};

// Loads name into session, its game and side lists, as the editor's File/Open does, makes it
// the session's current file and returns a copy of what was loaded. Throws TRefusal with the
// editor's message for a file that does not exist, cannot be read, or holds a game not played
// against the computer.
TLoadedGame LoadGameForCommand(TEditorSession& session, const std::string& name);
