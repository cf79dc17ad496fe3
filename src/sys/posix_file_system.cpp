// The real file system: POSIX descriptors behind TFile.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "sys/file_system.h"
#include "sys/paths.h"

namespace {

// Notes the cause of a failure and gives false, so that every way out says why.
bool Failed(int error = errno) {
    // The default argument is evaluated at each call, so a bare Failed() must directly follow the
    // system call that failed, before anything else can change errno.
    SetLastFileError(error);
    return false;
}

// The mask keeps the permission, set-id and sticky bits and drops the file type: 0100644 becomes
// 0644. WriteRefusal is not touched, since it needs a path to ask about.
void FillStatus(const struct stat& info, TFileStatus& status) {
    status.Regular = S_ISREG(info.st_mode);
    status.Directory = S_ISDIR(info.st_mode);
    status.Mode = static_cast<uint32_t>(info.st_mode & 07777);
    status.Size = static_cast<uint64_t>(info.st_size);
    status.Device = static_cast<uint64_t>(info.st_dev);
    status.Inode = static_cast<uint64_t>(info.st_ino);
    status.Links = static_cast<uint64_t>(info.st_nlink);
    status.Owner = static_cast<uint32_t>(info.st_uid);
    status.Group = static_cast<uint32_t>(info.st_gid);
}

// Owns one descriptor. After Close() fd_ is -1, and each operation then fails with EBADF instead
// of reaching a descriptor number the system may have given out again.
class TPosixFile : public TFile {
  public:
    explicit TPosixFile(int fd) : fd_(fd) {}
    ~TPosixFile() override {
        // An error from this close is lost, so a writer that must know its bytes were accepted
        // calls Close() itself.
        if (fd_ >= 0) ::close(fd_);
    }
    TPosixFile(const TPosixFile&) = delete;
    TPosixFile& operator=(const TPosixFile&) = delete;

    bool Seek(uint64_t offset) override {
        if (fd_ < 0) return Failed(EBADF);
        // A larger offset would not survive the cast to the signed off_t: with 64 bits, 2^63 would
        // turn negative.
        if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
            return Failed(EINVAL);
        }
        return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1) ||
               Failed();
    }

    // Loops because read() may give less than asked: a count of 10 can arrive as 6 and then 4.
    // After a failure the buffer may be partly filled and the file position moved on. A count of 0
    // succeeds without reading.
    bool ReadExact(void* buffer, size_t count) override {
        if (fd_ < 0) return Failed(EBADF);
        auto* bytes = static_cast<unsigned char*>(buffer);
        while (count > 0) {
            const ssize_t got = ::read(fd_, bytes, count);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return Failed();
            if (got == 0) return Failed(ENODATA);  // the end of the file came too early
            bytes += got;
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    // Gives what one successful read() delivers, which may be less than count; 0 means the end of
    // the file when count is not 0, and -1 an error.
    long ReadSome(void* buffer, size_t count) override {
        if (fd_ < 0) {
            Failed(EBADF);
            return -1;
        }
        // Keeps the result within long, the return type.
        if (count > static_cast<size_t>(LONG_MAX)) count = static_cast<size_t>(LONG_MAX);
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, count);
            if (got >= 0) return static_cast<long>(got);
            if (errno != EINTR) {
                Failed();
                return -1;
            }
        }
    }

    // Goes on after a partial write until all bytes are taken. A failure can leave the first part
    // of them in the file.
    bool WriteExact(const void* buffer, size_t count) override {
        if (fd_ < 0) return Failed(EBADF);
        const auto* bytes = static_cast<const unsigned char*>(buffer);
        while (count > 0) {
            const ssize_t put = ::write(fd_, bytes, count);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return Failed();
            // Bytes are still left here, so a write that takes none is reported as a full disk
            // rather than repeated forever.
            if (put == 0) return Failed(ENOSPC);
            bytes += put;
            count -= static_cast<size_t>(put);
        }
        return true;
    }

    bool Size(uint64_t& size) override {
        if (fd_ < 0) return Failed(EBADF);
        struct stat info;
        if (::fstat(fd_, &info) != 0) return Failed();
        size = static_cast<uint64_t>(info.st_size);
        return true;
    }

    // Unlike the mode given when a file is created, fchmod() is not cut down by the umask, so
    // these bits are set exactly as given.
    bool SetMode(uint32_t mode) override {
        if (fd_ < 0) return Failed(EBADF);
        return ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0 || Failed();
    }

    bool SetOwner(uint32_t owner, uint32_t group) override {
        if (fd_ < 0) return Failed(EBADF);
        return ::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 || Failed();
    }

    // Describes the open file even if its name has since been moved or removed. WriteRefusal keeps
    // its default here.
    bool Status(TFileStatus& status) override {
        if (fd_ < 0) return Failed(EBADF);
        struct stat info;
        if (::fstat(fd_, &info) != 0) return Failed();
        status = TFileStatus{};
        FillStatus(info, status);
        return true;
    }

    bool Sync() override {
        if (fd_ < 0) return Failed(EBADF);
        for (;;) {
            if (::fsync(fd_) == 0) return true;
            if (errno != EINTR) return Failed();
        }
    }

    bool Close() override {
        if (fd_ < 0) return Failed(EBADF);
        // The descriptor is gone after close() whatever it returns, so it is never retried.
        const int result = ::close(fd_);
        // A plain assignment leaves errno alone, so Failed() below still sees the cause from
        // close().
        fd_ = -1;
        return result == 0 || Failed();
    }

  private:
    int fd_;
};

