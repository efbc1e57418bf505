/*
 * Tests the object pool and everything the ship, bombs and mines throw from it. A shot is taken
 * from the pool switched off, placed, then activated; on a contact it looks at the other body's
 * tag, calls the body's Damageable and goes back by switching itself off. HitRecorder stands in
 * for the victims and writes each hurt into a list that the test hooks up through static pointers.
 * Some tests call OnTriggerEnter2D directly to check the tag rules alone, others step the scene so
 * that layers and colliders take part. Pooled instances keep their fields between uses, so
 * whatever a test changes on one can reach the next user.
 */
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Damageable.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "player/DirectMovingBulletE.h"
#include "player/DirectMovingBulletP.h"
#include "player/PlayLayers.h"
#include "player/PlayerMineCreater.h"
#include "player/PlayerRay.h"
#include "player/Projectile.h"
#include "player/ProjectilePMine.h"
#include "player/Rocket.h"
#include "player/ScatteringProjectilesCreator.h"
#include "player/VisualEffect.h"
#include "unit/player/PlayerFixture.h"

namespace starsail::test {
namespace {

// The builder adds nothing: for the pool tests only the name counts, because instances are matched
// by it.
engine::Template Plain(const std::string& name) {
    return {name, [](engine::GameObject&) {}};
}

// A stand-in body that writes down what hurts it, by its tag.
struct HitRecorder final : engine::Component, Damageable {
    // Static, so that one list gathers the hits of all recorders in the scene. Null means nobody
    // is listening and the hit is dropped.
    static inline std::vector<std::pair<std::string, double>>* hits = nullptr;
    static inline std::vector<std::pair<float, double>>* beam = nullptr;
    void GetDamage(double damage, engine::Vector3) override {
        if (hits) hits->emplace_back(gameObject().tag, damage);
    }
    void GetIndestructibleDamage(float frequency, double damage) override {
        if (beam) beam->emplace_back(frequency, damage);
    }
};

// An enemy body the shots can touch, on the enemies' layer with the given tag.
engine::GameObject& Enemy(engine::Scene& scene, const char* tag, engine::Vector3 at,
                          float radius = 0.3f) {
    auto& e = scene.CreateObject(std::string("Target") + tag);
    e.AddComponent<HitRecorder>();
    e.tag = tag;
    e.layer = PlayLayers::Enemy;
    e.transform().SetPosition(at);
    e.AddComponent<engine::CircleCollider2D>(radius);
    return e;
}

struct Hits {
    std::vector<std::pair<std::string, double>> list;
    void Wire() { HitRecorder::hits = &list; }
    // The list dies with the test body, while the recorders live until TearDown destroys the
    // scene. Clearing the pointer keeps a late hit from writing into a dead list.
    ~Hits() { HitRecorder::hits = nullptr; }
};

// The beam's hurts, written down while it lives.
struct BeamHits {
    std::vector<std::pair<float, double>> list;
    // Hooks up on construction, unlike Hits, which records nothing until Wire() is called.
    BeamHits() { HitRecorder::beam = &list; }
    ~BeamHits() { HitRecorder::beam = nullptr; }
};

TEST_F(PlayerTest, ThePoolHandsOutTheFirstFreeInstanceOfTheNameAndGrowsWhenNoneIsFree) {
    const auto a = Plain("Thing");
    const auto other = Plain("Other");
    // The pool has already filled itself in the fixture's first frame, so growth is measured from
    // here and not from zero.
    const size_t before = pool->pooledObjectsList.size();
    auto& first = pool->GetPoolingObject(a);
    EXPECT_EQ(first.name, "Thing(Clone)");
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.parent(), &pool->gameObject());
    EXPECT_EQ(pool->pooledObjectsList.size(), before + 1);
    // Not yet activated: still free, handed out again.
    EXPECT_EQ(&pool->GetPoolingObject(a), &first);
    first.SetActive(true);
    // Only active instances count as taken. The first is active now, so the pool has to build a
    // second.
    auto& second = pool->GetPoolingObject(a);
    EXPECT_NE(&second, &first);
    second.SetActive(true);
    auto& unrelated = pool->GetPoolingObject(other);
    EXPECT_EQ(unrelated.name, "Other(Clone)");
    // The first one freed is the one taken next; nothing new is made.
    first.SetActive(false);
    const size_t size = pool->pooledObjectsList.size();
    EXPECT_EQ(&pool->GetPoolingObject(a), &first);
    EXPECT_EQ(pool->pooledObjectsList.size(), size);
    // Another template of the same name shares the instances.
    int built = 0;
    // The builder counts its runs. The count stays 0 because the free "Thing(Clone)" is handed out
    // before any building is needed.
    const engine::Template twin{"Thing", [&](engine::GameObject&) { ++built; }};
    EXPECT_EQ(&pool->GetPoolingObject(twin), &first);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(PoolingController::GetCloneName(a), "Thing(Clone)");
    // An instance put into the list by other hands is found too, in the list's order.
    auto& extra = scene->CreateObject("Late(Clone)", &pool->gameObject());
    // Must be switched off, or the pool would take it for an instance in use and build another.
    extra.SetActive(false);
    pool->pooledObjectsList.push_back(&extra);
    EXPECT_EQ(&pool->GetPoolingObject(Plain("Late")), &extra);
}

// The enemies' own list is the pool's list with all but the enemy tags left out, whether the
// instances were made before it was first asked for, after, or put in by other hands.
TEST_F(PlayerTest, ThePoolListsItsEnemyInstancesInTheListsOrder) {
    auto tagged = [](const std::string& name, const char* tag) {
        // The tag is captured by value because the builder runs later, after this lambda's
        // parameters are gone.
        return engine::Template{name, [tag](engine::GameObject& o) { o.tag = tag; }};
    };
    auto expected = [&] {
        std::vector<engine::GameObject*> want;
        for (auto* o : pool->pooledObjectsList)
            if (o->tag == "Enemy" || o->tag == "EnemyF") want.push_back(o);
        return want;
    };
    auto& a = pool->GetPoolingObject(tagged("Raider", "Enemy"));
    pool->GetPoolingObject(Plain("Spark"));
    // The first question put to enemies(): the raider already exists, so the answer has to include
    // instances made earlier.
    EXPECT_EQ(pool->enemies(), expected());
    a.SetActive(true);  // taken: the next one is a new instance
    // AddNewObject builds a new instance without looking for a free one.
    auto& b = pool->AddNewObject(tagged("Chaser", "EnemyF"));
    pool->AddNewObject(tagged("Rock", "Planet"));
    auto& extra = scene->CreateObject("Late(Clone)", &pool->gameObject());
    extra.tag = "Enemy";
    pool->pooledObjectsList.push_back(&extra);
    auto& c = pool->GetPoolingObject(tagged("Raider", "Enemy"));
    const std::vector<engine::GameObject*> want = expected();
    EXPECT_EQ(pool->enemies(), want);
    ASSERT_GE(want.size(), 4u);
    // Only the tail is compared, since the pool may hold enemies of its own from the start. Spark
    // and Rock lie between these four in the list and must be left out.
    EXPECT_EQ(std::vector(want.end() - 4, want.end()),
              (std::vector<engine::GameObject*>{&a, &b, &extra, &c}));
    // A list cut by other hands is sorted again.
    pool->pooledObjectsList.resize(pool->pooledObjectsList.size() - 2);
    EXPECT_EQ(pool->enemies(), expected());
}

TEST_F(PlayerTest, ThePoolMakesItsAdvanceInstancesInOrderAndSwitchedOff) {
    const auto& list = pool->pooledObjectsList;
    // Filled during the fixture's SetUp frame; this test adds nothing itself.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()->name, "PlayerLaser(Clone)");
    for (auto* o : list) EXPECT_FALSE(o->activeSelf()) << o->name;
    size_t lasers = 0;
    for (auto* o : list) lasers += o->name == "PlayerLaser(Clone)";
    EXPECT_EQ(lasers, 80u);
}

TEST_F(PlayerTest, AReferenceToARecycledInstanceReadsAsGone) {
    const auto t = Plain("Target");
    auto& obj = pool->GetPoolingObject(t);
    obj.SetActive(true);
    engine::ObjRef ref = obj.ref();
    EXPECT_EQ(ref.Get(), &obj);
    obj.SetActive(false);
    EXPECT_EQ(ref.Get(), &obj);  // deactivated: still there, but not active
    EXPECT_EQ(ref.GetActive(), nullptr);
    // Handing out is what ends the old life: the reference is dead at once, before the object is
    // activated again. A holder of an old target thus cannot mistake the recycled object for it.
    EXPECT_EQ(&pool->GetPoolingObject(t), &obj);
    EXPECT_EQ(ref.Get(), nullptr);  // handed out again: a new life
}

TEST_F(PlayerTest, PlayerShotsHitByTagAndEnemyShotsHitTheShipAndMines) {
    Hits hits;
    hits.Wire();
    struct Case {
        bool enemyShot;
        const char* tag;
        const char* expectHit;  // nullptr: no hit
        bool removed;
    };
    // A player's shot hurts Enemy, EnemyF and Boss and is used up. It passes its own ship and
    // mines untouched, and an enemy's shot passes enemies.
    const Case cases[] = {{false, "Enemy", "Enemy", true}, {false, "EnemyF", "EnemyF", true},
                          {false, "Boss", "Boss", true},   {false, "Player", nullptr, false},
                          {false, "Mine", nullptr, false}, {true, "Enemy", nullptr, false}};
    for (const auto& c : cases) {
        hits.list.clear();
        auto& target = scene->CreateObject("T");
        target.tag = c.tag;
        target.AddComponent<HitRecorder>();  // every body can be hurt: the tag decides
        auto& col = target.AddComponent<engine::CircleCollider2D>(0.3f);
        auto& shotObj = pool->GetPoolingObject(content::PlayerContent::Templates().laser);
        shotObj.SetActive(true);
        auto* shot = shotObj.GetComponent<Projectile>();
        shot->damage = 4;
        shot->enemyBullet = c.enemyShot;
        // Called directly, so collision layers have no say and only the shot's own tag rules are
        // tested.
        shot->OnTriggerEnter2D(col);
        if (c.expectHit) {
            ASSERT_EQ(hits.list.size(), 1u) << c.tag;
            EXPECT_EQ(hits.list[0].first, c.expectHit);
            EXPECT_DOUBLE_EQ(hits.list[0].second, 4);
        } else {
            EXPECT_TRUE(hits.list.empty()) << c.tag;
        }
        EXPECT_EQ(!shotObj.activeSelf(), c.removed) << c.tag;
        // The next case gets this same laser back from the pool, and a leftover flag would make it
        // an enemy shot.
        shot->enemyBullet = false;
        shotObj.SetActive(false);
        scene->Destroy(&target);
        Step();
    }
    // An enemy shot on the ship hurts it; on a mine it takes the mine out.
    player->PlayerInfoSet(true);
    player->shootingIsActive = true;
    // With Srest_ at 0 nothing stands in front of HPrest_, so the whole 3 must come off the hull.
    ClsData::PlayerInfo.Srest_ = 0;
    const double hull = ClsData::PlayerInfo.HPrest_;
    auto& enemyShotObj = pool->GetPoolingObject(content::PlayerContent::Templates().laser);
    enemyShotObj.SetActive(true);
    auto* es = enemyShotObj.GetComponent<Projectile>();
    es->enemyBullet = true;
    es->damage = 3;
    es->OnTriggerEnter2D(*player->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_DOUBLE_EQ(ClsData::PlayerInfo.HPrest_, hull - 3);
    EXPECT_FALSE(enemyShotObj.activeSelf());
    auto& mine = pool->GetPoolingObject(content::PlayerContent::Templates().mine);
    mine.SetActive(true);
    // The hit on the ship switched the shot off, so it needs activating again before it can meet
    // the mine.
    enemyShotObj.SetActive(true);
    es->OnTriggerEnter2D(*mine.GetComponent<engine::Collider2D>());
    EXPECT_FALSE(mine.activeSelf());
    EXPECT_FALSE(enemyShotObj.activeSelf());
    es->enemyBullet = false;
}

TEST_F(PlayerTest, ShotsMeetEnemiesThroughThePhysicsButNeverEachOther) {
    Hits hits;
    hits.Wire();
    Enemy(*scene, "Enemy", {0, 3, 0});
    // An interval of 10 s against 40 frames, about 0.67 s, lets the turret fire just once. The
    // damage of 11 is the fixture's A1_ for the first turret.
    Turrets(Player::Laser1, -1, -1, 10);
    player->shootingIsActive = true;
    // The ship stands still facing up, which puts the enemy at (0, 3) straight in the line of
    // fire.
    player->moveSpeed = 0;
    ClsData::G_PlayerBodyangle = 0;
    Step(kStep, 40);
    ASSERT_EQ(hits.list.size(), 1u);
    EXPECT_EQ(hits.list[0].first, "Enemy");
    EXPECT_DOUBLE_EQ(hits.list[0].second, 11);
    EXPECT_FALSE(scene->physics().LayersCollide(PlayLayers::PlayerShot, PlayLayers::EnemyShot));
    EXPECT_FALSE(scene->physics().LayersCollide(PlayLayers::PlayerShot, PlayLayers::PlayerShot));
    EXPECT_TRUE(scene->physics().LayersCollide(PlayLayers::EnemyShot, PlayLayers::Mine));
}

TEST_F(PlayerTest, ShotsLeavePlayFarFromTheShipOrWhenPlayStops) {
    auto& shot = pool->GetPoolingObject(content::PlayerContent::Templates().laser);
    // Place and direction are set before activation. At 7 units a second ten frames carry the shot
    // about 1.17 units, times G_AccRate, from 9.5 over its limit.
    shot.transform().SetPosition({9.5f, 0, 0});
    shot.transform().SetEulerZ(-90);  // flying to the right
    shot.SetActive(true);
    const float paced = shot.GetComponent<DirectMovingBulletP>()->speed;
    EXPECT_FLOAT_EQ(paced, 7 * ClsData::G_AccRate);
    Step(kStep, 10);
    EXPECT_FALSE(shot.activeSelf());
    // Used again: the pace factor is not applied twice.
    auto& again = pool->GetPoolingObject(content::PlayerContent::Templates().laser);
    EXPECT_EQ(&again, &shot);
    again.transform().SetPosition({0, 0, 0});
    again.SetActive(true);
    EXPECT_FLOAT_EQ(again.GetComponent<DirectMovingBulletP>()->speed, paced);
    // Stopping play removes even a shot close to the ship, on the next frame.
    ClsData::G_IsPlay = false;
    Step();
    EXPECT_FALSE(again.activeSelf());
}

TEST_F(PlayerTest, ARocketLocksTheLastEnemyFoundAndSearchesAgainWhenItIsGone) {
    ClsData::PlayerInfo.Speed_ = 2;
    ClsData::G_PlayerBodyangle = 0;
    player->moveSpeed = 0;
    Turrets(-1, -1, -1);
    auto& near = Enemy(*scene, "Enemy", {0, 6, 0});
    // Just as far away as the first enemy, 6 units. The later one found wins, so the lock goes to
    // this one.
    auto& nearF = Enemy(*scene, "EnemyF", {-6, 0, 0});
    Enemy(*scene, "Enemy", {0, 9, 0});  // beyond 8 units
    Step();                             // colliders join
    player->MakeAShot(Player::Missile1, player->guns.centralGun, 0);
    auto* rocketObj = Active("PlayerRocket").at(0);
    auto* rocket = rocketObj->GetComponent<Rocket>();
    // The search runs in the rocket's own frame, not in MakeAShot, so there is no target to check
    // before this step.
    Step();
    EXPECT_EQ(rocket->TargetEnemy.Get(), &nearF);
    (void)near;
    // Its target killed (switched off): the rocket unlocks, then searches on the next frame,
    // keeping the speed it has gained.
    Step(kStep, 3);
    const float speedBefore = rocket->speed;
    EXPECT_GT(speedBefore, rocket->startingSpeed);
    nearF.SetActive(false);
    // One frame only drops the lock. The new search comes a frame later, so a null target in
    // between is normal for a rocket in flight.
    Step();
    EXPECT_EQ(rocket->TargetEnemy.Get(), nullptr);
    EXPECT_GE(rocket->speed, speedBefore);
    Step();
    EXPECT_EQ(rocket->TargetEnemy.Get(), &near);
    // Its target recycled (a new life of the same object, elsewhere): the old lock reads as gone.
    near.SetActive(false);
    // Does by hand what the pool does when it hands an instance out again.
    near.InvalidateRefs();
    EXPECT_EQ(rocket->TargetEnemy.Get(), nullptr);
}

TEST_F(PlayerTest, ARocketWithNothingNearFliesStraightAndLeavesFifteenUnitsOut) {
    ClsData::PlayerInfo.Speed_ = 10;
    ClsData::G_PlayerBodyangle = -90;
    player->moveSpeed = 0;
    Turrets(-1, -1, -1);
    player->MakeAShot(Player::Missile1, player->guns.centralGun, 0);
    auto* rocketObj = Active("PlayerRocket").at(0);
    const float y0 = rocketObj->transform().position().y;
    // One second of flight to the right: y must not drift, as there is nothing to steer towards,
    // and x is past 6.5 but still within range. A further 1.5 s takes the rocket out.
    Step(kStep, 60);
    EXPECT_TRUE(rocketObj->activeSelf());
    EXPECT_NEAR(rocketObj->transform().position().y, y0, 1e-3);
    EXPECT_GT(rocketObj->transform().position().x, 6.5f);
    Step(kStep, 90);
    EXPECT_FALSE(rocketObj->activeSelf());
}

TEST_F(PlayerTest, ARocketBlastHurtsEveryEnemyInRangeButTheBossAlone) {
    Hits hits;
    hits.Wire();
    auto& a = Enemy(*scene, "Enemy", {0.5f, 0, 0});
    Enemy(*scene, "EnemyF", {-0.8f, 0, 0});
    Enemy(*scene, "Enemy", {5, 0, 0});
    auto& boss = scene->CreateObject("Boss");
    boss.tag = "Boss";
    boss.AddComponent<HitRecorder>();
    auto& bossCol = boss.AddComponent<engine::CircleCollider2D>(1.0f);
    // Lets the colliders join the physics, which the blast needs to find the bodies around it.
    Step();
    auto& r = pool->GetPoolingObject(content::PlayerContent::Templates().rocket);
    r.transform().SetPosition({0, 0, 0});
    r.SetActive(true);
    r.GetComponent<Rocket>()->damage = 8;
    r.GetComponent<Rocket>()->OnTriggerEnter2D(*a.GetComponent<engine::Collider2D>());
    // The enemies at 0.5 and 0.8 are in range and the one at 5 is not. The touched enemy is also
    // inside the blast but is hurt once, not twice.
    EXPECT_EQ(hits.list.size(), 2u);
    EXPECT_FALSE(r.activeSelf());
    EXPECT_EQ(Active("Explosion").size(), 1u);
    hits.list.clear();
    r.SetActive(true);
    r.GetComponent<Rocket>()->OnTriggerEnter2D(bossCol);
    // Both small enemies still stand within range, yet a hit on the boss hurts only the boss.
    ASSERT_EQ(hits.list.size(), 1u);
    EXPECT_EQ(hits.list[0].first, "Boss");
    // No frame has passed, so this is still the explosion of the first hit; the boss hit added
    // none.
    EXPECT_EQ(Active("Explosion").size(), 1u);
}

TEST_F(PlayerTest, ScatterBombsThrowTheirShotsRoundACircleInWholeDegreeSteps) {
    const engine::Template shotT{"EnemyShotTest", [](engine::GameObject& r) {
                                     r.AddComponent<Projectile>().enemyBullet = true;
                                     r.AddComponent<DirectMovingBulletE>().speed = 1;
                                 }};
    const engine::Template bombT{"BombTest", [&](engine::GameObject& r) {
                                     auto& b = r.AddComponent<ScatteringProjectilesCreator>();
                                     b.projectile = &shotT;
                                     b.damage = 6;
                                 }};
    struct Case {
        int count;
        std::vector<float> angles;
    };
    // Shots start at 270 and are spaced 360 / count in whole degrees. For 7 that is 51, not 51.43:
    // 270, 321, then 372, which is 12, and so on to 216. A count of 0 or below throws nothing.
    const Case cases[] = {
        {3, {270, 30, 150}}, {7, {270, 321, 12, 63, 114, 165, 216}}, {0, {}}, {-2, {}}};
    for (const auto& c : cases) {
        // Clears the shots of the case before, so that Active() counts only the new ones.
        for (auto* o : pool->pooledObjectsList) o->SetActive(false);
        ClsData::RoadCurr.BombCnt_ = c.count;
        auto& bomb = pool->GetPoolingObject(bombT);
        EXPECT_EQ(Active("EnemyShotTest").size(), 0u);  // nothing until it is activated
        // Placed before activation, because the bomb throws its shots and switches itself off
        // inside SetActive(true).
        bomb.transform().SetPosition({1, 2, 0});
        bomb.SetActive(true);
        EXPECT_FALSE(bomb.activeSelf());
        auto shots = Active("EnemyShotTest");
        ASSERT_EQ(shots.size(), c.angles.size()) << c.count;
        for (size_t i = 0; i < shots.size(); ++i) {
            // The remainder compares angles modulo 360, so -90 and 270 count as equal.
            EXPECT_NEAR(std::remainder(shots[i]->transform().eulerZ() - c.angles[i], 360.0f), 0,
                        1e-3);
            EXPECT_DOUBLE_EQ(shots[i]->GetComponent<Projectile>()->damage, 6);
            EXPECT_FLOAT_EQ(shots[i]->GetComponent<DirectMovingBulletE>()->speed,
                            ClsData::G_AccRate * 2.5f);
        }
    }
    // Scattered shots keep their final speed on every later use.
    Step();
    for (auto* s : Active("EnemyShotTest"))
        EXPECT_FLOAT_EQ(s->GetComponent<DirectMovingBulletE>()->speed, ClsData::G_AccRate * 2.5f);
    // A bomb without its shot template is said once and still goes.
    const engine::Template emptyBombT{"BombNoShot", [](engine::GameObject& r) {
                                          r.AddComponent<ScatteringProjectilesCreator>();
                                      }};
    ClsData::RoadCurr.BombCnt_ = 4;
    // The bomb goes back to the pool after the first round and is taken again in the second, where
    // it must stay silent.
    for (int i = 0; i < 2; ++i) {
        auto& bomb = pool->GetPoolingObject(emptyBombT);
        bomb.SetActive(true);
        EXPECT_FALSE(bomb.activeSelf());
    }
    int said = 0;
    // The comparison adds 1 for a line with this prefix and 0 for others.
    for (const auto& l : logLines)
        said += l.rfind("ScatteringProjectilesCreator::OnEnable=", 0) == 0;
    EXPECT_EQ(said, 1);
}

TEST_F(PlayerTest, AMineDriftsForItsStepsThenHangsWithTheShipEachTimeItIsUsed) {
    struct Case {
        int gameSpeed;
        int steps;
    };
    // A faster game speed means fewer steps of drift: 100, 60 and 40.
    for (const Case c : {Case{1, 100}, Case{2, 60}, Case{3, 40}}) {
        EXPECT_EQ(ProjectilePMine::DriftSteps(c.gameSpeed), c.steps);
    }
    ClsData::SoundSetting.GameSpeed = 3;  // 40 steps
    Turrets(-1, -1, -1);
    player->moveSpeed = 0;
    // The second round reuses the pooled mine, whose drift has already ended once. It must start
    // moving again and not hang at once.
    for (int use = 0; use < 2; ++use) {
        for (auto* o : pool->pooledObjectsList) o->SetActive(false);
        player->MakeAShot(Player::Mine, player->guns.leftGun, 2);
        auto* mine = Active("PlayerMine").at(0);
        auto* m = mine->GetComponent<ProjectilePMine>();
        EXPECT_TRUE(m->IsMove);
        // At 60 frames a second a step of 0.05 s takes 3 frames, so this is 126 frames: one step
        // more than the 40 of speed 3, and 3 frames to spare.
        Step(kStep, 3 * 41 + 3);  // 41 steps of 0.05 s
        EXPECT_FALSE(m->IsMove) << use;
        const engine::Vector3 local = mine->transform().localPosition;
        // Shows that the mine really left the ship before it came to rest, so the equal positions
        // below are not those of a mine that never moved.
        EXPECT_GT(std::hypot(local.x, local.y), 0.5f) << use;
        // Hanging: the ship moves, the mine keeps its offset.
        player->gameObject().transform().Translate({1, 0, 0});
        Step(kStep, 6);
        EXPECT_EQ(mine->transform().localPosition, local);
    }
}

TEST_F(PlayerTest, AMineHurtsEnemiesOnlyAndTheBeamHurtsWhileItRests) {
    Hits hits;
    hits.Wire();
    auto& mine = pool->GetPoolingObject(content::PlayerContent::Templates().mine);
    mine.SetActive(true);
    auto* m = mine.GetComponent<ProjectilePMine>();
    m->damage = 9;
    auto& boss = scene->CreateObject("Boss");
    boss.tag = "Boss";
    boss.AddComponent<HitRecorder>();
    auto& bossCol = boss.AddComponent<engine::CircleCollider2D>(1.0f);
    // Unlike a shot, a mine ignores the boss: it neither hurts it nor is used up.
    m->OnTriggerEnter2D(bossCol);
    EXPECT_TRUE(mine.activeSelf());
    EXPECT_TRUE(hits.list.empty());
    // Far from everything, so the direct call below is the only contact.
    auto& e = Enemy(*scene, "EnemyF", {40, 40, 0});
    m->OnTriggerEnter2D(*e.GetComponent<engine::Collider2D>());
    EXPECT_FALSE(mine.activeSelf());
    ASSERT_EQ(hits.list.size(), 1u);

    BeamHits beam;
    auto& beamHits = beam.list;
    auto* ray = player->PlayerRayScript;
    ray->damage = 5;
    auto& target = Enemy(*scene, "Enemy", {40, 40, 0});
    ray->OnTriggerStay2D(*target.GetComponent<engine::Collider2D>());
    // A second contact with no time in between is passed on as well: the beam holds nothing back
    // and hands over 0.25 with its damage.
    ray->OnTriggerStay2D(*target.GetComponent<engine::Collider2D>());
    ASSERT_EQ(beamHits.size(), 2u);  // the enemy counts its own rest between hurts
    EXPECT_FLOAT_EQ(beamHits[0].first, 0.25f);
    EXPECT_DOUBLE_EQ(beamHits[0].second, 5);
    EXPECT_FALSE(ray->gameObject().GetComponent<engine::Collider2D>() == nullptr);
    // The direct calls above bypass the physics, so the collider's setting for resting contacts is
    // checked by itself.
    EXPECT_TRUE(ray->gameObject().GetComponent<engine::Collider2D>()->wantsStay);
}

TEST_F(PlayerTest, EffectsRemoveThemselvesAfterTheirTime) {
    auto& fx = pool->GetPoolingObject(content::PlayerContent::Templates().explosion);
    fx.SetActive(true);
    const float life = fx.GetComponent<VisualEffect>()->destructionTime;
    // Two frames short of the full time, then four more, so the end is caught within about two
    // frames on either side.
    Step(kStep, static_cast<int>(life * 60) - 2);
    EXPECT_TRUE(fx.activeSelf());
    Step(kStep, 4);
    EXPECT_FALSE(fx.activeSelf());
}

TEST_F(PlayerTest, AMineCreatorScattersByItsOwnCountAndIsGone) {
    const engine::Template shotT{"CreatorShot", [](engine::GameObject& r) {
                                     r.AddComponent<Projectile>().enemyBullet = true;
                                     r.AddComponent<DirectMovingBulletE>().speed = 1;
                                 }};
    ClsData::RoadCurr.BombCnt_ = 3;
    const engine::Template creatorT{"Creator", [&](engine::GameObject& r) {
                                        auto& c = r.AddComponent<PlayerMineCreater>();
                                        // Set apart from the BombCnt_ of 3, so that the expected
                                        // angles show which number gives the spacing.
                                        c.count = 4;
                                        c.projectile = &shotT;
                                    }};
    // Only the reference is kept: the creator destroys itself, and a plain pointer would dangle by
    // the last checks.
    engine::ObjRef creator = scene->Instantiate(creatorT).ref();
    // The creator works in its first frame, where the bombs above do so at the moment of
    // activation.
    Step();
    auto shots = Active("CreatorShot");
    ASSERT_EQ(shots.size(), 3u);
    // The spacing is 360 / 4 = 90 from the creator's count, which gives 270, 360 and 450, that is
    // 270, 0 and 90. Three shots come out, not four.
    const float expect[] = {270, 0, 90};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::remainder(shots[i]->transform().eulerZ() - expect[i], 360.0f), 0, 1e-3);
    EXPECT_FLOAT_EQ(shots[0]->GetComponent<DirectMovingBulletE>()->speed,
                    ClsData::G_AccRate * 1.2f);
    EXPECT_EQ(creator.Get(), nullptr);
    EXPECT_TRUE(Logged("PlayerMineCreater::Start count=4"));
}

}  // namespace
}  // namespace starsail::test

