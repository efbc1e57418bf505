/*
 * Feeds the joystick made-up pointer events, and the scene arrow-key input, then checks the
 * heading that comes out. A drag becomes joy->angle and then a body angle in
 * ClsData::G_PlayerBodyangle, which also turns the ship's body. With IsUseTurningFource off the
 * heading is set within OnDrag; with it on, the drag sets a target, takes the first step and
 * leaves the rest to the scene's frames. These settings are global and the fixture resets them
 * around each test, so a test that depends on the mode sets it before its first drag.
 */
#include <cmath>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "unit/player/PlayerFixture.h"

namespace starsail::test {
namespace {

engine::PointerEventData At(engine::Vector2 screen) {
    engine::PointerEventData e;
    e.position = screen;
    return e;
}

// Local position, so the handle's rest place reads as (0, 0, 0) wherever the panel stands.
engine::Vector3 HandleAt(const JoyStickV& j) {
    return j.handle->transform().localPosition;
}

TEST_F(PlayerTest, ADragFromTheTouchPointSetsTheBodyAngleAtOnce) {
    ASSERT_NE(joy, nullptr);
    ClsData::PlaySetting.IsUseTurningFource = false;
    struct Case {
        engine::Vector2 drag;  // window pixels, y down
        float angle, body;
    };
    // The body angle is the stick angle less 90, since a ship at 0 faces up: up is 90 and gives 0,
    // left is 180 and gives 90, down is -90 and gives -180.
    const Case cases[] = {{{0, -100}, 90, 0},
                          {{100, 0}, 0, -90},
                          {{0, 100}, -90, -180},
                          {{-100, 0}, 180, 90},
                          {{100, -100}, 45, -45}};
    for (const auto& c : cases) {
        joy->OnPointerDown(At({500, 500}));
        joy->OnDrag(At(engine::Vector2{500, 500} + c.drag));
        // No frame is stepped after the drag, so the stick angle, the global heading and the
        // body's own rotation must all be written within OnDrag.
        EXPECT_NEAR(joy->angle, c.angle, 1e-3) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(ClsData::G_PlayerBodyangle, c.body, 1e-3);
        EXPECT_NEAR(player->PlayerBody->transform().localEulerZ, c.body, 1e-3);
        // The release is reported at (0, 0), far from the drag, and must not count as one more
        // drag: the last case's -45 has to survive it.
        joy->OnPointerUp(At({0, 0}));
    }
    // The heading stays after the release; the handle goes home.
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, -45, 1e-3);
    EXPECT_EQ(HandleAt(*joy), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(joy->inputVector, (engine::Vector2{0, 0}));
}

TEST_F(PlayerTest, TheHandleTravelsInProportionUpToItsLimit) {
    const float r = joy->Radius();
    // With a radius of 0 all the offsets below would be zero, and half travel could not be told
    // from full travel.
    ASSERT_GT(r, 0);
    joy->OnPointerDown(At({0, 0}));
    joy->ApplyOffset({r / 2, 0});
    EXPECT_NEAR(HandleAt(*joy).x, r / 2 * joy->handleLimit, 1e-3);
    EXPECT_NEAR(joy->inputVector.x, 0.5f, 1e-5);
    // Three radii out is cut to one: the handle stops at r * handleLimit and the input at length
    // 1.
    joy->ApplyOffset({0, r * 3});
    EXPECT_NEAR(HandleAt(*joy).y, r * joy->handleLimit, 1e-3);
    EXPECT_NEAR(joy->inputVector.y, 1, 1e-5);
    joy->joystickMode = JoystickBase::AxisOptions::Horizontal;
    // The call before left y at 1, so a y of 0 here shows that Horizontal mode clears that axis.
    // The x share is still (r / 4) / r = 0.25.
    joy->ApplyOffset({r / 4, r / 4});
    EXPECT_NEAR(joy->inputVector.y, 0, 1e-6);
    EXPECT_NEAR(joy->inputVector.x, 0.25f, 1e-5);
}

TEST_F(PlayerTest, TurningForceTurnsTwoDegreesEveryTwentiethOfASecond) {
    ClsData::PlaySetting.IsUseTurningFource = true;
    ClsData::G_PlayerBodyangle = 0;
    std::vector<std::pair<double, float>> seen;
    joy->OnPointerDown(At({500, 500}));
    joy->OnDrag(At({600, 500}));  // right: target -90
    EXPECT_FLOAT_EQ(joy->angleBody, -90);
    // Recorded before any frame runs: the drag itself has already taken the first step, which is
    // why the front entry is -2 and not 0.
    seen.emplace_back(scene->time().time, ClsData::G_PlayerBodyangle);
    // 200 frames are about 3.3 s, longer than the turn needs, so a turn that ran past its target
    // would add entries and fail the count.
    for (int i = 0; i < 200; ++i) {
        float before = ClsData::G_PlayerBodyangle;
        Step();
        if (ClsData::G_PlayerBodyangle != before)
            seen.emplace_back(scene->time().time, ClsData::G_PlayerBodyangle);
    }
    // 90 degrees at 2 a step make 45 entries. Between them lie 44 gaps of 0.05 s, which gives the
    // 2.2 s below; the tolerance is a little over one frame.
    ASSERT_EQ(seen.size(), 45u);
    EXPECT_FLOAT_EQ(seen.front().second, -2);
    EXPECT_FLOAT_EQ(seen.back().second, -90);
    EXPECT_NEAR(seen.back().first - seen.front().first, 2.2, 0.02);
    EXPECT_FALSE(joy->turning());
}

TEST_F(PlayerTest, TurningWrapsAtTheEndsOfTheBodyAngleRange) {
    struct Case {
        float b, t, next;
    };
    // A step that crosses an end lands on a fixed value at the other end, not exactly 360 away: 92
    // gives -269 and -271 gives 90. A wrap can therefore switch the heading from even to odd.
    const Case cases[] = {
        {80, -200, 82},    // -200 is outside [-99, 78]: counter-clockwise
        {90, -200, -269},  // 92 wraps
        {0, -90, -2},       {0, 90, 2},         {-269, -200, -267}, {-201, -200, -203},
        {-203, -200, -201}, {-199, -200, -201},  // swinging about a target it never meets
        {-100, 0, -98},     {-100, -200, -102}, {-270, -100, -268}, {-269, 80, 90},  // -271 wraps
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(JoyStickV::TurnStep(c.b, c.t), c.next) << c.b << " to " << c.t;

    // The whole road from 80 to -200: up to 90, over to -269, then up in 2s and swinging.
    float b = 80;
    std::vector<float> path;
    // Five steps reach 90 and the sixth wraps to -269. From there 34 steps of 2 reach -201 at
    // index 39. The values are now odd and the target is even, so the heading swings between -201
    // and -203, and the loop needs a fixed count to end.
    for (int i = 0; i < 45; ++i) path.push_back(b = JoyStickV::TurnStep(b, -200));
    EXPECT_FLOAT_EQ(path[4], 90);
    EXPECT_FLOAT_EQ(path[5], -269);
    EXPECT_FLOAT_EQ(path[39], -201);
    EXPECT_FLOAT_EQ(path[40], -203);
    EXPECT_FLOAT_EQ(path[41], -201);
}

TEST_F(PlayerTest, ReleaseStopsATurnAndTheNextInstantDragSetsTheHeading) {
    ClsData::PlaySetting.IsUseTurningFource = true;
    ClsData::G_PlayerBodyangle = 0;
    joy->OnPointerDown(At({500, 500}));
    joy->OnDrag(At({400, 500}));  // left: target 90
    Step(kStep, 6);
    joy->OnPointerUp(At({400, 500}));
    const float stopped = ClsData::G_PlayerBodyangle;
    EXPECT_GT(stopped, 0);
    // Half a second, time for ten more steps if the release had left the turn running.
    Step(kStep, 30);
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, stopped);
    ClsData::PlaySetting.IsUseTurningFource = false;
    joy->OnPointerDown(At({500, 500}));
    joy->OnDrag(At({500, 400}));
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, 0, 1e-4);
}

// The joystick's panel goes away when a game ends; a turn under way must not carry over into
// the next game, which starts heading up and to the right.
TEST_F(PlayerTest, ATurnEndsWhenTheJoystickIsSwitchedOff) {
    ClsData::PlaySetting.IsUseTurningFource = true;
    ClsData::G_PlayerBodyangle = 0;
    joy->OnPointerDown(At({500, 500}));
    joy->OnDrag(At({600, 500}));  // target -90
    Step(kStep, 6);
    ASSERT_LT(ClsData::G_PlayerBodyangle, 0);
    engine::GameObject* panel = joy->gameObject().parent();
    ASSERT_NE(panel, nullptr);
    panel->SetActive(false);
    EXPECT_FALSE(joy->turning());
    // Neither the old target of -90 nor the heading where the turn broke off, so a turn that
    // survived the switch would move it and show.
    ClsData::G_PlayerBodyangle = -60;
    panel->SetActive(true);
    Step(kStep, 30);
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, -60);
}

