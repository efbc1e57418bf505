// The ship with its backdrop and minimap in a scene of their own: the real ship content, the
// real scenery content, a canvas with a minimap rectangle and its step label.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/PlayerContent.h"
#include "content/SceneryContent.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Backdrop.h"
#include "player/ClsBGUnit.h"
#include "player/ClsJoyPos.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail::test {

// Tests on this fixture start one frame into a freshly built scene. SetUp clears the static data,
// routes the log, builds the objects between BeginBuild and EndBuild, and only then reads the
// instance pointers. Those pointers are borrowed from the scene and must not be used once TearDown
// has reset it.
class SceneryTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        // ClsData and SaveFiles hold static state that outlives a test, so it is cleared here and
        // again in TearDown.
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        // The sink captures this fixture, so the previous one has to be put back before the
        // fixture is destroyed.
        previousSink_ = engine::Debug::SetSink(
            [this](std::string_view text, bool) { logLines.emplace_back(text); });
        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        world = &scene->CreateObject("World");
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        auto& view = scene->CreateObject("MiniMapView", canvas);
        view.AddComponent<engine::RectTransform>().sizeDelta = {300, 300};
        auto& label = scene->CreateObject("LblMiniMapStep", canvas);
        label.AddComponent<engine::RectTransform>();
        stepLabel = &label.AddComponent<engine::Text>();
        content::PlayerContent::Build(*scene, world, {});
        content::SceneryRefs refs;
        refs.miniMapView = &view;
        refs.miniMapStepLabel = &label;
        content::SceneryContent::Build(*scene, world, canvas, refs);
        scene->EndBuild();
        player = Player::instance;
        backdrop = Backdrop::instance;
        pool = PoolingController::instance;
        Step();
    }

    void TearDown() override {
        // The scene goes first, while the log sink still works; resetting the data last also
        // clears what objects write as they are destroyed.
        scene.reset();
        engine::Debug::SetSink(previousSink_);
        ClsData::ResetAll();
        SaveFiles::ResetAll();
    }

    void Step(float dt = kStep, int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Step(dt, {});
    }

    engine::GameObject& Ship() { return player->gameObject(); }
    engine::Vector3 TilePos(int k) { return backdrop->Tile(k)->transform().position(); }

    // The text may stand anywhere in a line, not just at its start, because find is compared with
    // npos rather than with 0.
    bool Logged(const std::string& prefix) const {
        for (const auto& l : logLines)
            if (l.find(prefix) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* world = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Text* stepLabel = nullptr;
    Player* player = nullptr;
    Backdrop* backdrop = nullptr;
    PoolingController* pool = nullptr;
    std::vector<std::string> logLines;

  private:
    engine::Debug::Sink previousSink_;
};

}  // namespace starsail::test
