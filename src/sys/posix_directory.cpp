// Reading directories: listings for the file dialogs and the case-blind game-file lookup.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sys/ascii_case.h"
#include "sys/paths.h"

namespace {

// Closes the directory stream on every way out.
class TDirStream {
  public:
    // A failed open leaves dir_ null and errno set by opendir(), so callers ask IsOpen() first and
    // read errno before any other call.
    explicit TDirStream(const std::string& dir) : dir_(::opendir(dir.c_str())) {}
    ~TDirStream() {
        if (dir_) ::closedir(dir_);
    }
    // A copy would close the same stream twice.
    TDirStream(const TDirStream&) = delete;
    TDirStream& operator=(const TDirStream&) = delete;

    bool IsOpen() const { return dir_ != nullptr; }
    // The next entry, or nullptr at the end or on an error (errno tells which).
    const dirent* Next() {
        // readdir() gives nullptr both at the end and on an error and leaves errno alone at the
        // end, so only a zero set beforehand tells the two apart.
        errno = 0;
        return ::readdir(dir_);
    }

  private:
    DIR* dir_;
};

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

// Gives the name as it is spelled on disk, without dir, or an empty string when nothing matches.
// An exact match wins without a scan; otherwise the smallest match in byte order is taken, so the
// result does not hang on the order of the listing: for "data.dat", "DATA.DAT" is chosen over
// "Data.dat".
std::string FindFileNoCase(const std::string& dir, const std::string& name) {
    const std::string base = dir.empty() ? "." : dir;
    struct stat info;
    if (name.empty()) return {};
    if (::lstat(JoinPath(base, name).c_str(), &info) == 0) return name;

    TDirStream stream(base);
    if (!stream.IsOpen()) return {};
    std::string found;
    while (const dirent* entry = stream.Next()) {
        const std::string_view entryName(entry->d_name);
        if (EqualNoCase(entryName, name) && (found.empty() || entryName < found)) {
            found = entryName;
        }
    }
    return found;
}

// On success entries holds the whole listing; on failure it is empty and error has the text, so a
// partial listing never gets out.
bool ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries, std::string& error) {
    entries.clear();
    error.clear();
    TDirStream stream(dir);
    if (!stream.IsOpen()) {
        error = "Cannot read directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    while (const dirent* entry = stream.Next()) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        TDirEntry item;
        item.name = entry->d_name;
        struct stat info;
        const std::string path = JoinPath(dir, item.name);
        // A dangling symbolic link is listed as the link itself.
        if (::stat(path.c_str(), &info) == 0 || ::lstat(path.c_str(), &info) == 0) {
            item.isDirectory = S_ISDIR(info.st_mode);
            item.size = static_cast<unsigned long long>(info.st_size);
            item.modified = info.st_mtime;
        }
        // An entry that neither call could examine, such as one deleted since it was read, is
        // still listed by its name, with the other fields at their defaults.
        entries.push_back(std::move(item));
    }
    // This is still the errno of the last Next(): nothing may be called between the loop and this
    // test.
    if (errno != 0) {
        error = "Cannot read directory " + dir + ": " + std::strerror(errno);
        entries.clear();
        return false;
    }
    // Byte order, not alphabetical: "Zoo" comes before "apple".
    std::sort(entries.begin(), entries.end(),
              [](const TDirEntry& a, const TDirEntry& b) { return a.name < b.name; });
    return true;
}
