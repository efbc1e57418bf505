/*
 * Describes the enemies, their shots and the route's planets as templates, then wires them into a
 * scene. The templates are made once in a static, so enemies and managers can hold pointers to
 * them. Build stores the minimap layer, enters the pooled templates, sets the spawn anchors and
 * walls around the ship, and fills in WaveNew, GameController and ClsPlanetMgr. The functions in
 * the templates receive only the root object, so they fetch pictures, other templates and the
 * minimap layer through static accessors when they run.
 */
#include "content/EnemyContent.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "content/Palette.h"
#include "content/PlayerContent.h"
#include "content/WorldKit.h"
#include "content/art/EnemyPainter.h"
#include "content/art/MeteorPainter.h"
#include "content/art/PlanetPainter.h"
#include "enemies/ClsPlanet.h"
#include "enemies/ClsPlanetMgr.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFollow.h"
#include "enemies/EnemyHomingProjectile.h"
#include "enemies/GameController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/ObjectMgr.h"
#include "player/BonusCoin.h"
#include "player/DirectMovingBulletE.h"
#include "player/MiniMapDot.h"
#include "player/PlayLayers.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "player/ScatteringProjectilesCreator.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::Vector2;
using engine::Vector3;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

// Drawing order: route stars under everything of play, enemies under the ship's shots.
constexpr int kOrderStar = -10;
// One above the star's own picture, so the target ring is drawn over it.
constexpr int kOrderStarRing = -9;
constexpr int kOrderEnemy = 20;
constexpr int kOrderEnemyShot = 30;

// Pool sizes: what a heavy sail keeps in play at once.
constexpr int kPoolEnemies = 40;
// The largest pool, because bolts are used twice: enemy kind 0 fires them and bombs scatter them.
constexpr int kPoolBolts = 200;
constexpr int kPoolBombs = 16;
constexpr int kPoolHoming = 64;
constexpr int kPoolDrops = 24;
constexpr int kPoolMeteors = 8;

// Shot speeds before the pace factor, world units per second.
constexpr float kBoltSpeed = 2.2f;
constexpr float kHomingSpeed = 1.8f;

constexpr float kEnemyRadius = 0.42f;
constexpr float kFollowerRadius = 0.36f;
constexpr float kShotRadius = 0.1f;
// Minimap dots, as shares of the minimap's half-height: stars larger than enemies.
constexpr float kStarDotShare = 0.12f, kEnemyDotShare = 0.08f;
constexpr int kOrderMiniMapEnemy = 60;  // over the minimap's ship marker

// enemy[0] to enemy[2] are the path enemies and enemy[3] the follower, the same order as
// EnemyTemplates::enemy.
struct Art {
    SpritePtr enemy[4], bolt, bomb, homing, ring, dot;
};

// Painted on the first call; later calls return the same sprites.
const Art& Pictures() {
    static const Art art = [] {
        Art a;
        a.enemy[0] = EnemyPainter::Dart();
        a.enemy[1] = EnemyPainter::Bomber();
        a.enemy[2] = EnemyPainter::Hunter();
        a.enemy[3] = EnemyPainter::Follower();
        a.bolt = EnemyPainter::Bolt();
        a.bomb = EnemyPainter::Bomb();
        a.homing = EnemyPainter::Homing();
        a.ring = EnemyPainter::TargetRing();
        a.dot = EnemyPainter::Dot();
        return a;
    }();
    return art;
}

// The common part of bolts and homing shots, which differ here in picture and speed. The homing
// template adds its own component afterwards.
void ShotBuild(GameObject& root, const SpritePtr& sprite, float speed) {
    root.layer = PlayLayers::EnemyShot;
    Picture(root, sprite, kOrderEnemyShot);
    root.AddComponent<engine::CircleCollider2D>(kShotRadius);
    auto& pr = root.AddComponent<Projectile>();
    pr.enemyBullet = true;
    pr.destroyedByCollision = true;
    pr.isPooled = true;
    root.AddComponent<DirectMovingBulletE>().speed = speed;
}

// Holds the layer for the builders, which have no other way to get it. -1 means no minimap. There
// is one value for the whole program, so the latest Build decides it for objects made afterwards.
int& MiniMapLayer() {
    static int layer = -1;
    return layer;
}

