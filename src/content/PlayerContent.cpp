/*
 * Builds the player's part of a scene and owns the templates that its shots and effects are made
 * from. Pictures are painted once and shared by every instance. Templates are recipes: their
 * lambdas run later, whenever an instance is made, and only then fetch the pictures and the other
 * templates they need. Build applies the layers, creates the pool, then the ship with its body,
 * guns, beam, shield and camera, and finally wires all of it into Player, which keeps pointers to
 * the static templates.
 */
#include "content/PlayerContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/WorldKit.h"
#include "content/art/ShipPainter.h"
#include "content/art/ShotPainter.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "player/ClsJoyPos.h"
#include "player/DirectMovingBulletP.h"
#include "player/EffectFade.h"
#include "player/JoyStickV.h"
#include "player/PlayLayers.h"
#include "player/Player.h"
#include "player/PlayerRay.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "player/ProjectilePMine.h"
#include "player/ProjectileSwirling.h"
#include "player/Rocket.h"
#include "player/SwirlingProjectileCenter.h"
#include "player/VisualEffect.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::Vector2;

namespace {

// Drawing order in the world: backdrop below 0, pickups and enemies 10..30, the ship above.
constexpr int kOrderShot = 40;
// Parts of the ship use offsets within the gap to the next group: the exhaust 49, muzzle flashes
// 51, the shield 52. Keep new offsets below ten, or they run into the effects.
constexpr int kOrderShip = 50;
// In a burst the ring is drawn at 60, the sparks at 61 and the core at 62.
constexpr int kOrderEffect = 60;

using SpritePtr = std::shared_ptr<Sprite>;

struct Art {
    SpritePtr ship, shield, laser, laserSide, barrage, rocket, swirl, mine, muzzle;
    SpritePtr beam, beam2, beam3, beam4;
    SpritePtr sparkWarm, sparkCool, ringWarm, ringCool;
};

// Painted on the first call and kept for the whole process, so instances share sprites and making
// a shot paints nothing.
const Art& Pictures() {
    static const Art art = [] {
        Art a;
        const Color cyan = ShipPainter::kCyan;
        a.ship = ShipPainter::Ship();
        a.shield = ShipPainter::Shield();
        a.laser = ShotPainter::Laser(cyan);
        a.laserSide = ShotPainter::Laser(Color::Hex(0x7FD8FF));
        a.barrage = ShotPainter::Laser(Color::Hex(0xA8F4FF));
        a.rocket = ShotPainter::Rocket();
        a.swirl = ShotPainter::Orb(cyan, 32);
        a.mine = ShotPainter::Mine();
        a.muzzle = ShotPainter::Orb(Color::Hex(0xBFF6FF), 28);
        a.beam = ShotPainter::Beam(24, cyan, 0.95f);
        a.beam2 = ShotPainter::Beam(36, Color::Hex(0x7FE7FF), 0.5f);
        a.beam3 = ShotPainter::Beam(48, Color::Hex(0xA8F4FF), 0.35f);
        a.beam4 = ShotPainter::Beam(64, Color::Hex(0xE0FCFF), 0.25f);
        a.sparkWarm = ShotPainter::Spark(Color::Hex(0xFF8A3D));
        a.sparkCool = ShotPainter::Spark(cyan);
        a.ringWarm = ShotPainter::Ring(Color::Hex(0xFFB347));
        a.ringCool = ShotPainter::Ring(Color::Hex(0xBFF6FF));
        return a;
    }();
    return art;
}

// Common body of the three laser templates, which differ only in their picture here.
void LaserBuild(GameObject& root, const SpritePtr& sprite, float speed) {
    root.layer = PlayLayers::PlayerShot;
    Picture(root, sprite, kOrderShot);
    // A circle round the bolt's middle: as good as its outline at these speeds, and cheaper.
    root.AddComponent<engine::CircleCollider2D>(0.15f);
    auto& pr = root.AddComponent<Projectile>();
    pr.enemyBullet = false;
    pr.destroyedByCollision = true;
    pr.isPooled = true;
    // Templates() may be called here because this runs when a shot is made. Calling it from
    // MakeTemplates itself would re-enter the static's initialisation before it is finished. The
    // address stays valid, since the templates live as long as the process.
    pr.hitVFX = &PlayerContent::Templates().hitFlash;
    root.AddComponent<DirectMovingBulletP>().speed = speed;
}

// A burst: a bright core that flares and shrinks, sparks flying out from the centre and a ring
// that grows, all fading with the effect.
void BurstBuild(GameObject& root, bool warm, int sparks, float reach, float life, float ringScale,
                float coreScale = 0) {
    const Art& art = Pictures();
    auto& fx = root.AddComponent<VisualEffect>();
    // No piece below gets a longer life than this, so the root does not end before its parts have
    // faded.
    fx.destructionTime = life;
    fx.isPooled = true;
    Scene& scene = root.scene();
    auto& ring = scene.CreateObject("Ring", &root);
    Picture(ring, warm ? art.ringWarm : art.ringCool, kOrderEffect);
    auto& rf = ring.AddComponent<EffectFade>();
    rf.startScale = 0.2f * ringScale;
    rf.endScale = ringScale;
    rf.life = life;
    // With the default of 0 there is no core, as in the hit flash.
    if (coreScale > 0) {
        auto& core = scene.CreateObject("Core", &root);
        Picture(core, warm ? art.sparkWarm : art.sparkCool, kOrderEffect + 2);
        auto& cf = core.AddComponent<EffectFade>();
        cf.startScale = coreScale;
        cf.endScale = coreScale * 0.2f;
        cf.life = life * 0.45f;
    }
    // The random values are drawn once, while the instance is built. Nothing here draws them
    // again, so a pooled burst keeps its pattern when it is reused.
    auto& rng = engine::Random::Cosmetic();
    for (int i = 0; i < sparks; ++i) {
        auto& spark = scene.CreateObject("Spark", &root);
        Picture(spark, (i % 3 == 0) ? art.sparkCool : art.sparkWarm, kOrderEffect + 1);
        auto& f = spark.AddComponent<EffectFade>();
        // Sparks are spread evenly round the circle, then shifted by up to 12 degrees. With 16
        // sparks the step is 22.5 degrees. The float 360 keeps the division from being cut to
        // whole degrees.
        const float a = (360.f * i / sparks + rng.Range(-12.f, 12.f)) * engine::kDeg2Rad;
        // At full speed a spark covers the reach in the effect's life: 1.25 over 0.6 gives about
        // 2.1 units per second for the normal explosion. The random share makes the others fall
        // short, so the burst is filled and not just a rim.
        const float v = reach / life * rng.Range(0.55f, 1.0f);
        f.velocity = {std::cos(a) * v, std::sin(a) * v};
        f.startScale = rng.Range(0.8f, 1.4f);
        f.endScale = 0.3f;
        f.life = life * rng.Range(0.7f, 1.0f);
    }
}

// Only names and lambdas are stored here; no object is made. The lambdas must keep calling
// Templates() inside their bodies, not capture its result, as the set is still being built.
PlayerTemplates MakeTemplates() {
    PlayerTemplates t;
    t.laser = {"PlayerLaser", [](GameObject& r) { LaserBuild(r, Pictures().laser, 7); }};
    t.laserCw = {"PlayerLaserCw", [](GameObject& r) { LaserBuild(r, Pictures().laserSide, 7); }};
    t.laserCcw = {"PlayerLaserCcw", [](GameObject& r) { LaserBuild(r, Pictures().laserSide, 7); }};
    t.rocket = {"PlayerRocket", [](GameObject& r) {
                    r.layer = PlayLayers::PlayerShot;
                    Picture(r, Pictures().rocket, kOrderShot);
                    r.AddComponent<engine::CircleCollider2D>(0.14f);
                    auto& rk = r.AddComponent<Rocket>();
                    rk.isPooled = true;
                    rk.acceleration = 6;
                    rk.attackRange = 1.3f;
                    rk.explosionVFX = &PlayerContent::Templates().explosion;
                }};
    // The root has only the centre script, with no picture, layer or collider. The two children
    // are the shots, so each needs its own layer and collider.
    t.swirling = {"PlayerSwirling", [](GameObject& r) {
                      auto& centre = r.AddComponent<SwirlingProjectileCenter>();
                      centre.speed = 2.6f;
                      centre.basicMaxRadius = 0.7f;
                      centre.expansionSpeed = 1.6f;
                      centre.basicRotationSpeed = 180;
                      ProjectileSwirling* kids[2] = {};
                      for (int i = 0; i < 2; ++i) {
                          auto& c = r.scene().CreateObject(i == 0 ? "SwirlA" : "SwirlB", &r);
                          c.layer = PlayLayers::PlayerShot;
                          Picture(c, Pictures().swirl, kOrderShot);
                          c.AddComponent<engine::CircleCollider2D>(0.15f);
                          kids[i] = &c.AddComponent<ProjectileSwirling>();
                          kids[i]->destroyedByCollision = true;
                      }
                      // The centre gets its two shots by pointer, so both must exist before this.
                      centre.firstProjectile = kids[0];
                      centre.secondProjectile = kids[1];
                  }};
    // The mine has its own layer instead of PlayerShot, because enemy shots must be able to meet
    // it while they pass the player's other shots.
    t.mine = {"PlayerMine", [](GameObject& r) {
                  r.tag = "Mine";
                  r.layer = PlayLayers::Mine;
                  Picture(r, Pictures().mine, kOrderShot);
                  r.AddComponent<engine::CircleCollider2D>(0.22f);
                  r.AddComponent<ProjectilePMine>().isPooled = true;
              }};
    t.explosion = {"Explosion",
                   [](GameObject& r) { BurstBuild(r, true, 16, 1.25f, 0.6f, 1.6f, 5.f); }};
    t.explosionBig = {"ShipExplosion",
                      [](GameObject& r) { BurstBuild(r, false, 28, 2.2f, 1.0f, 3.0f, 9.f); }};
    // A hit flash shows for two frames.
    t.hitFlash = {"HitFlash", [](GameObject& r) { BurstBuild(r, false, 4, 0.12f, 0.03f, 0.45f); }};
    return t;
}

// Equal anchors give a rectangle of exactly this size. Anchors that differ stretch it with the
// parent, and size is then added to the stretched area, so {0, 0} to {1, 1} with size {0, 0} fills
// the parent.
engine::RectTransform& Rect(GameObject& obj, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = size;
    return rt;
}

JoyStickV& Joystick(Scene& scene, GameObject* panel, GameObject* body) {
    // Used only when the panel has no RectTransform; otherwise the ring takes the panel's width.
    float size = 320;
    if (auto* prt = panel->GetComponent<engine::RectTransform>()) size = prt->sizeDelta.x;
    // The whole panel takes the press; the ring is drawn as a faint disc with a bright rim.
    auto& joy = scene.CreateObject("JoyStick", panel);
    Rect(joy, {0, 0}, {1, 1}, {0, 0});
    auto& area = joy.AddComponent<engine::Image>();
    // Fully transparent, and there only to receive presses. The ring and the handle refuse them,
    // so each press reaches the object that carries JoyStickV.
    area.color = Color::Hex(0x000000, 0.0f);
    area.raycastTarget = true;
    auto& bgObj = scene.CreateObject("JoyStickBackground", &joy);
    Rect(bgObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size});
    auto& bg = bgObj.AddComponent<engine::Image>();
    bg.color = Color::Hex(0x14305A, 0.35f);
    // A corner radius of half the side turns the square into a circle; the handle does the same.
    bg.cornerRadius = size / 2;
    bg.borderWidth = 5;
    bg.borderColor = Color::Hex(0x7FE7FF, 0.75f);
    bg.raycastTarget = false;
    // For a ring of 320 the handle is 134.4 across.
    const float hs = size * PlayerContent::kHandleShare;
    auto& handleObj = scene.CreateObject("JoyStickHandle", &bgObj);
    Rect(handleObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {hs, hs});
    auto& h = handleObj.AddComponent<engine::Image>();
    h.color = Color::Hex(0x4FE3FF, 0.55f);
    h.cornerRadius = hs / 2;
    h.borderWidth = 4;
    h.borderColor = Color::Hex(0xF2FBFF, 0.9f);
    h.raycastTarget = false;
    auto& js = joy.AddComponent<JoyStickV>();
    js.background = &bgObj;
    js.handle = &handleObj;
    js.handleLimit = PlayerContent::kHandleLimit;
    js.PlayerBody = body;
    return js;
}

}  // namespace

