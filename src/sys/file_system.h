// Files of bytes and the questions the program asks the file system. Everything goes through
// one replaceable TFileSystem so that tests can fail any single operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What Status tells of a name (links followed) or of an open file.
struct TFileStatus {
    bool Regular = false;
    bool Directory = false;
    int WriteRefusal = 0;  // 0 when it may be opened for writing, else the cause
    uint32_t Mode = 0;     // the permission bits
    uint64_t Size = 0;
    // Which file it is: two names, or a name and an open file, with the same pair are one file.
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint64_t Links = 1;  // the names the file has (hard links)
    uint32_t Owner = 0;  // user and group ids; 0 where the system has none
    uint32_t Group = 0;
};

// An open file of bytes. Each operation reports whether it succeeded; a failed one leaves its
// cause in LastFileError().
class TFile {
  public:
    virtual ~TFile() = default;  // closes the file if Close() was not called (result ignored)

    virtual bool Seek(uint64_t offset) = 0;
    // Reads exactly count bytes; a short read is a failure.
    virtual bool ReadExact(void* buffer, size_t count) = 0;
    // Reads up to count bytes: the number read, 0 at the end of the file, -1 on an error.
    virtual long ReadSome(void* buffer, size_t count) = 0;
    // Writes exactly count bytes; a short write is a failure.
    virtual bool WriteExact(const void* buffer, size_t count) = 0;
    // The file's length in bytes now.
    virtual bool Size(uint64_t& size) = 0;
    // Sets the permission bits (the low 12 bits of mode).
    virtual bool SetMode(uint32_t mode) = 0;
    // Gives the file to that owner and group (the ids Status tells). Where the system has no
    // such ids, nothing to do.
    virtual bool SetOwner(uint32_t owner, uint32_t group) = 0;
    // What the open file is now, whatever name it has by then (WriteRefusal is left 0).
    virtual bool Status(TFileStatus& status) = 0;
    // Makes the written bytes reach the disk.
    virtual bool Sync() = 0;
    virtual bool Close() = 0;
};

class TFileSystem {
  public:
    virtual ~TFileSystem() = default;

    // An existing regular file opened for reading and writing; never created, truncated or
    // extended. Directories, devices and pipes are refused at once, without blocking.
    virtual std::unique_ptr<TFile> OpenReadWrite(const std::string& path) = 0;
    // An existing regular file opened for reading only.
    virtual std::unique_ptr<TFile> OpenRead(const std::string& path) = 0;
    // A regular file created, or emptied when it exists, for writing.
    virtual std::unique_ptr<TFile> CreateTruncate(const std::string& path) = 0;
    // A file created for writing that must not exist yet, with the permission bits mode less
    // the process's umask.
    virtual std::unique_ptr<TFile> CreateNew(const std::string& path, uint32_t mode) = 0;

    // The existence probe: true when something of that name exists (it is not opened).
    virtual bool Exists(const std::string& path) = 0;
    // True when both names exist and name the same file (device and inode).
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;
    // What the name is, symbolic links followed; false when it cannot be found out (a name that
    // does not exist among the causes).
    virtual bool Status(const std::string& path, TFileStatus& status) = 0;
    // The name that symbolic links at path lead to in the end: path itself when it is no link;
    // a link to a name that does not exist (yet) leads to that name.
    virtual bool ResolveLinks(const std::string& path, std::string& resolved) = 0;
    // Gives the file from the name to; a file of that name is replaced in one step.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Makes the names in dir (a file renamed into it, made or removed) reach the disk.
    virtual bool SyncDirectory(const std::string& dir) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Makes one directory, readable by its owner only; one that exists already counts.
    virtual bool MakeDirectory(const std::string& path) = 0;
    // The names in dir other than "." and "..", in no particular order.
    virtual bool ListDirectory(const std::string& dir, std::vector<std::string>& names) = 0;
};

// The file system the program uses: the real one unless a test put another in its place.
TFileSystem& FileSystem();
// Replaces the file system (nullptr puts the real one back). The caller keeps ownership.
void SetFileSystem(TFileSystem* fs);
// The operating system's file system, whatever SetFileSystem put in place (for wrappers).
TFileSystem& RealFileSystem();

// The cause of the last failed file operation: an errno value, or one of the program's own
// below; 0 when none is known.
int LastFileError();
void SetLastFileError(int error);
// An existing name that is no regular file (a directory, a device, a pipe).
inline constexpr int NotRegularFileError = -1;
// Another program holds the file open and shares it with no writer (Windows: the game running).
inline constexpr int FileInUseError = -2;
// A drive with no disc or card in it, or one that is no longer connected (Windows).
inline constexpr int DriveNotReadyError = -3;
// A network drive or share that cannot be reached: its server is not there, or it went away
// while in use (Windows).
inline constexpr int NetworkUnreachableError = -4;
// The words for a cause: the system's own for an errno value.
std::string FileErrorText(int error);
