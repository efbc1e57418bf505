/*
 * Reads whole files under a size cap and replaces files through a temporary neighbour that is
 * renamed into place. WriteDurable and ProbeWritable share one chain: CreateTemporary finds an
 * unused name, FinishTemporary writes, flushes and closes, and SyncFolderOf flushes the folder.
 * These helpers throw what Fault builds from errno, while ReadRegular and ProbeWritable report
 * trouble as a result and a message. The names kept between calls are thread_local, so the writer
 * thread and the main thread can both save without sharing them.
 */
#include "engine/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::string_view kTempMark = ".tmp-";

std::runtime_error Fault(const char* what, const std::string& path, int err) {
    return std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(err));
}

void AppendNumber(std::string& s, uint64_t v) {
    // The largest 64-bit value has 20 digits, so the buffer cannot run out and the result needs no
    // check.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, size_t(res.ptr - buf));
}

// The next temporary name for `target`: "target.tmp-PID-N". The process id keeps two processes
// apart, the counter two writes of one process (the writer thread and the main thread).
void TemporaryName(std::string& out, std::string_view target) {
    static std::atomic<uint64_t> counter{0};
    out.assign(target).append(kTempMark);
    AppendNumber(out, uint64_t(::getpid()));
    out.push_back('-');
    // Relaxed order is enough: the numbers only have to differ, and nothing else is published
    // through the counter.
    AppendNumber(out, counter.fetch_add(1, std::memory_order_relaxed));
}

// Creates a new temporary file beside `target`, never through a link nor over a file another
// writer has made; the descriptor, with its name in `tmp`.
int CreateTemporary(std::string& tmp, std::string_view target) {
    // A name already taken, perhaps left by an earlier process with the same id, moves on to the
    // next counter value. Any other error would not go away with a new name and is thrown at once.
    for (int attempt = 0; attempt < 64; ++attempt) {
        TemporaryName(tmp, target);
        const int fd =
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) throw Fault("cannot create", tmp, errno);
    }
    throw Fault("cannot create", tmp, EEXIST);
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from `done`. A signal that
        // interrupts it just repeats the call.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of zero sets no errno; it is reported as a full disk, which also keeps the loop
        // from spinning without progress.
        if (n <= 0) throw Fault("cannot write", name, n < 0 ? errno : ENOSPC);
        done += size_t(n);
    }
}

// Writes, flushes and closes `fd`; on any failure the file is removed and the fault thrown.
void FinishTemporary(int fd, const std::string& tmp, std::string_view bytes) {
    try {
        WriteAll(fd, bytes, tmp);
        // Flushed before the caller renames: otherwise a power cut could leave the new name
        // pointing at content that never reached the disk.
        if (::fsync(fd) != 0) throw Fault("cannot flush", tmp, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // Outside the try block, so that a failed close does not lead to a second close of the same
    // descriptor, whose number another thread may have been given by then.
    if (::close(fd) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int err = errno;
        ::unlink(tmp.c_str());
        throw Fault("cannot write", tmp, err);
    }
}

// Flushes the folder that holds `path`, so that a rename in it reaches the disk.
void SyncFolderOf(const std::string& path) {
    // Keeps its capacity between calls. "saves/a.ini" gives "saves", "/a.ini" gives "/", and a
    // bare "a.ini" gives ".".
    static thread_local std::string folder;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        folder.assign(".");
    else if (slash == 0)
        folder.assign("/");
    else
        folder.assign(path, 0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw Fault("cannot open the folder", folder, errno);
    // A file system that cannot flush a folder (EINVAL) has nothing more to flush.
    const int rc = ::fsync(fd);
    // Taken before the close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL) throw Fault("cannot flush the folder", folder, err);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool TooLarge(const std::string& path, off_t size, size_t maxBytes, std::string& error) {
    if (size >= 0 && uint64_t(size) <= maxBytes) return false;
    error = path + ": " + std::to_string(size) + " bytes, more than the " +
            std::to_string(maxBytes) + " it may hold";
    return true;
}

}  // namespace

Files::Read Files::ReadRegular(const std::string& path, size_t maxBytes, std::string& out,
                               std::string& error) {
    out.clear();
    error.clear();
    struct stat st {};
    // Looked at before opening: opening a FIFO or a device could block or have effects.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        error = path + ": " + std::strerror(errno);
        return Read::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + ": " + KindOf(st.st_mode) + ", not a regular file";
        return Read::Refused;
    }
    if (TooLarge(path, st.st_size, maxBytes, error)) return Read::Refused;
    // O_NONBLOCK keeps this open from waiting if a FIFO took the file's place after the look
    // above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        error = path + ": cannot open: " + std::strerror(errno);
        return Read::Refused;
    }
    // The path may have been swapped between the look and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + ": not a regular file";
        return Read::Refused;
    }
    if (TooLarge(path, st.st_size, maxBytes, error)) {
        ::close(fd);
        return Read::Refused;
    }
    // The size is only a first guess, since the file may change during the read; the loop below
    // trusts the end of file instead.
    out.resize(size_t(st.st_size));
    size_t done = 0;
    for (;;) {
        // One byte of room past the cap shows a file that grew while it was read.
        if (done == out.size()) out.resize(std::min(maxBytes + 1, std::max<size_t>(64, done * 2)));
        // Still full after the resize means the buffer already stands at maxBytes + 1. With a cap
        // of 100, reading a 101st byte ends the loop here, and the check after it refuses the
        // file. A 40-byte file under the same cap grows the buffer to 80, reads zero bytes and
        // ends normally.
        if (done == out.size()) break;
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": cannot read: " + std::strerror(errno);
            ::close(fd);
            out.clear();
            return Read::Refused;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        out.clear();
        error = path + ": grew past the " + std::to_string(maxBytes) + " bytes it may hold";
        return Read::Refused;
    }
    // Cuts off the spare room that was added to find the end of the file.
    out.resize(done);
    return Read::Ok;
}

