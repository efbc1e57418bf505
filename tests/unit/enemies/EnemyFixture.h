// Enemies in a scene of their own: the real ship and enemy content (ship, pool, enemy and shot
// templates, director, drop controller, route stars), sail mode on road 0, and recorders for
// the sounds the enemies ask for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/EnemyContent.h"
#include "content/PlayerContent.h"
#include "content/SoundContent.h"
#include "enemies/ClsPlanetMgr.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFollow.h"
#include "enemies/GameController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"
#include "support/SoundLog.h"

namespace starsail::test {

class EnemyTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        engine::Random::SeedAll(7);
        previousSink_ = engine::Debug::SetSink(
            [this](std::string_view text, bool) { logLines.emplace_back(text); });
        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        world = &scene->CreateObject("World");
        content::PlayerContent::Build(*scene, world, {});
        content::EnemyContent::Build(*scene, world, {});
        content::SoundContent::Build(*scene, nullptr);
        scene->EndBuild();
        ClsData::SoundSetting.SoundEffect = true;
        ClsData::SoundSetting.SoundVolume = 100;
        player = Player::instance;
        pool = PoolingController::instance;
        wave = WaveNew::instance;
        drops = GameController::instance;
        ClsData::G_GameMode = 1;
        ClsData::G_IsPlay = true;
        Step();
    }

    void TearDown() override {
        scene.reset();
        engine::Debug::SetSink(previousSink_);
        ClsData::ResetAll();
        SaveFiles::ResetAll();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Step(kStep, {});
    }
    void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    // A path enemy of kind k from the pool at `at`, armed and standing still.
    Enemy& PathEnemy(int k, engine::Vector3 at, double hp = 10, double attack = 3) {
        auto& obj = pool->GetPoolingObject(content::EnemyContent::Templates().enemy[k]);
        obj.transform().SetPosition(at);
        auto* e = obj.GetComponent<Enemy>();
        e->SetData(hp, attack, 100, 0);
        return *e;
    }
    EnemyFollow& Follower(engine::Vector3 at, double hp = 10, double attack = 3) {
        auto& obj = pool->GetPoolingObject(content::EnemyContent::Templates().enemy[3]);
        obj.transform().SetPosition(at);
        auto* f = obj.GetComponent<EnemyFollow>();
        f->SetData(hp, attack, 0);
        return *f;
    }
    int ActiveWithName(const std::string& name) const {
        int n = 0;
        for (auto* o : pool->pooledObjectsList)
            if (o->name == name && o->activeSelf()) ++n;
        return n;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* world = nullptr;
    Player* player = nullptr;
    PoolingController* pool = nullptr;
    WaveNew* wave = nullptr;
    GameController* drops = nullptr;
    SoundLog sounds;
    std::vector<std::string> logLines;

    // A debug or error line starting with `prefix` was written.
    bool Logged(const std::string& prefix) const {
        for (const auto& l : logLines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The screen flow, switched off so that it plays no start-up of its own.
    ObjectMgr& QuietFlow() {
        auto& om = scene->CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        om.SetEnabled(false);
        return om;
    }

  private:
    engine::Debug::Sink previousSink_;
};

}  // namespace starsail::test
