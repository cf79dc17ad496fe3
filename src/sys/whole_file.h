// A file's bytes taken or put as a whole: the one read of a file into memory, and the
// replacement of a file that either happens completely or leaves the old file as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sys/file_error.h"
#include "sys/file_system.h"

enum class TWholeRead {
    Done,
    Failed,    // LastFileError() tells why
    TooLarge,  // longer than the limit: nothing was read
};

// Reads the whole of an open file, from where it stands, with one read into bytes. size gets
// the file's length (also when it is too large).
TWholeRead ReadWholeFile(TFile& file, uint64_t limit, std::vector<uint8_t>& bytes, uint64_t& size);

// Opens the file at path for reading and reads it whole, as above; it is closed again. A
// failure to open or to close counts as Failed.
TWholeRead ReadWholeFileAt(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                           uint64_t& size);

// True, with the reason, when a name that stands (status tells what it is) cannot take a
// file's new bytes: it is no regular file, or it may not be written.
bool RefusesReplacement(const std::string& path, const TFileStatus& status, TFileError& error);

enum class TReplaceOutcome {
    Replaced,  // the file holds the new bytes, on the disk
    Kept,      // nothing changed: the old file, or no file, is as it was; error says why
    Stopped,   // StillAsSeen said no: nothing changed
    // A new file would not be the file as it is known: it has more than one name, its owner or
    // group cannot be given to a new file, or its directory takes no new file. Nothing changed.
    NotKeepable,
    // The disk has no room for a new file (full, or the user's quota): nothing changed.
    NoRoom,
    // The file holds the new bytes, but its directory could not be synced: a crash may still
    // bring back the old file. error says why.
    Unsynced,
};

struct TReplaceChecks {
    // The file the bytes replace as the caller last saw it (its status), or nullptr to have
    // ReplaceFile look, refusing what RefusesReplacement refuses.
    const TFileStatus* Old = nullptr;
    // Asked when the new file is complete and synced, right before it is renamed over the old
    // one: false, with error set, stops the replacement.
    std::function<bool(TFileError& error)> StillAsSeen;
};

// Makes path hold bytes. The bytes go into a temporary file in the directory of the file that
// path leads to (symbolic links followed, so a link stays a link), which takes the old file's
// owner, group and permission bits, is synced, and is then renamed over it; the directory is
// synced after. Temporary files left there by a process of the program that no longer runs go
// first. On any failure before the rename the temporary file is removed and the old file keeps
// its contents.
TReplaceOutcome ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes,
                            TFileError& error, const TReplaceChecks& checks = {});
