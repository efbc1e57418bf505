/*
 * Checks the two halves of a drop: CreateBonus, which decides on an enemy's death whether
 * something falls, and GetBonus, which pays for what is picked up. The fixture replaces the random
 * roll with a number the test sets and gives each kind a bare template, so drops can be counted by
 * name under the world object. Payment is read from ClsData::PlayerInfo and depends on the game
 * mode, and within it on the road, the training level or the wave. Kinds 1, 2 and 3 are money,
 * titanium and diamonds throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyFixture.h"

namespace starsail::test {

class DropTest : public EnemyTest {
  protected:
    // The base SetUp has to run first, since drops is used right after it. Drops keeps the
    // addresses of the templates, which therefore live in the fixture.
    void SetUp() override {
        EnemyTest::SetUp();
        drops->coinTemplate = &coin;
        drops->Res1Template = &res1;
        drops->DiaTemplate = &dia;
        drops->ShowTemplate = &number;
        // Reads nextRoll at each call, so a test can change it between two deaths.
        drops->roll = [this] { return nextRoll; };
    }
    // Looks at direct children of the world only, and leaves out those already marked as
    // destroyed.
    int Count(const std::string& name) {
        int n = 0;
        for (auto* c : world->children())
            if (c->name == name && !c->isDestroyed()) ++n;
        return n;
    }
    float nextRoll = 0;
    // Empty builders: a test needs only the object's name, which gets "(Clone)" added when it is
    // made.
    const engine::Template coin{"TestCoin", [](engine::GameObject&) {}};
    const engine::Template res1{"TestRes1", [](engine::GameObject&) {}};
    const engine::Template dia{"TestDia", [](engine::GameObject&) {}};
    const engine::Template number{"TestNumber", [](engine::GameObject&) {}};
};

// The cycle is five deaths long: nothing, money, titanium, diamonds, nothing. Death 6 begins it
// again, so death 7 drops money.
TEST_F(DropTest, FiveDeathsInARowMayDropMoneyTitaniumAndDiamondsInTurn) {
    // A roll of 0 always wins.
    const char* expected[] = {nullptr, "TestCoin(Clone)", "TestRes1(Clone)", "TestDia(Clone)",
                              nullptr, nullptr,           "TestCoin(Clone)", "TestRes1(Clone)"};
    for (int death = 0; death < 8; ++death) {
        SCOPED_TRACE(death + 1);
        // Counted before the death, as earlier drops stay in the world and only the difference
        // belongs to this one.
        const int coins = Count("TestCoin(Clone)"), res = Count("TestRes1(Clone)"),
                  dias = Count("TestDia(Clone)");
        drops->CreateBonus(1.5f, -2.0f);
        const int made = (Count("TestCoin(Clone)") - coins) + (Count("TestRes1(Clone)") - res) +
                         (Count("TestDia(Clone)") - dias);
        EXPECT_EQ(made, expected[death] ? 1 : 0);
        if (expected[death]) {
            // May find an older drop of the same name. That does no harm, as every death here
            // happens at the same place.
            auto* obj = scene->FindIncludingInactive(expected[death]);
            ASSERT_NE(obj, nullptr);
            EXPECT_EQ(obj->transform().position(), engine::Vector3(1.5f, -2.0f, 0));
        }
    }
}

TEST_F(DropTest, ARollAtOrAboveTheChanceDropsNothing) {
    // The chances are 0.4, 0.2 and 0.05 for kinds 1 to 3, and a roll must be below them: 0.39
    // drops money, 0.40 does not.
    struct Case {
        int bonusIdx;
        float roll;
        bool drops;
    } cases[] = {
        {1, 0.39f, true},  {1, 0.40f, false}, {2, 0.19f, true}, {2, 0.2f, false},
        {3, 0.049f, true}, {3, 0.05f, false}, {3, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bonusIdx << " " << c.roll);
        // Set for each row because CreateBonus moves it on with every death.
        drops->BonusIdx = c.bonusIdx;
        nextRoll = c.roll;
        const size_t before = world->children().size();
        drops->CreateBonus(0, 0);
        EXPECT_EQ(world->children().size() - before, c.drops ? 1u : 0u);
    }
}

// A scene without one of the drops: that kind never drops, the others still do, and the gap
// is said once in the error log however many deaths pass.
TEST_F(DropTest, AMissingDropTemplateIsSaidOnceAndTheOthersStillDrop) {
    std::vector<std::string> errors;
    // Keeps only the lines of CreateBonus, so other log output cannot upset the count.
    engine::Debug::SetSink([&](std::string_view text, bool) {
        if (text.find("GameController::CreateBonus=") != std::string_view::npos)
            errors.emplace_back(text);
    });
    drops->Res1Template = nullptr;
    // Three full cycles with a winning roll: three of each kind, had titanium its template.
    for (int death = 0; death < 15; ++death) drops->CreateBonus(0, 0);
    // The sink above refers to a local list, so it is replaced before the function can end, the
    // early exit of the ASSERT below included.
    engine::Debug::SetSink([](std::string_view, bool) {});
    EXPECT_EQ(Count("TestCoin(Clone)"), 3);
    EXPECT_EQ(Count("TestDia(Clone)"), 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no drop template for kind 2"), std::string::npos) << errors[0];
    EXPECT_EQ(drops->BonusIdx, 0);  // the cycle goes on through the missing kind
}

// The road sets the share of the level's count: 3 percent on road 3, 5 on road 7, 10 on road 12,
// 15 on road 25. Thus 10 diamonds on road 3 give 0.3, raised to 1. Halves go to the even number:
// 10 percent of 25 is 2.5 and pays 2, of 35 is 3.5 and pays 4. The boss modes pay 0, without that
// least amount.
TEST_F(DropTest, PickupAmountsFollowTheModeAndRoad) {
    auto& e = ClsData::Enemy_Info_Sail;
    struct Case {
        const char* name;
        int mode, rIdx, kind;
        double item;  // the sail level's count for the kind
        double paid;  // into the kind's resource
    } cases[] = {
        {"road 3 money", 1, 3, 1, 100, 3},
        {"road 3 diamonds raised to one", 1, 3, 3, 10, 1},
        {"road 7 titanium", 1, 7, 2, 100, 5},
        {"road 12 money", 1, 12, 1, 100, 10},
        {"road 25 money", 1, 25, 1, 100, 15},
        {"half rounds down to even", 1, 12, 1, 25, 2},
        {"half rounds up to even", 1, 12, 1, 35, 4},
        {"boss fight pays nothing", 3, 3, 1, 100, 0},
        {"sail boss pays nothing", 11, 3, 1, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClsData::G_GameMode = c.mode;
        ClsData::RoadCurr.RIdx = c.rIdx;
        // The same count for all kinds, so the kind alone decides which resource grows.
        e.item01_cnt = e.item02_cnt = e.item03_cnt = c.item;
        auto& pi = ClsData::PlayerInfo;
        pi.Money = pi.Res1 = pi.Dia = 0;
        drops->GetBonus(c.kind);
        const double got[3] = {pi.Money, pi.Res1, pi.Dia};
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(got[k - 1], k == c.kind ? c.paid : 0) << "kind " << k;
    }
    // 4 is no known kind: it pays nothing and must not play the pickup sound either. The sounds of
    // the rows above are cleared first.
    ClsData::G_GameMode = 1;
    ClsData::PlayerInfo.Money = 0;
    sounds.clear();
    drops->GetBonus(4);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(DropTest, TrainingPaysThirtyPercentOfItsLevelAndEndlessAsksItsDirector) {
    ClsData::G_GameMode = 2;
    // The records hold levels 0 to 4 with 100 to 500 money. Level 42 matches none, so the middle
    // one with 300 is used, and 30 percent of it is 90.
    ClsData::TraningInfo.TraningIdx_ = 42;  // not in the window: the middle record pays
    auto& window = ClsData::Enemy_Info_Traning;
    for (int i = 0; i < 5; ++i) {
        window[i].Level_ = i;
        window[i].item01_cnt = 100 * (i + 1);
    }
    drops->GetBonus(1);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 90);
    // Level 0 is in the window: 30 percent of 100 adds 30 to the 90 already paid.
    ClsData::TraningInfo.TraningIdx_ = 0;
    drops->GetBonus(1);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 90 + 30);
}

// The endless modes pay a share of the wave's money per kill: endless wave 1 pays 120 a kill.
TEST_F(DropTest, EndlessPickupsPayShareOfTheWavesKillMoney) {
    // Of 120 a kill, mode 9 pays 30 percent in money (36) and 5 percent in titanium (6); mode 99
    // pays 50 percent (60) and 10 percent (12).
    const struct {
        int mode, kind;
        double perKill, money, titanium, diamonds;
    } cases[] =
        {
            {9, 1, 120, 36, 0, 0},  {9, 2, 120, 0, 6, 0},   {9, 3, 120, 0, 0, 1},
            {99, 1, 120, 60, 0, 0}, {99, 2, 120, 0, 12, 0}, {99, 3, 120, 0, 0, 2},
            {9, 3, 40, 0, 0, 1},  // 0.4 is raised to the least pickup, 1
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.kind);
        ClsData::G_GameMode = c.mode;
        // Both fields get the amount, so the row holds whichever of them its mode reads.
        wave->EndLessGetMoney = wave->EndLess2GetMoney = c.perKill;
        auto& p = ClsData::PlayerInfo;
        p.Money = p.Res1 = p.Dia = 0;
        sounds.clear();
        drops->GetBonus(c.kind);
        EXPECT_EQ(p.Money, c.money);
        EXPECT_EQ(p.Res1, c.titanium);
        EXPECT_EQ(p.Dia, c.diamonds);
        // Exactly one sound for each pickup, whatever its kind.
        EXPECT_EQ(sounds, std::vector<std::string>{"coin"});
    }
}

TEST_F(DropTest, APickupShowsItsAmountAsAFloatingNumber) {
    ClsData::G_GameMode = 1;
    ClsData::RoadCurr.RIdx = 12;
    ClsData::Enemy_Info_Sail.item01_cnt = 300;
    auto& parent = scene->CreateObject("ShowParent");
    drops->ParentShow = &parent;
    drops->GetBonus(1);
    // Road 12 pays 10 percent of 300. The number is a new child of ParentShow, named after the
    // amount, "30", and placed at the parent's origin.
    ASSERT_EQ(parent.children().size(), 1u);
    EXPECT_EQ(parent.children()[0]->name, "30");
    EXPECT_EQ(parent.children()[0]->transform().localPosition, engine::Vector3(0, 0, 0));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "coin");
}

}  // namespace starsail::test
