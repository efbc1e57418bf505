/*
 * Checks what the weapons fire, when, and with which damage. Shots are made either by calling
 * MakeAShot directly, with the three turrets set to -1 so that nothing else fires, or by stepping
 * frames during play and letting the turret timers decide. The results are read from the object
 * pool, from the scene for the swirling pair, and from the list of sounds played. Pool objects and
 * sounds stay around between firings, so a test clears them before it counts again.
 */
#include <cmath>
#include <string>
#include <vector>

#include "player/PlayerRay.h"
#include "player/Projectile.h"
#include "player/ProjectilePMine.h"
#include "player/ProjectileSwirling.h"
#include "player/Rocket.h"
#include "player/SwirlingProjectileCenter.h"
#include "unit/player/PlayerFixture.h"

namespace starsail::test {
namespace {

// The expected rows and the shots found in the pool share this form, so they can be compared one
// by one.
struct ShotSeen {
    std::string name;
    float angle;
    double damage;
};

// Every active shot of the pool with its heading and damage, in the order taken.
std::vector<ShotSeen> Shots(const PoolingController& pool) {
    std::vector<ShotSeen> out;
    for (auto* o : pool.pooledObjectsList) {
        if (!o->activeSelf()) continue;
        // -1 means that none of the three shot components was found; such pool objects are left
        // out, and so is a shot whose own damage is negative.
        double dmg = -1;
        if (auto* p = o->GetComponent<Projectile>()) dmg = p->damage;
        if (auto* r = o->GetComponent<Rocket>()) dmg = r->damage;
        if (auto* m = o->GetComponent<ProjectilePMine>()) dmg = m->damage;
        if (dmg < 0) continue;
        out.push_back({o->name, o->transform().eulerZ(), dmg});
    }
    return out;
}

// The gun index also selects the attack value: 11, 22 and 33 for guns 0, 1 and 2. The headings are
// the body angle plus the weapon's own offset, so the triple laser at 0 gives 0, -7 and 7. Kind 5
// and the numbers outside the table, -1 and 12, make neither a shot nor a sound.
TEST_F(PlayerTest, EachWeaponFiresItsPatternAlongTheBodyAngle) {
    struct Case {
        int kind;
        int gun;
        float body;
        std::vector<ShotSeen> shots;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {0, 0, 0, {{"PlayerLaser(Clone)", 0, 11}}, {"shortLazer"}},
        {0, 1, 30, {{"PlayerLaser(Clone)", 30, 22}}, {"shortLazer"}},
        {1,
         0,
         0,
         {{"PlayerLaser(Clone)", 0, 11},
          {"PlayerLaserCw(Clone)", -7, 11},
          {"PlayerLaserCcw(Clone)", 7, 11}},
         {"shortLazer3"}},
        {3, 2, -40, {{"PlayerRocket(Clone)", -40, 33}}, {"rocket"}},
        {4,
         0,
         90,
         {{"PlayerRocket(Clone)", 90, 11},
          {"PlayerRocket(Clone)", 90, 11},
          {"PlayerRocket(Clone)", 90, 11}},
         {"rocket"}},
        {5, 0, 0, {}, {}},
        {-1, 0, 0, {}, {}},
        {12, 0, 0, {}, {}},
    };
    Turrets(-1, -1, -1);
    for (const auto& c : cases) {
        // Shots of the row before are still active in the pool and would be counted again.
        for (auto* o : pool->pooledObjectsList) o->SetActive(false);
        sounds.clear();
        ClsData::G_PlayerBodyangle = c.body;
        // The order has to match the gun index: 0 central, 1 right, 2 left.
        engine::GameObject* guns[3] = {player->guns.centralGun, player->guns.rightGun,
                                       player->guns.leftGun};
        player->MakeAShot(c.kind, guns[c.gun], c.gun);
        auto got = Shots(*pool);
        ASSERT_EQ(got.size(), c.shots.size()) << "kind " << c.kind;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.shots[i].name) << "kind " << c.kind << " shot " << i;
            // The same heading may be stored as -7 or as 353. The remainder by 360 folds the
            // difference into -180 to 180, so both count as equal.
            EXPECT_NEAR(std::remainder(got[i].angle - c.shots[i].angle, 360.0f), 0, 1e-3)
                << "kind " << c.kind;
            EXPECT_DOUBLE_EQ(got[i].damage, c.shots[i].damage) << "kind " << c.kind;
        }
        EXPECT_EQ(sounds, c.sounds) << "kind " << c.kind;
    }
}

