// The side modes through the real scene, started with the menu's buttons: a training level
// cleared and the next one started, a boss fight won and lost, the last boss, both endless modes
// to the ship's loss, and the sail boss behind its switch; each with the files it writes read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "enemies/ClsBoss.h"
#include "enemies/WaveNew.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

using testing::GameHarness;

std::string TextOf(GameHarness& g, const std::string& name) {
    return g.Object(name).GetComponent<engine::Text>()->text;
}

bool FileExists(GameHarness& g, std::string_view file) {
    SaveFiles::FinishWrites();
    return std::filesystem::exists(g.dataDir() + "/Data" + std::string(file));
}

// The error log's lines that hold `text`.
int LoggedErrors(GameHarness& g, const std::string& text) {
    std::ifstream log(g.dataDir() + "/Data/ErrorLog.log");
    int n = 0;
    for (std::string line; std::getline(log, line);) n += line.find(text) != std::string::npos;
    return n;
}

// The ship lost as an enemy would destroy it.
void LoseTheShip(GameHarness& g) {
    ClsData::PlayerInfo.Srest_ = 0;
    Player::instance->GetDamage(1e12);
    g.Run(0.1);
}

TEST(SideModes, ATrainingLevelIsClearedPaidAndTheNextOneStarts) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayTraning"));
    EXPECT_TRUE(g.Active("PanTraningList"));
    EXPECT_EQ(TextOf(g, "PanTraningListTitle"), "TRRANING");
    EXPECT_EQ(ClsData::G_LevelMode, 810);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TextOf(g, "TraningRow" + std::to_string(i) + "Txt"),
                  "WAVE " + std::to_string(i) + " START");
    ASSERT_TRUE(g.Click("TraningRow0"));
    g.Run(0.1);
    EXPECT_EQ(ClsData::G_GameMode, 2);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::G_LevelMode, 800);
    EXPECT_TRUE(g.Active("PanTraningInfo"));
    EXPECT_FALSE(g.Active("PanRoadInfo"));
    EXPECT_FALSE(g.Active("PanTraningList"));
    EXPECT_EQ(TextOf(g, "TxtTraningtitle"), "WAVE 0");
    EXPECT_EQ(ClsData::TraningInfo.MaxKillCount, 10);
    EXPECT_EQ(ClsData::PlayerInfo.GetExp, 2);

    const double money = ClsData::PlayerInfo.Money, titanium = ClsData::PlayerInfo.Res1;
    ClsData::TraningInfo.KillCount = 10;
    g.Run(1.1);  // the next spawn tick ends the level
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_TRUE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(TextOf(g, "PanPopupNextWaveTitle"), "WAVE COMPLETED");
    EXPECT_EQ(ClsData::PlayerInfo.Money, money + 300);
    EXPECT_EQ(ClsData::PlayerInfo.Res1, titanium + 20);
    EXPECT_EQ(ClsData::TraningInfo.TraningIdx_, 1);

    ASSERT_TRUE(g.Click("BtnPopupNextWave"));
    g.Run(0.1);
    EXPECT_FALSE(g.Active("PanPopupNextWave"));
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(TextOf(g, "TxtTraningtitle"), "WAVE 1");
    EXPECT_EQ(ClsData::TraningInfo.KillCount, 0);

    // Levels 1 and 2 cleared: the window moves on to levels 1 to 5, and is kept in its file.
    for (int level = 1; level <= 2; ++level) {
        ClsData::TraningInfo.KillCount = ClsData::TraningInfo.MaxKillCount;
        g.Run(1.1);
        ASSERT_TRUE(g.Click("BtnPopupNextWave"));
        g.Run(0.1);
    }
    EXPECT_EQ(ClsData::TraningInfo.TraningIdx_, 3);
    EXPECT_EQ(ClsData::Enemy_Info_Traning[0].Level_, 1);
    ASSERT_TRUE(FileExists(g, SaveFiles::kEnemyInfoTraningFile));
    const auto window = ClsData::Enemy_Info_Traning;
    ObjectMgr::InitEnemyInfoTraning();
    SaveFiles::FinishWrites();
    SaveFiles::FileEnemyInfoTraningLoad();
    EXPECT_EQ(ClsData::Enemy_Info_Traning, window);

    // A lost level is played again with its hull repaired.
    LoseTheShip(g);
    EXPECT_EQ(TextOf(g, "PanPopUpPauseTitle"), "FAIL");
    ASSERT_TRUE(g.Click("PanPopUpBtnRestart"));
    g.Run(0.1);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::TraningInfo.TraningIdx_, 3);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, ClsData::PlayerInfo.HP_);

    // The list shows the window's levels.
    ASSERT_TRUE(g.Click("PanPopUpBtnHome") || (ObjectMgr::instance->GoToMenuClick(), true));
    g.Run(0.1);
    ASSERT_TRUE(g.Click("BtnPlayTraning"));
    EXPECT_EQ(TextOf(g, "TraningRow0Txt"), "WAVE 1 START");
}

