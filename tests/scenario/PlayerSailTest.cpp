// The ship in the real scene: a road started from the menu, the ship flying and firing, the
// joystick dragged with real pointer events, the arrow keys, and the ship lost to damage.
#include <gtest/gtest.h>

#include <cmath>

#include "GameHarness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "player/JoyStickV.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

using testing::GameHarness;

void StartRoad(GameHarness& g) {
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    g.Run(0.1);
}

// A window point that the event system hands to the joystick.
bool JoystickPoint(GameHarness& g, engine::Vector2& out) {
    auto* es = engine::EventSystem::Of(g.scene());
    auto* joy = JoyStickV::instance;
    if (!es || !joy) return false;
    for (float y = 1900; y > 1000; y -= 10)
        for (float x = 10; x < 1080; x += 10) {
            auto* hit = es->Raycast({x, y});
            if (hit && hit->GetComponent<JoyStickV>() == joy) {
                out = {x, y};
                return true;
            }
        }
    return false;
}

int ActiveShots(const PoolingController& pool) {
    int n = 0;
    for (auto* o : pool.pooledObjectsList)
        n += o->activeSelf() && o->name.rfind("PlayerLaser", 0) == 0;
    return n;
}

TEST(PlayerSail, TheShipFliesUpRightFromTheStartStarAndFires) {
    GameHarness g;
    StartRoad(g);
    ASSERT_NE(Player::instance, nullptr);
    ASSERT_TRUE(Player::instance->shootingIsActive);
    ASSERT_TRUE(ClsData::G_IsPlay);
    const auto& r = ClsData::RoadCurr;
    const float x0 = r.CPosX, y0 = r.CPosY;
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, -60);
    g.Run(2.0);
    const float dx = r.CPosX - x0, dy = r.CPosY - y0;
    ASSERT_GT(std::hypot(dx, dy), 0.5f);
    EXPECT_NEAR(std::atan2(dy, dx) * 57.29578f, 30, 0.5);
    // The ship object is where the road says it is.
    const auto p = Player::instance->GetPlayerPosition();
    EXPECT_FLOAT_EQ(p.x, r.CPosX);
    EXPECT_FLOAT_EQ(p.y, r.CPosY);
    // A new ship carries a laser on its first turret.
    ASSERT_NE(PoolingController::instance, nullptr);
    EXPECT_GE(ClsData::PlayerInfo.AKind1_, 0);
    EXPECT_GT(ActiveShots(*PoolingController::instance), 0);
}

TEST(PlayerSail, DraggingTheJoystickSteersTheShip) {
    GameHarness g;
    StartRoad(g);
    engine::Vector2 at;
    ASSERT_TRUE(JoystickPoint(g, at)) << "the joystick is not under any point of the window";
    ClsData::PlaySetting.IsUseTurningFource = false;
    engine::InputFrame down;
    down.AddPointer(engine::PointerEvent::Kind::Down, 0, at);
    g.scene().Step(GameHarness::kStep, down);
    // Straight down the screen, in steps, as a finger moves.
    for (int i = 1; i <= 6; ++i) {
        engine::InputFrame move;
        move.AddPointer(engine::PointerEvent::Kind::Move, 0, {at.x, at.y + 12.f * i});
        g.scene().Step(GameHarness::kStep, move);
    }
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, -180, 0.5);
    engine::InputFrame up;
    up.AddPointer(engine::PointerEvent::Kind::Up, 0, {at.x, at.y + 72});
    g.scene().Step(GameHarness::kStep, up);
    const float y = ClsData::RoadCurr.CPosY;
    g.Run(1.0);
    EXPECT_LT(ClsData::RoadCurr.CPosY, y - 1);  // still flying down after the release
}

// A turn under way when the player goes home (a second finger on the pop-up) does not go on in
// the next road: the joystick's panel is switched off on the way, and the ship starts the road
// heading up and to the right until the player steers.
TEST(PlayerSail, ATurnUnderWayEndsWhenThePlayerGoesHome) {
    GameHarness g;
    StartRoad(g);
    engine::Vector2 at;
    ASSERT_TRUE(JoystickPoint(g, at)) << "the joystick is not under any point of the window";
    ClsData::PlaySetting.IsUseTurningFource = true;
    engine::InputFrame down;
    down.AddPointer(engine::PointerEvent::Kind::Down, 0, at);
    g.scene().Step(GameHarness::kStep, down);
    engine::InputFrame move;
    move.AddPointer(engine::PointerEvent::Kind::Move, 0, {at.x, at.y + 60});
    g.scene().Step(GameHarness::kStep, move);  // straight down: a long turn to -180
    g.Run(0.3);
    ASSERT_LT(ClsData::G_PlayerBodyangle, -62);
    ClsData::PlayerInfo.Srest_ = 0;
    Player::instance->GetDamage(ClsData::PlayerInfo.HPrest_ + 1);
    ASSERT_FALSE(Player::instance->shootingIsActive);
    ASSERT_TRUE(g.Click("PanPopUpBtnHome"));
    g.Run(0.5);
    ASSERT_FALSE(g.Active("PanJoyStick"));
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    g.Click("BtnPanPopupSailStart");  // the mission pop-up, when the road shows it again
    g.Run(0.1);
    ASSERT_TRUE(Player::instance->shootingIsActive);
    g.Run(1.0);
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, -60);
}

TEST(PlayerSail, TheArrowKeysSteerToo) {
    GameHarness g;
    StartRoad(g);
    engine::InputFrame keys;
    keys.axis = {-1, 0};
    g.Run(0.2, keys);
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, 90, 1e-3);
    const float x = ClsData::RoadCurr.CPosX;
    g.Run(1.0);
    EXPECT_LT(ClsData::RoadCurr.CPosX, x - 1);
}

TEST(PlayerSail, HitsEmptyTheHullBarAndTheLostShipRestartsFromTheStartStar) {
    GameHarness g;
    StartRoad(g);
    g.Run(1.0);
    auto& pi = ClsData::PlayerInfo;
    auto& r = ClsData::RoadCurr;
    ASSERT_NE(r.CPosX, r.SPosX);
    ASSERT_TRUE(Player::instance->shootingIsActive);
    pi.Srest_ = 0;
    Player::instance->PlayerInfoSet(true);
    Player::instance->GetDamage(pi.HP_ / 2);
    EXPECT_NEAR(Player::instance->HPBarFill, 0.5f, 0.01f);
    Player::instance->GetDamage(pi.HP_);
    EXPECT_FALSE(Player::instance->shootingIsActive);
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_TRUE(g.Active("PanPopUpPause"));
    EXPECT_EQ(g.Object("PanPopUpPauseTitle").GetComponent<engine::Text>()->text, "FAIL");
    EXPECT_EQ(r.CPosX, r.SPosX);
    EXPECT_EQ(r.CPosY, r.SPosY);
    EXPECT_DOUBLE_EQ(pi.HPrest_, pi.HP_);
    ASSERT_TRUE(g.Click("PanPopUpBtnRestart"));
    g.Run(0.1);
    EXPECT_TRUE(Player::instance->shootingIsActive);
    // A tenth of a second out from the start star.
    const auto p = Player::instance->GetPlayerPosition();
    EXPECT_LT(std::hypot(p.x - r.SPosX, p.y - r.SPosY), 1.0f);
}

}  // namespace
}  // namespace starsail
