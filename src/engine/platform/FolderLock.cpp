/*
 * Guards a folder with flock on a file inside it. Acquire keeps the descriptor open in fd_, and
 * the lock lasts as long as that descriptor does; IsHeld probes with a descriptor of its own. The
 * process id in the file only serves messages: the lock decides who owns the folder, never the
 * text.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The process id written in the lock file, or empty.
std::string ReadHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string s(buf, size_t(n));
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    // Anything but digits gives an empty id, and the message then leaves the process out.
    for (char c : s)
        if (c < '0' || c > '9') return {};
    return s;
}

std::string HolderText(const std::string& pid) {
    return pid.empty() ? std::string() : " (process " + pid + ")";
}

}  // namespace

bool FolderLock::Acquire(const std::string& folder, std::string& error) {
    // Lets go of this object's own lock first. flock treats two opens of one file as rivals even
    // within a process, so taking the same folder again would otherwise be refused.
    Release();
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before ReadHolder and close can change errno.
        const int err = errno;
        const std::string pid = ReadHolder(fd);
        ::close(fd);
        if (err == EWOULDBLOCK)
            error = "already running on the data folder " + folder + HolderText(pid);
        else
            error = "cannot lock the data folder " + folder + ": " + std::strerror(err);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: "678" written over "12345" would leave a stray "5" line behind, and
    // ReadHolder would reject the whole text.
    if (::ftruncate(fd, 0) == 0) {
        // The id is only for the message of a second game; a failure to write it is harmless.
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool FolderLock::IsHeld(const std::string& folder, std::string& holder) {
    holder.clear();
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = false;
    // A shared lock is refused while another descriptor holds the exclusive one. Any other error
    // counts as not held.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
    } else {
        ::flock(fd, LOCK_UN);
    }
    if (held) holder = ReadHolder(fd);
    ::close(fd);
    return held;
}

}  // namespace engine
