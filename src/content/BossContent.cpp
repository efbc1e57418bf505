/*
 * Describes the boss ships, their shots and their wreck as templates, each a name with a function
 * that fills an empty root object, and places the boss fight's fixed objects in a scene. The
 * templates live in one static, so the pointers given to the hangar and to each boss stay valid.
 * Build connects the two halves: it enters the shots in the pool, lists the bosses in the hangar
 * and creates the boss's parent and the pointer. The functions in the templates look up other
 * templates only when they run, never while the set is being made.
 */
#include "content/BossContent.h"

#include <memory>
#include <string>

#include "content/PlayerContent.h"
#include "content/WorldKit.h"
#include "content/art/BossPainter.h"
#include "enemies/BossMove.h"
#include "enemies/BossPointer.h"
#include "enemies/BossWreck.h"
#include "enemies/BulletBoss.h"
#include "enemies/ClsBoss.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "player/PlayLayers.h"
#include "player/PoolingController.h"
#include "progress/ClsShipMgr.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using SpritePtr = std::shared_ptr<engine::Sprite>;

namespace {

// Drawing order: the boss under the enemies and every shot; its flash and turrets over its hull.
constexpr int kOrderHull = 16;
constexpr int kOrderTurret = 17;
constexpr int kOrderFlash = 18;
constexpr int kOrderBossShot = 31;
constexpr int kOrderArrow = 40;

// Shots the three turrets keep in flight at once at the highest level, and a margin.
constexpr int kPoolShots = 48;
// The beacon at a hull's back sways a little, as if the boss were breathing.
constexpr float kBeaconSway = 0.25f;

// hull and flash are indexed by boss kind from 0; shot[0] to shot[2] hold turret kinds 1 to 3.
struct Art {
    SpritePtr hull[BossPainter::kKinds], flash[BossPainter::kKinds], turret, shot[3], arrow, beacon;
};

// Painted on the first call and kept, so later objects share the same sprites.
const Art& Pictures() {
    static const Art art = [] {
        Art a;
        for (int k = 0; k < BossPainter::kKinds; ++k) {
            a.hull[k] = BossPainter::Hull(k);
            a.flash[k] = BossPainter::HullFlash(k);
        }
        a.turret = BossPainter::Turret();
        for (int k = 0; k < 3; ++k) a.shot[k] = BossPainter::Shot(k + 1);
        a.arrow = BossPainter::Arrow();
        a.beacon = a.shot[0];
        return a;
    }();
    return art;
}

// `kind` counts from 0 here: turret kind 2 is built with 1 and named BossShot2. The isPooled flag
// goes with the pool entry that Build adds for each shot.
void ShotBuild(GameObject& root, int kind) {
    root.layer = PlayLayers::EnemyShot;
    Picture(root, Pictures().shot[kind], kOrderBossShot);
    root.AddComponent<engine::CircleCollider2D>(BossContent::kShotRadius);
    auto& b = root.AddComponent<BulletBoss>();
    b.isPooled = true;
    b.destroyedByCollision = true;
}

// Fills `root` as a boss of `kind`, which must be below BossPainter::kKinds because it indexes the
// picture arrays. The flash, the mounts and the beacon are children, so they move with the hull.
void BossBuild(GameObject& root, int kind) {
    const Art& art = Pictures();
    const auto& pt = PlayerContent::Templates();
    // May be called here only because this function runs after the set is complete. A call from
    // within MakeTemplates would enter the static's initialisation a second time.
    const auto& bt = BossContent::Templates();
    Scene& scene = root.scene();
    root.tag = "Boss";
    root.layer = PlayLayers::Enemy;
    Picture(root, art.hull[kind], kOrderHull);
    root.AddComponent<engine::CircleCollider2D>(BossContent::kBossRadius);
    auto& boss = root.AddComponent<ClsBoss>();
    auto& flash = scene.CreateObject("BossHitFlash", &root);
    Picture(flash, art.flash[kind], kOrderFlash);
    // The flash starts hidden; ClsBoss reaches it through hitFlash.
    flash.SetActive(false);
    boss.hitFlash = &flash;
    const engine::Vector3 mounts[3] = {{0, BossContent::kTurretFrontY, 0},
                                       {-BossContent::kTurretSideX, BossContent::kTurretSideY, 0},
                                       {BossContent::kTurretSideX, BossContent::kTurretSideY, 0}};
    // The array counts from 0 and the object names from 1: TPos[1] is the object TPos2 at x -1.05,
    // turned -60 degrees, and TPos[2] mirrors it at x 1.05 with +60.
    for (int i = 0; i < 3; ++i) {
        auto& mount = scene.CreateObject("TPos" + std::to_string(i + 1), &root);
        mount.transform().localPosition = mounts[i];
        // The barrels point outwards, away from the hull's centre.
        mount.transform().localEulerZ = i == 0 ? 0.f : (i == 1 ? -60.f : 60.f);
        Picture(mount, art.turret, kOrderTurret).color = BossPainter::TurretTint(kind);
        boss.TPos[i] = &mount;
    }
    auto& beacon = scene.CreateObject("BossBeacon", &root);
    beacon.transform().localPosition = {0, 1.2f, 0};
    Picture(beacon, art.beacon, kOrderTurret);
    beacon.AddComponent<BossMove>().speed = kBeaconSway;
    // These point into the static set, so its entries must stay where they are while a boss
    // exists.
    for (int k = 0; k < 3; ++k) boss.enemyBullet[k] = &bt.shot[k];
    boss.destructionVFX = &bt.wreck;
    // Build enters only the shots in the pool, so the wreck is marked as not pooled.
    boss.destructionVFXIsPooled = false;
    boss.hitRayEffect = &pt.hitFlash;
}

BossTemplates MakeTemplates() {
    BossTemplates t;
    // `k` is captured by value: the function runs long after the loop variable is gone.
    for (int k = 0; k < BossPainter::kKinds; ++k)
        t.boss[k] = {"Boss" + std::to_string(k), [k](GameObject& r) { BossBuild(r, k); }};
    for (int k = 0; k < 3; ++k)
        t.shot[k] = {"BossShot" + std::to_string(k + 1), [k](GameObject& r) { ShotBuild(r, k); }};
    t.wreck = {"BossWreck", [](GameObject& r) {
                   auto& w = r.AddComponent<BossWreck>();
                   w.blast = &PlayerContent::Templates().explosion;
                   w.bigBlast = &PlayerContent::Templates().explosionBig;
               }};
    return t;
}

}  // namespace

