// Files of bytes and the questions the program asks the file system. Everything goes through
// one replaceable TFileSystem so that tests can fail any single operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// An open file of bytes. Each operation reports whether it succeeded.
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

    // The existence probe: true when something of that name exists (it is not opened).
    virtual bool Exists(const std::string& path) = 0;
    // True when both names exist and name the same file (device and inode).
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;
};

// The file system the program uses: the real one unless a test put another in its place.
TFileSystem& FileSystem();
// Replaces the file system (nullptr puts the real one back). The caller keeps ownership.
void SetFileSystem(TFileSystem* fs);
// The operating system's file system, whatever SetFileSystem put in place (for wrappers).
TFileSystem& RealFileSystem();