// A dot of the minimap under `root`, sized to the minimap's zoom; none without a minimap layer.
engine::SpriteRenderer* MiniMapDotOf(GameObject& root, const char* name, float share,
                                     engine::Color colour, int order) {
    // Callers get null here and must not count on a dot; PlanetBuild passes the null on to its
    // ClsPlanet.
    if (MiniMapLayer() < 0) return nullptr;
    auto& dot = root.scene().CreateObject(name, &root);
    dot.layer = MiniMapLayer();
    auto& r = Picture(dot, Pictures().dot, order);
    r.color = colour;
    auto& size = dot.AddComponent<MiniMapDot>();
    size.share = share;
    size.pictureUnits = EnemyPainter::kDotUnits;
    return &r;
}

// Fills `root` as path enemy 0, 1 or 2. Kind 3 has its own builder, with another component and the
// tag "EnemyF", so code that looks for the tag "Enemy" does not match followers.
void PathEnemyBuild(GameObject& root, int kind) {
    const auto& t = EnemyContent::Templates();
    const auto& pt = PlayerContent::Templates();
    root.tag = "Enemy";
    root.layer = PlayLayers::Enemy;
    Picture(root, Pictures().enemy[kind], kOrderEnemy);
    root.AddComponent<engine::CircleCollider2D>(kEnemyRadius);
    auto& e = root.AddComponent<Enemy>();
    // Kind 0 gets bolts, 1 bombs and 2 homing shots. The pointers lead into the static set, which
    // is complete by the time an enemy is built.
    e.Projectile = kind == 0 ? &t.bolt : (kind == 1 ? &t.bomb : &t.homing);
    e.projectileIsPooled = true;
    e.destructionVFX = &pt.explosion;
    e.hitRayEffect = &pt.hitFlash;
    e.isPooled = true;
    // The returned renderer is dropped: nothing here needs to change an enemy's dot later, unlike
    // a planet's.
    MiniMapDotOf(root, "EnemyMiniMap", kEnemyDotShare, Palette::kEnemy, kOrderMiniMapEnemy);
}

void FollowerBuild(GameObject& root) {
    const auto& pt = PlayerContent::Templates();
    root.tag = "EnemyF";
    root.layer = PlayLayers::Enemy;
    Picture(root, Pictures().enemy[3], kOrderEnemy);
    root.AddComponent<engine::CircleCollider2D>(kFollowerRadius);
    auto& f = root.AddComponent<EnemyFollow>();
    f.destructionVFX = &pt.explosion;
    f.hitRayEffect = &pt.hitFlash;
    f.isPooled = true;
    MiniMapDotOf(root, "EnemyMiniMap", kEnemyDotShare, Palette::kEnemy, kOrderMiniMapEnemy);
}

// Fills `root` as a planet of the route. The icon and the target mark are children of their own,
// so the mark can be shown or hidden while the planet stays visible.
void PlanetBuild(GameObject& root) {
    const Art& art = Pictures();
    Scene& scene = root.scene();
    root.tag = "Planet";
    root.layer = PlayLayers::World;
    root.AddComponent<engine::CircleCollider2D>(EnemyContent::kStarRadius);
    auto& icon = scene.CreateObject("PlanetIcon", &root);
    // A starting picture only, from the list that Build also hands to ClsPlanetMgr. front() needs
    // that list to have at least one entry.
    auto& iconR = Picture(icon, EnemyContent::PlanetPictures().front(), kOrderStar);
    auto& ring = scene.CreateObject("TargetMark", &root);
    Picture(ring, art.ring, kOrderStarRing);
    // No planet is marked as the target when it is built.
    ring.SetActive(false);
    auto& planet = root.AddComponent<ClsPlanet>();
    planet.PlanetIcon = &iconR;
    planet.TargetMark = &ring;
    planet.PlanetMiniMap =
        MiniMapDotOf(root, "PlanetMiniMap", kStarDotShare, {1, 1, 1, 1}, kOrderStar);
}

