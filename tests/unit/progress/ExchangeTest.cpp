// The exchange panel as built for the game: selecting, the amount a share of the slider gives,
// the quick buttons, the trade, and a wallet that never goes below zero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "content/ExchangeContent.h"
#include "content/art/HangarPainter.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/ClsExchMgr.h"
#include "state/ClsData.h"
#include "ui/ClickMgr.h"

namespace starsail::test {
namespace {

namespace fs = std::filesystem;

// Builds the real panel into a small scene, so the tests work through the same buttons, slider and
// texts as the game. Wallet and error-log path are static state in ClsData, hence the reset on
// both sides of each test.
class ExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        // Process id and test name keep tests running side by side out of each other's error logs.
        dir = fs::temp_directory_path() /
              ("starsail-exch-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ClsData::G_RootPAthpersistentDataPath = dir.string();
        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        scene->CreateObject("ClickMgr").AddComponent<ClickMgr>();
        mgr = &scene->CreateObject("ClsExchMgr").AddComponent<ClsExchMgr>();
        auto& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto& panel = scene->CreateObject("PanExch", &canvas);
        panel.AddComponent<engine::RectTransform>().sizeDelta = {1344, 2200};
        content::ExchangeContent::Build(*scene, &panel, *mgr,
                                        content::HangarPainter::ResourceIcons());
        scene->EndBuild();
    }
    void TearDown() override {
        // The scene goes first, while the static state and the directory its components may use
        // still exist; mgr points into it and is dead from here on.
        scene.reset();
        ClsData::ResetAll();
        fs::remove_all(dir);
    }

