// The number of descriptors (on Windows: handles) this process has open, to catch leaks.
#pragma once

#ifdef _WIN32
#include <windows.h>
#undef ReplaceFile  // the program's own, not the API's macro
#else
#include <filesystem>
#endif

inline int OpenDescriptorCount() {
#ifdef _WIN32
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return static_cast<int>(count);
#else
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
#endif
}