// Stores names and functions and builds no object yet. That is why the functions may refer to
// EnemyContent::Templates(), which would not be ready if it were called during this one.
EnemyTemplates MakeTemplates() {
    EnemyTemplates t;
    const char* names[4] = {"EnemyDart", "EnemyBomber", "EnemyHunter", "EnemyFollow"};
    // `k` is captured by value, as the function outlives the loop.
    for (int k = 0; k < 3; ++k)
        t.enemy[k] = {names[k], [k](GameObject& r) { PathEnemyBuild(r, k); }};
    t.enemy[3] = {names[3], [](GameObject& r) { FollowerBuild(r); }};
    t.bolt = {"EnemyBolt", [](GameObject& r) { ShotBuild(r, Pictures().bolt, kBoltSpeed); }};
    t.homing = {"EnemyHoming", [](GameObject& r) {
                    ShotBuild(r, Pictures().homing, kHomingSpeed);
                    r.AddComponent<EnemyHomingProjectile>();
                }};
    // A bomb gets no picture, collider or mover here: it is only a creator that scatters bolts,
    // and so depends on the bolt template.
    t.bomb = {"EnemyBomb", [](GameObject& r) {
                  r.layer = PlayLayers::EnemyShot;
                  auto& sc = r.AddComponent<ScatteringProjectilesCreator>();
                  sc.projectile = &EnemyContent::Templates().bolt;
                  sc.isPooled = true;
              }};
    t.planet = {"RoutePlanet", [](GameObject& r) { PlanetBuild(r); }};
    return t;
}

// Searches direct children only and returns the first of that name, or null when there is none or
// `parent` is null.
GameObject* Child(GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    for (auto* c : parent->children())
        if (c->name == name) return c;
    return nullptr;
}

// The four walls that turn path enemies back: they ride with the ship just beyond the spawn
// ring, so an enemy that has flown past the ship meets one and heads for the ship again.
void BuildBounds(Scene& scene, GameObject* ship) {
    auto& holder = scene.CreateObject("EnemyEnds", ship);
    const float bx = EnemyContent::kBoundX, by = EnemyContent::kBoundY;
    // Each wall is 1 thick, and the extra 1 in its length closes the corners. With a bound of 10
    // in y, a side wall is 21 long and reaches y 10.5, which is the outer edge of the top wall.
    const struct {
        const char* name;
        Vector2 at, size;
    } walls[] = {
        {"EnemyEndLeft", {-bx, 0}, {1, by * 2 + 1}},
        {"EnemyEndRight", {bx, 0}, {1, by * 2 + 1}},
        {"EnemyEndTop", {0, by}, {bx * 2 + 1, 1}},
        {"EnemyEndBottom", {0, -by}, {bx * 2 + 1, 1}},
    };
    for (const auto& w : walls) {
        auto& o = scene.CreateObject(w.name, &holder);
        o.tag = "EnemyEnd";
        o.layer = PlayLayers::World;
        o.transform().localPosition = {w.at.x, w.at.y, 0};
        o.AddComponent<engine::BoxCollider2D>(w.size);
    }
}

}  // namespace

// The list is made once and the reference stays valid for the rest of the run.
const std::vector<SpritePtr>& EnemyContent::PlanetPictures() {
    static const std::vector<SpritePtr> pics = PlanetPainter::RouteWorlds();
    return pics;
}

const std::vector<SpritePtr>& EnemyContent::MeteorPictures() {
    static const std::vector<SpritePtr> pics = MeteorPainter::RouteRocks();
    return pics;
}

// The set is made on first use and never replaced, which keeps pointers to its entries valid.
const EnemyTemplates& EnemyContent::Templates() {
    static const EnemyTemplates templates = MakeTemplates();
    return templates;
}

