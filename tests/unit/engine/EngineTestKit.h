// Small helpers shared by the engine's tests: a scene stepped at a fixed rate and a component
// that writes what happens to it into a log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace enginetest {

constexpr float kStep = 1.0f / 60.0f;

inline void StepFrames(engine::Scene& scene, int frames, float dt = kStep) {
    for (int i = 0; i < frames; ++i) scene.Step(dt, engine::InputFrame{});
}

using Log = std::vector<std::string>;

// Writes "<tag>.<call>" into a log for every life-cycle call and contact it receives; hooks
// let a test act from inside a call.
class Probe final : public engine::Component {
  public:
    Probe(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    std::function<void(engine::Collider2D&)> onEnter, onStay;
    int enters = 0, stays = 0, updates = 0;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        if (logUpdates) log_.push_back(tag_ + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        ++enters;
        log_.push_back(tag_ + ".Enter(" + other.gameObject().name + ")");
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        ++stays;
        if (logStays) log_.push_back(tag_ + ".Stay(" + other.gameObject().name + ")");
        if (onStay) onStay(other);
    }

    bool logUpdates = false;
    bool logStays = true;

  private:
    void Note(const char* what, const std::function<void()>& hook) {
        log_.push_back(tag_ + "." + what);
        if (hook) hook();
    }
    Log& log_;
    std::string tag_;
};

}  // namespace enginetest