TEST_F(PlayerTest, TheArrowKeysSteerInPlay) {
    player->shootingIsActive = true;
    Turrets(-1, -1, -1);
    engine::InputFrame in;
    in.axis = {1, 0};
    scene->Step(kStep, in);
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, -90, 1e-4);
    in.axis = {-1, 1};
    // Key input has y up, unlike the pointer: left and up is a stick angle of 135, less 90 is 45.
    scene->Step(kStep, in);
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, 45, 1e-4);
    // With turning force the keys turn the ship step by step, and letting go stops the turn.
    ClsData::PlaySetting.IsUseTurningFource = true;
    in.axis = {1, 0};  // target -90 from 45
    scene->Step(kStep, in);
    EXPECT_NEAR(ClsData::G_PlayerBodyangle, 43, 1e-4);
    // Five frames are about 0.083 s, enough for at least one more step of 0.05 s after the first,
    // which came with the key press.
    for (int i = 0; i < 5; ++i) scene->Step(kStep, in);
    const float held = ClsData::G_PlayerBodyangle;
    EXPECT_LT(held, 43);
    in.axis = {0, 0};
    scene->Step(kStep, in);
    const float released = ClsData::G_PlayerBodyangle;
    Step(kStep, 30);
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, released);
    ClsData::PlaySetting.IsUseTurningFource = false;
    // Out of play the keys do nothing.
    player->shootingIsActive = false;
    // Down would set -180 at once in this mode, so an unchanged heading can only mean that the
    // keys were ignored.
    in.axis = {0, -1};
    scene->Step(kStep, in);
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, released);
}

