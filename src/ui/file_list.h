// What a file dialog lists for a directory: "..", the subdirectories, then the files that match
// a wildcard, each group sorted by name without regard to case; where the system has more than
// one root (Windows' drives), every root after them.
#pragma once

#include <string>
#include <vector>

#include "base/string_list.h"
#include "sys/paths.h"

// The mark after a directory's name in the list and the name line.
inline constexpr char DirectoryMark = '/';

// Where a listing comes from: the directories' entries and the roots beside them. The program
// reads the system's; a test gives a tree of its own.
class TDirectorySource {
  public:
    virtual ~TDirectorySource() = default;
    // The entries of dir other than "." and ".."; false with error set when dir can't be read.
    virtual bool Read(const std::string& dir, std::vector<TDirEntry>& entries,
                      std::string& error) const = 0;
    // True when nothing is above dir.
    virtual bool IsRoot(const std::string& dir) const = 0;
    // Every root a user may go to, as RootDirectories gives them.
    virtual std::vector<std::string> Roots() const = 0;
};

// The system's directories, through sys/paths.h.
const TDirectorySource& SystemDirectories();

// The roots a listing offers beside a directory's own entries: all of them where there is a
// choice (Windows' drives), none where the one root is reached through "..".
std::vector<std::string> OfferedRoots(const std::vector<std::string>& roots);

class TFileEntries : public TStringList {
  public:
    enum class TKind { Parent, Directory, File, Root };

    // Reads dir and keeps its subdirectories and the files matching wildcard (without regard
    // to case), then the offered roots. False, with error set and the entries left as they
    // were, when dir can't be read. A root has no "..".
    bool Read(const std::string& dir, const std::string& wildcard, std::string& error,
              const TDirectorySource& source = SystemDirectories());

    int Count() const override { return static_cast<int>(entries_.size()); }
    // The name, with DirectoryMark after a directory; a root as its path ("C:/").
    std::string GetText(int index) const override;
    // Names are bytes in the locale's encoding, shown as UTF-8.
    bool Utf8() const override { return true; }
    std::string_view TextView(int index, std::string& scratch) const override;
    // What the entry is listed for; a root's name is its path.
    TKind KindAt(int index) const { return Entry(index).kind; }
    const TDirEntry& At(int index) const { return Entry(index).info; }
    // The information line of an entry, width characters of UTF-8 (see DescribeEntry).
    std::string Describe(int index, int width) const;

  private:
    struct TEntry {
        TKind kind;
        TDirEntry info;
    };
    const TEntry& Entry(int index) const { return entries_.at(static_cast<size_t>(index)); }

    std::vector<TEntry> entries_;
};

// The information line of an entry: the name (with the mark for a directory), then the size in
// bytes or "Directory", then the date and time of the last change; width characters of UTF-8.
std::string DescribeEntry(const TDirEntry& entry, int width);

// Names in the order users read them: letters without regard to case, and names equal that
// way in a fixed order by their bytes.
bool NameBefore(const std::string& a, const std::string& b);

// True when a name holds the wildcard characters "*" or "?".
bool HasWildcards(const std::string& name);
