// Windows ends a console program for Ctrl-C, Ctrl-Break, a closed window, a log-off or a shut
// down through its console control handlers, the last installed first: this one removes the
// temporary file of a save in progress, then lets the others (the console backend's, which puts
// the console back, or the default end) go on.
#include <windows.h>

#include "sys/temporary_files.h"

namespace {

BOOL WINAPI RemoveThenGoOn(DWORD) {
    RemovePendingTemporary();
    return FALSE;
}

}  // namespace

void RemoveTemporariesOnSignals() {
    // Taken out and put in again: first in line, and never twice.
    ::SetConsoleCtrlHandler(RemoveThenGoOn, FALSE);
    ::SetConsoleCtrlHandler(RemoveThenGoOn, TRUE);
}
