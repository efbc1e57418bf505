// Items: what a tap costs and gives, by kind and level, the wallet never below zero, the level
// caps, and the item file holding what was tapped. Also the pop-ups' flags.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progress/ClsItem.h"
#include "progress/ClsItemCreate.h"
#include "state/ItemFile.h"
#include "ui/PopUPMgr.h"
#include "unit/state/SavesTestSupport.h"

namespace starsail::testing {
namespace {

// Six item objects registered with one owner, so a test can tap a single item or let the owner
// refresh them all. Both item objects and the global item list hold levels, and the tests compare
// the two.
class ItemsTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        scene = std::make_unique<engine::Scene>();
        owner = &scene->CreateObject("ClsItemCreate").AddComponent<ClsItemCreate>();
        // Object i takes entry i of the item list, so items[3] is the item of kind 3 throughout.
        for (int i = 0; i < 6; ++i) {
            items[i] = &scene->CreateObject("Item" + std::to_string(i)).AddComponent<ClsItem>();
            owner->AddItemToList(items[i]);
            items[i]->SetItem(i);
        }
    }
    void TearDown() override {
        // The scene with its items goes first, while the state prepared by the base SetUp still
        // stands; the base class then undoes its own part.
        scene.reset();
        SavesTest::TearDown();
    }
    std::unique_ptr<engine::Scene> scene;
    ClsItemCreate* owner = nullptr;
    ClsItem* items[6] = {};
};

// Each row gives a wallet, a number of taps and the state expected afterwards. Three taps on item
// 0 with 125 Diamonds pay 100, 10 and 10 and leave 5. For item 3 each tap adds 2 to the value and
// takes 1 off the cool time, so three taps give 6 and 117. In the last row the second tap finds 5
// Diamonds against a price of 10 and is refused, so the level stays 1.
TEST_F(ItemsTest, TapsPayTheirPriceAndRaiseTheItemByKind) {
    const struct {
        int kind;
        int taps;
        double money, dia;  // the wallet before
        int level;
        double value, cond;
        int coolTime;
        double moneyAfter, diaAfter;
    } cases[] = {
        // First use of item 0 costs its 100 Diamonds, each later one 10.
        {0, 1, 0, 100, 1, 1, 10, 30, 0, 0},
        {0, 3, 0, 125, 3, 3, 10, 30, 0, 5},
        // Price kind 3: free however poor the wallet.
        {1, 2, 0, 0, 2, 2, 10, 30, 0, 0},
        {3, 1, 0, 0, 1, 2, 50, 119, 0, 0},
        {3, 3, 0, 0, 3, 6, 50, 117, 0, 0},
        {4, 2, 7, 150, 2, 3000, 50, 118, 7, 0},
        {5, 4, 0, 0, 4, 3000, 10, 116, 0, 0},
        // Not enough Diamonds: nothing happens.
        {2, 1, 1e6, 199, 0, 0, 200, -1, 1e6, 199},
        {0, 2, 0, 105, 1, 1, 10, 30, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.kind) + ", " + std::to_string(c.taps) + " taps");
        // Each case starts from untouched entries. Resetting the list alone would not do: the item
        // object still carries the level and price of an earlier case until SetItem hands it the
        // fresh entry.
        SaveFiles::LstItemData = SaveFiles::InitialItems();
        auto* item = items[c.kind];
        item->SetItem(c.kind);
        ClsData::PlayerInfo.Money = c.money;
        ClsData::PlayerInfo.Dia = c.dia;
        for (int t = 0; t < c.taps; ++t) item->OnClick();
        EXPECT_EQ(item->NLevel, c.level);
        EXPECT_EQ(item->NValue, c.value);
        EXPECT_EQ(item->NCond, c.cond);
        EXPECT_EQ(item->NCoolTime, c.coolTime);
        EXPECT_EQ(ClsData::PlayerInfo.Money, c.moneyAfter);
        EXPECT_EQ(ClsData::PlayerInfo.Dia, c.diaAfter);
        EXPECT_GE(ClsData::PlayerInfo.Dia, 0);
        // The list entry must follow the object, since the list is what gets saved.
        EXPECT_EQ(SaveFiles::LstItemData[c.kind].Level, c.level);
        EXPECT_FALSE(item->isWork);
    }
}

// Works on isCondCheck and UpCal directly, without a tap. The payment is made even where the check
// said no, which a tap would not do, so that the floor at zero is exercised: 49 Money against a
// price of 50 ends at 0, not -1. Kinds 0 and 3 pass the check and take nothing.
TEST_F(ItemsTest, ConditionsAndPaymentsNeverLeaveAWalletBelowZero) {
    auto& item = *items[0];
    const struct {
        int condKind;
        double cond, money, dia;
        int check;
        double moneyAfter, diaAfter;
    } cases[] = {
        {1, 50, 50, 0, 1, 0, 0}, {1, 50, 49, 0, 0, 0, 0}, {2, 10, 0, 10, 1, 0, 0},
        {2, 10, 5, 9, 0, 5, 0},  {3, 10, 0, 0, 1, 0, 0},  {0, 10, 3, 3, 1, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.condKind) + " price " + std::to_string(c.cond));
        item.NCondKind = c.condKind;
        item.NCond = c.cond;
        ClsData::PlayerInfo.Money = c.money;
        ClsData::PlayerInfo.Dia = c.dia;
        // The check comes before the payment because UpCal changes the balance it reads.
        EXPECT_EQ(item.isCondCheck(), c.check);
        item.UpCal(c.cond);  // a balance below the price becomes 0
        EXPECT_EQ(ClsData::PlayerInfo.Money, c.moneyAfter);
        EXPECT_EQ(ClsData::PlayerInfo.Dia, c.diaAfter);
    }
}