// The body angle is 90, yet the outer rockets lie at (-1, -1) and (1, 1) from the gun, so the
// spacing does not turn with the ship. Their pace comes from the ship's speed of 4: they start at
// 4 - 1.2 = 2.8 and may reach 16.
TEST_F(PlayerTest, ThreeRocketsAreSpacedAlongTheWorldDiagonalAndPacedByTheShip) {
    Turrets(-1, -1, -1);
    ClsData::PlayerInfo.Speed_ = 4;
    ClsData::G_PlayerBodyangle = 90;
    const engine::Vector3 p = player->guns.centralGun->transform().position();
    player->MakeAShot(Player::Missile3, player->guns.centralGun, 0);
    auto rockets = Active("PlayerRocket");
    ASSERT_EQ(rockets.size(), 3u);
    const engine::Vector3 expect[] = {p - engine::Vector3{1, 1, 0}, p,
                                      p + engine::Vector3{1, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(rockets[i]->transform().position().x, expect[i].x, 1e-4);
        EXPECT_NEAR(rockets[i]->transform().position().y, expect[i].y, 1e-4);
        auto* r = rockets[i]->GetComponent<Rocket>();
        EXPECT_FLOAT_EQ(r->startingSpeed, 4 - 0.3f * 4);
        EXPECT_FLOAT_EQ(r->maxSpeed, 16);
        EXPECT_FLOAT_EQ(r->speed, r->startingSpeed);
    }
}

// The pair is found in the scene by its clone name, not through the pool. Both shots carry 22, the
// attack of turret index 1, and the centre takes the body angle.
TEST_F(PlayerTest, TheSwirlingPairIsANewObjectCarryingTheTurretsAttack) {
    Turrets(-1, -1, -1);
    ClsData::G_PlayerBodyangle = 20;
    player->MakeAShot(Player::Swiring, player->guns.rightGun, 1);
    auto* centre = scene->Find("PlayerSwirling(Clone)");
    ASSERT_NE(centre, nullptr);
    auto* c = centre->GetComponent<SwirlingProjectileCenter>();
    EXPECT_DOUBLE_EQ(c->firstProjectile->damage, 22);
    EXPECT_DOUBLE_EQ(c->secondProjectile->damage, 22);
    EXPECT_NEAR(centre->transform().eulerZ(), 20, 1e-4);
    EXPECT_EQ(sounds, std::vector<std::string>{"swirling"});
    // Its shots spread to the largest radius and keep it while it flies on.
    Step(kStep, 60);
    EXPECT_NEAR(c->firstProjectile->transform().localPosition.x, -c->maxRadius, 0.05f);
    EXPECT_NEAR(c->secondProjectile->transform().localPosition.x, c->maxRadius, 0.05f);
}

// Each shot of the pair keeps its own side: when one is gone the other spreads on where it was.
TEST_F(PlayerTest, ASwirlingShotLeftAloneKeepsItsSideAndTheEmptyCentreGoes) {
    Turrets(-1, -1, -1);
    ClsData::G_PlayerBodyangle = 0;
    // Each round removes the other shot of the pair, so both sides are seen flying on alone.
    for (int gone = 0; gone < 2; ++gone) {
        SCOPED_TRACE(gone);
        player->MakeAShot(Player::Swiring, player->guns.centralGun, 0);
        engine::GameObject* centre = scene->Find("PlayerSwirling(Clone)");
        ASSERT_NE(centre, nullptr);
        auto* c = centre->GetComponent<SwirlingProjectileCenter>();
        ProjectileSwirling* kids[2] = {c->firstProjectile, c->secondProjectile};
        Step(kStep, 3);
        const float early = kids[1 - gone]->transform().localPosition.x;
        kids[gone]->Destruction();
        Step(kStep, 3);
        const float later = kids[1 - gone]->transform().localPosition.x;
        // Multiplying by the side makes outward positive for either shot, so one pair of checks
        // covers both: the survivor must be on its own side and further out than before.
        const float side = gone == 0 ? 1.0f : -1.0f;  // the second goes right, the first left
        EXPECT_GT(early * side, 0);
        EXPECT_GT(later * side, early * side);
        kids[1 - gone]->Destruction();
        Step(kStep, 2);
        // The lookup includes inactive objects, so the centre must be gone and not merely switched
        // off. It also keeps the next round from finding this one's centre.
        EXPECT_EQ(scene->FindIncludingInactive("PlayerSwirling(Clone)"), nullptr);
    }
}

// The angle is random, so twenty mines are laid and each must hold a whole number from 1 to 359.
// They are children of the ship, which makes them move with it, and the angle read is the one
// relative to it.
TEST_F(PlayerTest, AMineRidesWithTheShipAtAWholeRandomAngle) {
    Turrets(-1, -1, -1);
    for (int i = 0; i < 20; ++i) player->MakeAShot(Player::Mine, player->guns.leftGun, 2);
    auto mines = Active("PlayerMine");
    ASSERT_EQ(mines.size(), 20u);
    for (auto* m : mines) {
        EXPECT_EQ(m->parent(), &player->gameObject());
        const float a = m->transform().localEulerZ;
        EXPECT_EQ(a, std::round(a));
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 359);
        EXPECT_DOUBLE_EQ(m->GetComponent<ProjectilePMine>()->damage, 33);
    }
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PlayerTest, TheTurretIntervalCountsFromTheFrameThatFired) {
    struct Case {
        float fps;
        int expectedShots;
    };
    // 0.04 s: every second frame at 30 frames a second, every third at 60.
    for (const Case c : {Case{30, 15}, Case{60, 20}}) {
        sounds.clear();
        Turrets(Player::Laser1, -1, -1, 0.04f);
        // Setting the due time to now lets the first frame fire and frees the second row from what
        // the first left behind.
        player->T1NextFire = static_cast<float>(scene->time().time);
        player->shootingIsActive = true;
        const int frames = static_cast<int>(c.fps);
        Step(1.0f / c.fps, frames);
        // Each shot of this weapon plays one sound, so the sounds stand for the shots.
        EXPECT_EQ(static_cast<int>(sounds.size()), c.expectedShots) << c.fps;
        player->shootingIsActive = false;
    }
}

