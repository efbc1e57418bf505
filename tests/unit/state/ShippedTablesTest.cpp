// The tables shipped in assets/data: they load, and they form the voyage the game expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "progress/BalanceSheets.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"
#include "state/XmlTables.h"

namespace starsail {
namespace {

constexpr int kSectors = 12;
constexpr int kFinalStar = 118;

class ShippedTablesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ClsData::ResetAll();
        std::vector<std::string> errors;
        auto old = engine::Debug::SetSink([&](std::string_view text, bool isError) {
            if (isError) errors.emplace_back(text);
        });
        const std::string oldAssets = engine::Platform::Get().assetsPath();
        engine::Platform::Get().SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
        loaded_ = XmlTables::LoadAllTables();
        engine::Platform::Get().SetAssetsPath(oldAssets);
        engine::Debug::SetSink(old);
        for (const auto& e : errors) loadErrors_ += e + "\n";
    }
    static void TearDownTestSuite() { ClsData::ResetAll(); }

    void SetUp() override { ASSERT_EQ(loaded_, 5) << loadErrors_; }

    static const ClsData::city_i& Star(int idx) { return ClsData::city_a.at(idx); }
    static bool IsSectorEnd(int road) {
        const auto& r = ClsData::road_a;
        return road + 1 == static_cast<int>(r.size()) || r[road + 1].Sactor != r[road].Sactor;
    }
    // The game's own play values of a ship, as the balance sheet prints them.
    static std::map<std::string, double> PlayValues(int shipLevel) {
        std::ostringstream out;
        PrintPlayValues(shipLevel, {0, 0, 0, 0, 1, 0, 0, 0}, out);
        std::istringstream in(out.str());
        std::string header, values, h, v;
        std::getline(in, header);
        std::getline(in, values);
        std::istringstream hs(header), vs(values);
        std::map<std::string, double> m;
        while (std::getline(hs, h, ',') && std::getline(vs, v, ',')) m[h] = std::stod(v);
        return m;
    }

    static inline int loaded_ = 0;
    static inline std::string loadErrors_;
};

TEST_F(ShippedTablesTest, EveryRowIsFilled) {
    // A longer table fails while loading, so a filled last row means the count is exact.
    EXPECT_TRUE(ClsData::city_a.back().city_nm.has_value());
    EXPECT_GT(ClsData::road_a.back().city_2, 0);
    for (int i = 0; i < ClsData::road_cnt; ++i) {
        EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[i].Level_, i);
        EXPECT_EQ(ClsData::Boss_SailInfo[i].Level_, i);
    }
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ClsData::Boss_Info_Default[i].Level_, i);
    EXPECT_GT(ClsData::Enemy_Info_Sail_Default.back().Count_, 0);
    EXPECT_GT(ClsData::Boss_Info_Default.back().HP_, 0);
}

TEST_F(ShippedTablesTest, StarsCarryTheEnglishNamesAndFitTheMapPanel) {
    ClsStart start;
    start.LoadItemLangData();
    ASSERT_GE(start.LangPlanet_E.size(), ClsData::city_a.size());
    std::map<int, int> perSector;
    for (int i = 0; i < ClsData::city_cnt; ++i) {
        const auto& c = Star(i);
        EXPECT_EQ(c.city_nm, start.LangPlanet_E[i]) << "star " << i;
        EXPECT_GE(c.Sactor, 1);
        EXPECT_LE(c.Sactor, kSectors);
        EXPECT_LE(std::abs(c.x), 600) << "star " << i;
        EXPECT_LE(std::abs(c.y), 1000) << "star " << i;
        EXPECT_GE(c.PlanetIdx, 0);
        EXPECT_LE(c.PlanetIdx, 7);
        if (i > 0) {
            EXPECT_GE(c.Sactor, Star(i - 1).Sactor) << "stars are numbered by sector";
        }
        ++perSector[c.Sactor];
    }
    EXPECT_EQ(perSector.size(), static_cast<size_t>(kSectors));
    for (const auto& [sector, count] : perSector) EXPECT_LE(count, 12) << "sector " << sector;
    EXPECT_EQ(Star(kFinalStar).PlanetKind, 999);
    EXPECT_EQ(Star(kFinalStar).Sactor, kSectors);
}