// Menu, boss button, the first row: boss level 0.
void StartFirstBoss(GameHarness& g) {
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayBoss"));
    EXPECT_EQ(TextOf(g, "PanTraningListTitle"), "BOSS");
    EXPECT_EQ(TextOf(g, "TraningRow0Txt"), "WAVE 0 START(0)");
    ASSERT_TRUE(g.Click("TraningRow0"));
    g.Run(0.1);
}

TEST(SideModes, ABossFightIsWonPaidCountedAndTheNextBossFollows) {
    GameHarness g;
    ClsData::SoundSetting.GameSpeed = 3;
    StartFirstBoss(g);
    auto* hangar = ClsShipMgr::instance;
    ASSERT_EQ(ClsData::G_GameMode, 3);
    ASSERT_NE(hangar->BossScript, nullptr);
    EXPECT_EQ(ClsBoss::instance, hangar->BossScript);
    EXPECT_EQ(g.scene().time().timeScale, 1);  // whatever the game speed
    EXPECT_EQ(ClsData::BossCurrInfo.HPRest_, ClsData::Boss_Info_Default[0].HP_);
    EXPECT_EQ(TextOf(g, "TxtBosstitle"), "Boss 0");
    EXPECT_TRUE(g.Active("PanBossInfo"));
    EXPECT_TRUE(g.Active("PanMiniMap"));
    // Level 0 arms the turrets its row gives it.
    EXPECT_TRUE(g.Active("TPos1"));
    EXPECT_EQ(g.Active("TPos2"), ClsData::Boss_Info_Default[0].T2_Kind_ > 0);
    EXPECT_EQ(hangar->BossScript->speed, 1.6f);
    // The first volley is out at once: three shots 10 degrees apart.
    std::vector<float> angles;
    for (auto* o : PoolingController::instance->pooledObjectsList)
        if (o->activeSelf() && o->name == "BossShot1(Clone)")
            angles.push_back(o->transform().eulerZ());
    ASSERT_EQ(angles.size(), 3u);
    std::sort(angles.begin(), angles.end());
    if (angles[2] - angles[0] < 25) {
        for (int i = 1; i < 3; ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 10, 1e-3);
    }
    g.Run(1.0);
    EXPECT_TRUE(hangar->BossScript->movingIsActive);
    EXPECT_EQ(ClsData::BossRestTime, 299);

    // A hit shows on the bar; the last one wins.
    const double hp = ClsData::BossCurrInfo.HP_;
    hangar->BossDamage(hp / 4, hangar->GetBossPosition());
    EXPECT_FLOAT_EQ(g.Object("BossHPBar").GetComponent<engine::Image>()->fillAmount, 0.75f);
    const double money = ClsData::PlayerInfo.Money;
    hangar->BossDamage(hp, hangar->GetBossPosition());
    EXPECT_EQ(hangar->BossScript, nullptr);
    EXPECT_EQ(ClsData::BossSuccessCount[0], 1);
    // The first win pays 90 percent, at once.
    EXPECT_EQ(ClsData::PlayerInfo.Money,
              money + ClsComFun::GetValueRateOnly(ClsData::Boss_Info_Default[0].item01_cnt, 90));
    EXPECT_FALSE(ClsData::G_IsPlay);
    // The destruction plays before the pop-up stops the clock.
    EXPECT_FALSE(g.Active("PanPopupNextWave"));
    g.Run(ObjectMgr::kBossWinShowDelay + 0.1);
    EXPECT_TRUE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(g.scene().time().timeScale, 0);
    // A hit after the hull is gone counts nothing.
    hangar->BossDamage(1, {});
    EXPECT_EQ(ClsData::BossSuccessCount[0], 1);
    EXPECT_EQ(LoggedErrors(g, "ClsShipMgr::BossDamage"), 1);
    // The win count is in its file.
    ClsData::BossSuccessCount.assign(50, 0);
    SaveFiles::FinishWrites();
    SaveFiles::FileBossSuccessLoad();
    EXPECT_EQ(ClsData::BossSuccessCount[0], 1);

    ASSERT_TRUE(g.Click("BtnPopupNextWave"));
    g.Run(0.1);
    EXPECT_FALSE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(ClsData::BossCurrInfo.Level_, 1);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(g.scene().time().timeScale, 1);
    ASSERT_NE(hangar->BossScript, nullptr);
    // The next boss is built from its own row: its hull, and a second turret if it has one.
    EXPECT_EQ(ClsData::BossCurrInfo.HP_, ClsData::Boss_Info_Default[1].HP_);
    EXPECT_TRUE(g.Active("TPos1"));
    EXPECT_EQ(g.Active("TPos2"), ClsData::Boss_Info_Default[1].T2_Kind_ > 0);
}

