// Replaces files durably (Files::WriteDurable), either at once or on a writer thread, so that
// the flushes to the disk of a save in play never hold up a frame.
//
// In the background a write is queued and the call returns; a later write of the same file that
// comes before the first has begun takes its place (only the newest content matters). Flush
// waits for every queued write. Failures are kept with the caller's tag until the main thread
// takes them. The writer thread touches nothing but the bytes it was handed and the files.
// One per process; at once (no thread) until SetBackground(true).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class DurableWriter final {
  public:
    struct Failure {
        std::string tag;      // the caller's name for the write
        std::string message;  // the fault, naming the file
    };

    static DurableWriter& Get();
    ~DurableWriter();

    // Starts or stops the writer thread; stopping writes what is queued first.
    void SetBackground(bool on);
    bool background() const { return thread_.joinable(); }

    // Writes `bytes` to `path`: at once (throwing std::runtime_error on a fault) or queued.
    // After the first write of a path, queuing it again allocates nothing.
    void Write(const std::string& path, std::string_view bytes, std::string_view tag);
    // Returns when every write queued so far has ended.
    void Flush();
    // Moves the failures of queued writes into `out` (oldest first); false when there were none.
    bool TakeFailures(std::vector<Failure>& out);
    // Writes that ended, failed or not, since the process started.
    uint64_t finished() const;
    // Writes handed over since the process started (a replaced queued write counts too).
    uint64_t handed() const;

  private:
    struct Slot {
        std::string path;
        std::string bytes;
        std::string tag;
        uint64_t order = 0;  // when it was queued; the oldest goes first
        bool pending = false;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the thread: a slot is pending, or stop
    std::condition_variable idle_;  // Flush: nothing pending nor in flight
    std::vector<Slot> slots_;
    std::vector<Failure> failures_;
    uint64_t queued_ = 0;
    uint64_t handed_ = 0;
    uint64_t finished_ = 0;
    int inFlight_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
