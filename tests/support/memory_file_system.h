// A file system held in memory: files are byte vectors under their full names. The fuzz targets
// run the program's loads and saves on it so that no input costs a system call, and a test can
// change a file's bytes between two operations as another program would.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sys/file_system.h"

class TMemoryFileSystem : public TFileSystem {
  public:
    using TBytes = std::vector<uint8_t>;

    // Creates or replaces the file of that name.
    void Put(const std::string& path, TBytes bytes);
    // The file's bytes, or nullptr when there is no such file. Changing them changes the file,
    // also under the files opened on it.
    TBytes* Find(const std::string& path);
    // Removes every file.
    void Clear() { files_.clear(); }
    // The names and bytes of all files.
    const std::map<std::string, std::shared_ptr<TBytes>>& Files() const { return files_; }
    // How many writes and truncations changed a file so far.
    long Writes() const { return writes_; }

    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override;
    std::unique_ptr<TFile> OpenRead(const std::string& path) override;
    std::unique_ptr<TFile> CreateTruncate(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool SameFile(const std::string& a, const std::string& b) override;

  private:
    std::unique_ptr<TFile> Open(const std::string& path, bool writable);

    std::map<std::string, std::shared_ptr<TBytes>> files_;
    long writes_ = 0;
};
