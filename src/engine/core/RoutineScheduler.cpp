/*
 * Runs the timed routines and delayed calls of components. Start puts a routine in a slot and
 * resumes it at once; each wait then records in that slot which coroutine to resume and when.
 * RunDue resumes the slots that are due, then makes the delayed calls that are due. The awaitables
 * find their slot through two globals that are set only during Resume. Stopping a routine just
 * marks its slot, and Sweep later destroys the frame, but not while that routine is running.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Plain globals shared by all schedulers, so routines must be started and resumed on one thread.
RoutineSlot* g_slot = nullptr;
RoutineScheduler* g_scheduler = nullptr;

// Sets the slot being resumed for the awaitables, and restores the outer one after.
struct CurrentScope {
    RoutineSlot* savedSlot;
    RoutineScheduler* savedScheduler;
    CurrentScope(RoutineSlot* s, RoutineScheduler* r)
        : savedSlot(g_slot), savedScheduler(g_scheduler) {
        g_slot = s;
        g_scheduler = r;
    }
    // A routine that starts another nests one Resume in the other. Without this restore, the outer
    // routine's next wait would be recorded in the inner slot.
    ~CurrentScope() {
        g_slot = savedSlot;
        g_scheduler = savedScheduler;
    }
};
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A child hands control back to its parent; a started routine returns to the scheduler.
    if (auto parent = h.promise().continuation) {
        // The child is finished, so the slot must point at the parent before the parent runs on.
        if (g_slot) g_slot->leaf = parent;
        return parent;
    }
    // Control returns to Resume. The root stays suspended at its end, so done() can still be asked
    // until its frame is destroyed.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    // Set before the child runs, since a child that never waits reaches its end at once and needs
    // to know its parent.
    handle_.promise().continuation = parent;
    if (g_slot) g_slot->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    // Rethrows a child's failure at the parent's co_await, where the parent may catch it;
    // otherwise it passes up to the root.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {
void Arm(std::coroutine_handle<> h, RoutineSlot::Wait wait, double wakeAt) {
    RoutineSlot* slot = RoutineScheduler::Current();
    if (!slot) return;  // awaited outside the scheduler: never resumed
    slot->leaf = h;
    slot->wait = wait;
    slot->wakeAt = wakeAt;
    // RunDue skips the slot until frameCount passes this value, so a wait of 0 seconds armed in
    // frame 10 resumes in frame 11 at the earliest.
    slot->armedFrame = RoutineScheduler::CurrentScheduler()->time().frameCount;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    auto* s = RoutineScheduler::CurrentScheduler();
    // The wake time is absolute: 0.5 seconds awaited at time 2.0 gives 2.5.
    Arm(h, RoutineSlot::Wait::Seconds, (s ? s->time().time : 0) + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    auto* s = RoutineScheduler::CurrentScheduler();
    Arm(h, RoutineSlot::Wait::Realtime, (s ? s->time().realtime : 0) + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Arm(h, RoutineSlot::Wait::Frame, 0);
}

RoutineSlot* RoutineScheduler::Current() {
    return g_slot;
}
RoutineScheduler* RoutineScheduler::CurrentScheduler() {
    return g_scheduler;
}

// Only roots are destroyed here: a child awaited as a temporary or a local lives in its parent's
// frame and goes with it.
RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s->root) s->root.destroy();
}

void RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    // Takes the frame over from the Routine, so from here on the scheduler must destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return;
    auto slot = std::make_unique<RoutineSlot>();
    slot->owner = owner;
    slot->name = std::move(name);
    slot->root = h;
    slot->leaf = h;
    // Refers to the heap object and not the vector element, so it stays valid when the routine
    // starts others and slots_ grows.
    RoutineSlot& ref = *slot;
    slots_.push_back(std::move(slot));
    Resume(ref, h);
    // A routine that stopped itself was marked but spared by Sweep while running, so it is freed
    // now.
    if (ref.stopped || ref.root.done()) Sweep();
}

void RoutineScheduler::Resume(RoutineSlot& slot, std::coroutine_handle<> h) {
    CurrentScope scope(&slot, this);
    slot.wait = RoutineSlot::Wait::None;
    // Keeps Sweep from destroying this frame while its code is still executing.
    slot.running = true;
    h.resume();
    slot.running = false;
    // An exception no routine caught ends in the root's promise. It is logged here and goes no
    // further, so the other routines still get their turn.
    if (slot.root.done() && slot.root.promise().error) {
        try {
            std::rethrow_exception(slot.root.promise().error);
        } catch (const std::exception& e) {
            Debug::LogError("routine " + slot.name + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("routine " + slot.name + " failed");
        }
    }
}

void RoutineScheduler::Stop(const Component* owner, const std::string& name) {
    bool any = false;
    for (auto& s : slots_) {
        // An empty name matches every routine of the owner.
        if (s->owner == owner && !s->stopped && (name.empty() || s->name == name)) {
            s->stopped = true;
            any = true;
        }
    }
    if (any) Sweep();
}

bool RoutineScheduler::IsRunning(const Component* owner, const std::string& name) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) {
        return s->owner == owner && !s->stopped && !s->root.done() && s->name == name;
    });
}

void RoutineScheduler::Invoke(Component* owner, std::string name, float delay,
                              std::function<void()> fn) {
    // Due by scaled time: a delay of 0.5 at time 3.0 is due at 3.5. The frame count keeps even a
    // zero delay from running in the current frame.
    invocations_.push_back(
        {owner, std::move(name), time_.time + delay, time_.frameCount, std::move(fn)});
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string& name) {
    // Marks and does not erase, since a delayed call may cancel others while RunDue walks this
    // list by index.
    for (auto& inv : invocations_)
        if (inv.owner == owner && (name.empty() || inv.name == name)) inv.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return inv.owner == owner && !inv.cancelled && inv.name == name;
    });
}

void RoutineScheduler::Forget(const Component* owner) {
    // The empty names select everything that belongs to the owner.
    Stop(owner, {});
    CancelInvoke(owner, {});
}

// Frees the frames of finished and stopped routines, except one that is running right now:
// it is freed after it suspends.
void RoutineScheduler::Sweep() {
    if (inRunDue_) return;  // RunDue sweeps once at its end, so its indices stay valid
    auto it = std::remove_if(slots_.begin(), slots_.end(), [](std::unique_ptr<RoutineSlot>& s) {
        if (s->running) return false;
        if (s->stopped || s->root.done()) {
            s->root.destroy();
            return true;
        }
        return false;
    });
    slots_.erase(it, slots_.end());
}

void RoutineScheduler::RunDue() {
    const int64_t frame = time_.frameCount;
    // Routines started during this phase already ran to their first wait; index-based so that
    // new slots appended meanwhile are seen but not resumed (their armed frame is this one).
    inRunDue_ = true;
    for (size_t i = 0; i < slots_.size(); ++i) {
        RoutineSlot& s = *slots_[i];
        if (s.stopped || s.running || s.root.done() || s.armedFrame >= frame) continue;
        bool due = false;
        switch (s.wait) {
            case RoutineSlot::Wait::Seconds:
                due = time_.time >= s.wakeAt;
                break;
            case RoutineSlot::Wait::Realtime:
                due = time_.realtime >= s.wakeAt;
                break;
            case RoutineSlot::Wait::Frame:
                due = true;
                break;
            case RoutineSlot::Wait::None:
                // Resume clears the wait first, so a routine that suspended without arming one is
                // not resumed here.
                due = false;
                break;
        }
        if (!due) continue;
        // Resumes the innermost coroutine, which holds the wait; the root may itself be suspended
        // until a child ends.
        Resume(s, s.leaf);
    }
    // Must be cleared before the call below, or Sweep would return without freeing anything.
    inRunDue_ = false;
    Sweep();

    // Delayed calls: index-based, since a call may schedule another.
    bool anyDone = false;
    for (size_t i = 0; i < invocations_.size(); ++i) {
        if (invocations_[i].cancelled || invocations_[i].armedFrame >= frame ||
            time_.time < invocations_[i].dueAt)
            continue;
        // Marked before the call, so IsInvoking no longer counts it and the function may schedule
        // the same name again.
        invocations_[i].cancelled = true;
        anyDone = true;
        // Moved out first: the function may add an invocation, and a growing vector would
        // otherwise relocate the function object while it runs.
        auto fn = std::move(invocations_[i].fn);
        fn();
    }
    // Erasing waits until the loop is over, so that its indices hold.
    if (anyDone)
        invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                          [](const Invocation& inv) { return inv.cancelled; }),
                           invocations_.end());
}

size_t RoutineScheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) {
        return !s->stopped && !s->root.done();
    }));
}

}  // namespace engine