TEST_F(PlayerTest, AllThreeTurretsFireOnTheFirstFrameOfPlayAndKeepTheirOwnTimes) {
    Turrets(Player::Laser1, Player::Missile1, Player::Laser3, 0.5f);
    // Turret 2 gets an interval of its own, 1 s against the 0.5 s of the others, so it must stay
    // silent when they fire again.
    ClsData::PlayerInfo.AFireRate2_ = 1.0f;
    player->shootingIsActive = true;
    Step();
    EXPECT_EQ(sounds, (std::vector<std::string>{"shortLazer", "rocket", "shortLazer3"}));
    sounds.clear();
    Step(kStep, 31);  // just past 0.5 s: turrets 1 and 3 once more
    EXPECT_EQ(sounds, (std::vector<std::string>{"shortLazer", "shortLazer3"}));
}

// The beam is an object switched on and off rather than a pooled shot. Turret 1 switches it on
// with Beam and off with another weapon, while -1 leaves it alone, so the order of the steps
// matters: each starts from the state the last one left.
TEST_F(PlayerTest, TheBeamSwitchesWithTurretOneOnly) {
    auto* ray = player->guns.PlayerRay_;
    player->shootingIsActive = true;
    Turrets(Player::Beam, -1, -1);
    Step();
    EXPECT_TRUE(ray->activeSelf());
    // No weapon on turret 1 leaves the beam as it is.
    Turrets(-1, Player::Laser1, -1);
    Step();
    EXPECT_TRUE(ray->activeSelf());
    Turrets(Player::Laser1, -1, -1);
    Step();
    EXPECT_FALSE(ray->activeSelf());
    // A beam on another turret fires nothing.
    for (auto* o : pool->pooledObjectsList) o->SetActive(false);
    Turrets(-1, Player::Beam, Player::Beam);
    Step(kStep, 5);
    EXPECT_FALSE(ray->activeSelf());
    EXPECT_TRUE(Shots(*pool).empty());
}

