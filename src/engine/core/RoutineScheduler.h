// Runs the timed routines and delayed calls of one scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// One running routine. Nested routines share the slot of the routine that was started.
struct RoutineSlot {
    enum class Wait { None, Seconds, Realtime, Frame };

    Component* owner = nullptr;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, resumed when the wait is over
    Wait wait = Wait::None;
    double wakeAt = 0;       // game time or real time, by `wait`
    int64_t armedFrame = 0;  // a wait never ends in the frame that armed it
    bool running = false;    // inside resume: stopping only marks it
    bool stopped = false;
};

class RoutineScheduler final {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Starts `routine` for `owner` and runs it up to its first wait.
    void Start(Component* owner, std::string name, Routine routine);
    // Ends every routine of `owner` named `name` (all of them when name is empty).
    void Stop(const Component* owner, const std::string& name);
    void StopAll(const Component* owner) { Stop(owner, {}); }
    bool IsRunning(const Component* owner, const std::string& name) const;

    // Calls `fn` after `delay` seconds of game time unless cancelled first.
    void Invoke(Component* owner, std::string name, float delay, std::function<void()> fn);
    void CancelInvoke(const Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    // Drops everything that belongs to a destroyed component.
    void Forget(const Component* owner);

    // The routine phase of a frame: resumes every routine whose wait is over, then the due calls.
    void RunDue();

    // The slot of the routine being resumed; the awaitables arm it.
    static RoutineSlot* Current();
    const Time& time() const { return time_; }
    static RoutineScheduler* CurrentScheduler();

    size_t routineCount() const;

  private:
    struct Invocation {
        Component* owner;
        std::string name;
        double dueAt;
        int64_t armedFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Resume(RoutineSlot& slot, std::coroutine_handle<> h);
    void Sweep();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    std::vector<Invocation> invocations_;
    bool inRunDue_ = false;
};

}  // namespace engine
