/*
 * Turns a Windows error number into an errno value or one of the program's own causes, with one
 * macro table as the single source. The table is expanded twice: in a Windows build into
 * compile-time checks of its numbers, and on every system into the cases of a switch. Each
 * expansion defines its own row macro, passes it in as X and undefines it afterwards. Nothing is
 * stored between calls, so the result depends on the number alone, and a new code needs one new
 * row and no other change.
 */
#include "sys/windows_errors.h"

#include <cerrno>

#include "sys/file_system.h"

#ifdef _WIN32
#include <windows.h>
#endif

// Each code the program tells apart: its name in winerror.h, its number there (which the Windows
// build checks) and the cause it is reported as.
#define TROMEK_WIN32_ERRORS(X)                                                                \
    X(ERROR_SUCCESS, 0, 0)                                                                    \
    X(ERROR_FILE_NOT_FOUND, 2, ENOENT)                                                        \
    X(ERROR_PATH_NOT_FOUND, 3, ENOENT)                                                        \
    X(ERROR_INVALID_DRIVE, 15, ENOENT)                                                        \
    X(ERROR_ACCESS_DENIED, 5, EACCES)                                                         \
    X(ERROR_CANNOT_MAKE, 82, EACCES)                                                          \
    X(ERROR_SHARING_VIOLATION, 32, FileInUseError)                                            \
    X(ERROR_LOCK_VIOLATION, 33, FileInUseError)                                               \
    X(ERROR_USER_MAPPED_FILE, 1224, FileInUseError)                                           \
    X(ERROR_FILE_EXISTS, 80, EEXIST)                                                          \
    X(ERROR_ALREADY_EXISTS, 183, EEXIST)                                                      \
    X(ERROR_DISK_FULL, 112, ENOSPC)                                                           \
    X(ERROR_HANDLE_DISK_FULL, 39, ENOSPC)                                                     \
    X(ERROR_WRITE_PROTECT, 19, EROFS)                                                         \
    X(ERROR_DIRECTORY, 267, ENOTDIR)                                                          \
    X(ERROR_DIR_NOT_EMPTY, 145, ENOTEMPTY)                                                    \
    X(ERROR_NOT_SAME_DEVICE, 17, EXDEV)                                                       \
    X(ERROR_FILENAME_EXCED_RANGE, 206, ENAMETOOLONG)                                          \
    X(ERROR_INVALID_NAME, 123, EINVAL)                                                        \
    X(ERROR_BAD_PATHNAME, 161, EINVAL)                                                        \
    X(ERROR_INVALID_PARAMETER, 87, EINVAL)                                                    \
    X(ERROR_HANDLE_EOF, 38, ENODATA)                                                          \
    X(ERROR_NOT_ENOUGH_MEMORY, 8, ENOMEM)                                                     \
    X(ERROR_OUTOFMEMORY, 14, ENOMEM)                                                          \
    X(ERROR_INVALID_HANDLE, 6, EBADF)                                                         \
    /* A drive with nothing in it (an empty DVD drive or card reader) or one taken away. */   \
    X(ERROR_NOT_READY, 21, DriveNotReadyError)                                                \
    X(ERROR_NO_MEDIA_IN_DRIVE, 1112, DriveNotReadyError)                                      \
    X(ERROR_MEDIA_CHANGED, 1110, DriveNotReadyError)                                          \
    X(ERROR_DEVICE_NOT_CONNECTED, 1167, DriveNotReadyError)                                   \
    X(ERROR_DEV_NOT_EXIST, 55, DriveNotReadyError)                                            \
    /* A network drive or share whose server is not there, or that went away while in use: */ \
    /* none of its files is gone, so none of them is reported as not found. */                \
    X(ERROR_BAD_NETPATH, 53, NetworkUnreachableError)                                         \
    X(ERROR_BAD_NET_NAME, 67, NetworkUnreachableError)                                        \
    X(ERROR_NETNAME_DELETED, 64, NetworkUnreachableError)                                     \
    X(ERROR_REM_NOT_LIST, 51, NetworkUnreachableError)                                        \
    X(ERROR_NETWORK_BUSY, 54, NetworkUnreachableError)                                        \
    X(ERROR_BAD_NET_RESP, 58, NetworkUnreachableError)                                        \
    X(ERROR_UNEXP_NET_ERR, 59, NetworkUnreachableError)                                       \
    X(ERROR_NO_NET_OR_BAD_PATH, 1203, NetworkUnreachableError)                                \
    X(ERROR_NO_NETWORK, 1222, NetworkUnreachableError)                                        \
    X(ERROR_NETWORK_UNREACHABLE, 1231, NetworkUnreachableError)                               \
    X(ERROR_HOST_UNREACHABLE, 1232, NetworkUnreachableError)

#ifdef _WIN32
// The row's name is used in two ways: (name) becomes the constant from winerror.h, while #name
// keeps its spelling, so a failed check says which row is wrong. The cause is ignored here. The
// semicolon belongs to the macro because the table's rows follow one another with nothing between
// them.
#define TROMEK_CHECK_NUMBER(name, number, cause) \
    static_assert((name) == (number), #name " has another number in winerror.h");
// The row for ERROR_DISK_FULL, for example, becomes a static_assert that the header's constant
// equals 112. A mistyped number therefore stops the Windows build, while other systems, which have
// no such header, compile the table without this check.
TROMEK_WIN32_ERRORS(TROMEK_CHECK_NUMBER)
#undef TROMEK_CHECK_NUMBER
#endif

int ErrnoOfWin32(TWin32Error error) {
    // The order of the rows has no effect on the result, but a number may stand in the table only
    // once, as a second row with it would be a duplicate case and fail to compile. Causes may
    // repeat: 2 and 3 both give ENOENT, so the Windows code can't be recovered from the result.
    switch (error) {
// The name is dropped and the plain number makes the label. That is what lets the switch compile
// where the ERROR_ names are not defined.
#define TROMEK_CASE(name, number, cause) \
    case number:                         \
        return cause;
        // Code 32 returns FileInUseError, for example, and 0 has a row of its own that returns 0,
        // so success stays success instead of falling to the default.
        TROMEK_WIN32_ERRORS(TROMEK_CASE)
#undef TROMEK_CASE
        default:
            // A number without a row, such as 1, ends here. EIO is not zero, so an unknown failure
            // is still seen as a failure.
            return EIO;
    }
}
