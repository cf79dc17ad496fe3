#include "game/save_flow.h"

#include <cerrno>
#include <vector>

#include "game/save_file.h"
#include "sys/backups.h"
#include "sys/file_system.h"
#include "sys/whole_file.h"

namespace {

// A file's bytes as they are on the disk now.
struct TOnDisk {
    enum { Read, Gone, Failed } State = Failed;
    std::vector<uint8_t> Bytes;
    bool TooLarge = false;  // larger than any save: its bytes are not read
    TFileError Error;

    bool HoldsLoadedGame() const {
        return State == Read && !TooLarge && HoldsImage(SaveFile, Bytes);
    }
};

TOnDisk ReadOnDisk(const std::string& path) {
    TOnDisk disk;
    uint64_t size = 0;
    const TWholeRead read = ReadWholeFileAt(path, MaxSaveFileSize, disk.Bytes, size);
    if (read == TWholeRead::Failed) {
        disk.State = LastFileError() == ENOENT ? TOnDisk::Gone : TOnDisk::Failed;
        disk.Error = SystemFileError(path);
        return disk;
    }
    disk.State = TOnDisk::Read;
    disk.TooLarge = read == TWholeRead::TooLarge;
    return disk;
}

TSaveResult Failed(const TFileError& error) {
    return {TSaveOutcome::Failed, error};
}

TSaveResult Cancelled() {
    return {TSaveOutcome::Cancelled, {}};
}

// Keeps the bytes now on the disk before they are written over; true to go on with the save.
bool KeepBackup(const std::string& path, const TOnDisk& disk, TSaveQuestions& questions) {
    TFileError why;
    if (disk.TooLarge) {
        why = {path, "larger than any saved game, so no backup is kept"};
    } else if (disk.State != TOnDisk::Read) {
        why = disk.Error;
    } else if (BackUpFile(path, disk.Bytes, why)) {
        NoteWrittenInto(path);
        return true;
    }
    return questions.SaveWithoutBackup(path, why);
}

// Puts the image with the edits into path as a whole new file; once it is there, the image is
// that file's and nothing is left unsaved.
TSaveResult ReplaceWhole(const std::string& path) {
    std::vector<uint8_t> bytes = ApplyEdits(SaveFile);
    TFileError error;
    if (!ReplaceFile(path, bytes, error)) return Failed(error);
    SaveFile.Image = std::move(bytes);
    SaveFile.PartlyWritten = false;
    GameModified = false;
    NoteWrittenInto(path);
    return {};
}

}  // namespace

TSaveResult SaveGame(TSaveQuestions& questions) {
    const std::string path = CurrentFileName;
    const TOnDisk disk = ReadOnDisk(path);
    if (disk.State == TOnDisk::Failed) return Failed(disk.Error);
    const bool gone = disk.State == TOnDisk::Gone;
    const bool changed = !gone && !disk.HoldsLoadedGame();
    if ((gone || changed) &&
        !questions.GoOnAfterChange(path, gone ? TDiskChange::Gone : TDiskChange::Changed, false))
        return Cancelled();

    if (!gone) {
        TFileStatus status;
        TFileError error;
        if (!FileSystem().Status(path, status)) return Failed(SystemFileError(path));
        if (RefusesReplacement(path, status, error)) return Failed(error);
        // Another program's bytes are kept before they are overwritten, whenever that is.
        if (BackupsEnabled && (changed || NeedsFirstBackup(path)) &&
            !KeepBackup(path, disk, questions))
            return Cancelled();
    }
    if (gone || changed) {
        const TSaveResult result = ReplaceWhole(path);
        // As after a failed write in place: the edits are only in memory.
        if (result.Outcome == TSaveOutcome::Failed) GameModified = true;
        return result;
    }
    if (!WriteSaveFile()) return Failed(LastWriteFailure);
    NoteWrittenInto(path);
    return {};
}

TSaveResult SaveGameAs(const std::string& target, TSaveQuestions& questions) {
    // The open file's own name counts also when the file is gone, so that its warning comes.
    if (target == CurrentFileName || FileSystem().SameFile(target, CurrentFileName))
        return SaveGame(questions);
    // The copy is made from the loaded game; when the open file has moved on since, say so.
    const TOnDisk original = ReadOnDisk(CurrentFileName);
    if (original.State == TOnDisk::Read && !original.HoldsLoadedGame() &&
        !questions.GoOnAfterChange(CurrentFileName, TDiskChange::Changed, true))
        return Cancelled();

    TFileStatus status;
    if (FileSystem().Status(target, status)) {
        TFileError error;
        // Refused before a backup is made or anything is written.
        if (RefusesReplacement(target, status, error)) return Failed(error);
        if (BackupsEnabled && NeedsFirstBackup(target)) {
            const TOnDisk old = ReadOnDisk(target);
            if (old.State != TOnDisk::Gone && !KeepBackup(target, old, questions))
                return Cancelled();
        }
    } else if (LastFileError() != ENOENT) {
        return Failed(SystemFileError(target));
    }

    const TSaveResult result = ReplaceWhole(target);
    if (result.Outcome == TSaveOutcome::Saved) CurrentFileName = target;
    return result;
}
