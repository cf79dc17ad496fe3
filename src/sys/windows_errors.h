// What a Windows error code tells of a failed file operation: the errno value, or one of the
// program's own causes (sys/file_system.h), that the program's messages give. A function of the
// number alone, built on every system, so that its table is tested on Linux as well.
#pragma once

// Windows' own names stay out of the headers that include this one.
using TWin32Error = unsigned long;

// The errno value (or the program's own cause) of a Windows error code; EIO for one that the
// program does not tell apart.
int ErrnoOfWin32(TWin32Error error);
