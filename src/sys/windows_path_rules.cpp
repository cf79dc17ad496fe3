#include "sys/windows_path_rules.h"

namespace {

bool IsSlash(char c) {
    return c == '/' || c == '\\';
}

// The end of the next part of path from start: the next slash, or the end.
size_t PartEnd(std::string_view path, size_t start) {
    while (start < path.size() && !IsSlash(path[start]))
        ++start;
    return start;
}

// "C:" or "c:" at the start, whatever follows. Only ASCII letters name drives.
bool StartsWithDrive(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return false;
    const char letter = path[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace

size_t WindowsPathRootLength(std::string_view path) {
    if (StartsWithDrive(path)) return path.size() >= 3 && IsSlash(path[2]) ? 3 : 0;
    if (path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1])) {
        // "//server/share/": the share is part of the root, as ".." cannot leave it.
        const size_t server = PartEnd(path, 2);
        if (server == path.size()) return path.size();
        const size_t share = PartEnd(path, server + 1);
        return share == path.size() ? share : share + 1;
    }
    return !path.empty() && IsSlash(path[0]) ? 1 : 0;
}

std::string DriveRootedName(std::string_view name) {
    std::string rooted(name);
    if (StartsWithDrive(name) && (name.size() == 2 || !IsSlash(name[2]))) rooted.insert(2, 1, '/');
    return rooted;
}
