// The timed rewards: the slots of a new installation and of a file read back, the time away, the
// amounts by road and bonus, collecting a tile, the periodic video, and the shipped card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "progress/ClsAD.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsVideoAD.h"
#include "services/HouseAdCard.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail::test {
namespace {

namespace fs = std::filesystem;

// A service that is always ready and counts what it was asked to show.
class FakeAds final : public AdService {
  public:
    bool supported() const override { return true; }
    void initialise(const std::string& id, bool test) override {
        gameId = id;
        testMode = test;
    }
    bool ready(const std::string&) const override { return isReady; }
    void show(const std::string& placement, std::function<void(AdResult)> done) override {
        shown.push_back(placement);
        if (done) done(AdResult::Finished);
    }
    std::string gameId;
    bool testMode = false;
    bool isReady = true;
    std::vector<std::string> shown;
};

engine::DateTime At(int y, int mo, int d, int h, int mi, int s) {
    engine::DateTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return t;
}

class AdRewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        dir = fs::temp_directory_path() /
              ("starsail-ads-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Data");
        auto platform = std::make_unique<engine::Platform>();
        platform->SetPersistentDataPath(dir.string());
        platform->SetFixedNow(At(2026, 12, 23, 9, 30, 5));
        previous = engine::Platform::Set(std::move(platform));
        ClsData::G_RootPAthpersistentDataPath = (dir / "Data").string();
        // As after the logo step's read: the game writes the ad file only once it has read it.
        SaveFiles::ADInfoRead = true;
        sink = engine::Debug::SetSink([this](std::string_view t, bool) { lines.emplace_back(t); });

        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        mgr = &scene->CreateObject("ClsADMgr").AddComponent<ClsADMgr>();
        auto& video = scene->CreateObject("ClsVideoAD").AddComponent<ClsVideoAD>();
        video.service = &ads;
        for (int k = 0; k < ClsADMgr::kRewardSlots; ++k) {
            auto& obj = scene->CreateObject("AD" + std::to_string(k));
            auto& tile = obj.AddComponent<ClsAD>();
            tile.Kind_ = k;
            auto text = [&](const char* part) {
                return &scene->CreateObject("AD" + std::to_string(k) + part, &obj)
                            .AddComponent<engine::Text>();
            };
            tile.txtMoney_ = text("Money");
            tile.txtRes1_ = text("Res1");
            tile.txtDia_ = text("Dia");
            tile.txttimeStd_ = text("Std");
            tile.txttimeRest_ = text("Rest");
            mgr->LstADScript.push_back(&tile);
        }
        scene->EndBuild();
        ClsADMgr::SetADInfoInit();
    }

    void TearDown() override {
        scene.reset();
        engine::Debug::SetSink(sink);
        engine::Platform::Set(std::move(previous));
        ClsData::ResetAll();
        fs::remove_all(dir);
    }

    ClsAD& Tile(int k) { return *mgr->LstADScript[static_cast<size_t>(k)]; }
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene->Step(1.0f / 60, {});
    }
    bool Logged(const std::string& start) const {
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
    bool ErrorLogHas(const std::string& part) const {
        std::ifstream in(dir / "Data" / "ErrorLog.log");
        for (std::string l; std::getline(in, l);)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::unique_ptr<engine::Platform> previous;
    engine::Debug::Sink sink;
    std::vector<std::string> lines;
    FakeAds ads;
    std::unique_ptr<engine::Scene> scene;
    ClsADMgr* mgr = nullptr;
};

TEST_F(AdRewardsTest, ANewInstallationHasEveryRewardReadyAndTheVideoTwentyMinutesAway) {
    const float std[7] = {86400, 36000, 1200, 1200, 1200, 1200, 1200};
    ASSERT_EQ(ClsData::ADInfo.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ClsData::ADInfo[i].Kind_, i);
        EXPECT_EQ(ClsData::ADInfo[i].timeStd_, std[i]);
        EXPECT_EQ(ClsData::ADInfo[i].timeRest_, i == 6 ? 1200 : 0);
    }
    // A short file gets the missing slots as a new installation has them.
    ClsData::ADInfo.resize(3);
    ClsData::ADInfo[2].timeRest_ = 50;
    ClsADMgr::SetAdInfoStd();
    ASSERT_EQ(ClsData::ADInfo.size(), 7u);
    EXPECT_EQ(ClsData::ADInfo[2].timeRest_, 50);
    EXPECT_EQ(ClsData::ADInfo[6].Kind_, 6);
    EXPECT_EQ(ClsData::ADInfo[6].timeRest_, 1200);
    EXPECT_EQ(ClsData::ADInfo[5].timeStd_, 1200);
    // The service was started in test mode with the built-in identifier.
    EXPECT_EQ(ads.gameId, "starsail-house");
    EXPECT_TRUE(ads.testMode);
}