// Call it after the pool and the ship exist. Without a pool nothing is entered and the rest is
// still built; without a ship the spawn ring hangs under "Enemies" and the walls are left out.
// Pool entries are only appended, so a second call on the same pool would repeat them.
void EnemyContent::Build(Scene& scene, GameObject* world, const EnemySlots& slots) {
    const EnemyTemplates& t = Templates();
    // Must be set before the first enemy or planet is built, since their dots read it at that
    // moment and are not added later.
    MiniMapLayer() = slots.miniMapLayer;
    // The ship given in the slots wins; otherwise a direct child of `world` named "Player" is
    // used, and `ship` may still be null.
    GameObject* ship = slots.ship ? slots.ship : Child(world, "Player");

    // The pool sits at the scene's root (the ship's content makes it).
    if (auto* poolObj = scene.Find("PoolingController"))
        if (auto* pool = poolObj->GetComponent<PoolingController>()) {
            // One entry of 40 for each of the four kinds, 160 enemies in all.
            for (const auto& e : t.enemy) pool->poolingObjectsClass.push_back({e, kPoolEnemies});
            pool->poolingObjectsClass.push_back({t.bolt, kPoolBolts});
            pool->poolingObjectsClass.push_back({t.bomb, kPoolBombs});
            pool->poolingObjectsClass.push_back({t.homing, kPoolHoming});
            // Drops wait up to 20 s where they fell: room for a busy field of them.
            for (const auto* drop : slots.drops)
                if (drop) pool->poolingObjectsClass.push_back({*drop, kPoolDrops});
            // The meteor is optional: when null it is left out of the pool, and WaveNew below
            // receives the null.
            if (slots.meteor) pool->poolingObjectsClass.push_back({*slots.meteor, kPoolMeteors});
        }

    auto& root = scene.CreateObject("Enemies", world);

    // The director with its spawn ring around the ship. Anchor 0 is the centre and unused;
    // the meteors start on the ring facing inwards.
    auto& waveObj = scene.CreateObject("WaveNew", &root);
    auto& wave = waveObj.AddComponent<WaveNew>();
    // The index is the enemy kind, so this order must match the one in MakeTemplates.
    for (int k = 0; k < 4; ++k) wave.enemy[k] = &t.enemy[k];
    wave.TransPlayer = ship;
    wave.mBGUnit = slots.meteor;
    // As a child of the ship, the ring carries its anchors along, so releases keep their distance
    // from the ship.
    auto& ring = scene.CreateObject("SPos", ship ? ship : &root);
    wave.SPos[0] = &scene.CreateObject("SPos0", &ring);
    // The anchors sit on the sides and corners of a rectangle, so that every release lands
    // outside the portrait view, the corners included.
    const int sides[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    // Anchors run counterclockwise from the right: 1 is right, 3 top, 5 left and 7 bottom, with
    // the corners between. The table counts from 0, hence i - 1.
    for (int i = 1; i <= 8; ++i) {
        const float x = sides[i - 1][0] * kAnchorX, y = sides[i - 1][1] * kAnchorY;
        auto& anchor = scene.CreateObject("SPos" + std::to_string(i), &ring);
        anchor.transform().localPosition = {x, y, 0};
        // atan2 gives the direction from the centre to the anchor. Local up already lies at 90
        // degrees, so adding 90 more turns it to the opposite direction, back to the centre. The
        // top anchor has 90 + 90 = 180, and its up points down.
        anchor.transform().localEulerZ =
            std::atan2(y, x) * engine::kRad2Deg + 90;  // local up at the centre
        wave.SPos[i] = &anchor;
    }
    if (ship) BuildBounds(scene, ship);

    auto& gcObj = scene.CreateObject("GameController", &root);
    auto& gc = gcObj.AddComponent<GameController>();
    // The order of the drops is fixed: 0 is the coin, 1 Res1 and 2 Dia. Swapping entries in the
    // slots would swap the pickups without any error.
    gc.coinTemplate = slots.drops[0];
    gc.Res1Template = slots.drops[1];
    gc.DiaTemplate = slots.drops[2];
    gc.ShowTemplate = slots.rewardNumber;
    gc.ParentShow = slots.rewardParent;
    gc.DropParent = world;

    auto& pmObj = scene.CreateObject("ClsPlanetMgr", &root);
    auto& pm = pmObj.AddComponent<ClsPlanetMgr>();
    pm.m_Planet = &t.planet;
    // GOPlanet is created only when the slots name no parent for the planets.
    pm.ScrollViewCont =
        slots.planetParent ? slots.planetParent : &scene.CreateObject("GOPlanet", world);
    pm.PlanetSpr = PlanetPictures();
    pm.MeteorSpr = MeteorPictures();
}

}  // namespace starsail::content
