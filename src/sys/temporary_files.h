// The program's temporary files: each named after the process that made it, so that a signal
// that ends the program in the middle of a save removes its own, and a later save removes those
// of a process that no longer runs.
#pragma once

#include <memory>
#include <string>

#include "sys/file_system.h"

// A new file, readable and writable by its owner only, in dir under a name of this process's
// own (".tromek-PID-N.tmp"); path gets the name. It is the pending temporary file until
// ForgetPendingTemporary, so that a signal that ends the program removes it first.
std::unique_ptr<TFile> CreateTemporaryFile(const std::string& dir, std::string& path);
// The pending temporary file has been renamed or removed: nothing is left for a signal.
void ForgetPendingTemporary();
// Removes the pending temporary file, if there is one. Safe to call from a signal handler.
void RemovePendingTemporary();

// The process that made a temporary file of the program, from its name; 0 for any other name.
long TemporaryFileProcess(const std::string& name);
// Removes from dir the temporary files of the program whose process no longer runs, and no
// other name. What cannot be removed stays: it is no reason to refuse a save.
void RemoveStaleTemporaries(const std::string& dir);

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT (on Windows the console's Ctrl-C, Ctrl-Break and
// closing) remove the pending temporary file, then go on to what was in place before (the
// terminal's or the console's handler, which puts it back, or the default end). Call again after
// another handler was installed, to come before it.
void RemoveTemporariesOnSignals();
