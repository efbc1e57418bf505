// A scene with one canvas on a window of a chosen size, and helpers to press and drag in window
// pixels through the scene's frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQuery.h"

// Feeds pointer input to a scene by stepping it, with no widget called directly. Press, MoveTo and
// Release all go through Event, which puts one pointer event into a new input frame and steps the
// scene by a sixtieth of a second. The screen size is set before the scene and canvas are made;
// the scene owns the canvas, so the pointer dangles after TearDown.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Platform::Get().SetScreenSize({540, 960});
        scene = std::make_unique<engine::Scene>();
        canvas = &engine::ui::CreateCanvas(*scene);
    }
    void TearDown() override { scene.reset(); }

    void Frame(const engine::InputFrame& input) { scene->Step(1.0f / 60, input); }
    void Press(engine::Vector2 at, int id = 0) { Event(engine::PointerEvent::Kind::Down, at, id); }
    void MoveTo(engine::Vector2 at, int id = 0) { Event(engine::PointerEvent::Kind::Move, at, id); }
    void Release(engine::Vector2 at, int id = 0) { Event(engine::PointerEvent::Kind::Up, at, id); }
    void Event(engine::PointerEvent::Kind kind, engine::Vector2 at, int id) {
        engine::InputFrame f;
        f.AddPointer(kind, id, at);
        Frame(f);
    }
    engine::Vector2 CentreOf(const engine::GameObject& obj) {
        engine::Vector2 c;
        // A failed lookup marks the test as failed but does not stop it.
        EXPECT_TRUE(engine::ui::ScreenCentre(obj, c));
        return c;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* canvas = nullptr;
};
