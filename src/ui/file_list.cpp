/*
 * Turns a directory's raw entries into the ordered rows of a list and formats each row as text.
 * TFileEntries::Read takes its data from a TDirectorySource, separates directories from files,
 * sorts both groups and stores the rows in entries_. An index then means the same row to GetText,
 * TextView and Describe until the next successful Read.
 */
#include "ui/file_list.h"

#include <algorithm>
#include <ctime>

#include "ui/utf8_text.h"

namespace {

// Only A to Z change, so the bytes of multi-byte characters pass through untouched and the order
// doesn't depend on the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Compares folded bytes first, then length, then the raw bytes. "README" and "readme" tie on the
// first two, and 'R' (0x52) puts "README" ahead of 'r' (0x72). Identical names give false, as
// std::sort requires.
bool NameBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes above 0x7F sort after ASCII whether or not char is signed.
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
    // A time of 0 or one that can't be converted gives an empty string, and DescribeEntry then
    // leaves the date out.
    if (t == 0 || localtime_r(&t, &local) == nullptr) return std::string();
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return std::string();
    return text;
}

}  // namespace

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

namespace {

class TSystemDirectories : public TDirectorySource {
  public:
    bool Read(const std::string& dir, std::vector<TDirEntry>& entries,
              std::string& error) const override {
        return ReadDirectory(dir, entries, error);
    }
    bool IsRoot(const std::string& dir) const override {
        // A root is its own parent. ExpandPath brings dir into full form before the two are
        // compared.
        return ParentDirectory(dir) == ExpandPath(dir);
    }
    std::vector<std::string> Roots() const override { return RootDirectories(); }
};

}  // namespace

const TDirectorySource& SystemDirectories() {
    static const TSystemDirectories system;
    return system;
}

std::vector<std::string> OfferedRoots(const std::vector<std::string>& roots) {
    return roots.size() > 1 ? roots : std::vector<std::string>();
}

bool TFileEntries::Read(const std::string& dir, const std::string& wildcard, std::string& error,
                        const TDirectorySource& source) {
    std::vector<TDirEntry> all;
    // Returning before entries_ is touched keeps the old rows valid after a failure.
    if (!source.Read(dir, all, error)) return false;
    std::vector<TDirEntry> dirs;
    std::vector<TDirEntry> files;
    for (TDirEntry& e : all) {
        if (e.isDirectory) {
            // Directories skip the wildcard: with "*.txt" the user can still enter "docs".
            dirs.push_back(std::move(e));
        } else if (WildcardMatch(wildcard, e.name)) {
            files.push_back(std::move(e));
        }
    }
    auto byName = [](const TDirEntry& a, const TDirEntry& b) { return NameBefore(a.name, b.name); };
    std::sort(dirs.begin(), dirs.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_.clear();
    // Added outside the sort, because a name such as "!a" would otherwise come before "..".
    if (!source.IsRoot(dir)) {
        TDirEntry up;
        up.name = "..";
        up.isDirectory = true;
        entries_.push_back({TKind::Parent, up});
    }
    for (TDirEntry& e : dirs)
        entries_.push_back({TKind::Directory, std::move(e)});
    for (TDirEntry& e : files)
        entries_.push_back({TKind::File, std::move(e)});
    // After the directory's own entries, so that those keep their places on every system.
    for (const std::string& root : OfferedRoots(source.Roots())) {
        TDirEntry drive;
        drive.name = root;
        drive.isDirectory = true;
        entries_.push_back({TKind::Root, drive});
    }
    return true;
}

std::string TFileEntries::GetText(int index) const {
    const TEntry& e = Entry(index);
    return e.kind == TKind::Root || e.kind == TKind::File ? e.info.name
                                                          : e.info.name + DirectoryMark;
}

// Without a mark the view points into entries_ and lasts until the next Read; with one it points
// into scratch and lasts until the caller changes that.
std::string_view TFileEntries::TextView(int index, std::string& scratch) const {
    const TEntry& e = Entry(index);
    if (e.kind == TKind::Root || e.kind == TKind::File) return e.info.name;
    scratch.assign(e.info.name);
    scratch += DirectoryMark;
    return scratch;
}

namespace {

// The name first, what is told of it at the right; the name gets what the rest leaves, but at
// least a little of it stays in sight.
std::string InfoLine(std::string name, const std::string& right, int width) {
    // At width 52 with 22 characters at the right, the name may take 28, and a 10-character name
    // is followed by 20 blanks. At width 20 the name still gets 8, and the final cut shortens the
    // right part instead. Counting bytes of right works because its texts are ASCII.
    const int room = std::max(8, width - static_cast<int>(right.size()) - 2);
    name = std::string(Utf8Head(name, room));
    std::string line = name;
    const int gap = width - Utf8Length(name) - static_cast<int>(right.size());
    line += std::string(static_cast<size_t>(std::max(2, gap)), ' ');
    line += right;
    return std::string(Utf8Head(line, std::max(0, width)));
}

}  // namespace

std::string TFileEntries::Describe(int index, int width) const {
    const TEntry& e = Entry(index);
    // Handled here because DescribeEntry doesn't see the kind and would add a second slash to
    // "C:/".
    if (e.kind == TKind::Root) return InfoLine(e.info.name, "Drive", width);
    return DescribeEntry(e.info, width);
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
    return InfoLine(entry.isDirectory ? entry.name + DirectoryMark : entry.name, right, width);
}
