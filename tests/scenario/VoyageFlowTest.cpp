// The sail voyage through the real scene: the menu, the mission pop-up, a road started, arrival
// with and without the mission done, destruction and restart, pause and the game speeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "GameHarness.h"
#include "enemies/ClsEndLess.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

using testing::GameHarness;

// Plays the voyage through the harness as a player would, pressing named buttons, and checks the
// panels, the shared ClsData state and the scene's time scale after each step. Many tests begin
// with StartFirstRoad, which leaves the first road running, then write counts or hull straight
// into ClsData to reach a situation without flying there. Some call ObjectMgr directly where an
// arrival, a loss or a repeated press is needed. ClsData is static, so references taken from it
// show later changes, while plain copies keep the values from before. The last test replaces the
// script with random taps.
std::string TextOf(GameHarness& g, const std::string& name) {
    return g.Object(name).GetComponent<engine::Text>()->text;
}

// Menu, sail button, mission pop-up, its start button: the first road runs.
void StartFirstRoad(GameHarness& g) {
    // The ASSERT macros need a function that returns void, and a failed one leaves this helper
    // only: the calling test still goes on.
    g.ToMenu();
    ASSERT_EQ(ClsData::G_LevelMode, 100);
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Active("PanPopupSailStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    g.Run(0.1);
}

TEST(VoyageFlow, MissionPopupNamesTheRoadAndItsTarget) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    // The road row holds indices into city_a, so the expected names come from the same tables as
    // the game's and survive a change of the data.
    const auto& road = ClsData::road_a[0];
    const std::string from = *ClsData::city_a[road.city_1].city_nm;
    const std::string to = *ClsData::city_a[road.city_2].city_nm;
    EXPECT_EQ(TextOf(g, "PanPopupSailStartTitle"), from + " - " + to);
    EXPECT_NE(TextOf(g, "PanPopupSailStartM1").find(to), std::string::npos);
    // rfind with position 0 can match only at the very start, so a result of 0 means the line
    // begins with its number.
    EXPECT_EQ(TextOf(g, "PanPopupSailStartM1").rfind("1. ", 0), 0u);
    EXPECT_EQ(TextOf(g, "PanPopupSailStartM2").rfind("2. ", 0), 0u);
    // The third line is filled only when IsBos_ holds exactly "Y". With another value, or none, it
    // must be empty rather than left from an earlier road.
    EXPECT_EQ(TextOf(g, "PanPopupSailStartM3"),
              ClsData::RoadCurr.IsBos_ == std::optional<std::string>("Y")
                  ? "3. " + *ClsData::G_Lang_S[33]
                  : "");
    EXPECT_TRUE(g.Active("BtnPanPopupSailStart"));
    // Opening the mission does not start play; that waits for the pop-up's own start button.
    EXPECT_FALSE(ClsData::G_IsPlay);
    // Closing the mission leaves the menu as it was.
    ASSERT_TRUE(g.Click("BtnPanPopupSailClose"));
    EXPECT_FALSE(g.Active("PanPopupSailStart"));
    EXPECT_TRUE(g.Active("BtnPlayStart"));
}

TEST(VoyageFlow, StartingTheFirstRoadTakesItsStarsAndShowsThePlayPanels) {
    GameHarness g;
    StartFirstRoad(g);
    const auto& r = ClsData::RoadCurr;
    const auto& road = ClsData::road_a[0];
    EXPECT_EQ(ClsData::G_GameMode, 1);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::G_LevelMode, 700);
    EXPECT_EQ(r.RoadFlag, 1);
    // The stars' coordinates are converted to float on both sides, so an exact comparison is right
    // here.
    EXPECT_EQ(r.SPosX, static_cast<float>(ClsData::city_a[road.city_1].x));
    EXPECT_EQ(r.EPosY, static_cast<float>(ClsData::city_a[road.city_2].y));
    EXPECT_EQ(ClsData::PlayerInfo.GetExp, 5);
    // A new player's ship starts with its hull full.
    EXPECT_GT(ClsData::PlayerInfo.HP_, 10);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, ClsData::PlayerInfo.HP_);
    for (const char* on : {"PanRoadInfo", "PanJoyStick", "PanMiniMap", "BtnPlayPause", "BtnSpeedUp",
                           "PanPlayerInfo", "PanPlayerInfo1"})
        EXPECT_TRUE(g.Active(on)) << on;
    for (const char* off : {"PanPopupSailStart", "BtnPlayStart", "PanTraningInfo", "PanBossInfo"})
        EXPECT_FALSE(g.Active(off)) << off;
    // Speed 2 of a fresh game: the clock runs at 1.
    EXPECT_EQ(g.scene().time().timeScale, 1.0f);
    // A second press of a start button while the road runs changes nothing.
    g.scene().time().timeScale = 1;
    // BtnPlayStart is hidden by now, so Click reports false and RoadFlag stays at 1.
    EXPECT_FALSE(g.Click("BtnPlayStart"));
    EXPECT_EQ(r.RoadFlag, 1);
}

