// The standard output and error streams as the command line writes to them.
#pragma once

// Makes them take the program's bytes as they are: UTF-8 text shown as such on a console, and
// bytes unchanged into a pipe or a file. Where nothing is needed for that (POSIX), nothing.
void PrepareStandardStreams();
