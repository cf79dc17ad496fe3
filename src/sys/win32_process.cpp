// The processes on Windows: a process that has ended but whose handle someone keeps still
// answers OpenProcess, so its exit code tells.
#include <windows.h>

#include "sys/process.h"

long CurrentProcessId() {
    return static_cast<long>(::GetCurrentProcessId());
}

bool ProcessRunning(long pid) {
    if (pid <= 0) return false;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Refused: it runs, under another user.
    if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}
