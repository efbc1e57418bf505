// The backdrop, minimap, sound and settings panel in the real game, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameHarness.h"
#include "content/SceneryContent.h"
#include "engine/audio/AudioBackend.h"
#include "engine/backends/null/NullAudio.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/Backdrop.h"
#include "player/BonusEffect.h"
#include "player/ClsBGUnit.h"
#include "player/Player.h"
#include "progress/SoundManager.h"

namespace starsail {
namespace {

using testing::GameHarness;

// Gives access to the null backend's record of played clips. On any other backend it throws with a
// clear message, where a null pointer would only crash in some later test line.
engine::NullAudio& Audio() {
    auto* a = dynamic_cast<engine::NullAudio*>(&engine::AudioBackend::Get());
    if (!a) throw std::runtime_error("scenario tests run on the null audio backend");
    return *a;
}

// True if a looping clip whose name starts with the prefix was started since the last ClearPlayed;
// one-shot effects are left out. The record tells what was started, not what is still playing.
bool PlayedMusic(const std::string& prefix) {
    for (const auto& p : Audio().played())
        if (!p.oneShot && p.loop && p.clip.rfind(prefix, 0) == 0) return true;
    return false;
}

// Takes a new game from the logo to a running sail. It returns void because gtest's fatal
// assertions can only be used in such functions.
void Sail(GameHarness& g) {
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    g.Run(0.1);
    // The mission pop-up does not have to appear, so its button is clicked only when it is
    // showing.
    if (g.Active("PanPopupSailStart")) {
        ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    }
    g.Run(0.1);
    ASSERT_TRUE(ClsData::G_IsPlay);
}

TEST(SceneryVoyage, TheSettingsPanelFollowsTheStoredSettingsFromTheLogoTap) {
    GameHarness g;
    // Stops just before the logo step at about 12 seconds, so the values set next are already
    // stored when that step copies them into the panel.
    g.Run(11.9);                           // logo and the first game's intro
    ClsData::SoundSetting.BgmVolume = 30;  // stored from 0 to 100
    ClsData::PlaySetting.JoyPos = 1;
    g.Run(0.2);  // the logo step
    auto* sm = SoundManager::instance;
    ASSERT_NE(sm, nullptr);
    EXPECT_FALSE(ClsData::G_SettingSaveFlag);
    // The slider runs from 0 to 1, so the stored 30 of 100 shows as 0.3.
    EXPECT_FLOAT_EQ(sm->SliderBGM->value(), 0.3f);
    EXPECT_TRUE(sm->JoyRight->isOn());
    EXPECT_FALSE(sm->JoyLeft->isOn());
    EXPECT_TRUE(sm->Speed1->isOn() || sm->Speed2->isOn() || sm->Speed3->isOn());
    // The save flag must still be down 13.9 seconds in and up at 14.2, so it rises about two
    // seconds after the logo step.
    g.Run(1.8);
    EXPECT_FALSE(ClsData::G_SettingSaveFlag);
    g.Run(0.3);
    EXPECT_TRUE(ClsData::G_SettingSaveFlag);
}

TEST(SceneryVoyage, MenuMusicAtTheStartButtonAndPlayMusicAtTheSail) {
    // The audio backend outlives each game, so clips from earlier tests have to be dropped first.
    Audio().ClearPlayed();
    GameHarness g;
    Sail(g);
    EXPECT_TRUE(PlayedMusic("menu"));
    EXPECT_TRUE(PlayedMusic("play"));
    ASSERT_TRUE(g.Click("BtnPlayPause"));
    // Cleared again after the pause: the menu music from the start of the game would otherwise
    // satisfy the last check.
    Audio().ClearPlayed();
    ASSERT_TRUE(g.Click("PanPopUpBtnHome"));
    EXPECT_TRUE(PlayedMusic("menu"));
}

TEST(SceneryVoyage, ASailLaysTheBackdropRoundTheShipWithItsPlanets) {
    GameHarness g;
    Sail(g);
    auto* b = Backdrop::instance;
    ASSERT_NE(b, nullptr);
    for (auto* unit : b->ClsBGUnitScript) ASSERT_NE(unit, nullptr);
    // Position at the start, kept to prove at the end that the ship really moved. For a ship at
    // rest the tile check would hold without the backdrop ever following.
    const engine::Vector3 ship = Player::instance->GetPlayerPosition();
    g.Run(5);
    // Wherever the ship has flown, the tile in the middle holds it.
    const engine::Vector3 now = Player::instance->GetPlayerPosition();
    const engine::Vector3 c = b->Tile(b->centreTile())->transform().position();
    // The ship may be at most half a tile from the centre of the middle tile, with 0.5 units of
    // slack.
    EXPECT_LE(std::fabs(now.x - c.x), b->BGPx_ / 2 + 0.5f);
    EXPECT_LE(std::fabs(now.y - c.y), b->BGPy_ / 2 + 0.5f);
    EXPECT_GT(std::fabs(now.x - ship.x) + std::fabs(now.y - ship.y), 1.f);
}

TEST(SceneryVoyage, TheMinimapButtonsZoomInTenSteps) {
    GameHarness g;
    Sail(g);
    auto& label = *g.Object("LblMiniMapStep").GetComponent<engine::Text>();
    auto* cam = Backdrop::instance->MiniMapCamera;
    ASSERT_NE(cam, nullptr);
    // The first step is the closest, where the enemies round the ship can be told apart.
    EXPECT_EQ(label.text, "1");
    // The map is already at its closest step, so Plus must stay at 1 and not go to 0.
    ASSERT_TRUE(g.Click("BtnMiniMapPlus"));
    EXPECT_EQ(label.text, "1");
    EXPECT_EQ(Player::instance->ShowArrowR, 150);
    // The route's stars and the enemies have dots of the minimap that keep their size on it.
    auto dotScale = [&g](const char* name) {
        auto* dot = g.scene().Find(name);
        return dot ? dot->transform().localScale.x : 0.f;
    };
    // Time for enemies to appear; without one there is no enemy dot to measure.
    g.Run(8);
    const float enemyNear = dotScale("EnemyMiniMap"), starNear = dotScale("PlanetMiniMap");
    EXPECT_GT(enemyNear, 0) << "no enemy shows on the minimap";
    EXPECT_GT(starNear, enemyNear);
    // Twelve clicks from step 1 would lead to 13; the label must stop at 10.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(g.Click("BtnMiniMapMinus"));
    EXPECT_EQ(label.text, "10");
    EXPECT_EQ(cam->orthographicSize, 1000);
    EXPECT_EQ(Player::instance->MiniMapShip_->transform().localScale.x, 320);
    // One frame for the dots to take on the new zoom. At step 10 they must be ten times as large
    // as at step 1 to look the same size on the map.
    g.Run(GameHarness::kStep);
    EXPECT_FLOAT_EQ(dotScale("PlanetMiniMap"), starNear * 10);
}

TEST(SceneryVoyage, ADropTouchedInPlayPaysAndShowsItsRewardRising) {
    GameHarness g;
    Sail(g);
    const double money = ClsData::PlayerInfo.Money;
    // Placed right on the ship, so it is touched within the next frames.
    auto& drop = g.scene().Instantiate(content::SceneryContent::Templates().drop[0],
                                       Player::instance->GetPlayerPosition(), 0);
    // A handle that gives null once the object is destroyed. The plain reference to the drop must
    // not be used after the run below.
    const auto ref = drop.ref();
    g.Run(0.1);
    EXPECT_EQ(ref.Get(), nullptr);
    const double paid = ClsData::PlayerInfo.Money - money;
    EXPECT_GE(paid, 1);
    auto* parent = content::SceneryContent::RewardShowParent();
    ASSERT_NE(parent, nullptr);
    ASSERT_FALSE(parent->children().empty());
    // The newest child is the number for this reward. Its text must match the amount that really
    // reached the wallet, not a fixed value.
    auto* number = parent->children().back();
    EXPECT_EQ(number->GetComponent<engine::Text>()->text, BonusEffect::NumberText(paid));
    EXPECT_GT(number->transform().localPosition.y, 0);
    const auto shown = number->ref();
    // The number is gone within about 3.3 seconds of the touch, so shown must come back null.
    g.Run(3.2);
    EXPECT_EQ(shown.Get(), nullptr);
}

}  // namespace
}  // namespace starsail
