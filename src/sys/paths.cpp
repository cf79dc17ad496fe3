#include "sys/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

namespace {

std::string JoinParts(const std::vector<std::string>& parts, bool absolute) {
    if (parts.empty()) return absolute ? "/" : ".";
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += '/';
        result += parts[i];
    }
    return result;
}

// The names of an absolute path, without empty ones.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::string ExpandPath(const std::string& name) {
    std::string full = name;
    if (full.empty() || full.front() != '/') {
        const std::string current = CurrentDirectory();
        if (!current.empty()) full = JoinPath(current, full);
    }
    const bool absolute = !full.empty() && full.front() == '/';

    std::vector<std::string> parts;
    for (std::string& part : SplitPath(full)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                // ".." climbs from where the names before it lead, as the system takes it: out
                // of a linked directory's target, not back to the link's own directory.
                char* real =
                    absolute ? ::realpath(JoinParts(parts, true).c_str(), nullptr) : nullptr;
                if (real != nullptr) {
                    parts = SplitPath(real);
                    ::free(real);
                }
                if (!parts.empty()) parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);  // a relative name may climb above its start
            }
            continue;
        }
        parts.push_back(std::move(part));
    }
    return JoinParts(parts, absolute);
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
    const std::string full = ExpandPath(path);
    // The last name taken away as text: a link there is not followed, its directory is wanted.
    if (full.empty() || full.front() != '/') return ExpandPath(full + "/..");
    const size_t slash = full.rfind('/');
    return slash == 0 ? "/" : full.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