// Kind 3 stays at 100 while kind 4 goes on to 101.
TEST_F(ItemsTest, ItemsTwoAndThreeStopAtLevelOneHundredAndFourDoesNot) {
    for (int kind : {3, 4}) {
        auto& item = *items[kind];
        item.NLevel = 100;
        // Price kind 3 is free, so a refused tap can only come from the level cap and not from the
        // wallet.
        item.NCondKind = 3;
        item.OnClick();
        EXPECT_EQ(item.NLevel, kind == 3 ? 100 : 101) << kind;
    }
}

TEST_F(ItemsTest, TheItemFileHoldsWhatWasTappedAndTheListTakesItBack) {
    ClsData::PlayerInfo.Dia = 1000;
    items[0]->OnClick();
    items[3]->OnClick();
    // Saving may still be under way after a tap; the file can be looked for only once the writes
    // are finished.
    SaveFiles::FinishWrites();
    ASSERT_TRUE(fs::exists(SavePath(SaveFiles::kItemFile)));
    // Puts the list back to its initial entries, so the levels checked below can only have come
    // from the file.
    SaveFiles::LstItemData = SaveFiles::InitialItems();
    SaveFiles::ReadFileItem();
    EXPECT_EQ(SaveFiles::LstItemData[0].Level, 1);
    EXPECT_EQ(SaveFiles::LstItemData[0].Cond, 10);
    EXPECT_EQ(SaveFiles::LstItemData[3].Value, 2);
    EXPECT_EQ(SaveFiles::LstItemData[3].CoolTime, 119);
    // Opening the panel hands every item object its entry again.
    items[0]->NLevel = 42;
    owner->SetItem();
    EXPECT_EQ(items[0]->NLevel, 1);
}

// Uses no fixture, so it resets the global state itself at both ends.
TEST(PopUps, EachGroupSetsItsFlagAndAMissingPopUpIsLogged) {
    ClsData::ResetAll();
    engine::Scene scene;
    auto& mgr = scene.CreateObject("PopUPMgr").AddComponent<PopUPMgr>();
    auto make = [&scene](const char* name) {
        auto* o = &scene.CreateObject(name);
        // The pop-ups start hidden, because the first SetDataLoadSelect call is a toggle and has
        // to show its pop-up.
        o->SetActive(false);
        return o;
    };
    mgr.SprDataLoad = make("SprDataLoad");
    mgr.SprCloudSaveLoading = make("SprCloudSaveLoading");
    mgr.SprInAppNOAdSuccess = make("SprInAppNOAdSuccess");
    mgr.SetDataLoadSelect();
    EXPECT_TRUE(mgr.SprDataLoad->activeSelf());
    EXPECT_TRUE(ClsData::G_PopUpFlag1);
    mgr.SetDataLoadSelect();  // a toggle
    EXPECT_FALSE(mgr.SprDataLoad->activeSelf());
    EXPECT_FALSE(ClsData::G_PopUpFlag1);
    mgr.SetSprCloudSaveLoadingStart(true);
    EXPECT_TRUE(ClsData::G_PopUpFlag2);
    mgr.SetSprGameQuitStart(true);
    EXPECT_TRUE(ClsData::G_PopUpFlag3);
    mgr.SetSprInAppNOAdSuccessStart(true);
    // In a boss challenge the list button leaves the pop-ups alone; elsewhere it hides them all,
    // the flags staying as they are.
    ClsData::G_GameMode = 3;
    mgr.GoToListClick();
    EXPECT_TRUE(mgr.SprInAppNOAdSuccess->activeSelf());
    ClsData::G_GameMode = 1;
    mgr.GoToListClick();
    EXPECT_FALSE(mgr.SprInAppNOAdSuccess->activeSelf());
    EXPECT_FALSE(mgr.SprCloudSaveLoading->activeSelf());
    EXPECT_TRUE(ClsData::G_PopUpFlag2);
    // A pop-up the scene lacks: a log line, the flag untouched.
    std::vector<std::string> lines;
    // Compared with its earlier value rather than a constant, so the check holds whatever the
    // calls above left in the flag.
    const bool flagBefore = ClsData::G_PopUpFlag1;
    auto old =
        engine::Debug::SetSink([&lines](std::string_view t, bool) { lines.emplace_back(t); });
    mgr.SetVersionUP01Select(true);
    // The sink holds a reference to the local list of lines, so the previous sink must be back
    // before that list goes out of scope.
    engine::Debug::SetSink(std::move(old));
    EXPECT_EQ(ClsData::G_PopUpFlag1, flagBefore);
    bool logged = false;
    for (const auto& l : lines)
        logged |= l.find("PopUPMgr::SetVersionUP01Select=") != std::string::npos;
    EXPECT_TRUE(logged);
    ClsData::ResetAll();
}

}  // namespace
}  // namespace starsail::testing