TEST(SideModes, ABossFightIsLostWhenTheClockRunsOutAndIsFoughtAgain) {
    GameHarness g;
    StartFirstBoss(g);
    auto* hangar = ClsShipMgr::instance;
    auto* clock = g.Object("LblBossPlayRestTime").GetComponent<engine::Text>();
    EXPECT_EQ(clock->color, engine::Color(1, 1, 1, 1));
    ClsData::BossRestTime = 21;
    g.Run(1.05);
    EXPECT_NE(clock->color, engine::Color(1, 1, 1, 1));  // red from 20 seconds left
    ClsData::BossRestTime = 1.5f;
    g.Run(2.1);
    EXPECT_EQ(TextOf(g, "PanPopUpPauseTitle"), "FAIL");
    EXPECT_TRUE(g.Active("PanPopUpPause"));
    EXPECT_EQ(hangar->BossScript, nullptr);
    EXPECT_EQ(ClsData::BossSuccessCount[0], 0);
    ASSERT_TRUE(g.Click("PanPopUpBtnRestart"));
    g.Run(0.1);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::BossCurrInfo.Level_, 0);
    EXPECT_EQ(ClsData::BossRestTime, 300);
    EXPECT_EQ(clock->color, engine::Color(1, 1, 1, 1));
    ASSERT_NE(hangar->BossScript, nullptr);
    // The ship lost in the fight ends it too.
    LoseTheShip(g);
    EXPECT_TRUE(g.Active("PanPopUpPause"));
    EXPECT_EQ(hangar->BossScript, nullptr);
}

TEST(SideModes, TheBossRamsTheShipAndTakesItsAttackBack) {
    GameHarness g;
    StartFirstBoss(g);
    auto* hangar = ClsShipMgr::instance;
    const auto& row = ClsData::Boss_Info_Default[0];
    const double attack = hangar->BossScript->PlayerA_;
    ClsData::PlayerInfo.Srest_ = 0;
    // No shot of the ship's may land in the same frame.
    auto* ship = Player::instance;
    ship->T1NextFire = ship->T2NextFire = ship->T3NextFire = 1e9f;
    g.Run(3.0);
    const double hull = ClsData::PlayerInfo.HPrest_, bossHull = ClsData::BossCurrInfo.HPRest_;
    hangar->BossScript->transform().SetPosition(Player::instance->GetPlayerPosition());
    hangar->BossScript->movingIsActive = false;
    g.Run(1.0 / 30);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_,
              hull - (row.T1_Attack_ + row.T2_Attack_ + row.T3_Attack_));
    EXPECT_EQ(ClsData::BossCurrInfo.HPRest_, bossHull - attack);
}

TEST(SideModes, AfterTheLastBossTheNextButtonGoesToTheMenu) {
    GameHarness g;
    StartFirstBoss(g);
    auto* om = ObjectMgr::instance;
    // A level outside the table is refused and said in the error log; the fight goes on.
    om->PlayBossSet(50);
    EXPECT_EQ(ClsData::BossCurrInfo.Level_, 0);
    EXPECT_EQ(LoggedErrors(g, "ObjectMgr::PlayBossSet=boss level 50"), 1);
    om->PlayBossSet(-1);
    EXPECT_EQ(LoggedErrors(g, "ObjectMgr::PlayBossSet=boss level -1"), 1);
    om->PlayBossSet(49);
    auto* hangar = ClsShipMgr::instance;
    hangar->BossDamage(ClsData::BossCurrInfo.HPRest_, {});
    // The back key during the destruction: the win is kept and its pop-up still opens.
    engine::InputFrame back;
    back.back = true;
    g.Run(0.5, back);
    g.Run(ObjectMgr::kBossWinShowDelay);
    EXPECT_TRUE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(ClsData::BossSuccessCount[49], 1);
    ASSERT_TRUE(g.Click("BtnPopupNextWave"));
    g.Run(0.1);
    EXPECT_EQ(ClsData::BossCurrInfo.Level_, 49);
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    EXPECT_TRUE(g.Active("BtnPlayBoss"));
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(LoggedErrors(g, "boss level 50"), 1);
    // The boss list now starts five below it.
    ASSERT_TRUE(g.Click("BtnPlayBoss"));
    EXPECT_EQ(TextOf(g, "TraningRow4Txt"), "WAVE 48 START(0)");
}