TEST_F(PlayerTest, TheSideSwitchesStoreTheSideAndPlaceOnlyWhenSettingsMaySave) {
    // The flow places the joystick at the bottom corner of its side.
    auto corner = [&](const char* name, float x) {
        auto& rt = scene->CreateObject(name).AddComponent<engine::RectTransform>();
        rt.SetAnchoredPosition({x, 0});
        return &rt;
    };
    om->hud.tfBL = corner("tfBL", -500);
    om->hud.tfBR = corner("tfBR", 500);
    om->hud.PanJoyStick = &scene->CreateObject("PanJoyStickProbe");
    auto& joyRect = om->hud.PanJoyStick->AddComponent<engine::RectTransform>();
    int placed = 0;
    float lastX = 0;
    // Counts a placing by a change of x. Both corners stand 500 from the start at 0, so a move to
    // either one is seen.
    auto check = [&] {
        if (joyRect.anchoredPosition().x != lastX) ++placed;
        lastX = joyRect.anchoredPosition().x;
    };
    ClsJoyPos pos;
    ClsData::G_SettingSaveFlag = false;
    pos.JoyPosLeft(true);
    check();
    EXPECT_EQ(ClsData::PlaySetting.JoyPos, 2);
    EXPECT_EQ(placed, 0);
    ClsData::G_SettingSaveFlag = true;
    // Saving is allowed now, but the switch reports being turned off: neither the stored side nor
    // the place may change.
    pos.JoyPosRight(false);
    check();
    EXPECT_EQ(ClsData::PlaySetting.JoyPos, 2);
    EXPECT_EQ(placed, 0);
    pos.JoyPosRight(true);
    check();
    EXPECT_EQ(ClsData::PlaySetting.JoyPos, 1);
    EXPECT_EQ(placed, 1);
}

}  // namespace
}  // namespace starsail::test
