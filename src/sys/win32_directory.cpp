// Reading directories on Windows: listings for the file dialogs and the game-file lookup.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sys/ascii_case.h"
#include "sys/file_system.h"
#include "sys/paths.h"
#include "sys/win32_text.h"
#include "sys/windows_errors.h"

namespace {

// Seconds since 1970 of a FILETIME (100-nanosecond steps since 1601).
time_t UnixTime(const FILETIME& time) {
    const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr uint64_t TicksPerSecond = 10000000;
    constexpr uint64_t From1601To1970 = 11644473600ULL;
    const uint64_t seconds = ticks / TicksPerSecond;
    return seconds < From1601To1970 ? 0 : static_cast<time_t>(seconds - From1601To1970);
}

// Closes the search on every way out.
class TFind {
  public:
    explicit TFind(const std::string& dir)
        : find_(::FindFirstFileW(WideName(JoinPath(dir, "*")).c_str(), &entry_)) {}
    ~TFind() {
        if (find_ != INVALID_HANDLE_VALUE) ::FindClose(find_);
    }
    TFind(const TFind&) = delete;
    TFind& operator=(const TFind&) = delete;

    bool IsOpen() const { return find_ != INVALID_HANDLE_VALUE; }
    // The current entry, then the next one; nullptr at the end or on an error (error tells).
    const WIN32_FIND_DATAW* Next(DWORD& error) {
        if (!first_ && !::FindNextFileW(find_, &entry_)) {
            error = ::GetLastError();
            return nullptr;
        }
        first_ = false;
        return &entry_;
    }

  private:
    WIN32_FIND_DATAW entry_{};
    HANDLE find_;
    bool first_ = true;
};

std::string ReadError(const std::string& dir, DWORD error) {
    // Windows says only that no such path exists when a part of it is a file.
    const DWORD attributes = ::GetFileAttributesW(WideName(dir).c_str());
    const bool file =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    return "Cannot read directory " + dir + ": " +
           FileErrorText(file ? ENOTDIR : ErrnoOfWin32(error));
}

}  // namespace

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
    const std::string base = dir.empty() ? "." : dir;
    if (name.empty()) return {};
    // Windows' names are case-blind already: the one search finds the entry's own spelling.
    if (name.find_first_of("*?/\\") == std::string::npos) {
        WIN32_FIND_DATAW entry;
        const HANDLE one = ::FindFirstFileW(WideName(JoinPath(base, name)).c_str(), &entry);
        if (one != INVALID_HANDLE_VALUE) {
            ::FindClose(one);
            return Utf8Text(entry.cFileName);
        }
    }
    TFind find(base);
    if (!find.IsOpen()) return {};
    std::string found;
    DWORD error = 0;
    while (const WIN32_FIND_DATAW* entry = find.Next(error)) {
        const std::string entryName = Utf8Text(entry->cFileName);
        if (EqualNoCase(entryName, name) && (found.empty() || entryName < found)) found = entryName;
    }
    return found;
}

bool ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries, std::string& error) {
    entries.clear();
    error.clear();
    TFind find(dir);
    if (!find.IsOpen()) {
        error = ReadError(dir, ::GetLastError());
        return false;
    }
    DWORD failure = 0;
    while (const WIN32_FIND_DATAW* entry = find.Next(failure)) {
        const std::wstring_view name = entry->cFileName;
        if (name == L"." || name == L"..") continue;
        TDirEntry item;
        item.name = Utf8Text(name);
        item.isDirectory = (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        item.size =
            (static_cast<unsigned long long>(entry->nFileSizeHigh) << 32) | entry->nFileSizeLow;
        item.modified = UnixTime(entry->ftLastWriteTime);
        entries.push_back(std::move(item));
    }
    if (failure != ERROR_NO_MORE_FILES) {
        error = ReadError(dir, failure);
        entries.clear();
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const TDirEntry& a, const TDirEntry& b) { return a.name < b.name; });
    return true;
}
