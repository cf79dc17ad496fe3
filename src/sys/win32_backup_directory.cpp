// Where the backups live on Windows: the user's local application data, as Windows programs
// keep what belongs to one user on one machine.
#include <windows.h>

#include "sys/backups.h"
#include "sys/paths.h"
#include "sys/win32_text.h"

namespace {

// An environment variable's value as UTF-8 (the narrow getenv would give the ANSI code page's).
std::string Environment(const wchar_t* name) {
    const DWORD length = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) return {};
    std::wstring value(length, L'\0');
    const DWORD got = ::GetEnvironmentVariableW(name, value.data(), length);
    if (got == 0 || got >= length) return {};
    value.resize(got);
    return Utf8Name(value);
}

}  // namespace

std::string BackupDirectory() {
    std::string base = Environment(L"LOCALAPPDATA");
    if (PathRootLength(base) <= 1) {
        const std::string profile = Environment(L"USERPROFILE");
        if (PathRootLength(profile) <= 1) return {};
        base = JoinPath(profile, "AppData/Local");
    }
    return ExpandPath(JoinPath(base, "tromek/backups"));
}
