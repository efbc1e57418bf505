// A ship in a scene of its own: the real ship content (ship, pool, templates, joystick), the
// ship manager with a new game's lists at ship level 0, sail mode, and recorders for the calls
// the ship makes out of its own part of the game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/PlayerContent.h"
#include "content/SoundContent.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "flow/ObjectMgr.h"
#include "player/ClsJoyPos.h"
#include "player/JoyStickV.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"
#include "support/SoundLog.h"

namespace starsail::test {

class PlayerTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        previousSink_ = engine::Debug::SetSink(
            [this](std::string_view text, bool) { logLines.emplace_back(text); });
        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        mgr = &scene->CreateObject("ClsShipMgr").AddComponent<ClsShipMgr>();
        // The screen flow, switched off so that it plays no start-up of its own: the ship's loss
        // opens its FAIL pop-up and its first hull hit starts its repair.
        om = &scene->CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        om->SetEnabled(false);
        om->popups.PanPopUpPause = &scene->CreateObject("PanPopUpPause");
        om->popups.PanPopUpPause->SetActive(false);
        content::SoundContent::Build(*scene, nullptr);
        world = &scene->CreateObject("World");
        auto& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        auto& joyPanel = scene->CreateObject("PanJoyStick", &canvas);
        joyPanel.AddComponent<engine::RectTransform>().sizeDelta = {320, 320};
        miniShip = &scene->CreateObject("MiniMapShip", &canvas);
        miniArrow = &scene->CreateObject("MiniMapArrow", &canvas);
        content::PlayerSlots slots;
        slots.joystickPanel = &joyPanel;
        slots.miniMapShip = miniShip;
        slots.miniMapArrow = miniArrow;
        content::PlayerContent::Build(*scene, world, slots);
        scene->EndBuild();
        mgr->InitLstShipPartsData();
        mgr->InitLstWeaponData();
        ClsShipMgr::SetShipData(0, true);
        player = Player::instance;
        pool = PoolingController::instance;
        joy = JoyStickV::instance;
        ClsData::SoundSetting.SoundEffect = true;
        ClsData::SoundSetting.SoundVolume = 1;
        ClsData::G_GameMode = 1;
        ClsData::G_IsPlay = true;
        Step();  // starts: the pool fills itself
    }

    void TearDown() override {
        scene.reset();
        engine::Debug::SetSink(previousSink_);
        ClsData::ResetAll();
        SaveFiles::ResetAll();
    }

    void Step(float dt = kStep, int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Step(dt, {});
    }

    // Active pool instances whose name starts with `prefix`, in the order the pool made them.
    std::vector<engine::GameObject*> Active(const std::string& prefix) const {
        std::vector<engine::GameObject*> out;
        for (auto* o : pool->pooledObjectsList)
            if (o->activeSelf() && o->name.rfind(prefix, 0) == 0) out.push_back(o);
        return out;
    }

    // Puts a weapon on each turret straight into the play values (no hangar rules).
    void Turrets(int k1, int k2, int k3, float interval = 1.0f) {
        auto& pi = ClsData::PlayerInfo;
        pi.AKind1_ = k1;
        pi.AKind2_ = k2;
        pi.AKind3_ = k3;
        pi.AFireRate1_ = pi.AFireRate2_ = pi.AFireRate3_ = interval;
        pi.A1_ = 11;
        pi.A2_ = 22;
        pi.A3_ = 33;
    }

    // The flow's FAIL pop-up is up: the ship was lost.
    bool FailShown() const { return om->popups.PanPopUpPause->activeSelf(); }
    bool RepairStarted() const { return ClsData::G_RecoveryStartFlag; }

    bool Logged(const std::string& prefix) const {
        for (const auto& l : logLines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<engine::Scene> scene;
    ClsShipMgr* mgr = nullptr;
    engine::GameObject* world = nullptr;
    engine::GameObject* miniShip = nullptr;
    engine::GameObject* miniArrow = nullptr;
    Player* player = nullptr;
    PoolingController* pool = nullptr;
    JoyStickV* joy = nullptr;
    ObjectMgr* om = nullptr;
    SoundLog sounds;
    std::vector<std::string> logLines;

  private:
    engine::Debug::Sink previousSink_;
};

}  // namespace starsail::test