// Gives the descriptor, or -1 with errno left for the caller. mode counts only when flags has
// O_CREAT.
int OpenNoInterrupt(const char* path, int flags, mode_t mode = 0) {
    for (;;) {
        const int fd = ::open(path, flags, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool TruncateNoInterrupt(int fd) {
    for (;;) {
        if (::ftruncate(fd, 0) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Keeps fd only when it is a regular file, and puts it back into blocking mode. O_NONBLOCK is
// there only so that opening a FIFO or a device cannot hang the program. Truncation waits for
// the check, so that the name of anything else is refused untouched.
std::unique_ptr<TFile> AdoptRegularFile(int fd, bool truncate = false) {
    if (fd < 0) {
        // Opening a directory for writing says EISDIR; for reading it opens and is refused below.
        SetLastFileError(errno == EISDIR ? NotRegularFileError : errno);
        return nullptr;
    }
    struct stat info;
    const int flags = ::fcntl(fd, F_GETFL);
    // The order matters: each step runs only if those before it held, so a file is emptied last,
    // once it is known to be regular and is back in blocking mode.
    const bool adopted = ::fstat(fd, &info) == 0 &&
                         (S_ISREG(info.st_mode) || Failed(NotRegularFileError)) && flags >= 0 &&
                         ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
                         (!truncate || TruncateNoInterrupt(fd));
    if (!adopted) {
        // The type check notes its own error, for which errno has no value; after the other steps
        // errno holds the cause, and it must be saved before close() can change it.
        if (LastFileError() != NotRegularFileError) SetLastFileError(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TPosixFile>(fd);
}

// O_NOCTTY keeps an opened terminal from becoming the controlling one, and O_CLOEXEC keeps the
// descriptor out of programs started by exec.
constexpr int kCommonFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

class TPosixFileSystem : public TFileSystem {
  public:
    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override {
        return AdoptRegularFile(OpenNoInterrupt(path.c_str(), O_RDWR | kCommonFlags));
    }

    std::unique_ptr<TFile> OpenRead(const std::string& path) override {
        return AdoptRegularFile(OpenNoInterrupt(path.c_str(), O_RDONLY | kCommonFlags));
    }

    // O_TRUNC is left out of the flags because it would act before the file's type is known. An
    // existing file keeps its mode; a new one gets 0666 less the umask.
    std::unique_ptr<TFile> CreateTruncate(const std::string& path) override {
        return AdoptRegularFile(
            OpenNoInterrupt(path.c_str(), O_WRONLY | O_CREAT | kCommonFlags, 0666), true);
    }

    // O_EXCL makes a name that is already taken, even by a dangling link, fail with EEXIST.
    // CreateTemporaryFile counts on that to move on to its next number.
    std::unique_ptr<TFile> CreateNew(const std::string& path, uint32_t mode) override {
        return AdoptRegularFile(OpenNoInterrupt(path.c_str(),
                                                O_WRONLY | O_CREAT | O_EXCL | kCommonFlags,
                                                static_cast<mode_t>(mode & 07777)));
    }

    // Follows links, so a dangling one does not exist here. False can also mean that the path
    // could not be examined; the noted error tells ENOENT from the rest.
    bool Exists(const std::string& path) override {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 || Failed();
    }

    // Device and inode together identify a file, so hard links and symbolic links to it count as
    // the same. A path that cannot be examined gives false, and no error is noted.
    bool SameFile(const std::string& a, const std::string& b) override {
        struct stat infoA, infoB;
        return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 &&
               infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    }

    bool Status(const std::string& path, TFileStatus& status) override {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) return Failed();
        status = TFileStatus{};
        FillStatus(info, status);
        // AT_EACCESS asks for the effective user, the one an open would be judged by. A refusal is
        // part of the answer and not a failure of this call.
        status.WriteRefusal =
            ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
        return true;
    }

    // Each turn makes the directory part real, then follows the last name if it is a link. If /a
    // leads to /x/y and /a/link holds "../b", the first turn finds /x/y/link and the next one
    // reaches /x/b, not /b. The final name need not exist.
    bool ResolveLinks(const std::string& path, std::string& resolved) override {
        std::string at = path;
        // As many links as the system itself follows before it gives up.
        for (int hop = 0; hop < 40; ++hop) {
            // The directory as the system finds it: ".." in a link's text climbs from where the
            // link really is, which a linked directory's name does not tell.
            const size_t slash = at.rfind('/');
            // "file" gives ".", "/file" gives "/" and "/a/file" gives "/a".
            const std::string dir = slash == std::string::npos ? "."
                                    : slash == 0               ? "/"
                                                               : at.substr(0, slash);
            const std::string base = slash == std::string::npos ? at : at.substr(slash + 1);
            char* real = ::realpath(dir.c_str(), nullptr);
            if (real == nullptr) {
                if (errno != ENOENT) return Failed();
                resolved = ExpandPath(at);  // nothing can be made there; creating it says why
                return true;
            }
            at = JoinPath(real, base);
            ::free(real);
            struct stat info;
            if (::lstat(at.c_str(), &info) != 0) {
                if (errno != ENOENT) return Failed();
                resolved = at;  // a name still to be made
                return true;
            }
            if (!S_ISLNK(info.st_mode)) {
                resolved = at;
                return true;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
            if (length < 0) return Failed();
            // readlink() cuts a long text without saying so, so a completely filled buffer may
            // hold only part of the target and is refused.
            if (static_cast<size_t>(length) >= target.size()) return Failed(ENAMETOOLONG);
            target.resize(static_cast<size_t>(length));
            at = JoinPath(ParentDirectory(at), target);
        }
        return Failed(ELOOP);
    }

    // An existing file at the new name is replaced in one step, with no moment when the name is
    // missing. Both names must be on the same file system, which is why ReplaceFile puts its
    // temporary file beside the target.
    bool Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 || Failed();
    }

    bool SyncDirectory(const std::string& dir) override {
        const int fd = OpenNoInterrupt(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Failed();
        int result;
        do {
            result = ::fsync(fd);
        } while (result != 0 && errno == EINTR);
        // Some file systems keep no directory to sync (EINVAL): their names are as durable as
        // they get.
        const int cause = errno;
        ::close(fd);
        return result == 0 || cause == EINVAL || Failed(cause);
    }

    // Removes a link itself, not what it leads to.
    bool Remove(const std::string& path) override {
        return ::unlink(path.c_str()) == 0 || Failed();
    }

    // A directory that already stands, or a link to one, counts as success and keeps its mode.
    // Parents are not made: a missing one fails with ENOENT.
    bool MakeDirectory(const std::string& path) override {
        if (::mkdir(path.c_str(), 0700) == 0) return true;
        if (errno != EEXIST) return Failed();
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) return Failed();
        return S_ISDIR(info.st_mode) || Failed(ENOTDIR);
    }

    // The names come in the order the system gives them. If reading breaks off, the result is
    // false, but names keeps what was read so far.
    bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
        names.clear();
        DIR* stream = ::opendir(dir.c_str());
        if (stream == nullptr) return Failed();
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(stream);
            if (entry == nullptr) break;
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        // Taken before closedir(), which may change errno.
        const int error = errno;
        ::closedir(stream);
        return error == 0 || Failed(error);
    }
};

}  // namespace

// Built on the first call and shared by all callers, who do not own it.
TFileSystem& RealFileSystem() {
    static TPosixFileSystem fileSystem;
    return fileSystem;
}