// The time since the file was written, against the slots' rests: over a day makes every reward
// ready; less is taken off, never below 0; the video slot keeps its time; a date that does not
// read or lies in the future is survived.
TEST_F(AdRewardsTest, TheTimeAwayComesOffTheRewardSlots) {
    struct Case {
        const char* name;
        std::optional<std::string> date;
        float expect1, expect5;  // slot 1 rested 5000 s, slot 5 rested 100 s
        bool logged;
    } cases[] = {
        {"25 hours", "20261222083005", 0, 0, false},
        {"5 minutes", "20261223092505", 4700, 0, false},
        {"exactly a day", "20261222093005", 0, 0, false},
        {"no date", std::nullopt, 0, 0, false},
        {"short", "2026122309", 0, 0, false},
        {"not digits", "2026-12-23 09:2", 0, 0, true},
        {"no such day", "20260231120000", 0, 0, true},
        {"in the future", "20261224093005", 5000, 100, false},
    };
    for (const Case& c : cases) {
        ClsADMgr::SetADInfoInit();
        auto& s = ClsData::ADInfo;
        s[1].timeRest_ = 5000;
        s[5].timeRest_ = 100;
        s[6].timeRest_ = 700;
        s[0].SDate = c.date;
        fs::remove(dir / "Data" / "ErrorLog.log");
        ClsADMgr::CallADRestTime();
        EXPECT_EQ(s[1].timeRest_, c.expect1) << c.name;
        EXPECT_EQ(s[5].timeRest_, c.expect5) << c.name;
        EXPECT_EQ(s[6].timeRest_, 700) << c.name;
        EXPECT_EQ(ErrorLogHas("ClsADMgr::CallADRestTime="), c.logged) << c.name;
    }
    // A rest longer than the slot's waiting time is cut to it.
    ClsADMgr::SetADInfoInit();
    ClsData::ADInfo[3].timeRest_ = 1e9f;
    ClsData::ADInfo[0].SDate = "20261223093005";
    ClsADMgr::CallADRestTime();
    EXPECT_EQ(ClsData::ADInfo[3].timeRest_, 1200);
}

// The worked amounts: the base on road 0 plus the bonus; the bases grown over ten roads.
TEST_F(AdRewardsTest, TheAmountsGrowWithTheRoadsAndTheBonusResults) {
    ClsData::Enemy_Info_Traning.assign(5, {});
    ClsData::Enemy_Info_Traning[0].item01_cnt = 300;
    EXPECT_EQ(ClsADMgr::GetADMoney(3, 0), 22100);
    ClsData::Enemy_Info_Traning[0].item01_cnt = 0;
    struct Case {
        int slot, road;
        double money, res1, dia;
    } cases[] = {
        {0, 0, 10000, 300, 10}, {3, 10, 178814, 14, 14}, {4, 10, 14, 5364, 14},
        {5, 10, 14, 14, 143},   {6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClsADMgr::GetADMoney(c.slot, c.road), c.money) << c.slot;
        EXPECT_EQ(ClsADMgr::GetADRes(c.slot, c.road), c.res1) << c.slot;
        EXPECT_EQ(ClsADMgr::GetADDia(c.slot, c.road), c.dia) << c.slot;
    }
    // Each kind of bonus result reaches its own resource: E adds to all three of slot 0.
    ClsData::Enemy_Info_Traning[0].item02_cnt = 10;
    ClsData::Enemy_Info_Traning[0].item03_cnt = 4;
    ClsData::EndLessInfo[0].KillCount = 2;
    EXPECT_EQ(ClsADMgr::GetADMoney(0, 0), 10000 + 5000 * 2);
    EXPECT_EQ(ClsADMgr::GetADRes(0, 0), 300 + 7 * 10 + 70 * 2);
    EXPECT_EQ(ClsADMgr::GetADDia(0, 0), 10 + 3 * 4 + 6 * 2);
    // Without the results to read, an amount is 0 and the error is said.
    ClsData::EndLessInfo.clear();
    EXPECT_EQ(ClsADMgr::GetADMoney(0, 0), 0);
    EXPECT_TRUE(ErrorLogHas("ClsADMgr::GetADMoney="));
}

