// Saving the loaded game with the care a live system needs: the game may have rewritten or
// removed its file since the load, the file may be read-only, and the first write into a file
// keeps a backup of it. The questions this raises go to the caller, so the editor's dialogs and
// a command line can answer them each in their own way.
#pragma once

#include <string>

#include "game/save_file.h"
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
    // The file now holds the edited game, also when something after the write failed.
    bool Written = false;
};

// Saves game into its CurrentFileName, once the questions allow it (the file changed on the disk or
// is gone; no backup could be made). A backup is kept only while game.BackupsEnabled is set.
// After the last answer the file is looked at once more: that look is what the backup keeps and
// what the disk must still hold at the write, else the save starts again from the look. The new
// file is made whole, the loaded image with the edits, and renamed over the old one, keeping its
// owner, group and mode; where that cannot keep the file as it is (a second hard link, an owner
// that cannot be given, a directory that takes no new file) the edited fields go into it in place
// and it is read back. Saved: GameModified is clear and the loaded image is the file's new bytes.
// Otherwise GameModified is set.
TSaveResult SaveGame(TOpenGame& game, TSaveQuestions& questions);

// Saves game into target, a full path. The open file itself (its name, or another name of the
// same file) is saved as by SaveGame; any other file is made whole from the loaded image with
// the edits, replacing one that exists only once it is complete (or, where a new file cannot
// keep it as it is, written over in place). Saved, or Written: CurrentFileName is target.
// Otherwise nothing of game changes and an existing target keeps its contents.
TSaveResult SaveGameAs(TOpenGame& game, const std::string& target, TSaveQuestions& questions);
