#include "ui/dir_tree.h"

#include <algorithm>

#include "sys/ascii_case.h"
#include "sys/paths.h"
#include "ui/file_list.h"

namespace {

// Tree lines, in UTF-8 as the names beside them.
const std::string LastBranch = "\u2514\u2500\u2500";    // └── an item with nothing below it
const std::string OpenBranch = "\u2514\u2500\u252C";    // └─┬ an item whose children follow
const std::string MiddleBranch = "\u251C\u2500\u2500";  // ├── a child with more after it

std::string Indent(int level) {
    return std::string(static_cast<size_t>(2 * std::max(0, level)), ' ');
}

}  // namespace

bool TDirTree::Build(const std::string& dir, std::string& error) {
    error.clear();
    const std::string path = ExpandPath(dir);

    std::vector<TDirEntry> entries;
    const bool read = ReadDirectory(path, entries, error);
    std::vector<std::string> children;
    for (const TDirEntry& e : entries) {
        if (e.isDirectory) children.push_back(e.name);
    }
    std::sort(children.begin(), children.end(), NameBefore);

    // The ancestors, from the root down to dir itself.
    std::vector<std::string> chain;
    // Bounded, so that a path that never reaches a root can't hang the dialog.
    for (std::string p = path; chain.size() < 4096; p = ParentDirectory(p)) {
        chain.push_back(p);
        if (ParentDirectory(p) == p) break;
    }
    std::reverse(chain.begin(), chain.end());

    // Every root at the top level, as the user may go to any (on Windows the drives): those
    // before the path's own, its own with the path below it, then the others.
    const std::vector<std::string> roots = RootDirectories();
    size_t own = 0;
    while (own < roots.size() && !EqualNoCase(roots[own], chain.front()))
        ++own;
    items_.clear();
    for (size_t i = 0; i < own && i < roots.size(); ++i)
        items_.push_back({roots[i], roots[i]});
    for (size_t level = 0; level < chain.size(); ++level) {
        const std::string& p = chain[level];
        const bool last = level + 1 == chain.size();
        std::string text;
        if (level == 0) {
            text = p;
        } else {
            const std::string name = p.substr(p.find_last_of('/') + 1);
            const bool open = !last || !children.empty();
            text = Indent(static_cast<int>(level) - 1) + (open ? OpenBranch : LastBranch) + name;
        }
        items_.push_back({p, text});
    }
    current_ = static_cast<int>(items_.size()) - 1;
    const int childLevel = static_cast<int>(chain.size()) - 1;
    for (size_t i = 0; i < children.size(); ++i) {
        const bool last = i + 1 == children.size();
        items_.push_back({JoinPath(path, children[i]),
                          Indent(childLevel) + (last ? LastBranch : MiddleBranch) + children[i]});
    }
    for (size_t i = own + 1; i < roots.size(); ++i)
        items_.push_back({roots[i], roots[i]});
    return read;
}
