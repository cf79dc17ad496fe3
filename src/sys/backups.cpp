#include "sys/backups.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <set>

#include "sys/file_system.h"
#include "sys/paths.h"
#include "sys/whole_file.h"

namespace {

std::set<std::string> writtenInto;

constexpr char PathSuffix[] = ".path";

// The last part of a path.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes dir and every missing directory above it.
bool MakeDirectories(const std::string& dir) {
    if (dir.empty() || dir == "/") return true;
    TFileStatus status;
    if (FileSystem().Status(dir, status)) {
        if (status.Directory) return true;
        SetLastFileError(ENOTDIR);
        return false;
    }
    if (LastFileError() != ENOENT) return false;
    return MakeDirectories(ParentDirectory(dir)) && FileSystem().MakeDirectory(dir);
}

// A copy, or a record of its path, is never larger than a saved game: anything larger planted
// among them is not one of ours, and is never read into memory.
constexpr uint64_t LargestRead = 16 * 1024 * 1024;

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    uint64_t size = 0;
    return ReadWholeFileAt(path, LargestRead, bytes, size) == TWholeRead::Done;
}

// Writes a file that must not exist yet, synced; removes what it made when it fails.
bool WriteNewFile(const std::string& path, const uint8_t* bytes, size_t count) {
    std::unique_ptr<TFile> file = FileSystem().CreateNew(path, 0600);
    if (!file) return false;
    const bool written = file->WriteExact(bytes, count) && file->Sync();
    const bool closed = file->Close();
    if (written && closed) return true;
    const int cause = LastFileError();
    FileSystem().Remove(path);
    SetLastFileError(cause);
    return false;
}

// "20261224T061500Z": UTC, so that names sort by time whatever the clock's zone does.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

bool NeedsFirstBackup(const std::string& path) {
    return writtenInto.count(path) == 0;
}

void NoteWrittenInto(const std::string& path) {
    writtenInto.insert(path);
}

std::vector<std::string> BackupsOf(const std::string& path) {
    const std::string dir = BackupDirectory();
    std::vector<std::string> names;
    if (dir.empty() || !FileSystem().ListDirectory(dir, names)) return {};
    const std::string prefix = BaseName(path) + ".";
    std::vector<std::string> found;
    for (const std::string& name : names) {
        if (!name.starts_with(prefix) || name.ends_with(PathSuffix)) continue;
        std::vector<uint8_t> recorded;
        const std::string copy = JoinPath(dir, name);
        if (!ReadWhole(copy + PathSuffix, recorded)) continue;
        if (std::string(recorded.begin(), recorded.end()) == path + "\n") found.push_back(copy);
    }
    // The time stamp, then a counter for copies made within one second, sort as the times do.
    std::sort(found.begin(), found.end());
    return found;
}

bool BackUpFile(const std::string& path, const std::vector<uint8_t>& bytes, TFileError& error) {
    const std::string dir = BackupDirectory();
    if (dir.empty()) {
        error = {path, "no home directory to keep a backup in"};
        return false;
    }
    if (!MakeDirectories(dir)) {
        error = {dir, FileErrorText(LastFileError())};
        return false;
    }
    std::vector<std::string> copies = BackupsOf(path);
    std::vector<uint8_t> newest;
    if (!copies.empty() && ReadWhole(copies.back(), newest) && newest == bytes) return true;

    // The newest copy must sort last, also when older ones of this second have gone, or when
    // the clock went back: then it takes the newest copy's name with a counter.
    const std::string stem = JoinPath(dir, BaseName(path) + "." + TimeStamp());
    const bool clockBehind =
        !copies.empty() && stem < copies.back() && !copies.back().starts_with(stem);
    const std::string base = clockBehind ? copies.back() : stem;
    std::string copy;
    bool made = false;
    SetLastFileError(EEXIST);
    for (int n = 0; n < 100 && !made; ++n) {
        copy = n == 0 ? base : base + "-" + (n < 10 ? "0" : "") + std::to_string(n);
        if (!copies.empty() && copy <= copies.back()) continue;
        made = WriteNewFile(copy, bytes.data(), bytes.size());
        if (!made && LastFileError() != EEXIST) break;
    }
    if (!made) {
        error = {copy, FileErrorText(LastFileError())};
        return false;
    }
    const std::string recorded = path + "\n";
    if (!WriteNewFile(copy + PathSuffix, reinterpret_cast<const uint8_t*>(recorded.data()),
                      recorded.size())) {
        error = {copy + PathSuffix, FileErrorText(LastFileError())};
        FileSystem().Remove(copy);
        return false;
    }
    copies.push_back(copy);
    // Keeping fewer copies is no reason to refuse the save: what cannot go stays.
    for (size_t i = 0; i + BackupsKept < copies.size(); ++i) {
        FileSystem().Remove(copies[i] + PathSuffix);
        FileSystem().Remove(copies[i]);
    }
    return true;
}

void ResetBackups() {
    writtenInto.clear();
}
