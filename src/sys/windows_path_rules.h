// Windows' forms of a path, read from the text alone: drive letters, UNC shares, either slash.
// Built on every system, so that their rules are tested on Linux as well; win32_paths.cpp
// answers the program's questions about paths with them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the root that starts an absolute Windows path, 0 for a relative one: "C:/",
// "//server/share/" and a lone "/" (the current drive's), either slash. "C:x" is relative: it
// names a place under drive C's current directory, so it is no root to build a path on.
size_t WindowsPathRootLength(std::string_view path);

// name as a user types it into a dialog: a drive letter with its colon and no slash after them
// ("D:", "d:SAVES", "D:*.SV?") starts at that drive's root ("D:/", "d:/SAVES", "D:/*.SV?"), as
// the program keeps no current directory for each drive. Every other name is left as it is.
std::string DriveRootedName(std::string_view name);
