#include "sys/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sys/paths.h"
#include "sys/temporary_files.h"

TWholeRead ReadWholeFile(TFile& file, uint64_t limit, std::vector<uint8_t>& bytes, uint64_t& size) {
    size = 0;
    if (!file.Size(size)) return TWholeRead::Failed;
    if (size > limit) return TWholeRead::TooLarge;
    bytes.resize(static_cast<size_t>(size));
    return file.ReadExact(bytes.data(), bytes.size()) ? TWholeRead::Done : TWholeRead::Failed;
}

TWholeRead ReadWholeFileAt(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                           uint64_t& size) {
    size = 0;
    std::unique_ptr<TFile> file = FileSystem().OpenRead(path);
    if (!file) return TWholeRead::Failed;
    const TWholeRead read = ReadWholeFile(*file, limit, bytes, size);
    if (read == TWholeRead::Failed) {
        const int cause = LastFileError();
        file->Close();
        SetLastFileError(cause);
        return read;
    }
    return file->Close() ? read : TWholeRead::Failed;
}

namespace {

// What a file made by the program gets: readable and writable by all, less the umask.
uint32_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~static_cast<uint32_t>(mask);
}

// A new file cannot be made or given away here, but the old one may still be written.
bool RefusedHere(int error) {
    return error == EACCES || error == EPERM;
}

bool NoRoomFor(int error) {
#ifdef EDQUOT
    return error == ENOSPC || error == EDQUOT;
#else
    return error == ENOSPC;  // Windows says a full quota as a full disk
#endif
}

}  // namespace

bool RefusesReplacement(const std::string& path, const TFileStatus& status, TFileError& error) {
    if (!status.Regular) {
        error = {path, FileErrorText(NotRegularFileError)};
        return true;
    }
    // Renaming over it would get round its being read-only.
    if (status.WriteRefusal != 0) {
        error = {path, FileErrorText(status.WriteRefusal)};
        return true;
    }
    return false;
}

TReplaceOutcome ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes,
                            TFileError& error, const TReplaceChecks& checks) {
    TFileSystem& fs = FileSystem();
    std::string real;
    if (!fs.ResolveLinks(path, real)) {
        error = SystemFileError(path);
        return TReplaceOutcome::Kept;
    }
    TFileStatus status;
    bool exists = checks.Old != nullptr;
    if (exists) {
        status = *checks.Old;
    } else {
        exists = fs.Status(real, status);
        if (!exists && LastFileError() != ENOENT) {
            error = SystemFileError(path);
            return TReplaceOutcome::Kept;
        }
        if (exists && RefusesReplacement(path, status, error)) return TReplaceOutcome::Kept;
    }
    // Another name of the file would keep the old bytes.
    if (exists && status.Links > 1) {
        error = {path, "it has " + std::to_string(status.Links) + " names (hard links)"};
        return TReplaceOutcome::NotKeepable;
    }

    const std::string dir = ParentDirectory(real);
    RemoveStaleTemporaries(dir);
    std::string temp;
    std::unique_ptr<TFile> file = CreateTemporaryFile(dir, temp);
    if (!file) {
        const int cause = LastFileError();
        error = SystemFileError(path);
        // The target itself may be writable: it is its directory that refuses the new file.
        if (RefusedHere(cause)) {
            error.Reason += "; no new file may be made in " + dir;
            if (exists) return TReplaceOutcome::NotKeepable;
        }
        return NoRoomFor(cause) ? TReplaceOutcome::NoRoom : TReplaceOutcome::Kept;
    }
    const auto giveUp = [&](TReplaceOutcome outcome) {
        const int cause = LastFileError();
        file.reset();
        fs.Remove(temp);
        ForgetPendingTemporary();
        SetLastFileError(cause);
        return outcome;
    };
    // The owner first: giving a file away clears its set-id bits, which the mode then sets.
    if (exists && !file->SetOwner(status.Owner, status.Group)) {
        error = SystemFileError(path);
        if (RefusedHere(LastFileError())) {
            error.Reason += "; its owner and group cannot be kept in a new file";
            return giveUp(TReplaceOutcome::NotKeepable);
        }
        return giveUp(TReplaceOutcome::Kept);
    }
    const bool written = file->SetMode(exists ? status.Mode : NewFileMode()) &&
                         file->WriteExact(bytes.data(), bytes.size()) && file->Sync();
    if (!written || !file->Close()) {
        error = SystemFileError(path);
        const int cause = LastFileError();
        file->Close();
        SetLastFileError(cause);
        return giveUp(NoRoomFor(cause) ? TReplaceOutcome::NoRoom : TReplaceOutcome::Kept);
    }
    if (checks.StillAsSeen && !checks.StillAsSeen(error)) return giveUp(TReplaceOutcome::Stopped);
    if (!fs.Rename(temp, real)) {
        error = SystemFileError(path);
        return giveUp(TReplaceOutcome::Kept);
    }
    ForgetPendingTemporary();
    // The new file is in place; until its directory is synced a crash may still undo that.
    if (!fs.SyncDirectory(dir)) {
        error = SystemFileError(dir);
        return TReplaceOutcome::Unsynced;
    }
    return TReplaceOutcome::Replaced;
}
