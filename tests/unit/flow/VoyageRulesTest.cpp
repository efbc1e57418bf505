// Rules of the sail voyage and the play clock with tables of cases: experience per kill, the
// arrival experience, rewards, repair, the ad clock, the play clock and the back key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "content/SceneryContent.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "progress/ClsGameInfo.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsTraning.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

// Tests the voyage's rules by setting fields of ClsData, calling ObjectMgr or ClsGameInfo or
// stepping the scene, and reading back the state and the label texts. The fixture installs its own
// platform and resets the global state before the components are made. Rules that take time go
// through Run, which turns seconds into steps of this length. Labels and panels are made and wired
// by the test that needs them. State carries over from one case of a table to the next, so the
// loops set the fields they depend on again.
constexpr float kStep = 1.0f / 60.0f;

// The flow and the play clock alone in a scene, their start-up screens held back, saving into
// a temporary folder.
struct Fixture : ::testing::Test {
    Fixture() {
        dir = (std::filesystem::temp_directory_path() /
               ("starsail-voyage-" + std::to_string(::getpid())))
                  .string();
        // The platform is installed before the resets and the components, so the save folder and
        // the asset path are in place when they are first needed.
        auto platform = std::make_unique<engine::Platform>();
        platform->SetPersistentDataPath(dir);
        platform->SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
        previous = engine::Platform::Set(std::move(platform));
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        om = &scene.CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        info = &scene.CreateObject("ClsGameInfo").AddComponent<ClsGameInfo>();
        // A cancel can drop no call that is not yet scheduled, so the scene takes one step first
        // and the delayed logo call is cancelled after it.
        scene.Step(kStep, {});
        om->CancelInvoke("GameLogoClickBef");
    }
    ~Fixture() override {
        engine::Platform::Set(std::move(previous));
        // The constructor does not make this folder itself. If nothing was saved there is nothing
        // to remove, and remove_all does not count that as an error.
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<engine::Platform> previous;
    void Run(double seconds, engine::InputFrame input = {}) {
        // Adding 0.5 rounds to the nearest step count; cutting off alone could lose a step,
        // because a sixtieth is not exact in a float. The seconds are step time before the time
        // scale, so at scale 0.5 a run of 80 passes 40 seconds of game time. The same input is
        // given at each step.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) scene.Step(kStep, input);
    }
    // A label the flow writes into.
    engine::Text* Label(const char* name) {
        return &scene.CreateObject(name).AddComponent<engine::Text>();
    }
    static std::string TextOf(const engine::Text* label) { return label->text; }
    // Two stars and one road between them, the road now flown.
    static void OneRoad() {
        ClsData::city_a.assign(2, {});
        ClsData::city_a[0].city_nm = "Vega";
        // The kind of the first star is what the sector title shows after its dash.
        ClsData::city_a[0].PlanetKind = 7;
        ClsData::city_a[1].city_nm = "Deneb";
        ClsData::road_a.assign(1, {});
        ClsData::road_a[0].city_1 = 0;
        ClsData::road_a[0].city_2 = 1;
        ClsData::RoadCurr.RIdx = 0;
    }
    engine::Scene scene;
    ObjectMgr* om = nullptr;
    ClsGameInfo* info = nullptr;
};

using VoyageRules = Fixture;

TEST_F(VoyageRules, ExperiencePerKillFollowsTheRoadIndex) {
    // The bands are of uneven width, and the value stops at 19: road 90 and road 500 give the
    // same.
    const std::pair<int, int> cases[] = {
        {0, 5},   {2, 5},   {3, 6},   {8, 7},   {11, 8},  {14, 9},  {15, 10}, {19, 10}, {20, 11},
        {29, 12}, {30, 13}, {49, 14}, {50, 15}, {69, 16}, {79, 17}, {89, 18}, {90, 19}, {500, 19}};
    for (auto [ridx, exp] : cases) {
        ClsData::RoadCurr.RIdx = ridx;
        EXPECT_EQ(om->GetExpSail(), exp) << "road " << ridx;
    }
}

TEST_F(VoyageRules, RewardsGoToTheirResourceAndUnknownKindsPayNothing) {
    auto& p = ClsData::PlayerInfo;
    // Kind 1 is Money, 2 is Res1 and 3 is Dia. The kinds just outside, 0 and 4, carry 999 so that
    // a payment to the wrong place would stand out.
    om->RewordTraning(1, 100);
    om->RewordTraning(2, 20);
    om->RewordTraning(3, 3);
    om->RewordTraning(0, 999);
    om->RewordTraning(4, 999);
    EXPECT_EQ(p.Money, 100);
    EXPECT_EQ(p.Res1, 20);
    EXPECT_EQ(p.Dia, 3);
}

TEST_F(VoyageRules, ArrivalExperienceGainsAtMostOneLevel) {
    // Mode 1 is the sail voyage.
    ClsData::G_GameMode = 1;
    ClsData::RoadCurr.RIdx = 1;
    auto& ship = ClsData::ShipCurrInfo;
    // Here d is the room left in the bar, 50 - 20 = 30. Gaining 10 gives 30 and no level; gaining
    // exactly 30 levels up and leaves 0; gaining 500 levels up once and leaves 500 - 30 = 470,
    // although that is far more than the bar held.
    struct Case {
        double exp, score, got;
        int ups;
        double after;
    };
    // e < d adds; e >= d levels once and keeps the rest, even past two levels' worth.
    for (const Case c :
         {Case{10, 50, 20, 0, 30}, Case{30, 50, 20, 1, 0}, Case{500, 50, 20, 1, 470}}) {
        ship.Level_ = 3;
        ship.Score_ = c.score;
        ship.GetScore_ = c.got;
        // The arrival experience is read from the row of the road being flown, index 1. The enemy
        // record passed below is empty, so none of it can come from there.
        ClsData::Boss_SailInfo[1].Exp_ = c.exp;
        om->SetPoPupNextSub(ClsData::Enemy_Info{});
        EXPECT_EQ(ship.Level_ - 3, c.ups) << c.exp;
        EXPECT_EQ(ship.GetScore_, c.after) << c.exp;
    }
}

TEST_F(VoyageRules, KillExperienceLevelsUpWhenTheBarIsFull) {
    auto& ship = ClsData::ShipCurrInfo;
    auto levelUps = [&] { return ship.Level_; };
    ship.Score_ = 50;
    ship.GetScore_ = 49;
    // 49 of 50 is one short, so showing the ship's values changes nothing.
    om->ShipInfoShow();
    EXPECT_EQ(levelUps(), 0);
    // A bar that is exactly full already counts, and nothing is left over.
    ship.GetScore_ = 50;
    om->ShipInfoShow();
    EXPECT_EQ(levelUps(), 1);
    EXPECT_EQ(ship.GetScore_, 0);
}

TEST_F(VoyageRules, RepairEvery30SecondsNeverPassesTheHullAndShowsOnlyAboveOne) {
    // The ship shows its repairs as floating numbers under its parent.
    auto& ship = scene.CreateObject("Player").AddComponent<Player>();
    ship.RecoveryShow = &content::SceneryContent::Templates().repairNumber;
    ship.RecoveryShowParent = &scene.CreateObject("RecoveryShowParent");
    // A reference to the live list of children, so it shows the numbers present at the time it is
    // read.
    auto& shown = ship.RecoveryShowParent->children();
    auto& p = ClsData::PlayerInfo;
    // The rate is a percentage of the full hull. 5 percent of 100 takes 50 to 55; from 98 the same
    // repair stops at 100; 5 percent of 20 is 1, which repairs but shows nothing. 50 percent of 5
    // is 2.5, so 2, and of 7 is 3.5, so 4.
    struct Case {
        double hp, rest;
        float rate;
        double after;
        bool show;
    };
    // Halves round to even: 2.5 to 2, 3.5 to 4; a repair of 1 shows no number.
    for (const Case c :
         {Case{100, 50, 5, 55, true}, Case{100, 98, 5, 100, true}, Case{20, 10, 5, 11, false},
          Case{5, 1, 50, 3, true}, Case{7, 1, 50, 5, true}}) {
        // Goes over a copy of the list, because destroying children may change the one being
        // walked. The step after it lets the removal happen before the next case looks for a new
        // number.
        for (auto* number : std::vector<engine::GameObject*>(shown)) scene.Destroy(number);
        scene.Step(kStep, {});
        p.HP_ = c.hp;
        p.HPrest_ = c.rest;
        p.Recovery = c.rate;
        om->StartRecovery();
        // Were a second timer started, the first case would end at 60 and not at 55.
        om->StartRecovery();  // a second start while running does nothing
        // Stops just short of the 30 seconds; the 0.2 after it passes them once, so exactly one
        // repair is due.
        Run(29.9);
        EXPECT_EQ(p.HPrest_, c.rest);
        Run(0.2);
        EXPECT_EQ(p.HPrest_, c.after) << c.hp << " " << c.rest;
        EXPECT_EQ(!shown.empty(), c.show);
        // Stopping clears the running flag, without which the next case's start would be ignored
        // and its 30 seconds would not begin afresh.
        om->StopRecovery();
        EXPECT_FALSE(ClsData::G_RecoveryStartFlag);
    }
}

TEST_F(VoyageRules, AdTimersRunByTheGameSpeedFactor) {
    // Seconds of game time for a 60 s slot: k = 1.5, 1, 0.5 at speeds 1, 2, 3.
    struct Case {
        // A timer loses scale x k for each real second. At speed 1 that is 0.5 x 1.5 = 0.75, and
        // 60 / 0.75 = 80 seconds; at speed 2 it is 1 and takes 60; at speed 3 it is 1.5 x 0.5 =
        // 0.75 and takes 80 again.
        int speed;
        float scale;
        double realSeconds;
    };
    for (const Case c : {Case{1, 0.5f, 80}, Case{2, 1.0f, 60}, Case{3, 1.5f, 80}}) {
        ClsData::SoundSetting.GameSpeed = c.speed;
        scene.time().timeScale = c.scale;
        info->AdTime1 = -1;
        // This half second comes before the slot is filled, so whatever it takes off is not
        // missing from the 60.
        Run(0.5);
        ClsData::ADInfo[0].timeRest_ = 60;
        // One second before the expected end something must be left, and half a second after it
        // the slot must be at exactly 0, not below.
        Run(c.realSeconds - 1.0);
        EXPECT_GT(ClsData::ADInfo[0].timeRest_, 0) << c.speed;
        Run(1.5);
        EXPECT_EQ(ClsData::ADInfo[0].timeRest_, 0) << c.speed;
    }
}

TEST_F(VoyageRules, PausedClockCountsNothing) {
    ClsData::ADInfo[0].timeRest_ = 60;
    // Lets the clocks run for a second first, so that the values kept below come from clocks
    // already counting.
    Run(1);
    const float rest = ClsData::ADInfo[0].timeRest_;
    const float played = ClsData::G_GameTotPlayTime;
    // With a time scale of 0 the scene is still stepped for five seconds, but no game time passes.
    scene.time().timeScale = 0;
    Run(5);
    EXPECT_EQ(ClsData::ADInfo[0].timeRest_, rest);
    EXPECT_EQ(ClsData::G_GameTotPlayTime, played);
}

TEST_F(VoyageRules, PlayClockCountsWholeSecondsAndAtMostOneAStep) {
    Run(10.05);
    // Whole seconds are counted, so where the count starts within a second matters; 8 to 10 are
    // accepted.
    EXPECT_NEAR(ClsData::G_GameTotPlayTime, 9, 1);
    // Both clocks start at 0 after the reset and go up together, so the total equals the current
    // session.
    EXPECT_EQ(ClsData::G_GameTotPlayTime, ClsData::G_GameCurrPlayTime);
    // A long stall counts one second.
    const float before = ClsData::G_GameTotPlayTime;
    // Moves the mark of the last count 30 seconds into the past, as if the game had stood still
    // that long. One call then adds 1, not 30.
    info->Savet1 = static_cast<float>(scene.time().time) - 30;
    info->CalSaveTime();
    EXPECT_EQ(ClsData::G_GameTotPlayTime, before + 1);
}

TEST_F(VoyageRules, TimeAwayComesOffTheFirstSixAdTimersAtFullWeight) {
    // Ten minutes apart, which is 600 seconds away.
    engine::DateTime t0{2026, 12, 23, 10, 0, 0};
    engine::DateTime t1{2026, 12, 23, 10, 10, 0};
    // 700 - 600 leaves 100, with no game speed factor applied. Slot 1 has just 100 left and stops
    // at 0 and not at -500.
    for (auto& slot : ClsData::ADInfo) slot.timeRest_ = 700;
    ClsData::ADInfo[1].timeRest_ = 100;
    info->pauset1 = t0;
    auto& platform = engine::Platform::Get();
    // A fixed clock makes the time away exact; giving it no value afterwards lets the platform's
    // own time run again.
    platform.SetFixedNow(t0);
    info->OnApplicationPause(true);
    platform.SetFixedNow(t1);
    info->OnApplicationPause(false);
    platform.SetFixedNow(std::nullopt);
    EXPECT_EQ(ClsData::ADInfo[0].timeRest_, 100);
    EXPECT_EQ(ClsData::ADInfo[1].timeRest_, 0);
    EXPECT_EQ(ClsData::ADInfo[5].timeRest_, 100);
    // Slot 6 is the seventh, the first one that time away does not touch.
    EXPECT_EQ(ClsData::ADInfo[6].timeRest_, 700);
    // A clock set back while away takes nothing off and adds nothing.
    platform.SetFixedNow(t1);
    info->OnApplicationPause(true);
    // Coming back ten minutes before leaving gives -600 seconds, which must not be added to the
    // timers.
    platform.SetFixedNow(t0);
    info->OnApplicationPause(false);
    platform.SetFixedNow(std::nullopt);
    EXPECT_EQ(ClsData::ADInfo[0].timeRest_, 100);
    EXPECT_EQ(ClsData::ADInfo[1].timeRest_, 0);
}

TEST_F(VoyageRules, BackKeyByScreen) {
    engine::InputFrame back;
    back.back = true;
    // Screens 80, 700 and 800 ignore the key. From 200, 300, 810 and 900 it leads to 100, from 210
    // back to 200, and from 100 down by way of 90 to 80.
    struct Case {
        int from;
        int to;
    };
    for (const Case c :
         {Case{100, 90}, Case{90, 80}, Case{80, 80}, Case{700, 700}, Case{800, 800}, Case{200, 100},
          Case{300, 100}, Case{810, 100}, Case{900, 100}, Case{210, 200}}) {
        ClsData::G_LevelMode = c.from;
        // The key is down for this one step. The quarter second after it, without input, gives a
        // change that is not made at once the time to happen.
        scene.Step(kStep, back);
        Run(0.25);
        EXPECT_EQ(ClsData::G_LevelMode, c.to) << c.from;
    }
}

TEST_F(VoyageRules, MissionLinesNameTheTargetAndTheCountAndOnlyAnUpperCaseYAddsTheBoss) {
    OneRoad();
    // The three # signs are replaced by the star's name or the number of ships. The leading "1. "
    // is not in these texts; it is added when the line is built.
    ClsData::G_Lang_S[29] = "Reach ###";
    ClsData::G_Lang_S[30] = "Destroy ### ships";
    ClsData::G_Lang_S[33] = "Beat the guardian";
    ClsData::Enemy_Info_Sail.Count_ = 25;
    om->popups.PanPopupSailStart = &scene.CreateObject("PanPopupSailStart");
    om->popups.BtnPanPopupSailStart = &scene.CreateObject("BtnPanPopupSailStart");
    om->popups.PanPopupSailStartTitle = Label("Title");
    for (int i = 0; i < 3; ++i) om->popups.PanPopupSailStartM[i] = Label("M");
    struct Case {
        // The guardian's mark may be missing altogether, which counts like any value other than an
        // upper-case Y: the third line stays empty.
        std::optional<std::string> bos;
        const char* third;
    };
    for (const Case& c : {Case{"Y", "3. Beat the guardian"}, Case{"y", ""}, Case{"N", ""},
                          Case{std::nullopt, ""}}) {
        ClsData::RoadCurr.IsBos_ = c.bos;
        om->SetPanPopupSailStart(1);
        EXPECT_EQ(TextOf(om->popups.PanPopupSailStartTitle), "Vega - Deneb");
        EXPECT_EQ(TextOf(om->popups.PanPopupSailStartM[0]), "1. Reach Deneb");
        EXPECT_EQ(TextOf(om->popups.PanPopupSailStartM[1]), "2. Destroy 25 ships");
        EXPECT_EQ(TextOf(om->popups.PanPopupSailStartM[2]), c.third) << c.bos.value_or("(none)");
        EXPECT_TRUE(om->popups.PanPopupSailStart->activeSelf());
        EXPECT_TRUE(om->popups.BtnPanPopupSailStart->activeSelf());
    }
    om->SetPanPopupSailStart(0);
    EXPECT_FALSE(om->popups.PanPopupSailStart->activeSelf());
    // Shown during play: no start button, gone after two seconds with the button back.
    om->SailMissionShow();
    EXPECT_TRUE(om->popups.PanPopupSailStart->activeSelf());
    EXPECT_FALSE(om->popups.BtnPanPopupSailStart->activeSelf());
    // 1.9 seconds and then 0.2 more stand on both sides of the two seconds that the panel stays.
    Run(1.9);
    EXPECT_TRUE(om->popups.PanPopupSailStart->activeSelf());
    Run(0.2);
    EXPECT_FALSE(om->popups.PanPopupSailStart->activeSelf());
    EXPECT_TRUE(om->popups.BtnPanPopupSailStart->activeSelf());
}

TEST_F(VoyageRules, RoadLabelsAndSectorTitle) {
    OneRoad();
    om->hud.LblCompleteCount = Label("LblCompleteCount");
    om->hud.LblP1Pos = Label("LblP1Pos");
    om->hud.LblP2Pos = Label("LblP2Pos");
    om->hud.TxtSatcortitle = Label("TxtSatcortitle");
    auto& r = ClsData::RoadCurr;
    r.SPosX = -12;
    r.SPosY = 3.5f;
    r.EPosX = 40;
    r.EPosY = 0;
    // The completion count shows only on the last road of a completed voyage.
    struct Case {
        // Three things must hold together: a count above 0, a completed voyage, and the current
        // road being the last. The current index is 0, so it is last with one road and not last
        // with three.
        int count;
        bool completed;
        int roads;
        const char* shown;
    };
    for (const Case c : {Case{2, true, 1, "2"}, Case{0, true, 1, ""}, Case{2, false, 1, ""},
                         Case{2, true, 3, ""}}) {
        ClsData::G_IsGameCompletedCount = c.count;
        ClsData::PlaySetting.IsGameCompleted = c.completed;
        ClsData::road_a.resize(static_cast<size_t>(c.roads));
        om->RoadInfoTextSet();
        EXPECT_EQ(TextOf(om->hud.LblCompleteCount), c.shown) << c.count << c.completed << c.roads;
    }
    // Whole numbers are written without a decimal part, so -12 and 40 stand beside 3.5.
    EXPECT_EQ(TextOf(om->hud.LblP1Pos), "-12 , 3.5");
    EXPECT_EQ(TextOf(om->hud.LblP2Pos), "40 , 0");
    ClsData::G_SactorCurr = 3;
    om->SetSactorTitle();
    // The 3 is the current sector and the 7 is the PlanetKind that OneRoad gave the first star.
    // The spelling belongs to the text compared here.
    EXPECT_EQ(TextOf(om->hud.TxtSatcortitle), "SACTOR 3-7");
}

TEST_F(VoyageRules, SectorArrowsStopAtTheEnds) {
    ClsData::G_SactorMax = 12;
    struct Case {
        // The arrows stop at sector 1 and at the highest sector, 12, and do not wrap round to the
        // other end.
        int shown;
        bool next;
        int after;
    };
    for (const Case c : {Case{1, false, 1}, Case{2, false, 1}, Case{1, true, 2}, Case{11, true, 12},
                         Case{12, true, 12}, Case{12, false, 11}}) {
        ClsData::G_SactorShow = c.shown;
        c.next ? om->SactorNext() : om->SactorPrev();
        EXPECT_EQ(ClsData::G_SactorShow, c.after) << c.shown << (c.next ? " next" : " prev");
    }
}

TEST_F(VoyageRules, TrainingListSetsItsScreenCodeAndTheBossListKeepsTheOpenOne) {
    om->screens.PanTraningList = &scene.CreateObject("PanTraningList");
    om->screens.PanTraningListTitle = Label("PanTraningListTitle");
    // The hangar fills the list's rows: training rows, then boss rows.
    auto& hangar = scene.CreateObject("ClsShipMgr").AddComponent<ClsShipMgr>();
    auto& row = scene.CreateObject("Row0");
    auto& first = row.AddComponent<ClsTraning>();
    // The row has to be in the list before SetTraningScript is called, since that call works from
    // the rows it finds there.
    hangar.TraningList.push_back(&row);
    hangar.SetTraningScript();
    ClsData::G_LevelMode = 100;
    om->OpenTraningList();
    EXPECT_EQ(TextOf(om->screens.PanTraningListTitle), "TRRANING");
    // The training list has a screen code of its own, 810; closing it goes back to 100, the screen
    // it was opened from.
    EXPECT_EQ(ClsData::G_LevelMode, 810);
    EXPECT_EQ(first.Kind, ClsTraning::kKindTraning);
    om->CloseTraningList();
    EXPECT_FALSE(om->screens.PanTraningList->activeSelf());
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    // The boss list is opened over three different screens and leaves their code alone. The same
    // row changes its kind from training to boss.
    for (int open : {100, 200, 500}) {
        ClsData::G_LevelMode = open;
        om->OpenBossList();
        EXPECT_EQ(TextOf(om->screens.PanTraningListTitle), "BOSS");
        EXPECT_TRUE(om->screens.PanTraningList->activeSelf());
        EXPECT_EQ(ClsData::G_LevelMode, open);
    }
    EXPECT_EQ(first.Kind, ClsTraning::kKindBoss);
}

TEST_F(VoyageRules, DiagnosticPagesShowOneGroupOfShipValuesEach) {
    om->hud.LblPlayerMsg = Label("LblPlayerMsg");
    om->hud.LblRoadMsg = Label("LblRoadMsg");
    auto& p = ClsData::PlayerInfo;
    p.A1_ = 3;
    p.A2_ = 1.5;
    p.A3_ = 0;
    p.AFireRate1_ = 0.5f;
    p.AFireRate2_ = 1;
    p.AFireRate3_ = 2;
    p.HP_ = 120;
    p.HPrest_ = 80;
    p.Shield_ = 9;
    p.Srest_ = 4;
    p.Speed_ = 2.2f;
    p.MoneyRate = 15;
    p.Recovery = 6;
    ClsData::G_GameMode = 1;
    ClsData::RoadCurr.RIdx = 4;
    ClsData::RoadCurr.Speed_ = 3;
    ClsData::G_UserID = std::string("pilot");
    // The voyage's road label takes attack and hull from this component and index and speed from
    // the current road.
    auto& waves = scene.CreateObject("WaveNew").AddComponent<WaveNew>();
    waves.EAttack_ = 12;
    waves.EHP_ = 340;
    // The texts are compared exactly, spaces included: pages 4 and 5 begin with a blank. Pages 8
    // and 9 have no ship values, yet the road label is still filled.
    const std::pair<int, const char*> pages[] = {{1, "Attack A1=3 A2=1.5 A3=0"},
                                                 {2, "AttackSpeed A1= 0.5 A2= 1 A3= 2"},
                                                 {3, "HP=120 HPRest=80"},
                                                 {4, " Shipsheild= 9 Rest = 4"},
                                                 {5, " ShipSpeed= 2.2"},
                                                 {6, "MoneyRate= 15"},
                                                 {7, "HP Recovery= 6"},
                                                 {8, ""},
                                                 {9, ""}};
    for (auto [idx, text] : pages) {
        om->ShowAttactInfo(idx);
        EXPECT_EQ(TextOf(om->hud.LblPlayerMsg), text) << idx;
        EXPECT_EQ(TextOf(om->hud.LblRoadMsg), "idx=4Attack=12 HP=340 Speed_=3 ID=pilot") << idx;
    }
    // In training the road label names the running level, or repeats the ship page without one.
    ClsData::G_GameMode = 2;
    // There are just two rows, and the running level 2 is in row 1, so the row has to be found by
    // its Level_ and not by its index. The speed of 3 is still the road's, as the row's own was
    // not set.
    ClsData::Enemy_Info_Traning.assign(2, {});
    ClsData::Enemy_Info_Traning[1].Level_ = 2;
    ClsData::Enemy_Info_Traning[1].Attack_ = 7;
    ClsData::Enemy_Info_Traning[1].HP_ = 50;
    ClsData::TraningInfo.TraningIdx_ = 2;
    om->ShowAttactInfo(3);
    EXPECT_EQ(TextOf(om->hud.LblRoadMsg), "Idx=2Attack=7 HP=50 Speed_=3");
    // No row has level 5, so there is nothing to name and the road label repeats page 3 of the
    // ship.
    ClsData::TraningInfo.TraningIdx_ = 5;
    om->ShowAttactInfo(3);
    EXPECT_EQ(TextOf(om->hud.LblRoadMsg), "HP=120 HPRest=80");
    // Page 0 empties both labels.
    om->ShowAttactInfo(0);
    EXPECT_EQ(TextOf(om->hud.LblPlayerMsg), "");
    EXPECT_EQ(TextOf(om->hud.LblRoadMsg), "");
}

}  // namespace
}  // namespace starsail
