// What a test needs of the system under it. Cases that cannot exist on Windows (a fork, a FIFO,
// POSIX permission bits, device nodes) are skipped there, each with its reason; the helpers
// below compile on both systems, so that such a case stays in the file for the other.
#pragma once

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#define TROMEK_POSIX_ONLY(reason) GTEST_SKIP() << "no such thing on Windows: " << (reason)
#else
#include <sys/stat.h>
#include <unistd.h>
#define TROMEK_POSIX_ONLY(reason) static_cast<void>(0)
#endif

// A mode of a file that is not the one new files get, as the system keeps it: Windows keeps
// only whether a file may be written.
#ifdef _WIN32
inline constexpr unsigned KeptMode = 0666;
#else
inline constexpr unsigned KeptMode = 0640;
#endif

// True when the tests run as root (never on Windows), whom permission bits do not stop.
inline bool RunningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// Makes a FIFO; false where there are none.
inline bool MakeFifo(const std::string& path) {
#ifdef _WIN32
    static_cast<void>(path);
    return false;
#else
    return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}