TEST(VoyageFlow, HudCountsTheMissionEveryFifthOfASecond) {
    GameHarness g;
    StartFirstRoad(g);
    // The count is written straight into the mission state. The 0.3 s that follows is longer than
    // one refresh of a fifth of a second, so the label must have been rewritten by the check.
    ClsData::Enemy_Info_Sail.GetCount_ = 3;
    g.Run(0.3);
    const auto count = ClsData::Enemy_Info_Sail.Count_;
    EXPECT_EQ(TextOf(g, "LblRoadKillCount"), "3/" + ClsComFun::GeneralText(count));
    // Once the count equals the target the label drops the "3/..." form for the completion text.
    ClsData::Enemy_Info_Sail.GetCount_ = count;
    g.Run(0.3);
    EXPECT_EQ(TextOf(g, "LblRoadKillCount"), "Mission Complete.");
}

TEST(VoyageFlow, ArrivalWithTheMissionDonePaysAndOpensTheNextRoad) {
    GameHarness g;
    StartFirstRoad(g);
    auto& om = *ObjectMgr::instance;
    // Row 1 is copied before the arrival because it gives both the expected new target and the
    // rewards, whatever the game then does to its tables.
    const auto next = ClsData::Enemy_Info_Sail_Default[1];
    const double money = ClsData::PlayerInfo.Money, res = ClsData::PlayerInfo.Res1,
                 dia = ClsData::PlayerInfo.Dia;
    const double exp = ClsData::Boss_SailInfo[1].Exp_;
    const double gotBefore = ClsData::ShipCurrInfo.GetScore_;
    // A count equal to the target is what makes the mission done. The arrival is then called
    // directly, without the ship flying to the star.
    ClsData::Enemy_Info_Sail.GetCount_ = ClsData::Enemy_Info_Sail.Count_;
    om.PlanetArrivedSet(1, 0);

    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 1);
    EXPECT_EQ(ClsData::RoadCurr.RoadFlag, 0);
    // The kill count starts again from zero together with the new target, so kills of the finished
    // road do not count for the next one.
    EXPECT_EQ(ClsData::Enemy_Info_Sail.GetCount_, 0);
    EXPECT_EQ(ClsData::Enemy_Info_Sail.Count_, next.Count_);
    EXPECT_TRUE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(TextOf(g, "PanPopupNextWaveTitle"), "SAIL COMPLETED");
    EXPECT_EQ(TextOf(g, "PanPopupNextWaveMsg"), "Click Next Sail");
    // The rewards are those of the road that follows.
    auto paid = [&](int kind) {
        // Adds up the item slots of one kind: 1 is Money, 2 Res1 and 3 Dia. Slots of (1, 100), (3,
        // 5) and (1, 50) would give paid(1) = 150, paid(3) = 5 and paid(2) = 0, so a kind without
        // a slot must leave its balance unchanged.
        double sum = 0;
        const std::pair<int, double> items[] = {{next.item01, next.item01_cnt},
                                                {next.item02, next.item02_cnt},
                                                {next.item03, next.item03_cnt}};
        for (auto [k, n] : items)
            if (k == kind) sum += n;
        return sum;
    };
    EXPECT_EQ(ClsData::PlayerInfo.Money, money + paid(1));
    EXPECT_EQ(ClsData::PlayerInfo.Res1, res + paid(2));
    EXPECT_EQ(ClsData::PlayerInfo.Dia, dia + paid(3));
    // Experience of the next road's boss row, or a level gained.
    if (exp < ClsData::ShipCurrInfo.Score_ - gotBefore) {
        // The plain sum holds only while the gain stays below what Score_ still asks for. With 0
        // before, a gain of 5 and a Score_ of 20, 5 is less than 20 and the new score must be 5.
        // When a level is gained the score is not checked.
        EXPECT_EQ(ClsData::ShipCurrInfo.GetScore_, gotBefore + exp);
    }
    // The saves are written.
    SaveFiles::FinishWrites();
    // Saves are written on another thread, so looking for the file means something only after
    // FinishWrites has returned.
    EXPECT_TRUE(std::filesystem::exists(SaveFiles::PathOf(SaveFiles::kEnemyInfoSailFile)));

    // Next goes back to the menu, to its music; the sail button then shows the mission of road 1.
    auto& sound = *SoundManager::instance;
    // Either of the first two background clips counts as menu music, so the test does not depend
    // on which one is picked.
    auto menuMusic = [&] {
        return sound.musicSource->clip == sound.backgroundMusic[0] ||
               sound.musicSource->clip == sound.backgroundMusic[1];
    };
    // Another clip must still be playing here, or the check after the click would prove nothing.
    EXPECT_FALSE(menuMusic());
    ASSERT_TRUE(g.Click("BtnPopupNextWave"));
    EXPECT_TRUE(menuMusic());
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    EXPECT_FALSE(g.Active("PanPopupNextWave"));
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    EXPECT_TRUE(g.Active("PanPopupSailStart"));
}