    // Writes the balances straight into the player's data and does not draw the panel. A test must
    // select a kind afterwards to see them, or leave that out on purpose to get a panel older than
    // the wallet.
    void Wallet(double money, double res1, double dia) {
        auto& p = ClsData::PlayerInfo;
        p.Money = money;
        p.Res1 = res1;
        p.Dia = dia;
    }
    std::string Count() const { return mgr->TxtResCount_->text; }
    std::string Price() const { return mgr->TxtResPrice_->text; }
    // Invokes the click handlers directly, so an inactive button can be pressed too. The name must
    // belong to an object with a Button, as the lookup is used unchecked.
    void Press(const std::string& name) {
        scene->FindIncludingInactive(name)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A log that was never written opens as a failed stream, yields no lines and counts as no
    // error.
    bool ErrorLogged(const std::string& part) const {
        std::ifstream in(dir / "ErrorLog.log");
        for (std::string l; std::getline(in, l);)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::unique_ptr<engine::Scene> scene;
    ClsExchMgr* mgr = nullptr;
};

// The worked edges: halves go to the even neighbour; a buy the wallet cannot pay drops by one.
TEST_F(ExchangeTest, TheSliderOffersAShareOfTheBalance) {
    // Kinds 12 and 13 sell Res1 at 85 and Dia at 8,500; 22 and 23 buy them at 100 and 10,000.
    // Selling 15 at 0.1 gives 1.5, rounded to 2, for 170. Buying with 150 at full share gives 1.5,
    // rounded to 2, but 200 is too dear, so 1 is offered. In the same way 9,999 rounds to one Dia
    // and drops to 0.
    struct Case {
        int kind;
        double money, res1, dia;
        float share;
        const char* count;
        const char* price;
    } cases[] = {
        {12, 0, 5, 0, 0.1f, "0", "0"},
        {12, 0, 15, 0, 0.1f, "2", "170"},
        {13, 0, 0, 40, 0.5f, "20", "170,000"},
        {22, 150, 0, 0, 1.0f, "1", "100"},
        {22, 12345, 0, 0, 0.1f, "12", "1,200"},
        {23, 9999, 0, 0, 1.0f, "0", "0"},
        {23, 2500000, 0, 0, 0.3f, "75", "750,000"},
        {12, 0, 80, 0, 7.0f, "80", "6,800"},  // outside 0..1: the slider's end
    };
    for (const Case& c : cases) {
        Wallet(c.money, c.res1, c.dia);
        mgr->ExchSelectShow(c.kind);
        EXPECT_FLOAT_EQ(mgr->SliderExch->value(), 0.1f);
        ClickMgr::instance->ExchangeChange(c.share);
        EXPECT_EQ(Count(), c.count) << c.kind << " share " << c.share;
        EXPECT_EQ(Price(), c.price) << c.kind << " share " << c.share;
    }
    Wallet(1234567, 0, 0);
    mgr->ExchSelectShow(22);
    // For a purchase the maximum is the money held, not the number of units it would buy.
    EXPECT_EQ(mgr->TxtMaxCount_->text, "1,234,567");
    EXPECT_EQ(mgr->TxtMinCount_->text, "0");
    EXPECT_EQ(mgr->TxtKindName_->text, "BUY");
    EXPECT_EQ(mgr->TxtBtnKindName_->text, "BUY");
    EXPECT_EQ(mgr->ImgResIcon1->sprite, mgr->resSkins.Res1);
    mgr->ExchSelectShow(13);
    EXPECT_EQ(mgr->TxtKindName_->text, "SELL");
    EXPECT_EQ(mgr->ImgResIcon1->sprite, mgr->resSkins.Dia);
}

TEST_F(ExchangeTest, TheFirstOpeningSellsTitaniumAndLaterOnesKeepTheChoice) {
    Wallet(50000, 30, 3);
    mgr->ExchSelectShowFirst();
    EXPECT_EQ(mgr->ExchKind_, 12);
    EXPECT_EQ(mgr->TxtMaxCount_->text, "30");
    Press("Exch23");
    EXPECT_EQ(mgr->ExchKind_, 23);
    // The new wallet is there to be ignored: a later opening neither changes the kind nor draws
    // again, so the old balance must still be on the panel.
    Wallet(1, 1, 1);
    mgr->ExchSelectShowFirst();
    EXPECT_EQ(mgr->ExchKind_, 23);
    EXPECT_EQ(mgr->TxtMaxCount_->text, "50,000");  // as last drawn
}

// Each trade moves the wallet by the amount and its price, then draws the panel again at 0.1.
TEST_F(ExchangeTest, TheTradeButtonTradesTheAmountShown) {
    // All amounts are worked at a share of 0.1. Kind 22 spends a tenth of 100,000, which is
    // 10,000, on 100 Res1; kind 13 sells 10 of 100 Dia for 85,000.
    struct Case {
        int kind;
        double money, res1, dia;
        double toMoney, toRes1, toDia;
    } cases[] = {
        {12, 0, 100, 0, 850, 90, 0},
        {13, 0, 0, 100, 85000, 0, 90},
        {22, 100000, 0, 0, 90000, 100, 0},
        {23, 1000000, 0, 0, 900000, 0, 10},
    };
    for (const Case& c : cases) {
        Wallet(c.money, c.res1, c.dia);
        mgr->ExchSelectShow(c.kind);
        // Selecting already left the slider at 0.1, so it is moved away and back to make the
        // amount come from the slider's own change.
        mgr->SliderExch->SetValue(0.6f);
        mgr->SliderExch->SetValue(0.1f);
        Press("BtnExch1");
        const auto& p = ClsData::PlayerInfo;
        EXPECT_EQ(p.Money, c.toMoney) << c.kind;
        EXPECT_EQ(p.Res1, c.toRes1) << c.kind;
        EXPECT_EQ(p.Dia, c.toDia) << c.kind;
        EXPECT_FLOAT_EQ(mgr->SliderExch->value(), 0.1f);
    }
    // A trade of 0 changes nothing but draws the panel again.
    Wallet(5000, 0, 0);
    // A tenth of 5,000 is 500, or 0.05 of a Dia, which rounds to 0. The planted text below shows
    // whether the panel was drawn again.
    mgr->ExchSelectShow(23);
    mgr->TxtMaxCount_->text = "stale";
    Press("BtnExch1");
    EXPECT_EQ(ClsData::PlayerInfo.Money, 5000);
    EXPECT_EQ(mgr->TxtMaxCount_->text, "5,000");
}

// The balance changed since the panel was drawn: a trade it no longer pays does nothing at all.
TEST_F(ExchangeTest, ATradeTheWalletNoLongerPaysDoesNothing) {
    Wallet(0, 100, 0);
    mgr->ExchSelectShow(12);
    ClickMgr::instance->ExchangeChange(1);
    EXPECT_EQ(Count(), "100");
    // The panel still offers 100 while only 60 are left. The trade is refused whole, not cut down
    // to 60.
    Wallet(0, 60, 0);
    Press("BtnExch1");
    EXPECT_EQ(ClsData::PlayerInfo.Res1, 60);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 0);
    EXPECT_EQ(Count(), "100");  // not drawn again
    Wallet(299, 0, 0);
    mgr->ExchSelectShow(22);
    ClickMgr::instance->ExchangeChange(1);
    // 299 rounds up to 3 units, but they cost 300, so 2 are offered. With 150 left the price of
    // 200 is not covered, and not even the one affordable unit is bought.
    EXPECT_EQ(Count(), "2");
    Wallet(150, 0, 0);
    Press("BtnExch1");
    EXPECT_EQ(ClsData::PlayerInfo.Money, 150);
    EXPECT_EQ(ClsData::PlayerInfo.Res1, 0);
}

// A text that does not read as a number: one error line, the texts as they were.
TEST_F(ExchangeTest, AnAmountThatDoesNotReadIsSaidAndChangesNothing) {
    Wallet(0, 40, 0);
    mgr->ExchSelectShow(12);
    // The slider handler reads the balance back from this text, so spoiling it makes the amount
    // unreadable.
    mgr->TxtMaxCount_->text = "lots";
    ClickMgr::instance->ExchangeChange(0.5f);
    EXPECT_TRUE(ErrorLogged("ClsExchMgr::ExchangeValueChange="));
    // Still the tenth of 40 from the selection; a share of 0.5 would have given 20.
    EXPECT_EQ(Count(), "4");
}

TEST_F(ExchangeTest, TheQuickButtonsChooseUnitsUpToWhatTheBalanceAllows) {
    Wallet(25000, 250, 3);
    mgr->ExchSelectShow(12);
    Press("BtnExch100");
    EXPECT_EQ(Count(), "100");
    EXPECT_EQ(Price(), "8,500");
    // The slider follows the chosen amount: 100 of 250 is 0.4.
    EXPECT_FLOAT_EQ(mgr->SliderExch->value(), 0.4f);
    Press("BtnExch1000");
    EXPECT_EQ(Count(), "250");
    // Despite its name this is the trade button, not a choice of one unit: it sells all 250 for
    // 21,250 and leaves 46,250.
    Press("BtnExch1");
    EXPECT_EQ(ClsData::PlayerInfo.Res1, 0);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 25000 + 250 * 85);
    mgr->ExchSelectShow(23);
    Press("BtnExch10");
    EXPECT_EQ(Count(), "4");  // 46,250 pays four
    Press("BtnExch1");
    EXPECT_EQ(ClsData::PlayerInfo.Dia, 7);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 6250);
}

