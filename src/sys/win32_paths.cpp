// Paths on Windows: drive letters, UNC shares and either slash. The program writes them with
// '/' ("C:/Games/PG/GAME.SV0"), which every Windows call it makes takes as well as '\'.
#include <windows.h>
#undef SetCurrentDirectory  // the program's own, not the API's macro

#include <cwchar>
#include <iterator>

#include "sys/paths.h"
#include "sys/win32_text.h"
#include "sys/windows_path_rules.h"

size_t PathRootLength(std::string_view path) {
    return WindowsPathRootLength(path);
}

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string JoinTypedName(const std::string& dir, const std::string& name) {
    return JoinPath(dir, DriveRootedName(name));
}

std::string AbsoluteName(const std::string& name) {
    if (name.empty()) return CurrentDirectory();
    // GetFullPathNameW works on the text alone: the current directory, the current drive's for
    // "\\x" and "C:x", and nothing asked of the disk. Its own separators, as wine takes "/x" for
    // a Unix path.
    std::wstring wide = WideName(name);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return Utf8Name(wide);
        if (length < full.size()) {
            full.resize(length);
            return Utf8Name(full);
        }
        full.resize(length + 1);
    }
}

std::vector<std::string> RootDirectories() {
    std::vector<std::string> roots;
    wchar_t drives[4 * 26 + 1] = {};
    const DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(std::size(drives)), drives);
    // "C:\\", "D:\\", ... each ended by a NUL, the list by another.
    for (const wchar_t* drive = drives; length > 0 && *drive != L'\0';
         drive += std::wcslen(drive) + 1)
        roots.push_back(Utf8Name(drive));
    return roots;
}

std::string RealDirectory(const std::string&) {
    return {};
}

std::string CurrentDirectory() {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring wide(length, L'\0');
    const DWORD got = ::GetCurrentDirectoryW(length, wide.data());
    if (got == 0 || got >= length) return {};
    wide.resize(got);
    return Utf8Name(wide);
}

bool SetCurrentDirectory(const std::string& path) {
    return !path.empty() && ::SetCurrentDirectoryW(WideName(path).c_str());
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WideName(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsRegularFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WideName(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}
