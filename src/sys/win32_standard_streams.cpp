// Windows' C library turns "\n" into "\r\n" in text mode, and a console shows bytes in its own
// code page: the streams are made binary, and a console's output code page UTF-8 while the
// program runs. The C library writes an unbuffered stream byte by byte, and a console shows each
// byte of a character cut that way as a character of its own: the error stream gets a buffer on
// a console, which std::cerr empties after each thing written to it.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "sys/standard_streams.h"

namespace {

UINT foundCodePage = 0;

void RestoreCodePage() {
    // What waits in the buffers is UTF-8 too, and exit empties them only after this.
    std::fflush(stdout);
    std::fflush(stderr);
    if (foundCodePage != 0) ::SetConsoleOutputCP(foundCodePage);
}

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    if (IsConsole(STD_ERROR_HANDLE)) std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
    if (foundCodePage == 0 && (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE))) {
        foundCodePage = ::GetConsoleOutputCP();
        if (::SetConsoleOutputCP(CP_UTF8)) {
            std::atexit(RestoreCodePage);
        } else {
            foundCodePage = 0;
        }
    }
}