// Any sequence of taps, slides and wallet changes (earnings and spending elsewhere) keeps every
// balance at zero or above, and every trade is at the exchange's prices.
TEST_F(ExchangeTest, NoSequenceOfTapsTakesTheWalletBelowZero) {
    // The fixed seed repeats the sequence from run to run, so the step number in a failure can be
    // reached again.
    std::mt19937 rng(7);
    // The nine entries match the rolls 0 to 8. The trade button is listed twice to make trades
    // more frequent among the selections.
    const char* buttons[] = {"Exch12",   "Exch13",    "Exch22",     "Exch23",     "BtnExch1",
                             "BtnExch1", "BtnExch10", "BtnExch100", "BtnExch1000"};
    Wallet(30000, 120, 6);
    auto& p = ClsData::PlayerInfo;
    for (int i = 0; i < 3000; ++i) {
        const unsigned roll = rng() % 12;
        // A copy, not a reference, since p itself changes with the step.
        const auto before = p;
        if (roll < 9) {
            Press(buttons[roll]);
        } else if (roll == 9) {
            // Shares run up to 1.199, so some lie beyond the slider's end.
            ClickMgr::instance->ExchangeChange(static_cast<float>(rng() % 1200) / 1000.0f);
        } else if (roll == 10) {
            // Wallet changes are not drawn, so later presses often meet a panel that shows an
            // older balance. The tenths bring in money that is not a whole number.
            p.Money = static_cast<double>(rng() % 400000) + (rng() % 10) / 10.0;
        } else {
            p.Res1 = static_cast<double>(rng() % 300);
            p.Dia = static_cast<double>(rng() % 30);
        }
        ASSERT_GE(p.Money, 0) << i;
        ASSERT_GE(p.Res1, 0) << i;
        ASSERT_GE(p.Dia, 0) << i;
        // Only button presses are priced; rolls 10 and 11 change the wallet freely, and a press
        // that moves neither resource has no price to check.
        if (roll < 9 && (p.Res1 != before.Res1 || p.Dia != before.Dia)) {
            const double dRes1 = p.Res1 - before.Res1, dDia = p.Dia - before.Dia;
            const double dMoney = p.Money - before.Money;
            // The sign of the change tells a purchase from a sale: 3 Res1 gained must cost 300, 3
            // lost must bring 255.
            const double expected = dRes1 > 0   ? -100 * dRes1
                                    : dRes1 < 0 ? -85 * dRes1
                                    : dDia > 0  ? -10000 * dDia
                                                : -8500 * dDia;
            // Tenths have no exact binary form, so the money difference is compared within a small
            // tolerance.
            ASSERT_NEAR(dMoney, expected, 1e-6) << i;
        }
    }
}

}  // namespace
}  // namespace starsail::test