TEST(VoyageFlow, ArrivalBeforeTheMissionIsDoneOnlyShowsAMessage) {
    GameHarness g;
    StartFirstRoad(g);
    // The mission count is still short of its target, so this arrival must neither end play nor
    // move on to the next road.
    ObjectMgr::instance->PlanetArrivedSet2();
    EXPECT_TRUE(g.Active("PanPopupMessage"));
    EXPECT_EQ(TextOf(g, "PanPopupMessageTxt"), *ClsData::G_Lang_S[22]);
    // The joystick keeps steering under it.
    EXPECT_FALSE(g.Object("PanPopupMessage").GetComponent<engine::Image>()->raycastTarget);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 0);
    // No button is pressed: the message has to go by itself within 3.1 s.
    g.Run(3.1);
    EXPECT_FALSE(g.Active("PanPopupMessage"));
}

TEST(VoyageFlow, ArrivalOnTheLastRoadStaysOnIt) {
    GameHarness g;
    g.ToMenu();
    const int last = static_cast<int>(ClsData::road_a.size()) - 1;
    // The last valid index is size - 1. No row follows it, so moving on must keep RIdx where it is
    // instead of stepping past the end of road_a.
    ClsData::RoadCurr.RIdx = last;
    ObjectMgr::instance->RoadCurrInfoSet();
    EXPECT_EQ(ClsData::RoadCurr.RIdx, last);
    EXPECT_EQ(ClsData::RoadCurr.RoadFlag, 0);
    EXPECT_EQ(ClsData::RoadCurr.GetMoney_, 10);
}

TEST(VoyageFlow, DestructionShowsFailAndRestartReplaysFromTheStartStar) {
    GameHarness g;
    StartFirstRoad(g);
    // A reference, not a copy, so the checks after the restart read the state the restart has
    // changed.
    auto& r = ClsData::RoadCurr;
    // The ship is moved 5 units from its start and the tallies are given values other than zero,
    // so that a reset can be told from fields nobody touched.
    r.CPosX = r.SPosX + 5;
    r.KillCount = 4;
    r.Money = 40;
    ClsData::Enemy_Info_Sail.GetCount_ = 2;
    ClsData::PlayerInfo.HPrest_ = 0;
    // The fail screen is called directly; setting the hull to 0 alone is not relied on to end the
    // game.
    ObjectMgr::instance->gameOverScreenSet();

    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_TRUE(g.Active("PanPopUpPause"));
    EXPECT_EQ(TextOf(g, "PanPopUpPauseTitle"), "FAIL");
    EXPECT_TRUE(g.Active("PanPopUpBtnRestart"));
    EXPECT_FALSE(g.Active("PanPopUpBtnResume"));
    // The pause button cannot resume a lost game.
    EXPECT_FALSE(g.Click("BtnPlayPause"));

    ASSERT_TRUE(g.Click("PanPopUpBtnRestart"));
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_FALSE(g.Active("PanPopUpPause"));
    EXPECT_EQ(r.CPosX, r.SPosX);
    // ReCount counts the restarts of this road, while the road's own KillCount and Money begin
    // again at 0.
    EXPECT_EQ(r.ReCount, 1);
    EXPECT_EQ(r.KillCount, 0);
    EXPECT_EQ(r.Money, 0);
    // The mission keeps its kills.
    EXPECT_EQ(ClsData::Enemy_Info_Sail.GetCount_, 2);
    EXPECT_GT(ClsData::PlayerInfo.HPrest_, 0);
}

