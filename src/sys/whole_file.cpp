#include "sys/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sys/paths.h"
#include "sys/process.h"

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

// A name for the temporary file beside the target, short whatever the target's name is, and
// one that no other program of ours picks at the same time.
std::string TemporaryName(const std::string& dir, int attempt) {
    return JoinPath(dir, ".tromek-" + std::to_string(CurrentProcessId()) + "-" +
                             std::to_string(attempt) + ".tmp");
}

// What a file made by the program gets: readable and writable by all, less the umask.
uint32_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~static_cast<uint32_t>(mask);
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

bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes, TFileError& error) {
    TFileSystem& fs = FileSystem();
    std::string real;
    if (!fs.ResolveLinks(path, real)) {
        error = SystemFileError(path);
        return false;
    }
    TFileStatus status;
    const bool exists = fs.Status(real, status);
    if (!exists && LastFileError() != ENOENT) {
        error = SystemFileError(path);
        return false;
    }
    if (exists && RefusesReplacement(path, status, error)) return false;

    const std::string dir = ParentDirectory(real);
    std::string temp;
    std::unique_ptr<TFile> file;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temp = TemporaryName(dir, attempt);
        // Made private; it takes the target's bits before any byte goes in.
        file = fs.CreateNew(temp, 0600);
        if (!file && LastFileError() != EEXIST) break;
    }
    if (!file) {
        error = SystemFileError(path);
        // The target itself may be writable: it is its directory that refuses the new file.
        const int cause = LastFileError();
        if (cause == EACCES || cause == EPERM)
            error.Reason += "; no new file may be made in " + dir;
        return false;
    }
    const bool written = file->SetMode(exists ? status.Mode : NewFileMode()) &&
                         file->WriteExact(bytes.data(), bytes.size()) && file->Sync();
    if (!written) error = SystemFileError(path);
    const bool closed = file->Close();
    if (written && !closed) error = SystemFileError(path);
    const bool renamed = written && closed && fs.Rename(temp, real);
    if (written && closed && !renamed) error = SystemFileError(path);
    if (!renamed) {
        const int cause = LastFileError();
        fs.Remove(temp);
        SetLastFileError(cause);
        return false;
    }
    return true;
}