TEST_F(ShippedTablesTest, RoadsFormOneChainFromEarthToAndromeda) {
    const auto& roads = ClsData::road_a;
    EXPECT_EQ(roads.front().city_1, 0);
    EXPECT_EQ(roads.front().Sactor, 1);
    EXPECT_EQ(roads.back().city_2, kFinalStar);
    EXPECT_EQ(roads.back().Sactor, kSectors);
    std::set<int> visited = {roads.front().city_1};
    for (int i = 0; i < ClsData::road_cnt; ++i) {
        const auto& r = roads[i];
        if (i > 0) {
            EXPECT_EQ(r.city_1, roads[i - 1].city_2) << "road " << i;
            EXPECT_TRUE(r.Sactor == roads[i - 1].Sactor || r.Sactor == roads[i - 1].Sactor + 1)
                << "road " << i;
        }
        EXPECT_TRUE(visited.insert(r.city_2).second) << "road " << i << " returns to a star";
        const auto& from = Star(r.city_1);
        const auto& to = Star(r.city_2);
        EXPECT_EQ(to.Sactor, r.Sactor) << "road " << i << " ends in its own sector";
        const double d = std::hypot(to.x - from.x, to.y - from.y);
        EXPECT_GE(d, 200) << "road " << i;
        EXPECT_LE(d, 450) << "road " << i;
        // Only the last road of a sector ends at a sector's end, only the last of all at 999.
        const int kind = to.PlanetKind;
        if (i + 1 == ClsData::road_cnt) {
            EXPECT_EQ(kind, 999);
        } else if (IsSectorEnd(i)) {
            EXPECT_EQ(kind, 99) << "road " << i;
            EXPECT_EQ(roads[i + 1].Sactor, r.Sactor + 1);
        } else {
            EXPECT_NE(kind, 99) << "road " << i;
            EXPECT_NE(kind, 999) << "road " << i;
        }
    }
    // The stars the route passes by are scenery: none of them is a sector's end.
    for (int i = 0; i < ClsData::city_cnt; ++i) {
        if (!visited.count(i)) {
            EXPECT_LT(Star(i).PlanetKind, 99) << "star " << i;
        }
    }
}

TEST_F(ShippedTablesTest, EveryRoadHasAnEnemyLevelAndASailBoss) {
    for (int i = 0; i < ClsData::road_cnt; ++i) {
        const auto& e = ClsData::Enemy_Info_Sail_Default[i];
        EXPECT_EQ(e.IsBos_, IsSectorEnd(i) ? "Y" : "N") << "road " << i;
        EXPECT_TRUE(e.PlayerAutoTarget_ == "Y" || e.PlayerAutoTarget_ == "N") << "road " << i;
        EXPECT_GT(e.HP_, 0);
        EXPECT_GT(e.Attack_, 0);
        EXPECT_GT(e.Getmoney_, 0);
        EXPECT_GT(e.Count_, 0);
        EXPECT_GT(e.Speed_, 0);
        EXPECT_GT(e.FireRate_, 0);
        EXPECT_GT(e.ResponTime_, 0);
        EXPECT_GE(e.ResponCnt_, 1);
        EXPECT_EQ(e.item01, 1) << "every arrival pays money";
        EXPECT_GT(e.item01_cnt, 0);
        EXPECT_EQ(e.item02, 2);
        EXPECT_TRUE(e.item03 == 0 || e.item03 == 3);
        EXPECT_EQ(e.GetCount_, 0);
        // The enemy row's rewards are paid for arriving at the end of the road before.
        const auto& b = ClsData::Boss_SailInfo[i];
        EXPECT_GT(b.Exp_, 0) << "road " << i;
        EXPECT_GT(b.HP_, 0);
        EXPECT_GT(b.T1_Kind_, 0);
        // The road table carries the enemy strength for reference.
        EXPECT_EQ(ClsData::road_a[i].HP, e.HP_);
        EXPECT_EQ(ClsData::road_a[i].Attack, e.Attack_);
    }
}

// Where a road sends more enemies a tick, each carries less attack, so the damage a tick can
// bring grows smoothly instead of jumping there (and where the pacing to the ship's fire changes
// the count a tick).
// Roads 0 to 4 are built for a ship without upgrades, road 5 for the upgraded one.
TEST_F(ShippedTablesTest, MoreEnemiesATickShareTheAttack) {
    const auto& rows = ClsData::Enemy_Info_Sail_Default;
    for (int i = 6; i < ClsData::road_cnt; ++i) {
        const double tick = rows[i].Attack_ * rows[i].ResponCnt_;
        const double before = rows[i - 1].Attack_ * rows[i - 1].ResponCnt_;
        EXPECT_LE(tick, 1.65 * before) << "road " << i << ": " << rows[i].ResponCnt_ << " a tick";
    }
}

