// An exclusive lock on a data folder, so that two games never write the same saves. The lock is
// a file in the folder holding the owner's process id; the operating system lets it go when the
// process ends, however it ends, so a crash never leaves the folder locked.
#pragma once

#include <string>

namespace engine {

class FolderLock final {
  public:
    static constexpr const char* kFileName = "starsail.lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    // Takes the lock on `folder` (which must exist). False with a message when another process
    // holds it ("already running", the folder and that process) or the lock file cannot be made.
    bool Acquire(const std::string& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

    // Whether a process (this one included) holds the lock on `folder` now; its process id in
    // `holder` when known. Takes nothing and creates nothing.
    static bool IsHeld(const std::string& folder, std::string& holder);

  private:
    int fd_ = -1;
};

}  // namespace engine
