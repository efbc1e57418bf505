// The ship screen through its buttons: parts and weapons levelled and mounted by taps, their new
// values in the panel, the wallet, the ship's play values and the save files; refusals and
// taps that must change nothing.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

using testing::GameHarness;

class ShipScreen : public ::testing::Test {
  protected:
    GameHarness g;

    void SetUp() override {
        g.ToMenu();
        ASSERT_TRUE(g.Click("BtnShip"));
        g.Run(0.1);
        ASSERT_TRUE(g.Active("PanShip"));
        ASSERT_EQ(ClsData::G_LevelMode, 200);
    }

    // A tap at the object's centre through the event system, as a finger would make it; then
    // one frame so the screen shows the outcome. Answers whether the object itself took it.
    bool Tap(const std::string& name) {
        auto& obj = g.Object(name);
        engine::GameObject* hit = engine::ui::Click(obj);
        g.Run(1.0 / 60);
        return hit == &obj;
    }

    std::string TextOf(const std::string& name) {
        return g.Object(name).GetComponent<engine::Text>()->text;
    }
    bool MessageShown() { return g.Active("PanPopupMessage"); }
    std::string Message() { return TextOf("PanPopupMessageTxt"); }
    // Lets a message close (it stays 1 second).
    void MessageGone() {
        g.Run(1.1);
        ASSERT_FALSE(MessageShown());
    }

    // The parts and weapon lists as their files hold them now.
    static void ReloadLists() {
        SaveFiles::FinishWrites();
        ClsShipMgr::LstShipPartsData.clear();
        ClsShipMgr::LstWeaponData.clear();
        SaveFiles::FileLstShipPartsDataLoad();
        SaveFiles::FileLstWeaponDataLoad();
    }

    static void RaiseShipTo(int level) {
        for (int l = ClsData::ShipCurrInfo.Level_ + 1; l <= level; ++l)
            ClsShipMgr::SetShipData(l, true);
    }
};

TEST_F(ShipScreen, OpensOnTurretOneWithTheSummary) {
    EXPECT_EQ(TextOf("txtDetailTitle"), "Laser 1");
    EXPECT_EQ(TextOf("txtDetailLevel"), "1");
    EXPECT_EQ(TextOf("SP0Name"), "Laser 1");
    EXPECT_EQ(TextOf("SP1Name"), "");
    EXPECT_EQ(TextOf("txtShipLevel"), "0");
    EXPECT_EQ(TextOf("txtShield"), "Sheild=");  // no shield part yet: "#,###" writes nothing for 0
    EXPECT_EQ(TextOf("txtEnergy"), "Energy=1/" + std::to_string(ClsData::PlayerInfo.Energy));
    EXPECT_EQ(TextOf("txtAttack").rfind("Attack=", 0), 0u);
    // Turret 2 and 3 tiles carry their ship-level locks; part tiles none.
    EXPECT_TRUE(g.Active("SP1Lock"));
    EXPECT_EQ(TextOf("SP1LockTxt"), "LV 5");
    EXPECT_TRUE(g.Active("SP2Lock"));
    EXPECT_FALSE(g.Active("SP4Lock"));
}

