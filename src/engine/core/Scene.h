// The scene: owns every object, steps them once per frame, and defers creation and destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

class Physics2D;

class Scene final {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being stepped or built; one at a time per process.
    static Scene* current();

    // Makes an empty active object. Its components get Awake and OnEnable as they are added,
    // unless a build is open (BeginBuild), in which case they get them at EndBuild.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a template's object tree under `parent` and wakes it; named `name + "(Clone)"`.
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Vector3 position, float eulerZ,
                            GameObject* parent = nullptr);
    // Marks the object and its children; they are removed at the end of the frame.
    void Destroy(GameObject* obj);

    // Holds back Awake/OnEnable until EndBuild, so that a builder can wire objects together
    // first, as a scene file would be loaded. Builds nest.
    void BeginBuild();
    void EndBuild();

    // Objects by name (the first found when several share it). Find skips inactive ones.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FromSlot(uint32_t slot, uint32_t generation) const;
    uint32_t GenerationOf(uint32_t slot) const { return slots_[slot].generation; }
    void InvalidateRefs(GameObject& obj) { ++slots_[obj.slot()].generation; }
    size_t objectCount() const;
    size_t activeObjectCount() const;

    // One frame of `unscaledSeconds` with this frame's input; the order of the phases is
    // written once, in Step.
    void Step(float unscaledSeconds, const InputFrame& input);
    const InputFrame& input() const { return input_; }
    // Called first in every frame with the frame's input (the interface's event system).
    void AddInputHandler(std::function<void(const InputFrame&)> handler);

    // A component that became active and enabled starts before its first Update.
    void QueueStart(Component& c);

    // Application messages, sent to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Physics2D& physics() { return *physics_; }

  private:
    friend class GameObject;
    friend class Component;

    // The components with one frame call (Update or LateUpdate), in creation order, and a bit
    // for each that is set whenever the component may be live: a frame visits the set bits
    // only, so the thousands that sleep in pools cost nothing. A bit is cleared when its
    // component is switched off, and set again by every way back on (Activate, SetEnabled,
    // joining the lists), so a live component's bit is always set.
    // A destroyed component leaves a hole (null, its bit clear) and the holes are closed only
    // once they are half the list, so that destroying an object costs the same however many
    // components the scene holds.
    struct FrameCalls {
        std::vector<Component*> items;
        std::vector<uint64_t> awake;
        uint32_t holes = 0;
        void Add(Component* c, uint32_t& place);
        void Set(uint32_t place) {
            if (place != kNoPlace) awake[place >> 6] |= uint64_t{1} << (place & 63);
        }
        void Clear(uint32_t place) {
            if (place != kNoPlace) awake[place >> 6] &= ~(uint64_t{1} << (place & 63));
        }
        // Leaves a hole in the component's place; it is in the list no more.
        void Remove(uint32_t& place);
        // Closes the holes if they are half the list; the rest keep their order and their bits.
        void CompactIfSparse(uint32_t Component::*place);
        void Compact(uint32_t Component::*place);
        // fn(c) for each live component whose bit is set, in creation order; a call may switch
        // components later in the list on or off, and this pass sees it.
        template <class Fn>
        void Run(Fn fn);
    };
    static constexpr uint32_t kNoPlace = ~0u;

    struct Slot {
        std::unique_ptr<GameObject> obj;  // every object is owned by its slot
        uint32_t generation = 1;
    };

    GameObject& NewObject(std::string name, GameObject* parent);
    void Register(Component* c);
    void Activate(Component& c);    // Awake if needed, then OnEnable
    void Deactivate(Component& c);  // OnDisable and end its routines
    void Wake(Component& c);        // may be live from now on: its frame calls run
    void Sleep(Component& c);       // not live: its frame calls are skipped
    static bool Live(const Component* c);
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void MarkDestroyed(GameObject& obj);
    void MergePending();

    Time time_;
    RoutineScheduler routines_{time_};
    std::unique_ptr<Physics2D> physics_;
    InputFrame input_;
    std::vector<std::function<void(const InputFrame&)>> inputHandlers_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    FrameCalls updateList_;               // creation order, every component (bits unused)
    FrameCalls updaters_;                 // the same order, those with an Update
    FrameCalls lateUpdaters_;             // and those with a LateUpdate
    std::vector<Component*> startQueue_;  // switched on and not started yet
    std::vector<Component*> pending_;     // made this frame: first Update next frame
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> flushBatch_, flushDoomed_;  // reused by FlushDestroyed
    std::vector<Component*> buildQueue_;                 // waiting for EndBuild
    int buildDepth_ = 0;
    bool stepping_ = false;
};

inline const Time& Component::time() const {
    return owner_->scene().time();
}

}  // namespace engine