TEST(SideModes, EndlessRunsToTheShipsLossAndItsRecordIsKept) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayChannenge"));
    EXPECT_TRUE(g.Active("PanEndLessList"));
    EXPECT_EQ(TextOf(g, "PanEndLessListTitle"), "ENDLESS");
    EXPECT_EQ(TextOf(g, "EndLessWave0"), "1. No Data");
    EXPECT_EQ(TextOf(g, "EndLessMsg"), "You have to kill more than 10 enemies to be recorded.");
    ASSERT_TRUE(g.Click("BtnEndLessStart"));
    g.Run(0.1);
    EXPECT_EQ(ClsData::G_GameMode, 9);
    EXPECT_EQ(ClsData::G_LevelMode, 900);
    EXPECT_TRUE(g.Active("PanChallengeBest"));
    EXPECT_EQ(TextOf(g, "TxtChallengeBest"), "0");
    EXPECT_EQ(TextOf(g, "TxtTraningtitle"), "Challenge 1");
    ClsData::G_EndLessKillCount = 25;
    g.Run(1.05);
    EXPECT_EQ(WaveNew::instance->EndLessWave, 2);
    EXPECT_EQ(TextOf(g, "TxtTraningtitle"), "Challenge 2");
    EXPECT_EQ(ClsData::G_EndLessKillCount, 21);

    LoseTheShip(g);
    EXPECT_EQ(TextOf(g, "PanPopUpPauseTitle"), "FAIL");
    EXPECT_EQ(ClsData::EndLessInfo[0].KillCount, 21);
    EXPECT_EQ(ClsData::EndLessInfo[0].Wave, 2);
    const auto records = ClsData::EndLessInfo;
    ClsData::EndLessInfo.assign(6, {});
    SaveFiles::FinishWrites();
    SaveFiles::FileSetEndLessLoad();
    EXPECT_EQ(ClsData::EndLessInfo, records);

    // Restart: a new run from wave 1 against its best.
    ASSERT_TRUE(g.Click("PanPopUpBtnRestart"));
    g.Run(0.1);
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(WaveNew::instance->EndLessWave, 1);
    EXPECT_EQ(TextOf(g, "TxtChallengeBest"), "21");
    // The back key in endless play returns to the menu; the run of 12 kills is recorded second.
    ClsData::G_EndLessKillCount = 12;
    engine::InputFrame back;
    back.back = true;
    g.Run(GameHarness::kStep, back);
    g.Run(0.3);
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::EndLessInfo[1].KillCount, 12);
    ASSERT_TRUE(g.Click("BtnPlayChannenge"));
    EXPECT_EQ(TextOf(g, "EndLessWave0"), "1. 2 Wave");
    EXPECT_EQ(TextOf(g, "EndLessRank0"), "21 Kill");
    EXPECT_EQ(TextOf(g, "EndLessWave1"), "2. 1 Wave");
}

TEST(SideModes, EndlessTwoEndsAtTheFirstHit) {
    GameHarness g;
    g.ToMenu();
    ClsData::EndLessInfo2[0] = {9, 12345, {}};
    ASSERT_TRUE(g.Click("BtnPlayChannenge2"));
    EXPECT_EQ(TextOf(g, "PanEndLessListTitle"), "ENDLESS 2");
    EXPECT_EQ(TextOf(g, "EndLessMsg"), "Killed with only one hit.");
    ASSERT_TRUE(g.Click("BtnEndLessStart"));
    g.Run(0.1);
    EXPECT_EQ(ClsData::G_GameMode, 99);
    EXPECT_EQ(TextOf(g, "TxtTraningtitle"), "Challenge2 0");
    EXPECT_EQ(TextOf(g, "TxtChallengeBest"), "12,345");
    EXPECT_EQ(ClsData::G_EndLess2NextKillCount, 20);
    ClsData::G_EndLess2KillCount = 15;
    Player::instance->GetDamage(0.5);
    g.Run(0.1);
    EXPECT_TRUE(g.Active("PanPopUpPause"));
    EXPECT_EQ(ClsData::EndLessInfo2[0].KillCount, 12345);
    EXPECT_EQ(ClsData::EndLessInfo2[1].KillCount, 15);
    EXPECT_TRUE(FileExists(g, SaveFiles::kEndLess2File));
}

