// The file system as the game uses it: whole files read under a size cap, files replaced so that
// a crash or a power cut leaves either the old or the new content, never a short file, a
// writable-folder probe, and one-line appends to a log.
//
// Writing: the bytes go to a temporary file in the target's folder with a name no other writer
// uses (created exclusively, never through a link), are flushed to the disk, renamed over the
// target, and the folder itself is flushed so that the rename survives a power cut too.
// Reading: only regular files are read (a FIFO, a device or a folder is refused without being
// opened for long), and never more than the caller's cap.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Files final {
  public:
    enum class Read { Ok, Missing, Refused };

    // Reads all of `path` into `out` when it is a regular file of at most `maxBytes` bytes
    // (a link to one is followed). Missing: nothing at that path. Refused: `error` names the
    // file and says why; `out` is then empty.
    static Read ReadRegular(const std::string& path, size_t maxBytes, std::string& out,
                            std::string& error);

    // Replaces `path` with `bytes` durably (see above); throws std::runtime_error naming the
    // file and the reason. A save after the first allocates nothing on the success path.
    static void WriteDurable(const std::string& path, std::string_view bytes);

    // Creates, writes, flushes and removes a probe file in `folder`; false with a message when
    // any step fails (a read-only folder, a full disk).
    static bool ProbeWritable(const std::string& folder, std::string& error);

    // Appends `line` and a line feed to the regular file `path` (created when missing); throws
    // std::runtime_error when it cannot. Never blocks on a FIFO in the file's place.
    static void AppendLine(const std::string& path, std::string_view line);

    // Removes the temporary files that a writer killed mid-save left in `folder`; the number
    // removed. Only safe while this process holds the folder's lock.
    static int RemoveStaleTemporaries(const std::string& folder);

    // Whether `name` is one of WriteDurable's temporary names.
    static bool IsTemporaryName(std::string_view name);
};

}  // namespace engine