// The panel opening: each tile shows what its slot pays (slots 3, 4, 5 one resource each), and
// the file is written with the present time.
TEST_F(AdRewardsTest, OpeningThePanelShowsEachTilesBundleAndWritesTheFile) {
    ClsData::RoadCurr.RIdx = 10;
    mgr->SetAD();
    EXPECT_EQ(Tile(3).Money_, 178814);
    EXPECT_EQ(Tile(3).Res1_, 0);
    EXPECT_EQ(Tile(3).Dia_, 0);
    EXPECT_EQ(Tile(3).txtMoney_->text, "178,814");
    EXPECT_EQ(Tile(4).Money_, 0);
    EXPECT_EQ(Tile(4).Res1_, 5364);
    EXPECT_FALSE(Tile(4).txtMoney_->gameObject().activeSelf());
    EXPECT_EQ(Tile(5).Dia_, 143);
    EXPECT_GT(Tile(0).Money_, 0);
    EXPECT_GT(Tile(0).Res1_, 0);
    EXPECT_GT(Tile(0).Dia_, 0);
    EXPECT_EQ(Tile(0).txttimeStd_->text, "1D 0H");
    EXPECT_EQ(Tile(2).txttimeRest_->text, "0");
    EXPECT_TRUE(fs::exists(dir / "Data" / std::string(SaveFiles::kADInfoFile).substr(1)));
    EXPECT_EQ(ClsData::ADInfo[0].SDate, "20261223093005");
}

// Two taps on a ready video slot: the first shows a video, pays and rests the slot 1200 s; the
// second is refused with a trace line. The reward does not wait for the video, nor need it.
TEST_F(AdRewardsTest, ACollectedSlotPaysOnceAndRests) {
    mgr->SetAD();
    auto& p = ClsData::PlayerInfo;
    p = {};
    Tile(2).OnClick();
    EXPECT_EQ(ads.shown.size(), 1u);
    EXPECT_EQ(p.Money, Tile(2).Money_);
    EXPECT_EQ(p.Res1, Tile(2).Res1_);
    EXPECT_EQ(p.Dia, Tile(2).Dia_);
    EXPECT_EQ(ClsData::ADInfo[2].timeRest_, 1200);
    lines.clear();
    Tile(2).OnClick();
    EXPECT_EQ(p.Money, Tile(2).Money_);
    EXPECT_EQ(ads.shown.size(), 1u);
    EXPECT_TRUE(Logged("ClsAD::OnClick AD time left =1200"));
    // The daily slot shows no video; with no video ready, a video slot still pays.
    Tile(0).OnClick();
    EXPECT_EQ(ads.shown.size(), 1u);
    ads.isReady = false;
    const double before = p.Money;
    Tile(3).OnClick();
    EXPECT_EQ(p.Money, before + Tile(3).Money_);
    EXPECT_EQ(ClsData::ADInfo[3].timeRest_, 1200);
    // The tile's time left follows the clock once a second.
    scene->Step(1.0f / 60, {});
    ClsData::ADInfo[2].timeRest_ = 90;
    Step(1.1);
    EXPECT_EQ(Tile(2).txttimeRest_->text, "1M 30S");
}

