// Copies of files as they were before the program first wrote into them. A copy lives in the
// user's state directory under the file's name and the time it was made, with the file's full
// path beside it, so that each file's copies can be told apart from those of a namesake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sys/file_error.h"

// How many copies of one file are kept; older ones go.
inline constexpr int BackupsKept = 50;

// $XDG_STATE_HOME/tromek/backups, or ~/.local/state/tromek/backups without it; empty when
// there is no home directory either. On Windows %LOCALAPPDATA%\tromek\backups, or
// %USERPROFILE%\AppData\Local\tromek\backups without it.
std::string BackupDirectory();

// True when the program has not yet written into path since it started (no copy made so far).
bool NeedsFirstBackup(const std::string& path);
// Notes that path has been written into, or that its copy is made.
void NoteWrittenInto(const std::string& path);

// Keeps bytes, the contents of the file at path, as its newest copy, unless its newest copy
// holds the same bytes already; never overwrites an older copy, and keeps BackupsKept copies.
// False, with the reason, when the copy cannot be made.
bool BackUpFile(const std::string& path, const std::vector<uint8_t>& bytes, TFileError& error);

// The copies of path, oldest first, as full paths.
std::vector<std::string> BackupsOf(const std::string& path);

// Forgets the files written into.
void ResetBackups();
