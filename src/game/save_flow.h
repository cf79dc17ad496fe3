// Saving the loaded game with the care a live system needs: the game may have rewritten or
// removed its file since the load, the file may be read-only, and the first write into a file
// keeps a backup of it. The questions this raises go to the caller, so the editor's dialogs and
// a command line can answer them each in their own way.
#pragma once

#include <string>

#include "sys/file_error.h"

enum class TDiskChange {
    Changed,  // the file holds other bytes than were loaded
    Gone,     // there is no file of that name any more
};

class TSaveQuestions {
  public:
    virtual ~TSaveQuestions() = default;
    // The open file at path has changed on the disk since the load, or is gone. For Save (and
    // Save as onto the open file) true overwrites it with the loaded game and its edits; for
    // Save as to another name true goes on with the copy.
    virtual bool GoOnAfterChange(const std::string& path, TDiskChange change, bool saveAs) = 0;
    // No backup of path could be made: true saves without one.
    virtual bool SaveWithoutBackup(const std::string& path, const TFileError& why) = 0;
};

enum class TSaveOutcome {
    Saved,
    Cancelled,  // an answer stopped it: nothing was written
    Failed,     // Error says why; the file is as it was, or holds what was written before
};

struct TSaveResult {
    TSaveOutcome Outcome = TSaveOutcome::Saved;
    TFileError Error;
};

// Saves into CurrentFileName. A file as loaded gets the edited fields in place; a changed or
// missing one, once the questions allow it, is replaced whole. Saved: GameModified is clear
// and the loaded image is the file's new bytes. Otherwise GameModified is as the write left it
// (set when a write failed).
TSaveResult SaveGame(TSaveQuestions& questions);

// Saves into target, a full path. The open file itself (its name, or another name of the
// same file) is saved as by SaveGame; any other file is made whole from the loaded image with
// the edits, replacing one that exists only once it is complete. Saved: CurrentFileName is target.
// Otherwise nothing of the program's state changes and an existing target keeps its contents.
TSaveResult SaveGameAs(const std::string& target, TSaveQuestions& questions);