void Files::WriteDurable(const std::string& path, std::string_view bytes) {
    static thread_local std::string tmp;
    // The temporary name starts with the whole target path, so both lie in the same folder; rename
    // replaces a file in one step only within one file system.
    const int fd = CreateTemporary(tmp, path);
    FinishTemporary(fd, tmp, bytes);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw Fault("cannot replace", path, err);
    }
    // Comes after the rename, so when this throws, `path` already names the new content.
    SyncFolderOf(path);
}

bool Files::ProbeWritable(const std::string& folder, std::string& error) {
    // A whole block, so that a full disk refuses it.
    static const std::string block(4096, 'p');
    std::string tmp;
    try {
        // Gives a name such as ".probe.tmp-812-0", which IsTemporaryName accepts, so a probe left
        // by a killed process is cleared by RemoveStaleTemporaries as well.
        const int fd = CreateTemporary(tmp, folder + "/.probe");
        FinishTemporary(fd, tmp, block);
        if (::unlink(tmp.c_str()) != 0) throw Fault("cannot remove", tmp, errno);
        SyncFolderOf(tmp);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void Files::AppendLine(const std::string& path, std::string_view line) {
    // O_NOFOLLOW refuses a link as the last part of the path, and O_APPEND puts each write at the
    // current end of the file even when others append to it too.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throw Fault("cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error(path + ": not a regular file");
    }
    // The line and its feed are joined first so that they normally go out in one write, with no
    // other appender's text between them.
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    try {
        WriteAll(fd, text, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw Fault("cannot write", path, errno);
}

bool Files::IsTemporaryName(std::string_view name) {
    // The last mark counts, since the target's own name may contain one. "prefs.ini.tmp-812-3"
    // leaves "812-3": digits, one dash, digits. A name that begins with the mark has no target and
    // is refused.
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + kTempMark.size());
    const size_t dash = rest.find('-');
    // Both numbers must be there: "-3" and "812-" are refused here, and a second dash fails the
    // digit check below.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    // A folder that cannot be opened counts as having nothing to remove.
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        if (!IsTemporaryName(e->d_name)) continue;
        const std::string path = folder + "/" + e->d_name;
        struct stat st {};
        // lstat looks at the entry itself, so a link or a folder with a matching name is left
        // alone. Only files really removed are counted.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(d);
    return removed;
}

}  // namespace engine
