// A sorted collection of strings (code page 437 bytes) that a list box can show.
#pragma once

#include <string>

#include "base/sorted_collection.h"
#include "base/string_list.h"

class TStringCollection : public TSortedCollection<std::string>, public TStringList {
  public:
    TStringCollection(int capacity, int growth) : TSortedCollection(capacity, growth) {}

    // Byte strings by unsigned code; a prefix sorts before the longer string.
    int Compare(const std::string& existing, const std::string& item) const override {
        // char_traits<char> compares as unsigned char, like memcmp.
        const int result = existing.compare(item);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }

    // Binary search by text: true when an item equal to key is at index; otherwise false, with
    // index the place where key would be inserted. Meaningful only while the items are in the
    // order of Compare.
    bool SearchText(const std::string& key, int& index) const {
        index = Search(key);
        return index < TSortedCollection::Count() && Compare(At(index), key) == 0;
    }

    int Count() const override { return TSortedCollection::Count(); }
    std::string GetText(int index) const override { return At(index); }
    std::string_view TextView(int index, std::string&) const override { return At(index); }
};
