#include "ui/file_list.h"

#include <algorithm>
#include <ctime>

#include "ui/utf8_text.h"

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool NameBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(LowerAscii(a[i]));
        const unsigned char cb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

std::string DateText(time_t t) {
    struct tm local {};
    if (t == 0 || localtime_r(&t, &local) == nullptr) return std::string();
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return std::string();
    return text;
}

}  // namespace

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

bool TFileEntries::Read(const std::string& dir, const std::string& wildcard, std::string& error) {
    std::vector<TDirEntry> all;
    if (!ReadDirectory(dir, all, error)) return false;
    std::vector<TDirEntry> dirs;
    std::vector<TDirEntry> files;
    for (TDirEntry& e : all) {
        if (e.isDirectory) {
            dirs.push_back(std::move(e));
        } else if (WildcardMatch(wildcard, e.name)) {
            files.push_back(std::move(e));
        }
    }
    auto byName = [](const TDirEntry& a, const TDirEntry& b) { return NameBefore(a.name, b.name); };
    std::sort(dirs.begin(), dirs.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_.clear();
    if (ParentDirectory(dir) != ExpandPath(dir)) {
        TDirEntry up;
        up.name = "..";
        up.isDirectory = true;
        entries_.push_back(up);
    }
    for (TDirEntry& e : dirs)
        entries_.push_back(std::move(e));
    for (TDirEntry& e : files)
        entries_.push_back(std::move(e));
    return true;
}

std::string TFileEntries::GetText(int index) const {
    const TDirEntry& e = At(index);
    return e.isDirectory ? e.name + DirectoryMark : e.name;
}

std::string_view TFileEntries::TextView(int index, std::string& scratch) const {
    const TDirEntry& e = At(index);
    if (!e.isDirectory) return e.name;
    scratch.assign(e.name);
    scratch += DirectoryMark;
    return scratch;
}

std::string DescribeEntry(const TDirEntry& entry, int width) {
    std::string right;
    if (entry.name == "..") {
        right = "Parent directory";
    } else {
        right = entry.isDirectory ? std::string("Directory") : std::to_string(entry.size);
        const std::string date = DateText(entry.modified);
        if (!date.empty()) right += "  " + date;
    }
    std::string name = entry.isDirectory ? entry.name + DirectoryMark : entry.name;
    // The name gets what the rest leaves, but at least a little of it stays in sight.
    const int room = std::max(8, width - static_cast<int>(right.size()) - 2);
    name = std::string(Utf8Head(name, room));
    std::string line = name;
    const int gap = width - Utf8Length(name) - static_cast<int>(right.size());
    line += std::string(static_cast<size_t>(std::max(2, gap)), ' ');
    line += right;
    return std::string(Utf8Head(line, std::max(0, width)));
}