// Made on the first call and never moved afterwards, so pointers to single templates can be stored
// anywhere.
const PlayerTemplates& PlayerContent::Templates() {
    static const PlayerTemplates templates = MakeTemplates();
    return templates;
}

void PlayerContent::Build(Scene& scene, GameObject* world, const PlayerSlots& slots) {
    PlayLayers::Apply(scene.physics());
    const Art& art = Pictures();
    const PlayerTemplates& t = Templates();

    // The pool, filled in advance with what the heaviest fights use at once.
    // At the scene's root: its instances' world places are then their own local ones.
    auto& poolObj = scene.CreateObject("PoolingController");
    // Every template except swirling goes into the pool; that one is made anew for each use.
    auto& pool = poolObj.AddComponent<PoolingController>();
    // Sized for the heaviest firing (every turret at its shortest interval), so that a long
    // sail takes everything from the pool and allocates nothing.
    pool.poolingObjectsClass = {{t.laser, 80},     {t.laserCw, 640},   {t.laserCcw, 40},
                                {t.rocket, 128},   {t.mine, 12},       {t.explosion, 128},
                                {t.hitFlash, 128}, {t.explosionBig, 1}};

    // The ship: the object that flies (start positions are written to it) with the body that
    // turns, the guns on the body, the beam ahead of it, and the shield round it.
    auto& ship = scene.CreateObject("Player", world);
    ship.tag = "Player";
    ship.layer = PlayLayers::Player;
    // The collider sits on the ship, not on the body, so it is unaffected by the body's turning.
    ship.AddComponent<engine::CircleCollider2D>(0.32f);
    auto& body = scene.CreateObject("PlayerBody", &ship);
    Picture(body, art.ship, kOrderShip);
    auto& exhaust = scene.CreateObject("Exhaust", &body);
    // As a child of the body the exhaust turns with it and stays at the tail, as far behind the
    // middle as the central gun is in front.
    exhaust.transform().localPosition = {0, -0.42f, 0};
    exhaust.transform().localScale = {1.3f, 1.6f, 1};
    Picture(exhaust, art.muzzle, kOrderShip - 1).color = Color(1, 1, 1, 0.8f);

    // Gun positions are in the body's space, so they turn with it, and shots can start from them
    // in the right place.
    auto gun = [&](const char* name, Vector2 at) -> GameObject& {
        auto& g = scene.CreateObject(name, &body);
        g.transform().localPosition = {at.x, at.y, 0};
        return g;
    };
    auto& central = gun("CentralGun", {0, 0.42f});
    auto& right = gun("RightGun", {0.3f, 0.05f});
    auto& left = gun("LeftGun", {-0.3f, 0.05f});
    // Makes one flash as a child of the given gun, inactive at first. It is called once for each
    // gun during the wiring below.
    auto flash = [&](GameObject& at) -> GameObject& {
        auto& f = scene.CreateObject("MuzzleFlash", &at);
        Picture(f, art.muzzle, kOrderShip + 1);
        auto& fx = f.AddComponent<VisualEffect>();
        fx.destructionTime = 0.06f;
        fx.isPooled = true;
        f.SetActive(false);
        return f;
    };

    auto& ray = scene.CreateObject("PlayerRay", &body);
    ray.layer = PlayLayers::PlayerShot;
    // The box is 6.4 long and centred at 3.6, so it runs from 0.4 to 6.8 ahead of the ship. It
    // begins at the central gun (0.42) and ends just beyond the view's half height of 6.5. Change
    // the offset and the length together, or the beam leaves the gun.
    ray.transform().localPosition = {0, 3.6f, 0};
    Picture(ray, art.beam, kOrderShot);
    auto& rayBox = ray.AddComponent<engine::BoxCollider2D>(Vector2{0.3f, 6.4f});
    // A beam rests on its target, so contacts that last are wanted too, not just their beginning.
    rayBox.wantsStay = true;
    auto& rayScript = ray.AddComponent<PlayerRay>();
    rayScript.frequency = 0.25f;
    const SpritePtr* stagePics[3] = {&art.beam2, &art.beam3, &art.beam4};
    GameObject* stages[3] = {};
    // The base beam counts as the first stage, so the extra pictures are stages 2 to 4. They are
    // drawn behind it at 39, 38 and 37, and start hidden.
    for (int i = 0; i < 3; ++i) {
        auto& st = scene.CreateObject(i == 0 ? "Stage2" : (i == 1 ? "Stage3" : "Stage4"), &ray);
        Picture(st, *stagePics[i], kOrderShot - 1 - i);
        st.SetActive(false);
        stages[i] = &st;
    }
    rayScript.rayVfx = {stages[0], stages[1], stages[2]};
    ray.SetActive(false);

    // A child of the ship and not of the body, so the shield does not turn with the body.
    auto& shieldObj = scene.CreateObject("Shield", &ship);
    Picture(shieldObj, art.shield, kOrderShip + 2);
    shieldObj.SetActive(false);

    // The main camera rides with the ship, so the ship stays in the middle of the view.
    auto& camObj = scene.CreateObject("Main Camera", &ship);
    // Set back along z from the plane of the ship. Its parent is the ship, not the body, so the
    // view moves along but does not rotate when the body turns.
    camObj.transform().localPosition = {0, 0, -10};
    auto& cam = camObj.AddComponent<engine::Camera>();
    // This is half the height, so the view shows 13 world units from bottom to top.
    cam.orthographicSize = kCameraSize;
    cam.backgroundColor = Palette::kSpaceDeep;

    // Added after the parts it points to, and wired completely before Build returns.
    auto& player = ship.AddComponent<Player>();
    player.Playertransform = &ship;
    player.PlayerBody = &body;
    player.shield = &shieldObj;
    player.destructionFX = &t.explosionBig;
    player.guns.centralGun = &central;
    player.guns.rightGun = &right;
    player.guns.leftGun = &left;
    player.guns.centralGunVFX = &flash(central);
    player.guns.rightGunVFX = &flash(right);
    player.guns.leftGunVFX = &flash(left);
    player.guns.PlayerRay_ = &ray;
    player.PlayerRayScript = &rayScript;
    // Slots are addressed by Player's own constants, so the order of these lines does not matter.
    // Player keeps pointers, which is why they must lead to the static templates and not to
    // copies.
    player.shootingModes[Player::kSlotSwirling].projectileObject = &t.swirling;
    player.shootingModes[Player::kSlotRocket].projectileObject = &t.rocket;
    player.shootingModes[Player::kSlotMine].projectileObject = &t.mine;
    player.shootingModes[Player::kSlotLaser].projectileObject = &t.laser;
    player.shootingModes[Player::kSlotLaserCw].projectileObject = &t.laserCw;
    player.shootingModes[Player::kSlotLaserCcw].projectileObject = &t.laserCcw;
    player.MiniMapShip_ = slots.miniMapShip;
    player.MiniMapArrow_ = slots.miniMapArrow;

    // Slots may be null and are passed on as they are, so Player has to accept a missing bar,
    // picture or name.
    player.HPBar = slots.HPBar;
    player.shieldBar = slots.shieldBar;
    player.ImgPlanet1 = slots.ImgPlanet1;
    player.ImgPlanet2 = slots.ImgPlanet2;
    player.LblPlanet1Name = slots.LblPlanet1Name;
    player.LblPlanet2Name = slots.LblPlanet2Name;
    // Without a panel no joystick is made. It is given the body, the part that turns, and not the
    // ship.
    if (slots.joystickPanel) Joystick(scene, slots.joystickPanel, &body);
}

}  // namespace starsail::content
