// The real file system on Windows: handles of the wide-character API behind TFile. Every file
// is binary, names cross to UTF-16 here, and a replacement is one MoveFileExW over the old file.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "sys/file_system.h"
#include "sys/paths.h"
#include "sys/win32_text.h"
#include "sys/windows_errors.h"

namespace {

bool Failed(int error) {
    SetLastFileError(error);
    return false;
}

bool FailedWin32() {
    return Failed(ErrnoOfWin32(::GetLastError()));
}

// What the handle's information tells, as Status tells it. Windows keeps one permission bit,
// read-only, and no owner or group ids.
void FillStatus(const BY_HANDLE_FILE_INFORMATION& info, DWORD type, TFileStatus& status) {
    const bool disk = type == FILE_TYPE_DISK;
    status.Directory = disk && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.Regular = disk && !status.Directory;
    const bool readOnly = disk && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    status.Mode = readOnly ? 0444 : 0666;
    if (status.Directory) status.Mode |= 0111;
    status.Size = disk ? (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow : 0;
    status.Device = disk ? info.dwVolumeSerialNumber : 0;
    status.Inode =
        disk ? (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
    status.Links = disk ? info.nNumberOfLinks : 1;
    status.Owner = 0;
    status.Group = 0;
    // A read-only directory still takes new files on Windows: only a file's bit refuses.
    status.WriteRefusal = readOnly && !status.Directory ? EACCES : 0;
}

// Read and write chunks fit the API's 32-bit counts.
constexpr size_t MaxChunk = 1u << 30;

class TWin32File : public TFile {
  public:
    explicit TWin32File(HANDLE handle) : handle_(handle) {}
    ~TWin32File() override {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    TWin32File(const TWin32File&) = delete;
    TWin32File& operator=(const TWin32File&) = delete;

    bool Seek(uint64_t offset) override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        if (offset > static_cast<uint64_t>(std::numeric_limits<LONGLONG>::max()))
            return Failed(EINVAL);
        LARGE_INTEGER to;
        to.QuadPart = static_cast<LONGLONG>(offset);
        return ::SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) || FailedWin32();
    }

    bool ReadExact(void* buffer, size_t count) override {
        auto* bytes = static_cast<unsigned char*>(buffer);
        while (count > 0) {
            const long got = ReadSome(bytes, count);
            if (got < 0) return false;
            if (got == 0) return Failed(ENODATA);  // the end of the file came too early
            bytes += got;
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    long ReadSome(void* buffer, size_t count) override {
        if (handle_ == INVALID_HANDLE_VALUE) {
            Failed(EBADF);
            return -1;
        }
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(count < MaxChunk ? count : MaxChunk);
        if (!::ReadFile(handle_, buffer, chunk, &got, nullptr)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
            FailedWin32();
            return -1;
        }
        return static_cast<long>(got);
    }

    bool WriteExact(const void* buffer, size_t count) override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        const auto* bytes = static_cast<const unsigned char*>(buffer);
        while (count > 0) {
            DWORD put = 0;
            const DWORD chunk = static_cast<DWORD>(count < MaxChunk ? count : MaxChunk);
            if (!::WriteFile(handle_, bytes, chunk, &put, nullptr)) return FailedWin32();
            if (put == 0) return Failed(ENOSPC);
            bytes += put;
            count -= put;
        }
        return true;
    }

    bool Size(uint64_t& size) override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        LARGE_INTEGER length;
        if (!::GetFileSizeEx(handle_, &length)) return FailedWin32();
        size = static_cast<uint64_t>(length.QuadPart);
        return true;
    }

    // Windows keeps one bit of the permissions: a file without its owner's write bit is
    // read-only.
    bool SetMode(uint32_t mode) override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        FILE_BASIC_INFO info{};
        if (!::GetFileInformationByHandleEx(handle_, FileBasicInfo, &info, sizeof info))
            return FailedWin32();
        DWORD attributes = info.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        if ((mode & 0200) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
        if (attributes == info.FileAttributes) return true;
        info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
        return ::SetFileInformationByHandle(handle_, FileBasicInfo, &info, sizeof info) ||
               FailedWin32();
    }

    bool SetOwner(uint32_t, uint32_t) override { return true; }

    bool Status(TFileStatus& status) override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        BY_HANDLE_FILE_INFORMATION info;
        if (!::GetFileInformationByHandle(handle_, &info)) return FailedWin32();
        FillStatus(info, ::GetFileType(handle_), status);
        status.WriteRefusal = 0;
        return true;
    }

    bool Sync() override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        return ::FlushFileBuffers(handle_) || FailedWin32();
    }

