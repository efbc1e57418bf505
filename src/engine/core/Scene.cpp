#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
Scene* g_current = nullptr;
}

// Active in the hierarchy, enabled and not destroyed: the frame calls reach it.
inline bool Scene::Live(const Component* c) {
    return c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy();
}

Scene::Scene() : physics_(std::make_unique<Physics2D>()) {
    g_current = this;
}

Scene::~Scene() {
    g_current = this;
    // Tear down like an unloaded scene: every live object is disabled and destroyed.
    for (auto& slot : slots_)
        if (slot.obj && !slot.obj->parent()) Destroy(slot.obj.get());
    FlushDestroyed();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::current() {
    return g_current;
}

GameObject& Scene::NewObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].obj = std::make_unique<GameObject>(*this, std::move(name), index);
    GameObject& obj = *slots_[index].obj;
    if (parent) {
        obj.LinkParent(parent);
        parent->children_.push_back(&obj);
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return obj;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent);
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    BeginBuild();
    GameObject& obj = NewObject(tmpl.name + "(Clone)", parent);
    if (tmpl.build) tmpl.build(obj);
    EndBuild();
    return obj;
}

GameObject& Scene::Instantiate(const Template& tmpl, Vector3 position, float eulerZ,
                               GameObject* parent) {
    BeginBuild();
    GameObject& obj = NewObject(tmpl.name + "(Clone)", parent);
    if (tmpl.build) tmpl.build(obj);
    obj.transform().SetPosition(position);
    obj.transform().SetEulerZ(eulerZ);
    EndBuild();
    return obj;
}

void Scene::BeginBuild() {
    ++buildDepth_;
}

void Scene::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // Wake in the order the components were added. The queue is taken first: an Awake that
    // builds something (Instantiate) wakes that at once, with a queue of its own.
    std::vector<Component*> queue;
    queue.swap(buildQueue_);
    for (Component* c : queue)
        if (!c->destroyed_ && c->owner_->activeInHierarchy()) Activate(*c);
}

void Scene::Register(Component* c) {
    pending_.push_back(c);
    if (buildDepth_ > 0)
        buildQueue_.push_back(c);
    else if (c->owner_->activeInHierarchy())
        Activate(*c);
}

void Scene::Wake(Component& c) {
    updaters_.Set(c.updatePlace_);
    lateUpdaters_.Set(c.latePlace_);
}

void Scene::Sleep(Component& c) {
    updaters_.Clear(c.updatePlace_);
    lateUpdaters_.Clear(c.latePlace_);
}

void Scene::FrameCalls::Add(Component* c, uint32_t& place) {
    place = static_cast<uint32_t>(items.size());
    items.push_back(c);
    if (awake.size() * 64 < items.size()) awake.push_back(0);
    Set(place);
}

void Scene::FrameCalls::Remove(uint32_t& place) {
    if (place == kNoPlace) return;
    items[place] = nullptr;
    Clear(place);
    place = kNoPlace;
    ++holes;
}

void Scene::FrameCalls::CompactIfSparse(uint32_t Component::*place) {
    if (holes * size_t{2} > items.size()) Compact(place);
}

void Scene::FrameCalls::Compact(uint32_t Component::*place) {
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        Component* c = items[i];
        if (!c) continue;
        // Read before the write: kept <= i, and the bits ahead are still unread.
        const bool bit = (awake[i >> 6] >> (i & 63)) & 1u;
        items[kept] = c;
        c->*place = static_cast<uint32_t>(kept);
        const uint64_t mask = uint64_t{1} << (kept & 63);
        awake[kept >> 6] = bit ? awake[kept >> 6] | mask : awake[kept >> 6] & ~mask;
        ++kept;
    }
    items.resize(kept);
    awake.resize((kept + 63) / 64);
    if (kept & 63) awake.back() &= (uint64_t{1} << (kept & 63)) - 1;
    holes = 0;
}

template <class Fn>
inline void Scene::FrameCalls::Run(Fn fn) {
    for (size_t w = 0; w < awake.size(); ++w) {
        uint64_t bits = awake[w];
        while (bits) {
            const int b = __builtin_ctzll(bits);
            Component* c = items[w * 64 + static_cast<size_t>(b)];
            if (!Live(c))
                awake[w] &= ~(uint64_t{1} << b);  // switched off some other way: asleep now
            else if (c->started_)
                fn(c);
            // The word again: the call may have switched on or off those after this one.
            bits = awake[w] & (~uint64_t{1} << b);
        }
    }
}

void Scene::Activate(Component& c) {
    Wake(c);
    if (c.destroyed_) return;
    if (!c.awoken_) {
        if (buildDepth_ > 0) {
            // Switched on during a build (made before it): EndBuild wakes it with the rest.
            if (std::find(buildQueue_.begin(), buildQueue_.end(), &c) == buildQueue_.end())
                buildQueue_.push_back(&c);
            return;
        }
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy() && !c.destroyed_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
    QueueStart(c);
}

void Scene::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_ || c.destroyed_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::Deactivate(Component& c) {
    Sleep(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    routines_.StopAll(&c);
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    MarkDestroyed(*obj);
    destroyQueue_.push_back(obj);
}

void Scene::MarkDestroyed(GameObject& obj) {
    obj.destroyRequested_ = true;
    for (auto* child : obj.children_) MarkDestroyed(*child);
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& slot : slots_)
        if (slot.obj && slot.obj->activeInHierarchy() && slot.obj->name == name)
            return slot.obj.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (auto& slot : slots_)
        if (slot.obj && slot.obj->name == name) return slot.obj.get();
    return nullptr;
}

GameObject* Scene::FromSlot(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    return slots_[slot].obj.get();
}

size_t Scene::objectCount() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(),
                                             [](const Slot& s) { return s.obj != nullptr; }));
}

