// What a test needs of the system under it. Cases that cannot exist on Windows (a fork, a FIFO,
// POSIX permission bits, device nodes) are skipped there, each with its reason; the helpers
// below compile on both systems, so that such a case stays in the file for the other.
#pragma once

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <process.h>
#define TROMEK_POSIX_ONLY(reason) GTEST_SKIP() << "no such thing on Windows: " << (reason)
// Declared here, as windows.h would bring macros named as the program's functions.
extern "C" __declspec(dllimport) unsigned long __stdcall GetProcessId(void* process);
#else
#include <sys/stat.h>
#include <sys/wait.h>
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

// The id of a process that has ended: a child that exits at once.
inline long EndedProcessId() {
#ifdef _WIN32
    const intptr_t child = ::_spawnlp(_P_NOWAIT, "cmd.exe", "cmd.exe", "/c", "exit", nullptr);
    if (child == -1) return -1;
    const long id = static_cast<long>(GetProcessId(reinterpret_cast<void*>(child)));
    int status = 0;
    ::_cwait(&status, child, 0);
    return id;
#else
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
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
