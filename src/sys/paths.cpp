#include "sys/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

std::string CurrentDirectory() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentDirectory(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

std::string ExpandPath(const std::string& name) {
    std::string full = name;
    if (full.empty() || full.front() != '/') {
        const std::string current = CurrentDirectory();
        if (!current.empty()) full = JoinPath(current, full);
    }
    const bool absolute = !full.empty() && full.front() == '/';

    std::vector<std::string_view> parts;
    std::string_view rest(full);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);  // a relative name may climb above its start
            }
            continue;
        }
        parts.push_back(part);
    }

    if (parts.empty()) return absolute ? "/" : ".";
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += '/';
        result += parts[i];
    }
    return result;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || (!name.empty() && name.front() == '/')) return name;
    if (name.empty()) return dir;
    std::string joined;
    joined.reserve(dir.size() + 1 + name.size());
    joined += dir;
    if (joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

std::string ParentDirectory(const std::string& path) {
    return ExpandPath(ExpandPath(path) + "/..");
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
