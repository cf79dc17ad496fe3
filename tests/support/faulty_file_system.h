// A file system for fault sweeps: it passes every operation on to another file system, counts
// the operations by kind and fails exactly one chosen occurrence. Run a flow once to count its
// operations, then run it again failing each one in turn.
#pragma once

#include <array>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sys/file_system.h"

enum class FileOp {
    OpenReadWrite,
    OpenRead,
    CreateTruncate,
    Exists,
    SameFile,
    Seek,
    Read,  // ReadExact and ReadSome
    Write,
    Sync,
    Close,
    CreateNew,
    Size,
    SetMode,
    Status,
    ResolveLinks,
    Rename,
    Remove,
    MakeDirectory,
    ListDirectory,
    SetOwner,
    FileStatus,  // Status of an open file
    SyncDirectory,
};
inline constexpr int kFileOpCount = static_cast<int>(FileOp::SyncDirectory) + 1;

const char* FileOpName(FileOp op);

enum class FaultKind {
    Error,  // the operation reports failure and does nothing
    // A read delivers fewer bytes (ReadExact fails after filling half the buffer, ReadSome
    // returns what it read of half the count, so 0 for a count of 1, which looks like the end
    // of the file); a write really writes the first half, then reports failure.
    // For the other operations it is the same as Error.
    Short,
};

// Files opened through it hold a pointer back to it: they must not outlive it.
class TFaultyFileSystem : public TFileSystem {
  public:
    TFaultyFileSystem() : TFaultyFileSystem(RealFileSystem()) {}
    explicit TFaultyFileSystem(TFileSystem& inner) : inner_(inner) {}
    // Open files point back at it, so it stays where it is.
    TFaultyFileSystem(const TFaultyFileSystem&) = delete;
    TFaultyFileSystem& operator=(const TFaultyFileSystem&) = delete;

    // Fails the occurrence-th (0-based, counted since the last Reset) operation of kind op, with
    // error as its cause (a short write says the disk is full).
    void FailAt(FileOp op, int occurrence, FaultKind kind = FaultKind::Error, int error = EIO);
    // Called before each operation is counted, with its kind: a test plays another program there
    // (one that writes the file between two steps of a save). Reset keeps it.
    void BeforeEach(std::function<void(FileOp)> hook) { beforeEach_ = std::move(hook); }
    // Counts of the operations done since the last Reset.
    int Count(FileOp op) const { return counts_[static_cast<int>(op)]; }
    // True when the chosen failure has been injected.
    bool Triggered() const { return triggered_; }
    // Clears the counts and the chosen failure.
    void Reset();

    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override;
    std::unique_ptr<TFile> OpenRead(const std::string& path) override;
    std::unique_ptr<TFile> CreateTruncate(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool SameFile(const std::string& a, const std::string& b) override;
    std::unique_ptr<TFile> CreateNew(const std::string& path, uint32_t mode) override;
    bool Status(const std::string& path, TFileStatus& status) override;
    bool ResolveLinks(const std::string& path, std::string& resolved) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool SyncDirectory(const std::string& dir) override;
    bool Remove(const std::string& path) override;
    bool MakeDirectory(const std::string& path) override;
    bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override;

    // Counts one operation of kind op; true when this one is to fail, its cause then noted.
    bool CountAndCheck(FileOp op);
    FaultKind Kind() const { return failKind_; }

  private:
    std::unique_ptr<TFile> Wrap(std::unique_ptr<TFile> file);

    TFileSystem& inner_;
    std::array<int, kFileOpCount> counts_{};
    bool armed_ = false;
    bool triggered_ = false;
    FileOp failOp_ = FileOp::OpenReadWrite;
    int failOccurrence_ = 0;
    FaultKind failKind_ = FaultKind::Error;
    int failError_ = EIO;
    std::function<void(FileOp)> beforeEach_;
};

// Makes a TFaultyFileSystem the program's file system for the lifetime of this object.
class TFaultyFileSystemScope {
  public:
    explicit TFaultyFileSystemScope(TFaultyFileSystem& fs) { SetFileSystem(&fs); }
    ~TFaultyFileSystemScope() { SetFileSystem(nullptr); }
    TFaultyFileSystemScope(const TFaultyFileSystemScope&) = delete;
    TFaultyFileSystemScope& operator=(const TFaultyFileSystemScope&) = delete;
};