const BossTemplates& BossContent::Templates() {
    static const BossTemplates templates = MakeTemplates();
    return templates;
}

// Expects the pool to be in the scene already; without it the shots are not entered, with no
// error, and the rest is still built. A null `bossArea` puts the boss's parent under `world`. The
// hangar's list is cleared before it is filled, but the pool's list is only appended to, so a
// second call on the same pool would enter the shots twice.
void BossContent::Build(Scene& scene, GameObject* world, GameObject* bossArea, ClsShipMgr& hangar) {
    const BossTemplates& t = Templates();
    if (auto* poolObj = scene.Find("PoolingController"))
        if (auto* pool = poolObj->GetComponent<PoolingController>())
            for (const auto& shot : t.shot) pool->poolingObjectsClass.push_back({shot, kPoolShots});
    auto& view = scene.CreateObject("ViewContBoss", bossArea ? bossArea : world);
    hangar.ViewContBoss = &view;
    hangar.m_Boss.clear();
    // The order matters: the position in m_Boss is the boss kind.
    for (const auto& b : t.boss) hangar.m_Boss.push_back(&b);

    auto& pointer = scene.CreateObject("BossPointer", world);
    auto& arrow = scene.CreateObject("BossArrow", &pointer);
    Picture(arrow, Pictures().arrow, kOrderArrow);
    // Only the arrow is hidden. BossPointer sits on the parent, which stays active and can show
    // the arrow again.
    arrow.SetActive(false);
    pointer.AddComponent<BossPointer>().arrow = &arrow;
}

}  // namespace starsail::content
