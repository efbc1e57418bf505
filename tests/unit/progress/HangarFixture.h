// A fresh hangar for every test: a scene with the ship manager and the ship, the lists of a new
// game, ship level 0, the English texts, a recorder for pop-up messages and one for error lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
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

// The message pop-up of the screen flow, read as the list of messages now shown (at most one).
struct Messages {
    ObjectMgr* om = nullptr;
    std::string Text() const { return om->popups.PanPopupMessageTxt->text; }
    bool empty() const { return !om->popups.PanPopupMessage->activeSelf(); }
    size_t size() const { return empty() ? 0 : 1; }
    std::string operator[](size_t) const { return Text(); }
    std::string at(size_t i) const { return i < size() ? Text() : throw std::out_of_range("none"); }
    void clear() {
        om->PopupMessageCloseClick();
        om->popups.PanPopupMessageTxt->text.clear();
    }
    // The message now shown, taken down; empty when none shows.
    std::string Take() {
        const std::string shown = empty() ? std::string() : Text();
        clear();
        return shown;
    }
};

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
        // The screen flow's message pop-up, the flow itself switched off so that it plays no
        // start-up of its own.
        om = &scene->CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        om->SetEnabled(false);
        om->popups.PanPopupMessage = &scene->CreateObject("PanPopupMessage");
        om->popups.PanPopupMessage->SetActive(false);
        om->popups.PanPopupMessageTxt =
            &scene->CreateObject("PanPopupMessageTxt").AddComponent<engine::Text>();
        messages.om = om;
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
    ObjectMgr* om = nullptr;
    Messages messages;

    // The message shown closes itself after `seconds` of game time, not before.
    bool MessageLasts(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames - 1; ++i) scene->Step(1.0f / 60, {});
        if (messages.empty()) return false;
        scene->Step(1.0f / 60, {});
        scene->Step(1.0f / 60, {});
        return messages.empty();
    }
    std::vector<std::string> logLines;

  private:
    engine::Debug::Sink previousSink_;
};

}  // namespace starsail::test
