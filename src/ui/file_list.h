// What a file dialog lists for a directory: "..", the subdirectories, then the files that match
// a wildcard, each group sorted by name without regard to case.
#pragma once

#include <string>
#include <vector>

#include "base/string_list.h"
#include "sys/paths.h"

// The mark after a directory's name in the list and the name line.
inline constexpr char DirectoryMark = '/';

class TFileEntries : public TStringList {
  public:
    // Reads dir and keeps its subdirectories and the files matching wildcard (without regard
    // to case). False, with error set and the entries left as they were, when dir can't be
    // read. The root has no "..".
    bool Read(const std::string& dir, const std::string& wildcard, std::string& error);

    int Count() const override { return static_cast<int>(entries_.size()); }
    // The name, with DirectoryMark after a directory.
    std::string GetText(int index) const override;
    // Names are bytes in the locale's encoding, shown as UTF-8.
    bool Utf8() const override { return true; }
    std::string_view TextView(int index, std::string& scratch) const override;
    const TDirEntry& At(int index) const { return entries_.at(static_cast<size_t>(index)); }

  private:
    std::vector<TDirEntry> entries_;
};

// The information line of an entry: the name (with the mark for a directory), then the size in
// bytes or "Directory", then the date and time of the last change; width characters of UTF-8.
std::string DescribeEntry(const TDirEntry& entry, int width);

// Names in the order users read them: letters without regard to case, and names equal that
// way in a fixed order by their bytes.
bool NameBefore(const std::string& a, const std::string& b);

// True when a name holds the wildcard characters "*" or "?".
bool HasWildcards(const std::string& name);
