// The processes the program asks about: itself, and whether one that left a file still runs.
#pragma once

// This process's id.
long CurrentProcessId();
// True when a process of that id runs (also one of another user); false when none does.
bool ProcessRunning(long pid);
