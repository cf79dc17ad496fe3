/*
 * Carries names and error codes between the program's UTF-8 and errno side and the wide-character
 * Windows API. Text is converted in two passes, one to measure and one to fill; error codes go
 * through a single switch. Nothing here keeps state.
 */
#include "sys/win32_text.h"

#include <windows.h>

#include <cerrno>

#include "sys/file_system.h"

std::wstring WideName(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // An explicit size means no terminating NUL is counted: the two bytes C3 A9 give a length of
    // 1. The API fails on a size of 0, hence the early return for empty text.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8Text(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string Utf8Name(std::wstring_view wide) {
    // Replacing byte by byte cannot damage a character, as UTF-8 uses only bytes from 0x80 up in
    // its longer sequences: "C:\Games" becomes "C:/Games".
    std::string utf8 = Utf8Text(wide);
    for (char& c : utf8)
        if (c == '\\') c = '/';
    return utf8;
}

int ErrnoOfWin32(TWin32Error error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_CANNOT_MAKE:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            // Kept apart from EACCES, so that a file held open by a program can be told from one
            // whose access is denied.
            return FileInUseError;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_HANDLE_EOF:
            return ENODATA;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            // A code without a case still counts as a failure, since only ERROR_SUCCESS gives 0.
            return EIO;
    }
}