namespace starsail::test {
namespace {

TEST_F(PlayerTest, TheBeamReportsEveryFrameItRestsOnAnEnemy) {
    BeamHits beamHits;
    // Reads the list's size afresh at each call, so differences between two calls count the
    // reports in between.
    auto calls = [&] { return static_cast<int>(beamHits.list.size()); };
    auto& e = Enemy(*scene, "Enemy", {0, 2.5f, 0});
    Turrets(Player::Beam, -1, -1);
    player->moveSpeed = 0;
    player->shootingIsActive = true;
    ClsData::G_PlayerBodyangle = 0;
    Step(kStep, 3);  // the beam is switched on, and joins the contacts
    const int start = calls();
    EXPECT_GT(start, 0);
    Step(kStep, 10);
    // Exactly one report a frame, with no rest between them: the recorder notes each call, where a
    // real enemy would space out its hurts.
    EXPECT_EQ(calls() - start, 10);
    // Turned away, it rests on nothing.
    ClsData::G_PlayerBodyangle = 180;
    // Two frames for the contact to end before the count is taken; a report during the turn itself
    // is allowed.
    Step(kStep, 2);
    const int after = calls();
    Step(kStep, 5);
    EXPECT_EQ(calls(), after);
    (void)e;
}

}  // namespace
}  // namespace starsail::test
