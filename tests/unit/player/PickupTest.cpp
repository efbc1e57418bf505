/*
 * Follows pickups from drop to wallet, and the floating numbers from showing to reuse. A drop
 * waits twenty seconds of game time; touching the ship pays its kind into ClsData::PlayerInfo,
 * after which a pooled drop is switched off and an unpooled one destroyed. BonusEffect::Show puts
 * a number under a parent, where it lasts three seconds and is then kept, switched off, for the
 * next call. The tests compare the wallet with a copy taken at set-up, so payments add up within
 * one test.
 */
#include <vector>

#include "SceneryFixture.h"
#include "enemies/GameController.h"
#include "engine/ui/Text.h"
#include "player/BonusCoin.h"
#include "player/BonusEffect.h"
#include "support/AllocationCount.h"

namespace starsail::test {
namespace {

class PickupTest : public SceneryTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because it makes the scene that the controller is added to.
        SceneryTest::SetUp();
        // The drops' rules pay a touched drop into the wallet of the running sail.
        scene->CreateObject("GameController").AddComponent<GameController>();
        ClsData::G_GameMode = 1;
        // Taken last, so that Paid() measures only what the test itself earns. The order Money,
        // Res1, Dia is that of kinds 1, 2 and 3.
        start = {ClsData::PlayerInfo.Money, ClsData::PlayerInfo.Res1, ClsData::PlayerInfo.Dia};
    }

    // The kinds whose part of the wallet has grown since the start, in kind order.
    std::vector<int32_t> Paid() const {
        const double now[3] = {ClsData::PlayerInfo.Money, ClsData::PlayerInfo.Res1,
                               ClsData::PlayerInfo.Dia};
        std::vector<int32_t> out;
        for (int k = 0; k < 3; ++k)
            if (now[k] > start[k]) out.push_back(k + 1);
        return out;
    }

    // A drop of `kind` from the pool, far from the ship.
    engine::GameObject& Drop(int kind) {
        auto& d = pool->GetPoolingObject(
            content::SceneryContent::Templates().drop[static_cast<size_t>(kind - 1)]);
        // Decides how the drop ends: switched off for reuse when true, destroyed when left unset,
        // as the tests with Instantiate show.
        d.GetComponent<BonusCoin>()->isPooled = true;
        d.transform().SetPosition({50, 50, 0});
        d.SetActive(true);
        return d;
    }
    // Game time passes in frames of a quarter second.
    void Wait(float seconds) { Step(0.25f, static_cast<int>(seconds / 0.25f + 0.5f)); }
    void Touch(engine::GameObject& d) {
        // Puts the drop on the ship and runs one frame, in which the physics finds the contact.
        d.transform().SetPosition(Ship().transform().position());
        Step();
    }

    std::array<double, 3> start{};
};

TEST_F(PickupTest, ADropTouchedBeforeItsTimePaysItsKindAndGoes) {
    Ship().transform().SetPosition({0, 0, 0});
    for (int kind = 1; kind <= 3; ++kind) {
        auto& d = Drop(kind);
        // 79 frames of a quarter second, one short of the 80 that make twenty seconds.
        Wait(19.75f);
        ASSERT_TRUE(d.activeSelf());
        Touch(d);
        EXPECT_FALSE(d.activeSelf());
        // The wallet is not reset between kinds, so after kind 2 Paid() holds {1, 2}. The newest
        // payment is at the back only because the kinds are tried in rising order.
        ASSERT_EQ(Paid().size(), static_cast<size_t>(kind));
        EXPECT_EQ(Paid().back(), kind);
    }
}