TEST_F(ShipScreen, PartLevelUpPaysRaisesShowsAndSaves) {
    auto& pi = ClsData::PlayerInfo;
    pi.Money = 10000;
    ASSERT_TRUE(Tap("SP5"));
    EXPECT_EQ(TextOf("txtDetailTitle"), "Armor");
    EXPECT_EQ(TextOf("txtDetailLevel"), "0");
    EXPECT_EQ(TextOf("txtDetailValue1"), "0 %");
    EXPECT_EQ(TextOf("txtDetailValue2"), "5 %");
    EXPECT_EQ(TextOf("txtDetailCond1"), ClsComFun::DoubleDisplay(2000));
    EXPECT_EQ(TextOf("txtDetailCond2"), "");  // no second cost below level 6
    EXPECT_TRUE(g.Object("ImgDetailCondIcon1").GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(g.Object("ImgDetailCondIcon2").GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(TextOf("BtnLevelUPTxt"), "LEVEL UP");

    const double hpBefore = pi.HP_;
    const std::string summaryBefore = TextOf("txtHP");
    ASSERT_TRUE(Tap("BtnLevelUP"));
    EXPECT_DOUBLE_EQ(pi.Money, 8000);
    EXPECT_EQ(TextOf("txtDetailLevel"), "1");
    EXPECT_EQ(TextOf("txtDetailValue1"), "5 %");
    EXPECT_EQ(TextOf("txtDetailValue2"), "15 %");
    EXPECT_EQ(TextOf("txtDetailCond1"), ClsComFun::DoubleDisplay(2500));
    EXPECT_EQ(TextOf("SP5Level"), "1");
    EXPECT_GT(pi.HP_, hpBefore);
    EXPECT_EQ(TextOf("txtHP"), "HP=" + ClsComFun::WholeText(pi.HP_, true));
    EXPECT_NE(TextOf("txtHP"), summaryBefore);
    EXPECT_EQ(TextOf("txtEnergy"), "Energy=2/" + std::to_string(pi.Energy));

    ReloadLists();
    ASSERT_EQ(ClsShipMgr::LstShipPartsData.size(), 12u);
    EXPECT_EQ(ClsShipMgr::LstShipPartsData[5].Level, 1);
    EXPECT_DOUBLE_EQ(ClsShipMgr::LstShipPartsData[5].Value1, 5);
}

TEST_F(ShipScreen, LevelUpsWithoutTheMoneyChangeNothing) {
    auto& pi = ClsData::PlayerInfo;
    struct Case {
        const char* tile;
        double money, titanium, diamonds;
    } cases[] = {
        {"SP4", 1999, 0, 0},     // one short of Money
        {"SP8", 20000, 0, 149},  // Money enough, one Diamond short of the second cost
        {"SP0", 999, 0, 0},      // the turret's weapon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        pi.Money = c.money;
        pi.Res1 = c.titanium;
        pi.Dia = c.diamonds;
        ASSERT_TRUE(Tap(c.tile));
        const std::string level = TextOf("txtDetailLevel");
        ASSERT_TRUE(Tap("BtnLevelUP"));
        EXPECT_EQ(TextOf("txtDetailLevel"), level);
        EXPECT_DOUBLE_EQ(pi.Money, c.money);
        EXPECT_DOUBLE_EQ(pi.Dia, c.diamonds);
        EXPECT_FALSE(MessageShown());  // a resource short shows no message
    }
}

TEST_F(ShipScreen, EnergyUsedUpRefusesAllButTheEnergyPart) {
    auto& pi = ClsData::PlayerInfo;
    pi.Money = 100000;
    pi.Energy = 1;  // the level-1 weapon on turret 1 uses it all
    ASSERT_TRUE(Tap("SP4"));
    ASSERT_TRUE(Tap("BtnLevelUP"));
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message(), "Energy is not enough.");
    EXPECT_DOUBLE_EQ(pi.Money, 100000);
    EXPECT_EQ(TextOf("SP4Level"), "0");
    MessageGone();

    ASSERT_TRUE(Tap("SP7"));
    ASSERT_TRUE(Tap("BtnLevelUP"));
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(TextOf("SP7Level"), "2");
    EXPECT_DOUBLE_EQ(pi.Money, 100000 - 15000);
}

TEST_F(ShipScreen, TapsWhileAMessageIsOpenReachNoTile) {
    ASSERT_TRUE(Tap("SP1"));
    ASSERT_TRUE(Tap("BtnWeaponList"));  // ship level 0: turret 2 is closed
    ASSERT_TRUE(MessageShown());
    EXPECT_FALSE(Tap("SP4"));
    EXPECT_FALSE(Tap("BtnLevelUP"));
    EXPECT_EQ(TextOf("txtDetailTitle"), "");  // still the empty turret 2
    EXPECT_EQ(ClsShipMgr::instance->IntShipPartsIdx, 1);
    MessageGone();
    EXPECT_TRUE(Tap("SP4"));
    EXPECT_EQ(ClsShipMgr::instance->IntShipPartsIdx, 4);
}

TEST_F(ShipScreen, TurretsOpenByShipLevel) {
    struct Case {
        const char* tile;
        int shipLevel;
        const char* message;  // empty: the list opens
    } cases[] = {
        {"SP1", 4, "2 turret is only available if the spacecraft level is at least 5."},
        {"SP1", 5, ""},
        {"SP2", 14, "3 turret is only available if the spacecraft level is at least 15."},
        {"SP2", 15, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " at " + std::to_string(c.shipLevel));
        RaiseShipTo(c.shipLevel);
        ASSERT_TRUE(Tap(c.tile));
        ASSERT_TRUE(Tap("BtnWeaponList"));
        if (*c.message) {
            ASSERT_TRUE(MessageShown());
            EXPECT_EQ(Message(), c.message);
            EXPECT_FALSE(g.Active("PanWeaponList"));
            MessageGone();
        } else {
            EXPECT_FALSE(MessageShown());
            EXPECT_TRUE(g.Active("PanWeaponList"));
            EXPECT_EQ(ClsData::G_LevelMode, 210);
            EXPECT_EQ(TextOf("TxtWeaponListTurret"),
                      std::string("TURRET ") + (c.tile[2] == '1' ? "2" : "3"));
            ASSERT_TRUE(g.Click("PanWeaponListClose"));
            g.Run(0.05);
            EXPECT_FALSE(g.Active("PanWeaponList"));
            EXPECT_EQ(ClsData::G_LevelMode, 200);
        }
    }
}

TEST_F(ShipScreen, MountAndLevelAWeaponOnTurretTwo) {
    auto& pi = ClsData::PlayerInfo;
    pi.Money = 10000;
    RaiseShipTo(5);
    ASSERT_TRUE(Tap("SP1"));
    ASSERT_TRUE(Tap("BtnWeaponList"));
    ASSERT_TRUE(g.Active("PanWeaponList"));

    // Refusals keep the list open and mount nothing.
    struct Refusal {
        const char* tile;
        const char* message;
    } refusals[] = {
        {"W0", "This weapon is being used in another turret."},
        {"W2", "The spacecraft level must be at least 10."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.tile);
        ASSERT_TRUE(Tap(r.tile));
        ASSERT_TRUE(MessageShown());
        EXPECT_EQ(Message(), r.message);
        EXPECT_TRUE(g.Active("PanWeaponList"));
        EXPECT_EQ(ClsShipMgr::LstShipPartsData[1].WeaponIdx, -1);
        MessageGone();
    }

    // Laser 3 opens at ship level 5: mounted, the list closes, the turret tile shows it.
    EXPECT_DOUBLE_EQ(pi.A2_, 0);  // an empty turret does no damage
    ASSERT_TRUE(Tap("W1"));
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(g.Active("PanWeaponList"));
    EXPECT_EQ(ClsData::G_LevelMode, 200);
    EXPECT_EQ(TextOf("SP1Name"), "Laser 3");
    EXPECT_EQ(TextOf("txtDetailTitle"), "Laser 3");
    EXPECT_EQ(TextOf("SP1Level"), "0");
    const double a2Mounted = pi.A2_;  // the ship's own attack: the weapon adds nothing yet
    EXPECT_GT(a2Mounted, 0);
    EXPECT_DOUBLE_EQ(pi.Money, 10000);

    // The same weapon again is refused.
    ASSERT_TRUE(Tap("BtnWeaponList"));
    ASSERT_TRUE(Tap("W1"));
    EXPECT_EQ(Message(), "You chose the same weapon.");
    MessageGone();
    ASSERT_TRUE(g.Click("PanWeaponListClose"));
    g.Run(0.05);

    // Its first level costs 2000 Money and arms the turret.
    ASSERT_TRUE(Tap("BtnLevelUP"));
    EXPECT_DOUBLE_EQ(pi.Money, 8000);
    EXPECT_EQ(TextOf("SP1Level"), "1");
    EXPECT_EQ(TextOf("txtDetailValue1"), "20");
    EXPECT_GT(pi.A2_, a2Mounted);

    ReloadLists();
    EXPECT_EQ(ClsShipMgr::LstShipPartsData.at(1).WeaponIdx, 1);
    EXPECT_EQ(ClsShipMgr::LstWeaponData.at(1).Level, 1);
}

TEST_F(ShipScreen, BeamOnlyOnTurretOne) {
    RaiseShipTo(40);  // Beam's first mount needs 40; its turret rule comes after
    ASSERT_TRUE(Tap("SP1"));
    ASSERT_TRUE(Tap("BtnWeaponList"));
    ASSERT_TRUE(Tap("W5"));
    EXPECT_EQ(Message(), "Beam is only available in the 1 turret.");
    EXPECT_EQ(ClsShipMgr::LstShipPartsData[1].WeaponIdx, -1);
    MessageGone();
    ASSERT_TRUE(g.Click("PanWeaponListClose"));
    g.Run(0.05);
    ASSERT_TRUE(Tap("SP0"));
    ASSERT_TRUE(Tap("BtnWeaponList"));
    ASSERT_TRUE(Tap("W5"));
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(TextOf("SP0Name"), "Beam");
}

TEST_F(ShipScreen, EmptyTurretAndClosedListDoNothing) {
    auto& pi = ClsData::PlayerInfo;
    pi.Money = 50000;
    const double money = pi.Money;
    ASSERT_TRUE(Tap("SP2"));  // empty and locked: it may be selected, not raised
    ASSERT_TRUE(Tap("BtnLevelUP"));
    EXPECT_DOUBLE_EQ(pi.Money, money);
    EXPECT_EQ(TextOf("SP2Level"), "0");
    EXPECT_FALSE(MessageShown());

    ASSERT_TRUE(Tap("SP5"));  // not a turret: the weapon list stays shut, silently
    ASSERT_TRUE(Tap("BtnWeaponList"));
    EXPECT_FALSE(g.Active("PanWeaponList"));
    EXPECT_FALSE(MessageShown());
    // The list's tiles are off screen while it is shut.
    EXPECT_FALSE(Tap("W3"));
    EXPECT_EQ(ClsShipMgr::LstShipPartsData[2].WeaponIdx, -1);
    EXPECT_GE(pi.Money, 0);
}

TEST_F(ShipScreen, RepairAtItsMaximumShowsMaxAndStays) {
    auto& part = ClsShipMgr::LstShipPartsData.at(8);
    part.Level = 80;
    part.Value1 = 8.0;
    ClsData::PlayerInfo.Money = 1e9;
    ClsData::PlayerInfo.Dia = 1e6;
    ClsData::PlayerInfo.Energy = 1000;
    ASSERT_TRUE(Tap("SP8"));
    EXPECT_EQ(TextOf("BtnLevelUPTxt"), "MAX");
    ASSERT_TRUE(Tap("BtnLevelUP"));
    EXPECT_EQ(ClsShipMgr::LstShipPartsData.at(8).Level, 80);
    EXPECT_DOUBLE_EQ(ClsData::PlayerInfo.Money, 1e9);
    ASSERT_TRUE(Tap("SP4"));
    EXPECT_EQ(TextOf("BtnLevelUPTxt"), "LEVEL UP");
}

TEST_F(ShipScreen, ShortListsChangeNothingAndNeverFail) {
    // As if the files had held fewer elements than a full hangar.
    ClsShipMgr::LstShipPartsData.resize(9);
    ClsShipMgr::LstWeaponData.resize(3);
    auto& pi = ClsData::PlayerInfo;
    pi.Money = 100000;
    pi.Res1 = 1000;
    pi.Dia = 1000;
    for (const char* tile : {"SP10", "SP9", "SP1", "SP0"}) {
        SCOPED_TRACE(tile);
        Tap(tile);
        Tap("BtnLevelUP");
        Tap("BtnWeaponList");
        g.Run(1.1);
        if (g.Active("PanWeaponList")) {
            Tap("W6");
            g.Run(1.1);
            g.Click("PanWeaponListClose");
        }
    }
    EXPECT_GE(pi.Money, 0);
    EXPECT_EQ(ClsShipMgr::LstShipPartsData.size(), 9u);
    EXPECT_TRUE(g.Active("PanShip"));
}

}  // namespace
}  // namespace starsail
