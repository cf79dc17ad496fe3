#include "sys/paths.h"

#include <vector>

namespace {

// root (as PathRootLength finds it, "" for a relative name) and the names after it.
std::string JoinParts(const std::string& root, const std::vector<std::string>& parts) {
    if (parts.empty()) return root.empty() ? "." : root;
    std::string result = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += '/';
        result += parts[i];
    }
    return result;
}

// The names of a path after its root, without empty ones.
std::vector<std::string> SplitPath(const std::string& path, size_t start = 0) {
    std::vector<std::string> parts;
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
    const std::string full = AbsoluteName(name);
    const size_t rootLength = PathRootLength(full);
    const bool absolute = rootLength > 0;
    std::string root = full.substr(0, rootLength);
    if (absolute && root.back() != '/') root += '/';  // "//server/share" alone

    std::vector<std::string> parts;
    for (std::string& part : SplitPath(full, rootLength)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                // ".." climbs from where the names before it lead, as the system takes it: out
                // of a linked directory's target, not back to the link's own directory.
                const std::string real = absolute ? RealDirectory(JoinParts(root, parts)) : "";
                const size_t realRoot = PathRootLength(real);
                if (realRoot > 0) {
                    root = real.substr(0, realRoot);
                    if (root.back() != '/') root += '/';
                    parts = SplitPath(real, realRoot);
                }
                if (!parts.empty()) parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);  // a relative name may climb above its start
            }
            continue;
        }
        parts.push_back(std::move(part));
    }
    return JoinParts(root, parts);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || PathRootLength(name) > 0) return name;
    if (name.empty()) return dir;
    std::string joined;
    joined.reserve(dir.size() + 1 + name.size());
    joined += dir;
    if (!IsPathSeparator(joined.back())) joined += '/';
    joined += name;
    return joined;
}

std::string ParentDirectory(const std::string& path) {
    const std::string full = ExpandPath(path);
    const size_t root = PathRootLength(full);
    // The last name taken away as text: a link there is not followed, its directory is wanted.
    if (root == 0) return ExpandPath(full + "/..");
    const size_t slash = full.rfind('/');
    return slash < root ? full.substr(0, root) : full.substr(0, slash);
}