// The periodic video: due when slot 6 has run out, then 1200 s away again; never with adverts
// switched off. Videos alternate, interstitial first.
TEST_F(AdRewardsTest, ThePeriodicVideoComesWhenDueAndAlternates) {
    mgr->ADCheck();
    EXPECT_TRUE(ads.shown.empty());
    ClsData::ADInfo[6].timeRest_ = 0;
    mgr->ADCheck();
    mgr->ADCheck();
    ASSERT_EQ(ads.shown.size(), 1u);
    EXPECT_EQ(ads.shown[0], "video");
    EXPECT_EQ(ClsData::ADInfo[6].timeRest_, 1200);
    ClsData::ADInfo[6].timeRest_ = -3;
    mgr->ADCheck();
    ASSERT_EQ(ads.shown.size(), 2u);
    EXPECT_EQ(ads.shown[1], "rewardedVideo");
    ClsData::PlaySetting.NOAdMode = true;
    ClsData::ADInfo[6].timeRest_ = 0;
    mgr->ADCheck();
    EXPECT_EQ(ads.shown.size(), 2u);
    EXPECT_EQ(ClsData::ADInfo[6].timeRest_, 0);
    // The reward slots still show theirs.
    mgr->SetAD();
    Tile(4).OnClick();
    EXPECT_EQ(ads.shown.size(), 3u);
    // A slot table without the video slot is said, not a crash.
    ClsData::PlaySetting.NOAdMode = false;
    ClsData::ADInfo.resize(2);
    mgr->ADCheck();
    EXPECT_TRUE(ErrorLogHas("ClsADMgr::ADCheck="));
}

// The shipped card: it holds the clock, lets itself be closed after kSkipAfter (skipped) and
// reports finished after kLength; a run without a player closes it itself; the outcome comes
// on the frame loop, and a placement it does not know fails on the next frame.
TEST_F(AdRewardsTest, TheHouseCardHoldsTheGameAndReportsItsOutcome) {
    auto& obj = scene->CreateObject("AdService");
    auto& card = obj.AddComponent<HouseAdCard>();
    card.card = &scene->CreateObject("PanAdCard");
    card.card->SetActive(false);
    card.closeButton = &scene->CreateObject("BtnAdCardClose", card.card);
    card.placements = {"video", "rewardedVideo"};
    EXPECT_FALSE(card.ready("video"));  // not started yet
    card.initialise("", true);
    EXPECT_FALSE(card.ready("video"));  // an empty identifier leaves it off
    card.initialise("starsail-house", true);
    EXPECT_TRUE(card.ready("video"));
    EXPECT_FALSE(card.ready("banner"));
    scene->Step(1.0f / 60, {});

    std::vector<AdResult> results;
    auto record = [&results](AdResult r) { results.push_back(r); };
    scene->time().timeScale = 1.5f;
    card.show("video", record);
    EXPECT_TRUE(card.card->activeSelf());
    EXPECT_FALSE(card.ready("video"));
    EXPECT_EQ(scene->time().timeScale, 0);
    Step(1);
    card.Close();  // too early: the close button is not there yet
    EXPECT_TRUE(card.showing());
    EXPECT_FALSE(card.closeButton->activeSelf());
    Step(2.5);
    EXPECT_TRUE(card.closeButton->activeSelf());
    scene->time().timeScale = 1;  // something under the card started: the card keeps the clock
    scene->Step(1.0f / 60, {});
    EXPECT_EQ(scene->time().timeScale, 0);
    card.Close();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_FALSE(card.card->activeSelf());
    EXPECT_EQ(scene->time().timeScale, 1);

    card.show("rewardedVideo", record);
    Step(HouseAdCard::kLength + 0.5);
    EXPECT_TRUE(card.showing());  // a player closes it
    card.Close();
    EXPECT_EQ(results.back(), AdResult::Finished);

    card.closesItself = true;
    card.show("video", record);
    Step(HouseAdCard::kLength + 0.1);
    EXPECT_FALSE(card.showing());
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(results.back(), AdResult::Finished);

    card.show("banner", record);
    EXPECT_EQ(results.size(), 3u);
    scene->Step(1.0f / 60, {});
    EXPECT_EQ(results.back(), AdResult::Failed);
}

}  // namespace
}  // namespace starsail::test
