// A file system held in memory: files are byte vectors under their full names, directories a
// set of names. The fuzz targets run the program's loads and saves on it so that no input costs
// a system call, and a test can change a file's bytes between two operations as another program
// would. Failures give the errno values the real one gives; there are no symbolic links.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sys/file_system.h"

class TMemoryFileSystem : public TFileSystem {
  public:
    using TBytes = std::vector<uint8_t>;
    struct TNode {
        TBytes Bytes;
        uint32_t Mode = 0644;
        uint32_t Owner = 0;
        uint32_t Group = 0;
        uint64_t Inode = 0;
    };

    TMemoryFileSystem() { Clear(); }

    // Creates or replaces the file of that name, and the directories above it.
    void Put(const std::string& path, TBytes bytes, uint32_t mode = 0644);
    // Gives the file at from a second name, to (a hard link).
    bool Link(const std::string& from, const std::string& to);
    // The file's bytes, or nullptr when there is no such file. Changing them changes the file,
    // also under the files opened on it.
    TBytes* Find(const std::string& path);
    // Removes every file and directory but the root.
    void Clear();
    // The files by name.
    const std::map<std::string, std::shared_ptr<TNode>>& Files() const { return files_; }
    // How many operations changed a file or a directory so far.
    long Writes() const { return writes_; }

    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override;
    std::unique_ptr<TFile> OpenRead(const std::string& path) override;
    std::unique_ptr<TFile> CreateTruncate(const std::string& path) override;
    std::unique_ptr<TFile> CreateNew(const std::string& path, uint32_t mode) override;
    bool Exists(const std::string& path) override;
    bool SameFile(const std::string& a, const std::string& b) override;
    bool Status(const std::string& path, TFileStatus& status) override;
    bool ResolveLinks(const std::string& path, std::string& resolved) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool SyncDirectory(const std::string& dir) override;
    bool Remove(const std::string& path) override;
    bool MakeDirectory(const std::string& path) override;
    bool ListDirectory(const std::string& dir, std::vector<std::string>& names) override;

  private:
    // The file of that name, or nullptr with LastFileError() set.
    std::shared_ptr<TNode> Lookup(const std::string& path);
    // True when the directory that would hold path exists; sets LastFileError() otherwise.
    bool ParentExists(const std::string& path);
    std::unique_ptr<TFile> Open(std::shared_ptr<TNode> node, bool readable, bool writable);
    std::shared_ptr<TNode> NewNode(TBytes bytes, uint32_t mode);

    std::map<std::string, std::shared_ptr<TNode>> files_;
    std::set<std::string> directories_;
    long writes_ = 0;
    uint64_t lastInode_ = 0;
};
