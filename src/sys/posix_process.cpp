#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "sys/process.h"

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

bool ProcessRunning(long pid) {
    if (pid <= 0) return false;
    // Signal 0 only asks; EPERM means it runs under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