TEST(VoyageFlow, ABossRoadLosesItsKillsWhenTheShipIsLost) {
    struct Case {
        const char* isBoss;
        double killsAfter;
    };
    // Only a capital "Y" marks a boss road. The small "y" behaves like "N" and keeps its 4 kills,
    // so the comparison must stay sensitive to case.
    for (const Case c : {Case{"Y", 0}, Case{"N", 4}, Case{"y", 4}}) {
        GameHarness g;
        StartFirstRoad(g);
        ASSERT_NE(Player::instance, nullptr);
        ClsData::RoadCurr.IsBos_ = std::string(c.isBoss);
        ClsData::Enemy_Info_Sail.GetCount_ = 4;
        ClsData::PlayerInfo.Srest_ = 0;
        // One hit of twice the full hull, with Srest_ at 0, destroys the ship. Unlike the test
        // above, this takes the path from the damage to the fail screen, where the kills of a boss
        // road are at stake.
        Player::instance->GetDamage(ClsData::PlayerInfo.HP_ * 2);
        EXPECT_FALSE(ClsData::G_IsPlay) << c.isBoss;
        EXPECT_EQ(TextOf(g, "PanPopUpPauseTitle"), "FAIL");
        ASSERT_TRUE(g.Click("PanPopUpBtnRestart"));
        EXPECT_EQ(ClsData::Enemy_Info_Sail.GetCount_, c.killsAfter) << c.isBoss;
        EXPECT_EQ(ClsData::RoadCurr.ReCount, 1);
        EXPECT_EQ(ClsData::RoadCurr.CPosX, ClsData::RoadCurr.SPosX);
    }
}

TEST(VoyageFlow, PauseStopsTheClockAndResumeRestoresTheSpeed) {
    // The time scale is half the speed and the icon's fill is (speed + 1) / 4: speed 2 gives 1.0
    // and 0.75. These values are exact as floats, so they can be compared without a tolerance.
    struct Case {
        int speed;
        float scale;
        const char* text;
        float fill;
    };
    for (const Case c :
         {Case{1, 0.5f, "1", 0.5f}, Case{2, 1.0f, "2", 0.75f}, Case{3, 1.5f, "3", 1.0f}}) {
        GameHarness g;
        StartFirstRoad(g);
        auto& om = *ObjectMgr::instance;
        (c.speed == 1 ? om.SpeedUP1() : c.speed == 2 ? om.SpeedUP2() : om.SpeedUP3());
        EXPECT_EQ(g.scene().time().timeScale, c.scale) << c.speed;
        EXPECT_EQ(TextOf(g, "BtnSpeedUpTxt"), c.text);
        EXPECT_EQ(g.Object("SpeedUpIcon").GetComponent<engine::Image>()->fillAmount, c.fill);

        ASSERT_TRUE(g.Click("BtnPlayPause"));
        EXPECT_EQ(g.scene().time().timeScale, 0.0f);
        // Pause and defeat share one pop-up. The title and the choice between the resume and
        // restart buttons tell them apart.
        EXPECT_EQ(TextOf(g, "PanPopUpPauseTitle"), "PAUSE");
        EXPECT_FALSE(g.Active("BtnPlayPause"));
        EXPECT_FALSE(g.Active("PanPopUpBtnRestart"));
        // Nothing counts while paused.
        const float played = ClsData::G_GameTotPlayTime;
        // Three seconds of frames still run, but at scale 0 they must add nothing to the play
        // time.
        g.Run(3);
        EXPECT_EQ(ClsData::G_GameTotPlayTime, played);

        ASSERT_TRUE(g.Click("PanPopUpBtnResume"));
        // The clock must return to the speed chosen before the pause, not simply to 1; only the
        // cases of speed 1 and 3 can show the difference.
        EXPECT_EQ(g.scene().time().timeScale, c.scale);
        EXPECT_TRUE(g.Active("BtnPlayPause"));
        EXPECT_FALSE(g.Active("PanPopUpPause"));
    }
}

