#include "sys/file_system.h"

namespace {

TFileSystem* currentFileSystem = nullptr;

}  // namespace

TFileSystem& FileSystem() {
    return currentFileSystem ? *currentFileSystem : RealFileSystem();
}

void SetFileSystem(TFileSystem* fs) {
    currentFileSystem = fs;
}
