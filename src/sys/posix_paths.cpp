// Paths on POSIX: one root, "/", and the current directory from the system.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "sys/paths.h"

// Leading slashes beyond the first are not counted: "//a" gives 1, as "/a" does, and "a" gives 0.
size_t PathRootLength(std::string_view path) {
    return !path.empty() && path.front() == '/' ? 1 : 0;
}

bool IsPathSeparator(char c) {
    return c == '/';
}

std::string JoinTypedName(const std::string& dir, const std::string& name) {
    return JoinPath(dir, name);
}

// When the current directory cannot be found, the name comes back still relative, so the result is
// not absolute in every case.
std::string AbsoluteName(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    const std::string current = CurrentDirectory();
    return current.empty() ? name : JoinPath(current, name);
}

std::vector<std::string> RootDirectories() {
    return {"/"};
}

// Needs the path to exist: realpath() resolves links and dots on the disk, and a failure gives an
// empty string. It does not check that the path is a directory.
std::string RealDirectory(const std::string& dir) {
    char* real = ::realpath(dir.c_str(), nullptr);
    if (real == nullptr) return {};
    const std::string path = real;
    ::free(real);
    return path;
}

// The buffer doubles from 256 to 512, 1024 and so on while getcwd() finds it too small; other
// errors, such as a directory since removed, give an empty string.
std::string CurrentDirectory() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentDirectory(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