    // Empties the file from its start.
    bool Truncate() {
        LARGE_INTEGER start{};
        return (::SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) &&
                ::SetEndOfFile(handle_)) ||
               FailedWin32();
    }

    bool Close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return Failed(EBADF);
        const bool closed = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed || FailedWin32();
    }

  private:
    HANDLE handle_;
};

// Others may read and write the file while the program has it open, as on POSIX; a program
// that shares it with nobody (the game, while it runs) makes the open fail as in use.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Keeps handle only when it is a file on a disk: a directory, a device (CON, NUL) or a pipe
// is refused.
std::unique_ptr<TFile> AdoptRegularFile(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) {
        FailedWin32();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK &&
                         ::GetFileInformationByHandle(handle, &info) &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (!regular) {
        ::CloseHandle(handle);
        Failed(NotRegularFileError);
        return nullptr;
    }
    return std::make_unique<TWin32File>(handle);
}

HANDLE Open(const std::string& path, DWORD access, DWORD disposition, DWORD attributes = 0) {
    return ::CreateFileW(WideName(path).c_str(), access, ShareAll, nullptr, disposition,
                         attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes, nullptr);
}

// A handle that only asks about the name, a directory's too.
HANDLE OpenForQuestions(const std::string& path) {
    return ::CreateFileW(WideName(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

DWORD Attributes(const std::string& path) {
    return ::GetFileAttributesW(WideName(path).c_str());
}

// A directory is refused before it is opened: opening one for data says only "access denied".
bool IsDirectoryName(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsRegularName(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// Windows refuses to write a read-only file, whoever asks (wine's administrator is let in).
bool IsReadOnlyName(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Windows says only "access denied" when a file cannot be replaced because a program holds it
// open: a second open tells whether that is the cause.
int ReplacementError(const std::string& target, DWORD error) {
    if (error != ERROR_ACCESS_DENIED) return ErrnoOfWin32(error);
    const HANDLE probe = ::CreateFileW(WideName(target).c_str(), DELETE, ShareAll, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return EACCES;
    }
    return ErrnoOfWin32(::GetLastError());
}

bool QueryFile(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, DWORD& type) {
    const HANDLE handle = OpenForQuestions(path);
    if (handle == INVALID_HANDLE_VALUE) return FailedWin32();
    type = ::GetFileType(handle);
    const bool known = ::GetFileInformationByHandle(handle, &info) || type != FILE_TYPE_DISK;
    if (!known) FailedWin32();
    ::CloseHandle(handle);
    return known;
}

class TWin32FileSystem : public TFileSystem {
  public:
    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override {
        if (IsDirectoryName(path)) return Refused();
        if (IsReadOnlyName(path)) {
            Failed(EACCES);
            return nullptr;
        }
        return AdoptRegularFile(Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING));
    }

    std::unique_ptr<TFile> OpenRead(const std::string& path) override {
        if (IsDirectoryName(path)) return Refused();
        return AdoptRegularFile(Open(path, GENERIC_READ, OPEN_EXISTING));
    }

    std::unique_ptr<TFile> CreateTruncate(const std::string& path) override {
        if (IsDirectoryName(path)) return Refused();
        if (IsReadOnlyName(path)) {
            Failed(EACCES);
            return nullptr;
        }
        // Opened first and emptied after the check, so that a device's name is left alone.
        std::unique_ptr<TFile> file =
            AdoptRegularFile(Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS));
        if (!file) return nullptr;
        return static_cast<TWin32File*>(file.get())->Truncate() ? std::move(file) : nullptr;
    }

    std::unique_ptr<TFile> CreateNew(const std::string& path, uint32_t mode) override {
        std::unique_ptr<TFile> file =
            AdoptRegularFile(Open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
        if (file && (mode & 0200) == 0 && !file->SetMode(mode)) return nullptr;
        return file;
    }

    bool Exists(const std::string& path) override {
        return Attributes(path) != INVALID_FILE_ATTRIBUTES || FailedWin32();
    }

    bool SameFile(const std::string& a, const std::string& b) override {
        BY_HANDLE_FILE_INFORMATION infoA, infoB;
        DWORD typeA = 0, typeB = 0;
        return QueryFile(a, infoA, typeA) && QueryFile(b, infoB, typeB) &&
               typeA == FILE_TYPE_DISK && typeB == FILE_TYPE_DISK &&
               infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
               infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
               infoA.nFileIndexLow == infoB.nFileIndexLow;
    }

    bool Status(const std::string& path, TFileStatus& status) override {
        BY_HANDLE_FILE_INFORMATION info{};
        DWORD type = 0;
        if (!QueryFile(path, info, type)) return false;
        FillStatus(info, type, status);
        return true;
    }

    // Symbolic links on Windows are rare and need rights to make; a file that is one is
    // replaced where it leads, as on POSIX.
    bool ResolveLinks(const std::string& path, std::string& resolved) override {
        const DWORD attributes = Attributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            resolved = ExpandPath(path);
            return true;
        }
        const HANDLE handle = OpenForQuestions(path);
        if (handle == INVALID_HANDLE_VALUE) return FailedWin32();
        std::wstring target(MAX_PATH, L'\0');
        DWORD length = ::GetFinalPathNameByHandleW(handle, target.data(),
                                                   static_cast<DWORD>(target.size()), 0);
        if (length >= target.size()) {
            target.resize(length + 1);
            length = ::GetFinalPathNameByHandleW(handle, target.data(),
                                                 static_cast<DWORD>(target.size()), 0);
        }
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        if (length == 0 || length >= target.size()) return Failed(ErrnoOfWin32(error));
        target.resize(length);
        // "\\?\C:\..." and "\\?\UNC\server\..." as the program writes them.
        if (target.rfind(L"\\\\?\\UNC\\", 0) == 0) {
            target = L"\\\\" + target.substr(8);
        } else if (target.rfind(L"\\\\?\\", 0) == 0) {
            target = target.substr(4);
        }
        resolved = ExpandPath(Utf8Name(target));
        return true;
    }

    bool Rename(const std::string& from, const std::string& to) override {
        if (::MoveFileExW(WideName(from).c_str(), WideName(to).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        // A file that is open, as the one a save replaces stays open (shared for deletion)
        // until the new one stands, is not renamed over: ReplaceFileW swaps the names instead.
        DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED && IsRegularName(to)) {
            if (::ReplaceFileW(WideName(to).c_str(), WideName(from).c_str(), nullptr,
                               REPLACEFILE_WRITE_THROUGH, nullptr, nullptr))
                return true;
            error = ::GetLastError();
            // Its own words for a replaced file that another program holds.
            if (error == ERROR_UNABLE_TO_REMOVE_REPLACED) error = ERROR_ACCESS_DENIED;
        }
        return Failed(ReplacementError(to, error));
    }

    // MOVEFILE_WRITE_THROUGH has made the rename itself durable; Windows has no way to sync
    // a directory's names apart from that.
    bool SyncDirectory(const std::string& dir) override {
        return IsDirectoryName(dir) || Failed(ENOENT);
    }

    bool Remove(const std::string& path) override {
        return ::DeleteFileW(WideName(path).c_str()) || FailedWin32();
    }

    bool MakeDirectory(const std::string& path) override {
        if (::CreateDirectoryW(WideName(path).c_str(), nullptr)) return true;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return FailedWin32();
        return IsDirectoryName(path) || Failed(ENOTDIR);
    }

    bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
        names.clear();
        WIN32_FIND_DATAW entry;
        const HANDLE find = ::FindFirstFileW(WideName(JoinPath(dir, "*")).c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE) return FailedWin32();
        do {
            const std::wstring_view name = entry.cFileName;
            if (name != L"." && name != L"..") names.push_back(Utf8Text(name));
        } while (::FindNextFileW(find, &entry));
        const DWORD error = ::GetLastError();
        ::FindClose(find);
        return error == ERROR_NO_MORE_FILES || Failed(ErrnoOfWin32(error));
    }

  private:
    static std::unique_ptr<TFile> Refused() {
        Failed(NotRegularFileError);
        return nullptr;
    }
};

}  // namespace

TFileSystem& RealFileSystem() {
    static TWin32FileSystem fileSystem;
    return fileSystem;
}