TEST(VoyageFlow, ResumingWithASpeedOutsideOneToThreeLeavesTheClockStopped) {
    GameHarness g;
    StartFirstRoad(g);
    ASSERT_TRUE(g.Click("BtnPlayPause"));
    // The value changes while the clock stands at 0. No speed matches 7, so resuming sets no scale
    // and the pause's 0 remains.
    ClsData::SoundSetting.GameSpeed = 7;
    ASSERT_TRUE(g.Click("PanPopUpBtnResume"));
    EXPECT_EQ(g.scene().time().timeScale, 0.0f);
}

TEST(VoyageFlow, SpeedButtonCyclesOneTwoThree) {
    GameHarness g;
    StartFirstRoad(g);
    ClsData::SoundSetting.GameSpeed = 2;
    // Starting from 2, the first press gives 3 and the next wraps round to 1; four presses cover
    // the whole cycle and the way into the next one.
    for (int expected : {3, 1, 2, 3}) {
        ASSERT_TRUE(g.Click("BtnSpeedUp"));
        EXPECT_EQ(ClsData::SoundSetting.GameSpeed, expected);
    }
}

TEST(VoyageFlow, HomeFromPauseEndsTheRoadAndKeepsItsStage) {
    GameHarness g;
    StartFirstRoad(g);
    ASSERT_TRUE(g.Click("BtnPlayPause"));
    ASSERT_TRUE(g.Click("PanPopUpBtnHome"));
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    // The pause had set the scale to 0. Leaving for the menu must set it back to 1, or everything
    // timed in the menu would stand still.
    EXPECT_EQ(g.scene().time().timeScale, 1.0f);
    EXPECT_FALSE(g.Active("PanRoadInfo"));
    // The road resumes at once, without the mission.
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_FALSE(g.Active("PanPopupSailStart"));
}

TEST(VoyageFlow, MenuButtonsDoNothingDuringPlay) {
    GameHarness g;
    StartFirstRoad(g);
    // The button is switched on by hand so that the click can reach its handler: what is tested is
    // the handler refusing during play, not a button being hidden.
    ObjectMgr::instance->buttons.BtnShip->SetActive(true);
    ASSERT_TRUE(g.Click("BtnShip"));
    EXPECT_EQ(ClsData::G_LevelMode, 700);
    EXPECT_FALSE(g.Active("PanShip"));
}

TEST(VoyageFlow, MenuSubScreenOpensAndClosesOnASecondPress) {
    GameHarness g;
    g.ToMenu();
    auto& om = *ObjectMgr::instance;
    struct Case {
        const char* button;
        const char* screen;
        int mode;
    };
    for (const Case c : {Case{"BtnShip", "PanShip", 200}, Case{"BtnMap", "PanMap", 300},
                         Case{"BtnExch", "PanExch", 400}, Case{"BtnSetting", "PanSetting", 500},
                         Case{"BtnAD", "PanAD", 600}}) {
        ASSERT_TRUE(g.Click(c.button)) << c.button;
        EXPECT_TRUE(g.Active(c.screen));
        EXPECT_EQ(ClsData::G_LevelMode, c.mode);
        EXPECT_FALSE(g.Active("BtnPlayStart"));
        // Each close button is named after its screen, so PanShip is closed by PanShipClose. A new
        // case in the table must keep to this.
        ASSERT_TRUE(g.Click(std::string(c.screen) + "Close"));
        EXPECT_TRUE(g.Active("BtnPlayStart"));
        EXPECT_EQ(ClsData::G_LevelMode, 100);
        // The same operation twice closes the screen and leaves the menu buttons hidden.
        for (int i = 0; i < 2; ++i)
            (c.mode == 200   ? om.MenuShipClick()
             : c.mode == 300 ? om.MenuMapClick()
             : c.mode == 400 ? om.MenuExchClick()
             : c.mode == 500 ? om.MenuSettingClick()
                             : om.MenuAdClick());
        // The menu operation is called directly because an open screen hides the menu buttons. The
        // first call opens the screen and the second closes it.
        EXPECT_FALSE(g.Active(c.screen));
        EXPECT_FALSE(g.Active("BtnPlayStart"));
        // Brings the menu buttons back, which the double press has left hidden; without it the
        // next case could not click its button.
        om.GoToMenuClick();
    }
}