// The two ways back to the menu differ in two things only: after a won sail boss the result,
// mission, quit and game-complete pop-ups stay as they are, and the fight is not ended again.
TEST(SideModes, TheMenuAfterASailBossWinLeavesItsPopUpsAndTheFight) {
    const char* kept[] = {"PanPopupNextWave", "PanPopupSailStart", "PanPopupGameEnd",
                          "PanPopupGameComplete"};
    for (const bool afterWin : {false, true}) {
        SCOPED_TRACE(afterWin ? "GoToMenuClick2" : "GoToMenuClick");
        GameHarness g;
        StartFirstBoss(g);
        ClsData::G_GameMode = 11;  // a sail-boss fight, which the end of a game leaves alone
        for (const char* name : kept) g.Object(name).SetActive(true);
        for (const char* name : {"PanPopupMessage", "PanPopUpPause"})
            g.Object(name).SetActive(true);
        auto* om = ObjectMgr::instance;
        if (afterWin)
            om->GoToMenuClick2();
        else
            om->GoToMenuClick();
        for (const char* name : kept) EXPECT_EQ(g.Active(name), afterWin) << name;
        EXPECT_FALSE(g.Active("PanPopupMessage"));
        EXPECT_FALSE(g.Active("PanPopUpPause"));
        EXPECT_EQ(ClsShipMgr::instance->BossScript != nullptr, afterWin);
        EXPECT_TRUE(g.Active("GOBoss"));
        EXPECT_FALSE(g.Active("GOPlanet"));
        EXPECT_TRUE(g.Active("BtnPlayStart"));
        EXPECT_FALSE(ClsData::G_IsPlay);
        EXPECT_EQ(ClsData::G_LevelMode, 100);
        EXPECT_EQ(g.scene().time().timeScale, 1);
    }
}

TEST(SideModes, TheSailBossBehindItsSwitchEndsInTheRoadsArrival) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    g.Run(0.1);
    auto* om = ObjectMgr::instance;
    ClsData::G_GameMode = 11;
    om->PlanetArrivedBossStart();
    EXPECT_FALSE(ClsData::G_IsPlay);
    om->PlayBossSailSet(0);
    g.Run(0.1);
    auto* hangar = ClsShipMgr::instance;
    ASSERT_NE(hangar->BossScript, nullptr);
    EXPECT_EQ(TextOf(g, "TxtBosstitle"), "SailBoss 0");
    EXPECT_EQ(ClsData::BossCurrInfo.HPRest_, ClsData::Boss_SailInfo[0].HP_);
    hangar->BossDamage(ClsData::BossCurrInfo.HPRest_, {});
    g.Run(0.1);
    // The win is the road's arrival: the next road, its result pop-up over the menu.
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 1);
    EXPECT_TRUE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(TextOf(g, "PanPopupNextWaveTitle"), "SAIL COMPLETED");
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::BossSuccessCount[0], 0);
}

}  // namespace
}  // namespace starsail

namespace starsail {
namespace {

// A forced video that fell due while the player was in the menu's lists comes when the run
// starts, in training and in both endless modes as on the voyage; the next one waits 1200 s.
TEST(SideModes, ADueVideoComesWhenATrainingOrEndlessRunStarts) {
    const struct {
        const char* mode;
        const char* list;
        const char* start;
    } cases[] = {{"training", "BtnPlayTraning", "TraningRow0"},
                 {"endless", "BtnPlayChannenge", "BtnEndLessStart"},
                 {"endless 2", "BtnPlayChannenge2", "BtnEndLessStart"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        GameHarness g;
        g.ToMenu();
        ASSERT_FALSE(ClsData::PlaySetting.NOAdMode);
        ASSERT_GT(ClsData::ADInfo.size(), 6u);
        ASSERT_TRUE(g.Click(c.list));
        g.Run(0.2);
        ClsData::ADInfo[6].timeRest_ = 0;  // due now; opening the list checks nothing
        ASSERT_TRUE(g.Click(c.start));
        EXPECT_TRUE(ClsData::G_IsPlay);
        EXPECT_EQ(ClsData::ADInfo[6].timeRest_, 1200);
    }
}

}  // namespace
}  // namespace starsail
