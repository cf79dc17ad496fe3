// Windows' error codes as the program reports them: the same on every system the tests run on.
#include "sys/windows_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "sys/file_system.h"

namespace {

TEST(ErrnoOfWin32, EachCodeHasTheCauseTheUserIsToldOf) {
    const struct {
        const char* name;  // as winerror.h names it
        TWin32Error code;
        int cause;
    } cases[] = {
        {"ERROR_SUCCESS", 0, 0},
        {"ERROR_FILE_NOT_FOUND", 2, ENOENT},
        {"ERROR_PATH_NOT_FOUND", 3, ENOENT},
        {"ERROR_INVALID_DRIVE", 15, ENOENT},
        {"ERROR_ACCESS_DENIED", 5, EACCES},
        {"ERROR_SHARING_VIOLATION", 32, FileInUseError},
        {"ERROR_LOCK_VIOLATION", 33, FileInUseError},
        {"ERROR_ALREADY_EXISTS", 183, EEXIST},
        {"ERROR_DISK_FULL", 112, ENOSPC},
        {"ERROR_WRITE_PROTECT", 19, EROFS},
        {"ERROR_DIRECTORY", 267, ENOTDIR},
        {"ERROR_HANDLE_EOF", 38, ENODATA},
        // A drive that is there but holds nothing to read: an empty DVD drive or card reader,
        // a disc taken out or changed, a drive unplugged while in use.
        {"ERROR_NOT_READY", 21, DriveNotReadyError},
        {"ERROR_NO_MEDIA_IN_DRIVE", 1112, DriveNotReadyError},
        {"ERROR_MEDIA_CHANGED", 1110, DriveNotReadyError},
        {"ERROR_DEVICE_NOT_CONNECTED", 1167, DriveNotReadyError},
        {"ERROR_DEV_NOT_EXIST", 55, DriveNotReadyError},
        // A network drive or share that cannot be reached: never "not found", which would
        // have a save take its file for removed.
        {"ERROR_BAD_NETPATH", 53, NetworkUnreachableError},
        {"ERROR_BAD_NET_NAME", 67, NetworkUnreachableError},
        {"ERROR_NETNAME_DELETED", 64, NetworkUnreachableError},
        {"ERROR_REM_NOT_LIST", 51, NetworkUnreachableError},
        {"ERROR_NETWORK_BUSY", 54, NetworkUnreachableError},
        {"ERROR_BAD_NET_RESP", 58, NetworkUnreachableError},
        {"ERROR_UNEXP_NET_ERR", 59, NetworkUnreachableError},
        {"ERROR_NO_NET_OR_BAD_PATH", 1203, NetworkUnreachableError},
        {"ERROR_NO_NETWORK", 1222, NetworkUnreachableError},
        {"ERROR_NETWORK_UNREACHABLE", 1231, NetworkUnreachableError},
        {"ERROR_HOST_UNREACHABLE", 1232, NetworkUnreachableError},
        // Codes the program does not tell apart.
        {"ERROR_CRC", 23, EIO},
        {"ERROR_GEN_FAILURE", 31, EIO},
        {"ERROR_UNRECOGNIZED_MEDIA", 1785, EIO},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrnoOfWin32(c.code), c.cause) << c.name << " (" << c.code << ")";
}

// The same words on every system: the C library's have none for these.
TEST(ErrnoOfWin32, AnUnreadyDriveAndAnUnreachableShareSayWhy) {
    EXPECT_EQ(FileErrorText(ErrnoOfWin32(21)),
              "the drive is not ready (no disc in it, or not connected)");
    EXPECT_EQ(FileErrorText(ErrnoOfWin32(64)), "the network drive or share cannot be reached");
}

}  // namespace