TEST(VoyageFlow, JoystickAndMinimapSwapCornersWithTheSide) {
    GameHarness g;
    g.ToMenu();
    auto& om = *ObjectMgr::instance;
    // Returns the anchor and the offset from it. An anchor x of 0 or 1 hangs the panel from the
    // left or right edge, so offsets at the right edge are negative to reach inwards.
    auto pos = [&](const char* name) {
        auto* rt = g.Object(name).GetComponent<engine::RectTransform>();
        return std::pair{rt->anchorMin, rt->anchoredPosition()};
    };
    ClsData::PlaySetting.JoyPos = 1;
    om.SetJoysticPosition();
    EXPECT_EQ(pos("PanMiniMap").first, (engine::Vector2{0, 0}));
    EXPECT_EQ(pos("PanMiniMap").second, (engine::Vector2{70, 90}));
    EXPECT_EQ(pos("PanJoyStick").first, (engine::Vector2{1, 0}));
    EXPECT_EQ(pos("PanJoyStick").second, (engine::Vector2{-350, 90}));
    // Switching back checks that the values are set anew for each side. The offsets are not mirror
    // images: the minimap has (70, 90) on the left but (-330, 70) on the right.
    ClsData::PlaySetting.JoyPos = 0;
    om.SetJoysticPosition();
    EXPECT_EQ(pos("PanMiniMap").first, (engine::Vector2{1, 0}));
    EXPECT_EQ(pos("PanMiniMap").second, (engine::Vector2{-330, 70}));
    EXPECT_EQ(pos("PanJoyStick").first, (engine::Vector2{0, 0}));
    EXPECT_EQ(pos("PanJoyStick").second, (engine::Vector2{90, 110}));
}

TEST(VoyageFlow, MissionButtonShowsTheMissionForTwoSecondsAndLetsTheSteeringThrough) {
    GameHarness g;
    StartFirstRoad(g);
    // Reads the flag afresh on each call: true means the pop-up catches touches, false that they
    // pass through to the joystick.
    auto cover = [&] {
        return g.Object("PanPopupSailStart").GetComponent<engine::Image>()->raycastTarget;
    };
    const std::string title = TextOf(g, "PanPopupSailStartTitle");
    // The title is emptied first, so finding it again shows that the mission button fills the text
    // and does not merely show what was left there.
    g.Object("PanPopupSailStartTitle").GetComponent<engine::Text>()->text.clear();
    ASSERT_TRUE(g.Click("BtnSailMission"));
    EXPECT_TRUE(g.Active("PanPopupSailStart"));
    EXPECT_EQ(TextOf(g, "PanPopupSailStartTitle"), title);
    EXPECT_FALSE(g.Active("BtnPanPopupSailStart"));
    EXPECT_FALSE(cover());
    EXPECT_TRUE(ClsData::G_IsPlay);
    // A second tap before it goes: two seconds from the second.
    g.Run(1.5);
    ASSERT_TRUE(g.Click("BtnSailMission"));
    // Counted from the first tap this is about 3.4 s, when a timer not restarted at 1.5 s would
    // have closed the pop-up at 2 s. The next 0.2 s passes the new end at 3.5 s.
    g.Run(1.9);
    EXPECT_TRUE(g.Active("PanPopupSailStart"));
    g.Run(0.2);
    EXPECT_FALSE(g.Active("PanPopupSailStart"));
    // Home while it shows, then the sail button: the mission opened in the menu stays, holding
    // every touch again.
    ASSERT_TRUE(g.Click("BtnSailMission"));
    ObjectMgr::instance->GoToMenuClick();
    // With the flag still set the sail button would resume the road at once; clearing it makes the
    // button open the mission again.
    ClsData::RoadCurr.RoadFlag = 0;
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    // Three seconds outlast the two-second timer of the earlier showing, which must not close the
    // pop-up now opened from the menu.
    g.Run(3);
    EXPECT_TRUE(g.Active("PanPopupSailStart"));
    EXPECT_TRUE(g.Active("BtnPanPopupSailStart"));
    EXPECT_TRUE(cover());
}

