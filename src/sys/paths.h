// Path names, the current directory and directory listings. Paths keep their case and their
// full length; names are compared without regard to ASCII case only where a user or a game
// directory copied from DOS expects it (finding a game file, matching a file dialog's wildcard).
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// The absolute, normalised form of name: taken against the current directory when relative,
// "." left out, repeated and trailing slashes removed, and ".." resolved as the system resolves
// it: from where the names before it lead, symbolic links followed (".." of "/" is "/"; below
// a name that does not exist, the name before is taken away).
// An empty name gives the current directory. Should the current directory be unknown (it was
// removed), a relative name stays relative but normalised, so it still names the same file.
std::string ExpandPath(const std::string& name);

// The roots a user may go to, as ExpandPath writes them: "/" on POSIX, each drive ("C:/") on
// Windows.
std::vector<std::string> RootDirectories();

// The current directory as an absolute path; empty when it cannot be determined.
std::string CurrentDirectory();
// Makes path the current directory; false, with the current one kept, when that fails.
bool SetCurrentDirectory(const std::string& path);

// The length of the root that starts an absolute path, 0 for a relative one: "/" on POSIX; on
// Windows "C:/", "//server/share/" and a lone "/" (the current drive's), either slash.
size_t PathRootLength(std::string_view path);
// True for a character that separates a path's parts: '/', and on Windows '\\' too.
bool IsPathSeparator(char c);
// The real path of an existing directory, symbolic links in it resolved (POSIX's realpath);
// empty when it cannot be found. Windows resolves no links in names: empty there.
std::string RealDirectory(const std::string& dir);
// name taken against the current directory when it is relative (left as it is when that is
// unknown), its separators the program's '/'; not yet normalised.
std::string AbsoluteName(const std::string& name);

// dir and name joined by one slash; name itself when it is absolute or dir is empty.
std::string JoinPath(const std::string& dir, const std::string& name);
// A name typed into a dialog, taken against the directory the dialog shows: JoinPath's, except
// that on Windows a drive letter with its colon and no slash after them starts at that drive's
// root ("D:" is drive D, "D:SAVES" the folder SAVES at its root). On POSIX "D:" is a name.
std::string JoinTypedName(const std::string& dir, const std::string& name);
// The directory that holds path, after expansion ("/" for "/" itself); a link that path names
// itself is not followed.
std::string ParentDirectory(const std::string& path);
// True when path names a directory (a symbolic link to one counts).
bool IsDirectory(const std::string& path);
// True when path names a regular file (a symbolic link to one counts).
bool IsRegularFile(const std::string& path);

// The name of an entry of dir that equals name without regard to ASCII case: name itself when
// it exists, otherwise the first such entry in byte order; empty when there is none. An empty
// dir is the current directory.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// DOS-style wildcard match without regard to ASCII case: "*" any run of characters, "?" any one
// character. As on DOS, a pattern ending in ".*" also matches names without an extension, so
// "*.*" matches every name.
bool WildcardMatch(std::string_view pattern, std::string_view name);

struct TDirEntry {
    std::string name;
    bool isDirectory = false;  // a symbolic link counts as what it points to
    unsigned long long size = 0;
    time_t modified = 0;
};

// The entries of dir other than "." and "..", sorted by name in byte order. On failure returns
// false with error set to a text naming dir and the system's reason.
bool ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries, std::string& error);