size_t Scene::activeObjectCount() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        return s.obj && s.obj->activeInHierarchy();
    }));
}

void Scene::AddInputHandler(std::function<void(const InputFrame&)> handler) {
    inputHandlers_.push_back(std::move(handler));
}

// The frame, in order:
//   1. Start for components that have not started, in creation order;
//   2. input: the frame's record goes to the interface's event system; then Update, in creation
//      order (after Start for any component the input switched on);
//   3. routines whose waits are over, then delayed calls that are due;
//   4. LateUpdate (cameras follow what moved);
//   5. trigger contacts: enter and stay events (none while the time scale is 0: nothing moves);
//   6. deferred destruction, then objects made during this frame join the update list.
// Rendering is the caller's, after Step.
void Scene::Step(float unscaledSeconds, const InputFrame& input) {
    g_current = this;
    stepping_ = true;
    MergePending();
    time_.BeginFrame(unscaledSeconds);

    RunStart();
    input_ = input;
    for (auto& handler : inputHandlers_) handler(input_);

    RunUpdate();
    routines_.RunDue();
    RunLateUpdate();
    if (time_.timeScale > 0) physics_->Step();

    FlushDestroyed();
    MergePending();
    stepping_ = false;
}

// Start runs before the frame's input, so that a press in the first frame meets the screens
// as their managers set them up.
void Scene::RunStart() {
    // Index-based: a Start may switch on more components, which start in this same pass.
    size_t kept = 0;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->destroyed_ || c->started_) {
            c->startQueued_ = false;
            continue;
        }
        if (!c->merged_ || !c->awoken_) {
            startQueue_[kept++] = c;  // made this frame: starts with its first Update
            continue;
        }
        if (!Live(c)) {
            c->startQueued_ = false;  // queued again when it is next switched on
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        if (c->hasStart_) c->Start();
    }
    startQueue_.resize(kept);
}

void Scene::RunUpdate() {
    // A component switched on during the input phase starts before its first Update.
    RunStart();
    updaters_.Run([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
    lateUpdaters_.Run([](Component* c) { c->LateUpdate(); });
}

void Scene::MergePending() {
    if (pending_.empty()) return;
    for (Component* c : pending_) {
        if (c->destroyed_) continue;
        c->merged_ = true;
        updateList_.Add(c, c->listPlace_);
        // In with its bit set: if it is not live after all, the first pass clears it.
        if (c->hasUpdate_) updaters_.Add(c, c->updatePlace_);
        if (c->hasLateUpdate_) lateUpdaters_.Add(c, c->latePlace_);
    }
    pending_.clear();
}

// Destruction of everything marked this frame, in three steps per batch: the calls (OnDisable,
// OnDestroy) while every object of the batch still exists, the removal from the frame's lists,
// then the memory. Calls may mark more objects; they form the next batch. The order is the
// order of the Destroy calls, each object before its children in hierarchy order, so it never
// depends on where objects sit in memory.
void Scene::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        // The two buffers are members so that a steady game does not allocate here.
        std::vector<GameObject*>& batch = flushBatch_;
        std::vector<GameObject*>& doomed = flushDoomed_;
        batch.clear();
        doomed.clear();
        batch.swap(destroyQueue_);
        auto take = [&](GameObject* o) {
            if (o->inFlush_) return;
            o->inFlush_ = true;
            doomed.push_back(o);
        };
        for (GameObject* root : batch) {
            // A child destroyed on its own and again with its parent is taken once.
            if (root->inFlush_) continue;
            size_t first = doomed.size();
            take(root);
            for (size_t i = first; i < doomed.size(); ++i) {
                // Breadth within the subtree keeps siblings in order without recursion.
                for (GameObject* ch : doomed[i]->children_) take(ch);
            }
        }
        for (GameObject* o : doomed) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->destroyed_) continue;
                if (o->activeInHierarchy_) Deactivate(*c);
                if (c->awoken_) c->OnDestroy();
                c->destroyed_ = true;
                routines_.Forget(c);
                physics_->Forget(c);
            }
        }
        for (GameObject* o : doomed)
            for (auto& owned : o->components_) {
                Component* c = owned.get();
                updateList_.Remove(c->listPlace_);
                updaters_.Remove(c->updatePlace_);
                lateUpdaters_.Remove(c->latePlace_);
            }
        updateList_.CompactIfSparse(&Component::listPlace_);
        updaters_.CompactIfSparse(&Component::updatePlace_);
        lateUpdaters_.CompactIfSparse(&Component::latePlace_);
        auto gone = [](Component* c) { return c->destroyed_; };
        for (auto* list : {&startQueue_, &pending_, &buildQueue_})
            if (!list->empty())
                list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        for (GameObject* o : doomed) {
            // Leave a surviving parent; children made during the calls go to the root and
            // follow in the next batch.
            if (GameObject* p = o->parent_; p && !p->inFlush_) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
            }
            for (GameObject* ch : o->children_) {
                if (ch->inFlush_) continue;
                ch->LinkParent(nullptr);
                MarkDestroyed(*ch);
                destroyQueue_.push_back(ch);
            }
        }
        for (GameObject* o : doomed) {
            uint32_t index = o->slot_;
            ++slots_[index].generation;
            freeSlots_.push_back(index);
        }
        for (GameObject* o : doomed) slots_[o->slot_].obj.reset();
    }
}

void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < updateList_.items.size(); ++i)
        if (Component* c = updateList_.items[i]; c && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
    for (size_t i = 0; i < updateList_.items.size(); ++i)
        if (Component* c = updateList_.items[i]; c && c->isActiveAndEnabled())
            c->OnApplicationQuit();
}

}  // namespace engine