TEST(VoyageFlow, TheMusicSliderSetsTheVolumeOfThePlayingTrack) {
    GameHarness g;
    g.ToMenu();
    auto& sound = *SoundManager::instance;
    ASSERT_TRUE(sound.musicSource->isPlaying());
    ASSERT_TRUE(g.Click("BtnSetting"));
    struct Case {
        float slider;
        float heard;
    };
    // A slider at 0.005 is heard as 0, yet the track must keep playing so that moving up to 0.7
    // brings the sound back without a new start.
    for (const Case c : {Case{0.2f, 0.2f}, Case{0.005f, 0}, Case{0.7f, 0.7f}}) {
        // The slider itself is moved, so the volume follows only if its change reaches the source
        // that is playing.
        sound.SliderBGM->SetValue(c.slider);
        EXPECT_FLOAT_EQ(sound.musicSource->volume(), c.heard) << c.slider;
        EXPECT_TRUE(sound.musicSource->isPlaying()) << c.slider;
    }
}

TEST(VoyageFlow, EachEndlessButtonFillsTheListWithItsOwnRecords) {
    GameHarness g;
    g.ToMenu();
    // The list's rows are not laid out yet: give its first row a text to fill.
    ASSERT_NE(ClsEndLess::instance, nullptr);
    auto& rows = *ClsEndLess::instance;
    rows.Wave_[0] = &g.scene().CreateObject("Wave0");
    rows.Wave_[0]->AddComponent<engine::Text>();
    // Both lists start as six default records, which show as "No Data". Only the second gets a
    // real first record, so the two buttons must give different texts and a mix-up of the lists
    // shows.
    ClsData::EndLessInfo.assign(6, ClsData::EndLessStru{});
    ClsData::EndLessInfo2 = ClsData::EndLessInfo;
    ClsData::EndLessInfo2[0] =
        ClsData::EndLessStru(7, 42, {engine::DateTime{2026, 1, 2, 3, 4, 5}.Ticks(), 2});
    struct Case {
        const char* button;
        int kind;
        const char* first;
    };
    for (const Case c :
         {Case{"BtnPlayChannenge", 1, "1. No Data"}, Case{"BtnPlayChannenge2", 2, "1. 7 Wave"}}) {
        ASSERT_TRUE(g.Click(c.button)) << c.button;
        EXPECT_TRUE(g.Active("PanEndLessList"));
        EXPECT_EQ(rows.EndLessKind, c.kind);
        EXPECT_EQ(TextOf(g, "Wave0"), c.first);
        // The list has to be closed before the next case, which presses another button of the
        // menu.
        ASSERT_TRUE(g.Click("PanEndLessListClose"));
    }
}

TEST(VoyageFlow, ClosingTheTrainingOrBossListBringsBackTheMenu) {
    GameHarness g;
    g.ToMenu();
    struct Case {
        const char* open;
        const char* title;
    };
    // Both buttons open the same panel, so only its title shows which list was asked for.
    for (const Case c : {Case{"BtnPlayTraning", "TRRANING"}, Case{"BtnPlayBoss", "BOSS"}}) {
        ASSERT_TRUE(g.Click(c.open)) << c.open;
        EXPECT_TRUE(g.Active("PanTraningList"));
        EXPECT_EQ(TextOf(g, "PanTraningListTitle"), c.title);
        EXPECT_FALSE(g.Active("BtnPlayStart"));
        ASSERT_TRUE(g.Click("PanTraningListClose"));
        EXPECT_FALSE(g.Active("PanTraningList"));
        EXPECT_EQ(ClsData::G_LevelMode, 100);
        // Closing must restore the whole menu, not only the button that opened the list, so
        // buttons from several places are checked.
        for (const char* on :
             {"BtnPlayStart", "BtnPlayTraning", "BtnShip", "BtnSetting", "PanPlayerInfo"})
            EXPECT_TRUE(g.Active(on)) << c.open << ": " << on;
    }
}

// Where a control sits on the screen, in pixels.
bool ScreenCentre(engine::GameObject& obj, engine::Vector2& pixels) {
    // The centre goes from the control's own rectangle to the canvas and from there to the screen,
    // in that order. Without a canvas there is no position: the result is false and pixels is left
    // as it was.
    auto placed = engine::RectTransform::Resolve(obj);
    if (!placed.canvas) return false;
    pixels = placed.canvas->canvasToScreen().Apply(placed.toCanvas.Apply(placed.rect.center()));
    return true;
}

