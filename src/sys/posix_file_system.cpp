// The real file system: POSIX descriptors behind TFile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>

#include "sys/file_system.h"

namespace {

class TPosixFile : public TFile {
  public:
    explicit TPosixFile(int fd) : fd_(fd) {}
    ~TPosixFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    TPosixFile(const TPosixFile&) = delete;
    TPosixFile& operator=(const TPosixFile&) = delete;

    bool Seek(uint64_t offset) override {
        if (fd_ < 0 || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
            return false;
        }
        return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
    }

    bool ReadExact(void* buffer, size_t count) override {
        if (fd_ < 0) return false;
        auto* bytes = static_cast<unsigned char*>(buffer);
        while (count > 0) {
            const ssize_t got = ::read(fd_, bytes, count);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;  // an error, or the end of the file came too early
            bytes += got;
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    long ReadSome(void* buffer, size_t count) override {
        if (fd_ < 0) return -1;
        if (count > static_cast<size_t>(LONG_MAX)) count = static_cast<size_t>(LONG_MAX);
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, count);
            if (got >= 0) return static_cast<long>(got);
            if (errno != EINTR) return -1;
        }
    }

    bool WriteExact(const void* buffer, size_t count) override {
        if (fd_ < 0) return false;
        const auto* bytes = static_cast<const unsigned char*>(buffer);
        while (count > 0) {
            const ssize_t put = ::write(fd_, bytes, count);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            bytes += put;
            count -= static_cast<size_t>(put);
        }
        return true;
    }

    bool Sync() override {
        if (fd_ < 0) return false;
        for (;;) {
            if (::fsync(fd_) == 0) return true;
            if (errno != EINTR) return false;
        }
    }

    bool Close() override {
        if (fd_ < 0) return false;
        // The descriptor is gone after close() whatever it returns, so it is never retried.
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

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
    if (fd < 0) return nullptr;
    struct stat info;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (truncate && !TruncateNoInterrupt(fd))) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TPosixFile>(fd);
}

constexpr int kCommonFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

class TPosixFileSystem : public TFileSystem {
  public:
    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override {
        return AdoptRegularFile(OpenNoInterrupt(path.c_str(), O_RDWR | kCommonFlags));
    }

    std::unique_ptr<TFile> OpenRead(const std::string& path) override {
        return AdoptRegularFile(OpenNoInterrupt(path.c_str(), O_RDONLY | kCommonFlags));
    }

    std::unique_ptr<TFile> CreateTruncate(const std::string& path) override {
        return AdoptRegularFile(
            OpenNoInterrupt(path.c_str(), O_WRONLY | O_CREAT | kCommonFlags, 0666), true);
    }

    bool Exists(const std::string& path) override {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0;
    }

    bool SameFile(const std::string& a, const std::string& b) override {
        struct stat infoA, infoB;
        return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 &&
               infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    }
};

}  // namespace

TFileSystem& RealFileSystem() {
    static TPosixFileSystem fileSystem;
    return fileSystem;
}