TEST_F(PickupTest, AnUntouchedDropIsGoneAfterTwentySeconds) {
    auto& d = Drop(1);
    Wait(19.75f);
    EXPECT_TRUE(d.activeSelf());
    Wait(0.5f);
    EXPECT_FALSE(d.activeSelf());
    EXPECT_TRUE(Paid().empty());
    // Back from the pool it waits its full time again.
    auto& again = Drop(1);
    EXPECT_EQ(&again, &d);
    // Ten seconds would be far too long for a clock that ran on from the first use, which had
    // already expired.
    Wait(10);
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(PickupTest, DropsWaitWhileTheGameIsPaused) {
    auto& d = Drop(3);
    scene->time().timeScale = 0;
    // Twice a drop's lifetime in frames, but with timeScale at 0 no game time passes. If the pause
    // counted, the drop would be 50 s old at the check.
    Wait(40);
    scene->time().timeScale = 1;
    Wait(10);
    EXPECT_TRUE(d.activeSelf());
}

TEST_F(PickupTest, ADropNotFromThePoolIsDestroyedWhenItExpires) {
    auto& d = scene->Instantiate(content::SceneryContent::Templates().drop[0]);
    d.transform().SetPosition({50, 50, 0});
    const auto ref = d.ref();
    Wait(20.5f);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(Paid().empty());
}

TEST_F(PickupTest, ADropNotFromThePoolPaysOnceAndIsLetGo) {
    Ship().transform().SetPosition({0, 0, 0});
    auto& d = scene->Instantiate(content::SceneryContent::Templates().drop[1],
                                 engine::Vector3{0, 0, 0}, 0);
    const auto ref = d.ref();
    // A few frames for the contact to be found and the destruction to be carried out; the drop was
    // made right on the ship.
    Step(kStep, 3);
    EXPECT_EQ(Paid(), std::vector<int32_t>{2});
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(PickupTest, ACoinGoesOnContact) {
    Ship().transform().SetPosition({0, 0, 0});
    auto& c = scene->Instantiate(content::SceneryContent::Templates().coin);
    c.transform().SetPosition({0, 0, 0});
    Step(kStep, 2);
    EXPECT_FALSE(c.activeSelf());
}

TEST_F(PickupTest, NumbersShowTheirShortestText) {
    // Whole numbers carry no decimal point, and 1234567 must not turn into 1.23457e+06, as default
    // stream output would write it.
    const struct {
        double v;
        const char* text;
    } rows[] = {{150, "150"}, {1.5, "1.5"}, {0.1, "0.1"}, {-3, "-3"}, {1234567, "1234567"}};
    for (auto r : rows) EXPECT_EQ(BonusEffect::NumberText(r.v), r.text);
}

TEST_F(PickupTest, ARepairNumberRisesForThreeSecondsThenGoes) {
    player->HPRecoveryShow(150);
    auto* parent = scene->FindIncludingInactive("RecoveryShowParent");
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->children().size(), 1u);
    auto* num = parent->children()[0];
    EXPECT_EQ(num->name, "150");
    EXPECT_EQ(num->transform().localPosition, (engine::Vector3{0, 0, 0}));
    Step();
    EXPECT_EQ(num->GetComponent<engine::Text>()->text, "150");
    const auto ref = num->ref();
    Step(0.25f, 4);
    // The number rises 70 units a second and the single frame before counts too: 70 * (1 + 1/60)
    // is about 71.17.
    EXPECT_NEAR(num->transform().localPosition.y, 70.f * (1 + kStep), 0.01f);
    Step(0.25f, 7);  // 2.75 s shown
    EXPECT_NE(ref.Get(), nullptr);
    Step(0.25f, 2);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(PickupTest, TwoRepairsMakeTwoNumbersAndAStandingOneStaysCentred) {
    player->HPRecoveryShow(12);
    Step(0.25f, 4);
    player->HPRecoveryShow(7.5);
    auto* parent = scene->FindIncludingInactive("RecoveryShowParent");
    ASSERT_EQ(parent->children().size(), 2u);
    EXPECT_EQ(parent->children()[1]->name, "7.5");

    auto* standing =
        BonusEffect::Show(content::SceneryContent::Templates().rewardNumber, parent, 3);
    ASSERT_NE(standing, nullptr);
    // Kind 0 stands still. Ten frames are 2.5 s, within its three seconds, so it is still there to
    // be measured.
    standing->GetComponent<BonusEffect>()->Kind_ = 0;
    Step(0.25f, 10);
    EXPECT_EQ(standing->transform().localPosition, (engine::Vector3{0, 0, 0}));
}

// Pickups come many a second: a number whose time is up is woken by the next one, which
// reads as new (old references gone, fresh text, back at the centre, last child) and costs no
// allocation.
TEST_F(PickupTest, ANumberWhoseTimeIsUpIsTheNextNumberShown) {
    const auto& tmpl = content::SceneryContent::Templates().rewardNumber;
    auto& parent = scene->CreateObject("Numbers", canvas);
    auto* first = BonusEffect::Show(tmpl, &parent, 12);
    ASSERT_NE(first, nullptr);
    first->GetComponent<BonusEffect>()->Kind_ = 0;
    const auto ref = first->ref();
    auto* other = BonusEffect::Show(tmpl, &parent, 99);
    Step(0.25f, 14);  // the clock starts at the first frame
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(other->activeSelf(), false);

    const long before = testsupport::AllocationCount();
    // This value needs all 17 digits to read back exactly; rounded to fewer it would show as 1.05.
    auto* again = BonusEffect::Show(tmpl, &parent, 1.0499999999999998);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(parent.children().size(), 2u);
    // It was the first child before, so being at the back shows that reuse moves it behind its
    // sibling.
    EXPECT_EQ(parent.children().back(), again);
    EXPECT_TRUE(again->activeSelf());
    Step(0.25f, 2);
    EXPECT_EQ(again->GetComponent<engine::Text>()->text, "1.0499999999999998");
    EXPECT_EQ(again->GetComponent<BonusEffect>()->Kind_, 1);  // rises again, as made
    EXPECT_NEAR(again->transform().localPosition.y, 70.f * 0.5f, 0.01f);
    Step(0.25f, 12);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(PickupTest, AMissingNumberTemplateIsLoggedNotMade) {
    // The builder is empty as well as the name being unknown, so Show has nothing to build from
    // and must return null.
    engine::Template none{"Nothing", {}};
    EXPECT_EQ(BonusEffect::Show(none, canvas, 5), nullptr);
    EXPECT_TRUE(Logged("BonusEffect::Show="));
    EXPECT_EQ(BonusEffect::Show(content::SceneryContent::Templates().repairNumber, nullptr, 5),
              nullptr);
}

}  // namespace
}  // namespace starsail::test
