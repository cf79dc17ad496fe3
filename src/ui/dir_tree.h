// The directory tree of a change-directory dialog: the ancestors of a directory from the root
// down, the directory itself, and its subdirectories, drawn with tree lines.
#pragma once

#include <string>
#include <vector>

#include "base/string_list.h"

class TDirTree : public TStringList {
  public:
    // Builds the tree of dir (expanded), below its root among every root (on Windows the
    // drives). When dir can't be read the tree holds its ancestors and dir alone, and the result
    // is false with error set.
    bool Build(const std::string& dir, std::string& error);

    int Count() const override { return static_cast<int>(items_.size()); }
    // The tree line and the name, in UTF-8.
    std::string GetText(int index) const override { return items_.at(Index(index)).text; }
    bool Utf8() const override { return true; }
    std::string_view TextView(int index, std::string&) const override {
        return items_.at(Index(index)).text;
    }
    // The full path of an item.
    const std::string& PathAt(int index) const { return items_.at(Index(index)).path; }
    // The item of the directory the tree was built for.
    int CurrentIndex() const { return current_; }

  private:
    struct Item {
        std::string path;
        std::string text;
    };
    static size_t Index(int index) { return static_cast<size_t>(index); }

    std::vector<Item> items_;
    int current_ = 0;
};
