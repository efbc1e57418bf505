/*
 * Hands file contents to Files::WriteDurable, either on the caller's thread or through one slot
 * per path that Run drains in the order of queueing. Write fills a slot and signals wake_; Run
 * takes the bytes out under mutex_, writes them with the mutex free, then signals idle_ for Flush.
 * A fault reaches a direct caller as an exception, but that of a queued write is kept for
 * TakeFailures.
 */
#include "engine/platform/DurableWriter.h"

#include <exception>

#include "engine/platform/Files.h"

namespace engine {

DurableWriter& DurableWriter::Get() {
    static DurableWriter writer;
    return writer;
}

DurableWriter::~DurableWriter() {
    SetBackground(false);
}

void DurableWriter::SetBackground(bool on) {
    if (on == background()) return;
    if (on) {
        std::lock_guard lock(mutex_);
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that Run cannot find stop_ false and then miss the signal before
        // it begins to wait.
        stop_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex free, because Run needs it to drain the slots that are left.
    thread_.join();
}

void DurableWriter::Write(const std::string& path, std::string_view bytes, std::string_view tag) {
    if (!background()) {
        {
            std::lock_guard lock(mutex_);
            ++handed_;
        }
        Files::WriteDurable(path, bytes);
        std::lock_guard lock(mutex_);
        ++finished_;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++handed_;
        Slot* slot = nullptr;
        // Slots are never removed, so a path finds its old slot again and reuses the capacity of
        // its strings.
        for (Slot& s : slots_)
            if (s.path == path) slot = &s;
        if (!slot) {
            slots_.emplace_back();
            slot = &slots_.back();
            slot->path = path;
        }
        slot->bytes.assign(bytes);
        slot->tag.assign(tag);
        // A write that replaces a queued one keeps its place in the line.
        if (!slot->pending) slot->order = ++queued_;
        slot->pending = true;
    }
    wake_.notify_one();
}

void DurableWriter::Flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    idle_.wait(lock, [this] {
        // Run clears pending before it writes, so the slots alone would look idle while a write is
        // still under way.
        if (inFlight_ > 0) return false;
        for (const Slot& s : slots_)
            if (s.pending) return false;
        return true;
    });
}

bool DurableWriter::TakeFailures(std::vector<Failure>& out) {
    std::lock_guard lock(mutex_);
    if (failures_.empty()) return false;
    for (Failure& f : failures_) out.push_back(std::move(f));
    failures_.clear();
    return true;
}

uint64_t DurableWriter::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

uint64_t DurableWriter::handed() const {
    std::lock_guard lock(mutex_);
    return handed_;
}

void DurableWriter::Run() {
    // The thread's own copies, swapped with a slot's so that no write allocates once warm.
    std::string path, bytes, tag;
    std::unique_lock lock(mutex_);
    for (;;) {
        Slot* next = nullptr;
        for (Slot& s : slots_)
            if (s.pending && (!next || s.order < next->order)) next = &s;
        if (!next) {
            // Looked at only when no slot is pending, which is why stopping still writes
            // everything queued.
            if (stop_) return;
            wake_.wait(lock);
            continue;
        }
        path.assign(next->path);
        bytes.swap(next->bytes);
        tag.assign(next->tag);
        // Cleared before the mutex is let go, so a Write of the same path during the disk work
        // queues the slot afresh, with a new place in the line, and is not lost.
        next->pending = false;
        ++inFlight_;
        lock.unlock();
        std::string fault;
        try {
            Files::WriteDurable(path, bytes);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        lock.lock();
        if (!fault.empty()) failures_.push_back({tag, std::move(fault)});
        --inFlight_;
        ++finished_;
        idle_.notify_all();
    }
}

}  // namespace engine
