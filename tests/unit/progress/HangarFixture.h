// A fresh hangar for every test: a scene with the ship manager and the ship, the lists of a new
// game, ship level 0, the English texts, a recorder for pop-up messages and one for error lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"
#include "state/SaveFiles.h"

namespace starsail::test {

// The interface texts of a language (0 English, 1 Korean), as start-up builds them.
inline void LoadTexts(int lang) {
    ClsData::PlaySetting.LangSelect = lang;
    ClsStart texts;
    texts.LoadLangData();
}

// Ship level `level`, made level by level as the game makes it.
inline void ShipLevel(int level) {
    for (int l = 0; l <= level; ++l) ClsShipMgr::SetShipData(l, true);
}

// Enough of every resource for any level-up in these tests.
inline void Rich() {
    ClsData::PlayerInfo.Money = 1e12;
    ClsData::PlayerInfo.Res1 = 1e9;
    ClsData::PlayerInfo.Dia = 1e9;
}

class HangarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        LoadTexts(0);
        previousSink_ = engine::Debug::SetSink(
            [this](std::string_view text, bool) { logLines.emplace_back(text); });
        scene = std::make_unique<engine::Scene>();
        mgr = &scene->CreateObject("ClsShipMgr").AddComponent<ClsShipMgr>();
        player = &scene->CreateObject("Player").AddComponent<Player>();
        mgr->hooks.PopupMessageRun = [this](const std::string& text, float seconds) {
            messages.push_back(text);
            messageSeconds = seconds;
        };
        mgr->InitLstShipPartsData();
        mgr->InitLstWeaponData();
        ClsShipMgr::SetShipData(0, true);
        player->PlayerInfoSet(true);
    }

    void TearDown() override {
        scene.reset();
        engine::Debug::SetSink(previousSink_);
        ClsData::ResetAll();
        SaveFiles::ResetAll();
    }

    bool Logged(const std::string& prefix) const {
        for (const auto& l : logLines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<engine::Scene> scene;
    ClsShipMgr* mgr = nullptr;
    Player* player = nullptr;
    std::vector<std::string> messages;
    float messageSeconds = 0;
    std::vector<std::string> logLines;

  private:
    engine::Debug::Sink previousSink_;
};

}  // namespace starsail::test