// Random taps on whatever is on screen (pop-up covers take the taps meant for what lies under
// them), the back key and pauses of up to 30 s: the game never logs a failure, its clock only
// runs at a game speed or stands still in the pause or under an advert card, and the bare menu
// always has its buttons.
TEST(VoyageFlow, RandomTapsNeverStrandThePlayerOrBreakTheClock) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        GameHarness g;
        g.ToMenu();
        // The generator gives the same numbers for the same seed, so the seed and tap named in a
        // failure message lead back to the same run.
        std::mt19937 rng(seed);
        auto& canvas = g.Object("Canvas");
        auto anyPopup = [&] {
            // Looks at the direct children of PanPopup only, so a pop-up placed elsewhere in the
            // scene would not be noticed here.
            for (auto* p : g.Object("PanPopup").children())
                if (p->activeSelf()) return true;
            return false;
        };
        // The menu's own screen: no pop-up, list or sub-screen over it.
        auto menuBare = [&] {
            for (const char* over : {"PanTraningList", "PanEndLessList", "PanWeaponList", "PanShip",
                                     "PanMap", "PanExch", "PanSetting", "PanAD"})
                if (g.Active(over)) return false;
            return !anyPopup();
        };
        int played = 0;
        for (int i = 0; i < 600; ++i) {
            // The controls are gathered again for every tap, so no list is carried over from
            // before the game has changed its screens.
            std::vector<engine::Button*> buttons;
            std::vector<engine::Toggle*> toggles;
            canvas.GetComponentsInChildren(buttons);
            canvas.GetComponentsInChildren(toggles);
            std::vector<engine::GameObject*> controls;
            for (auto* b : buttons) controls.push_back(&b->gameObject());
            for (auto* t : toggles) controls.push_back(&t->gameObject());
            // Out of 20 values, 0 presses the back key, 1 lets time pass and the other 18 tap a
            // control. If no control can be placed on the screen, the round only waits its 0.1 s.
            const unsigned roll = rng() % 20;
            engine::Vector2 at;
            if (roll == 0) {
                engine::InputFrame back;
                back.back = true;
                g.Run(GameHarness::kStep, back);
            } else if (roll == 1) {
                // A remainder from 0 to 299 divided by 10 gives a wait from 0 to 29.9 s, long
                // enough for timed messages and pop-ups to run out between taps.
                g.Run((rng() % 300) / 10.0);
            } else if (!controls.empty() && ScreenCentre(*controls[rng() % controls.size()], at)) {
                engine::InputFrame down, up;
                // Press and release use the same pointer and place but separate frames, and go in
                // as screen input instead of through Click, so the game decides which control gets
                // them.
                down.AddPointer(engine::PointerEvent::Kind::Down, 0, at);
                up.AddPointer(engine::PointerEvent::Kind::Up, 0, at);
                g.Run(GameHarness::kStep, down);
                g.Run(GameHarness::kStep, up);
            }
            g.Run(0.1);
            // Counts the rounds that end with a road running, not the roads themselves.
            played += ClsData::G_IsPlay ? 1 : 0;
            const float scale = g.scene().time().timeScale;
            ASSERT_TRUE(scale == 0.5f || scale == 1 || scale == 1.5f ||
                        (scale == 0 && (g.Active("PanPopUpPause") || g.Active("PanAdCard"))))
                << "time scale " << scale << ", seed " << seed << ", tap " << i;
            // Mode 100 alone does not say that nothing lies over the menu, so the buttons are
            // demanded only when menuBare agrees.
            if (ClsData::G_LevelMode == 100 && !ClsData::G_IsPlay && menuBare()) {
                ASSERT_TRUE(g.Active("BtnPlayStart"))
                    << "a menu without buttons, seed " << seed << ", tap " << i;
            }
        }
        // Guards against an empty success: a run that never left the menu would pass the other
        // checks without testing play.
        EXPECT_GT(played, 0) << "seed " << seed << " never sailed";
        // If there is no log file the stream fails to open and the loop reads nothing, which
        // counts as no failures. Otherwise each line is reported separately, and the test carries
        // on to the next seed.
        std::ifstream log(g.dataDir() + "/Data/ErrorLog.log");
        for (std::string line; std::getline(log, line);)
            ADD_FAILURE() << "seed " << seed << " logged: " << line;
    }
}

}  // namespace
}  // namespace starsail