TEST_F(PlayerTest, TheBeamCarriesTurretOnesAttackFromTheGameStart) {
    player->PlayerInfoSet(true);
    // The attack is changed after PlayerInfoSet and handed to the beam by GunsRayAttactSet, so 77
    // can only have come through that call.
    ClsData::PlayerInfo.A1_ = 77;
    player->GunsRayAttactSet();
    EXPECT_DOUBLE_EQ(player->PlayerRayScript->damage, 77);
    struct Case {
        int power;
        bool s2, s3, s4;
    };
    auto& vfx = player->PlayerRayScript->rayVfx;
    // Stages build up with the power: 2 shows stage 2, and 4 shows stages 2 to 4. The row with 1
    // follows the one with 4, so it also shows that stages are switched off again. 9 shows none of
    // them.
    for (const Case c : {Case{2, true, false, false}, Case{4, true, true, true},
                         Case{1, false, false, false}, Case{9, false, false, false}}) {
        player->weaponPower = c.power;
        player->PlayerRayScript->UpdateVfx();
        EXPECT_EQ(vfx.stage2->activeSelf(), c.s2) << c.power;
        EXPECT_EQ(vfx.stage3->activeSelf(), c.s3) << c.power;
        EXPECT_EQ(vfx.stage4->activeSelf(), c.s4) << c.power;
    }
}

// No frame is stepped here, so only the immediate first shot of each barrage is in the pool. The
// gun index is kept in tkind and selects A2_, hence damage 5. SAngle holds the start for the next
// barrage and moves from 0 to 10.
TEST_F(PlayerTest, EachBarrageStartsTenDegreesFurtherOnFromTheShip) {
    Turrets(-1, -1, -1);
    ClsData::PlayerInfo.A2_ = 5;
    player->MakeAShot(Player::Barrage, player->guns.rightGun, 1);
    EXPECT_EQ(player->tkind, 1);
    EXPECT_EQ(Active("PlayerLaserCw").size(), 1u);
    EXPECT_DOUBLE_EQ(Active("PlayerLaserCw")[0]->GetComponent<Projectile>()->damage, 5);
    EXPECT_FLOAT_EQ(player->SAngle, 10);
    // The second barrage starts at 10 degrees.
    for (auto* o : pool->pooledObjectsList) o->SetActive(false);
    player->MakeAShot(Player::Barrage, player->guns.rightGun, 1);
    auto first = Active("PlayerLaserCw");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0]->transform().eulerZ(), 10, 1e-4);
    // The barrage fires from the ship itself.
    EXPECT_EQ(first[0]->transform().position(), player->GetPlayerPosition());
}

// 36 shots at 10 degrees make one full turn. With the first at once and the rest 0.1 s apart, the
// last is due after 3.5 s, so the 240 frames, 4 s, leave room for extra shots to show up.
TEST_F(PlayerTest, ABarrageShotEveryTenthOfASecondTenDegreesApart) {
    Turrets(-1, -1, -1);
    ClsData::G_IsPlay = true;
    std::vector<float> angles;
    player->MakeAShot(Player::Barrage, player->guns.centralGun, 0);
    auto record = [&] {
        for (auto* o : Active("PlayerLaserCw")) {
            auto* p = o->GetComponent<Projectile>();
            // 11 is the attack of turret 1. Overwriting it marks the shot as counted, since it
            // stays active over many frames and would otherwise be added again in each.
            if (p->damage == 11) {
                angles.push_back(o->transform().eulerZ());
                p->damage = -1;  // seen
            }
        }
    };
    record();
    for (int i = 0; i < 4 * 60; ++i) {
        Step();
        record();
    }
    ASSERT_EQ(angles.size(), 36u);
    // Shot i is expected at 10 times i, compared modulo 360 because the stored angle may have
    // wrapped.
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(std::remainder(angles[i] - 10.0f * i, 360.0f), 0, 1e-3) << i;
}

// An interval of 0.04 s makes the laser due about ten times in these 30 frames, each time without
// a template. No shot may appear, and the message must be logged once instead of at each attempt.
TEST_F(PlayerTest, AMissingShotTemplateIsSaidOnceAndTheShotLeftOut) {
    Turrets(Player::Laser1, -1, -1, 0.04f);
    player->shootingModes[Player::kSlotLaser].projectileObject = nullptr;
    player->shootingIsActive = true;
    Step(kStep, 30);
    EXPECT_TRUE(Shots(*pool).empty());
    int said = 0;
    for (const auto& l : logLines)
        said += l.find("Player::MakeAShot=no shot template in slot 5") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace starsail::test
