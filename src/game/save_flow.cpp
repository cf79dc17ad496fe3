#include "game/save_flow.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "game/save_file.h"
#include "sys/backups.h"
#include "sys/file_system.h"
#include "sys/whole_file.h"

namespace {

// How often a save looks at the file again (after a question, or when the file changed
// between its last look and its write) before it gives up and says so.
constexpr int LooksAllowed = 8;

// What a save says when the file never stood still long enough to be written.
TFileError NeverStill(const std::string& path) {
    return {path, "changed on the disk again and again while it was being saved"};
}

// One look at the file a save goes to, kept open for the save: its bytes are what the backup
// keeps and what the disk must still hold when the new file takes its place.
struct TLook {
    enum { Read, Gone, Failed } State = Failed;
    std::unique_ptr<TFile> File;  // read-write where the file may be written
    bool Writable = false;
    int WriteRefusal = 0;  // why it could only be opened for reading
    TFileStatus Status;    // of the open file
    std::vector<uint8_t> Bytes;
    bool TooLarge = false;  // larger than any save: its bytes are not read
    TFileError Error;

    bool HoldsLoadedGame(const TSaveFile& save) const {
        return State == Read && !TooLarge && HoldsImage(save, Bytes);
    }
};

// Opening for writing is refused for these; the file may still be read.
bool WriteRefused(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

TLook LookAt(const std::string& path) {
    TLook look;
    look.File = FileSystem().OpenReadWrite(path);
    look.Writable = look.File != nullptr;
    if (!look.File && WriteRefused(LastFileError())) {
        look.WriteRefusal = LastFileError();
        look.File = FileSystem().OpenRead(path);
    }
    if (!look.File) {
        look.State = LastFileError() == ENOENT ? TLook::Gone : TLook::Failed;
        look.Error = SystemFileError(path);
        return look;
    }
    uint64_t size = 0;
    const TWholeRead read = look.File->Status(look.Status)
                                ? ReadWholeFile(*look.File, MaxSaveFileSize, look.Bytes, size)
                                : TWholeRead::Failed;
    if (read == TWholeRead::Failed) {
        look.Error = SystemFileError(path);
        look.File.reset();
        return look;
    }
    look.State = TLook::Read;
    look.TooLarge = read == TWholeRead::TooLarge;
    return look;
}

// True when path still leads to the file looked at and that file still holds its bytes.
bool StillAsLooked(const std::string& path, TLook& look, TFileError& error) {
    TFileStatus now;
    if (look.State == TLook::Gone) {
        if (!FileSystem().Status(path, now) && LastFileError() == ENOENT) return true;
    } else if (FileSystem().Status(path, now) && now.Device == look.Status.Device &&
               now.Inode == look.Status.Inode) {
        std::vector<uint8_t> bytes;
        uint64_t size = 0;
        if (!look.File->Seek(0) ||
            ReadWholeFile(*look.File, MaxSaveFileSize, bytes, size) == TWholeRead::Failed) {
            error = SystemFileError(path);
            return false;
        }
        if (bytes == look.Bytes && size == look.Status.Size) return true;
    }
    error = {path, "changed on the disk while it was being saved"};
    return false;
}

TSaveResult Failed(const TFileError& error) {
    return {TSaveOutcome::Failed, error};
}

TSaveResult Cancelled() {
    return {TSaveOutcome::Cancelled, {}};
}

// What the answers so far allow, and what was kept.
struct TAnswered {
    bool OverwriteChanged = false;
    bool WriteWhereGone = false;
    std::vector<uint8_t> KeptInBackup;  // the bytes of the last backup this save made
    std::vector<uint8_t> NoBackupFor;   // the bytes the user chose to save over unkept
    bool NoBackupChosen = false;
};

enum class TBackupStep { Done, Asked, Cancelled };

// Keeps the bytes now on the disk before they are written over. Asked: the user allowed the
// save without a backup, and a new look must follow, since the file may have moved on.
TBackupStep KeepBackup(const std::string& path, const TLook& look, TAnswered& answered,
                       TSaveQuestions& questions) {
    if (look.State == TLook::Read && !look.TooLarge && look.Bytes == answered.KeptInBackup &&
        !answered.KeptInBackup.empty())
        return TBackupStep::Done;
    if (answered.NoBackupChosen && look.Bytes == answered.NoBackupFor) return TBackupStep::Done;
    TFileError why;
    if (look.TooLarge) {
        why = {path, "larger than any saved game, so no backup is kept"};
    } else if (BackUpFile(path, look.Bytes, why)) {
        NoteWrittenInto(path);
        answered.KeptInBackup = look.Bytes;
        return TBackupStep::Done;
    }
    if (!questions.SaveWithoutBackup(path, why)) return TBackupStep::Cancelled;
    answered.NoBackupChosen = true;
    answered.NoBackupFor = look.Bytes;
    return TBackupStep::Asked;
}

// The image with the edits is now the file's.
void NoteSaved(TOpenGame& game, const std::string& path, std::vector<uint8_t> bytes) {
    game.SaveFile.Image = std::move(bytes);
    game.SaveFile.PartlyWritten = false;
    game.GameModified = false;
    NoteWrittenInto(path);
}

// After the rename: when the file looked at took a write between the last comparison and the
// rename, those bytes are no longer on the disk, so they go to a backup.
bool KeepWhatRacedTheRename(const std::string& path, TLook& look, TFileError& error) {
    if (look.State != TLook::Read) return true;
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    if (!look.File->Seek(0) ||
        ReadWholeFile(*look.File, MaxSaveFileSize, bytes, size) != TWholeRead::Done ||
        bytes == look.Bytes)
        return true;
    TFileError why;
    const bool kept = BackUpFile(path, bytes, why);
    error = {path, kept ? "changed on the disk while it was being saved; the edited game was "
                          "written, and what had been written into the file is kept in " +
                              BackupsOf(path).back()
                        : "changed on the disk while it was being saved; the edited game was "
                          "written over it, and no backup of it could be made: " +
                              why.Reason};
    return false;
}

// Where a new file cannot keep the file as it is known: after the last comparison, the edited
// fields go into the file looked at (fields), or the whole new game over it; then it is read
// back, and what is not exactly what was meant is said.
TSaveResult WriteIntoLooked(TOpenGame& game, const std::string& path, TLook& look,
                            const TFileError& why, bool fields, bool& raced) {
    TFileError error;
    if (!StillAsLooked(path, look, error)) {
        raced = true;
        return Failed(error);
    }
    const std::vector<uint8_t> bytes = ApplyEdits(game.SaveFile);
    const auto failed = [&](const TFileError& cause) {
        game.GameModified = true;
        return Failed(cause);
    };
    if (fields) {
        game.SaveFile.PartlyWritten = true;  // until every field is known to be on the disk
        if (!WriteEditsInto(*look.File, game.SaveFile) || !look.File->Sync())
            return failed(SystemFileError(path));
    } else {
        std::unique_ptr<TFile> over = FileSystem().CreateTruncate(path);
        const bool written =
            over && over->WriteExact(bytes.data(), bytes.size()) && over->Sync() && over->Close();
        if (!written) return failed(SystemFileError(path));
    }
    std::vector<uint8_t> back;
    uint64_t size = 0;
    if (!look.File->Seek(0) ||
        ReadWholeFile(*look.File, MaxSaveFileSize, back, size) != TWholeRead::Done)
        return failed(SystemFileError(path));
    if (back != bytes)
        return failed({path, "written in place (" + why.Reason +
                                 "), but it reads back other than was written"});
    look.File->Close();  // read and synced: a failed close loses nothing
    NoteSaved(game, path, bytes);
    return {TSaveOutcome::Saved, {}, true};
}

// The new file made whole beside the one looked at and renamed over it, or, where that cannot
// keep the file as it is known, the fields written into it.
TSaveResult WriteWhole(TOpenGame& game, const std::string& path, TLook& look, bool fields,
                       bool& raced) {
    std::vector<uint8_t> bytes = ApplyEdits(game.SaveFile);
    TFileError error;
    TReplaceChecks checks;
    if (look.State == TLook::Read) checks.Old = &look.Status;
    checks.StillAsSeen = [&](TFileError& changed) { return StillAsLooked(path, look, changed); };
    switch (ReplaceFile(path, bytes, error, checks)) {
        case TReplaceOutcome::Replaced:
            break;
        case TReplaceOutcome::Stopped:
            raced = true;
            return Failed(error);
        case TReplaceOutcome::Kept:
            game.GameModified = true;
            return Failed(error);
        case TReplaceOutcome::NotKeepable:
            return WriteIntoLooked(game, path, look, error, fields, raced);
        case TReplaceOutcome::NoRoom:
            // The fields of a save take no new room in the file that holds them.
            if (fields && look.State == TLook::Read)
                return WriteIntoLooked(game, path, look, error, true, raced);
            game.GameModified = true;
            return Failed(error);
        case TReplaceOutcome::Unsynced:
            NoteSaved(game, path, std::move(bytes));
            game.GameModified = true;
            return {TSaveOutcome::Failed,
                    {path, "written, but its directory could not be synced: " + error.Reason},
                    true};
    }
    NoteSaved(game, path, std::move(bytes));
    if (!KeepWhatRacedTheRename(path, look, error)) return {TSaveOutcome::Failed, error, true};
    return {TSaveOutcome::Saved, {}, true};
}

}  // namespace

TSaveResult SaveGame(TOpenGame& game, TSaveQuestions& questions) {
    const std::string path = game.CurrentFileName;
    TAnswered answered;
    for (int looks = 0; looks < LooksAllowed; ++looks) {
        TLook look = LookAt(path);
        if (look.State == TLook::Failed) return Failed(look.Error);
        const bool gone = look.State == TLook::Gone;
        const bool changed = !gone && !look.HoldsLoadedGame(game.SaveFile);
        // Every question is followed by a new look: the file may move on while one is open.
        if (gone && !answered.WriteWhereGone) {
            if (!questions.GoOnAfterChange(path, TDiskChange::Gone, false)) return Cancelled();
            answered.WriteWhereGone = true;
            continue;
        }
        if (changed && !answered.OverwriteChanged) {
            if (!questions.GoOnAfterChange(path, TDiskChange::Changed, false)) return Cancelled();
            answered.OverwriteChanged = true;
            continue;
        }
        if (!gone) {
            TFileStatus status;
            TFileError error;
            if (!look.Writable) return Failed({path, FileErrorText(look.WriteRefusal)});
            if (!FileSystem().Status(path, status)) return Failed(SystemFileError(path));
            if (RefusesReplacement(path, status, error)) return Failed(error);
            // Another program's bytes are kept before they are overwritten, whenever that is.
            if (game.BackupsEnabled && (changed || NeedsFirstBackup(path))) {
                const TBackupStep step = KeepBackup(path, look, answered, questions);
                if (step == TBackupStep::Cancelled) return Cancelled();
                if (step == TBackupStep::Asked) continue;
            }
        }
        bool raced = false;
        const TSaveResult result = WriteWhole(game, path, look, true, raced);
        if (!raced) return result;
    }
    game.GameModified = true;
    return Failed(NeverStill(path));
}

TSaveResult SaveGameAs(TOpenGame& game, const std::string& target, TSaveQuestions& questions) {
    // The open file's own name counts also when the file is gone, so that its warning comes.
    if (target == game.CurrentFileName || FileSystem().SameFile(target, game.CurrentFileName))
        return SaveGame(game, questions);
    // The copy is made from the loaded game; when the open file has moved on since, say so.
    const TLook original = LookAt(game.CurrentFileName);
    if (original.State == TLook::Read && !original.HoldsLoadedGame(game.SaveFile) &&
        !questions.GoOnAfterChange(game.CurrentFileName, TDiskChange::Changed, true))
        return Cancelled();

    TAnswered answered;
    for (int looks = 0; looks < LooksAllowed; ++looks) {
        TLook look = LookAt(target);
        if (look.State == TLook::Failed) return Failed(look.Error);
        if (look.State == TLook::Read) {
            TFileStatus status;
            TFileError error;
            // Refused before a backup is made or anything is written.
            if (!look.Writable) return Failed({target, FileErrorText(look.WriteRefusal)});
            if (!FileSystem().Status(target, status)) return Failed(SystemFileError(target));
            if (RefusesReplacement(target, status, error)) return Failed(error);
            if (game.BackupsEnabled && NeedsFirstBackup(target)) {
                const TBackupStep step = KeepBackup(target, look, answered, questions);
                if (step == TBackupStep::Cancelled) return Cancelled();
                if (step == TBackupStep::Asked) continue;
            }
        }
        // Whatever fails, the loaded game stays the open one until the target holds it.
        const bool modified = game.GameModified;
        const TSaveFile loaded = game.SaveFile;
        bool raced = false;
        const TSaveResult result = WriteWhole(game, target, look, false, raced);
        if (result.Written) {
            game.CurrentFileName = target;
            return result;
        }
        game.SaveFile = loaded;
        game.GameModified = modified;
        if (!raced) return result;
    }
    return Failed(NeverStill(target));
}