// Enemies must come well below the pace at which the ship's fire clears them, or they pile up
// and ram it within seconds of every restart. The sail boss of each road is built for 60 s of
// the fire of the ship flying it, half of it landing, so its hull over 30 s is that ship's fire
// on one target (the swirling pair left out, which errs on the strict side). From road 10 the
// enemy rows are built for that same ship; before, for a ship with fewer upgrades. The hull
// spawned a second stays within a share of that fire: 0.4 up to road 50, falling to 0.26 by
// road 80, two thirds of it on a sector's last road. Tables that sent more (up to 3.3 times the
// fire) left the headless pilot roads it could not finish.
TEST_F(ShippedTablesTest, EnemiesComeNoFasterThanTheShipsFireClearsThem) {
    const auto& rows = ClsData::Enemy_Info_Sail_Default;
    for (int i = 10; i < ClsData::road_cnt; ++i) {
        const auto& e = rows[i];
        const double perSecond = e.ResponCnt_ / (e.ResponTime_ * 0.5);  // the game halves the tick
        const double fire = ClsData::Boss_SailInfo[i].HP_ / 30.0;
        const double late = std::clamp((i - 50) / 30.0, 0.0, 1.0);
        const double share = (0.4 - 0.14 * late) * (e.IsBos_ == "Y" ? 2.0 / 3.0 : 1.0);
        EXPECT_LE(perSecond * e.HP_, share * fire)
            << "road " << i << (e.IsBos_ == "Y" ? " (a sector's last)" : "") << ": " << e.ResponCnt_
            << " every " << e.ResponTime_ << " s of " << e.HP_ << " hull";
    }
}

// Enemies that meet the walls around the ship turn towards it again. One faster than the ship
// then comes up behind it along its course, out of reach of its guns, and rams it with its whole
// hull: road 88 lost the ship dozens of times in a row that way once the enemies (2.75, doubled
// in play) had outgrown the ship of level 47 (2.47). Every road's enemies stay slower than the
// ship a player has there: the level curve of the tables, three levels behind.
TEST_F(ShippedTablesTest, EnemiesFlySlowerThanTheShipTheyMeet) {
    // Ship level by road, as the arrival experience steers it.
    const std::pair<int, int> curve[] = {{0, 0},   {5, 5},   {10, 8},  {22, 15},
                                         {50, 30}, {90, 48}, {106, 55}};
    auto levelAt = [&](int road) {
        for (size_t k = 1; k < std::size(curve); ++k) {
            const auto [r0, l0] = curve[k - 1];
            const auto [r1, l1] = curve[k];
            if (road <= r1) return l0 + (l1 - l0) * (road - r0) / (r1 - r0);
        }
        return curve[std::size(curve) - 1].second;
    };
    for (int i = 0; i < ClsData::road_cnt; ++i) {
        const int level = std::max(0, levelAt(i) - 3);
        const double ship = PlayValues(level).at("Speed_");  // in play, already doubled
        EXPECT_LT(2.0 * ClsData::Enemy_Info_Sail_Default[i].Speed_, ship)
            << "road " << i << ": enemies overtake a ship of level " << level;
    }
}

TEST_F(ShippedTablesTest, BossChallengesGrowAndPay) {
    const auto& bosses = ClsData::Boss_Info_Default;
    for (int i = 0; i < 50; ++i) {
        const auto& b = bosses[i];
        EXPECT_GT(b.T1_Kind_, 0) << "boss " << i;
        EXPECT_LE(b.T1_Kind_, 3) << "boss " << i;  // kind 4 releases ships nothing configures
        EXPECT_GT(b.T1_Attack_, 0);
        EXPECT_GT(b.T1_FireRate_, 0);
        EXPECT_GT(b.T1_Speed_, 0);
        EXPECT_GT(b.Exp_, 0);
        EXPECT_EQ(b.item01, 1);
        EXPECT_GT(b.item01_cnt, 0);
        if (i > 0) {
            EXPECT_GT(b.HP_, bosses[i - 1].HP_) << "boss " << i;
            EXPECT_GE(b.Exp_, bosses[i - 1].Exp_) << "boss " << i;
        }
    }
}

TEST_F(ShippedTablesTest, TheFirstRoadSuitsANewShip) {
    const auto ship = PlayValues(0);
    const auto& road0 = ClsData::Enemy_Info_Sail_Default[0];
    // One shot of the starting laser destroys an enemy of road 0 ...
    EXPECT_LE(road0.HP_, ship.at("A1_"));
    // ... and a new hull takes dozens of hits, or several rams (a ram deals the enemy's hull).
    EXPECT_GE(ship.at("HP_") / road0.Attack_, 30);
    EXPECT_GE(ship.at("HP_") / road0.HP_, 8);
}

}  // namespace
}  // namespace starsail
