#include "content/PlayerContent.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/WorldKit.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpritePainter.h"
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
using engine::SpritePainter;
using engine::Vector2;

namespace {

// Drawing order in the world: backdrop below 0, pickups and enemies 10..30, the ship above.
constexpr int kOrderShot = 40;
constexpr int kOrderShip = 50;
constexpr int kOrderEffect = 60;

constexpr Color kShipCyan = Color::Hex(0x4FE3FF);
constexpr Color kShipWhite = Color::Hex(0xF2FBFF);
constexpr Color kShipDeep = Color::Hex(0x1677A8);

using SpritePtr = std::shared_ptr<Sprite>;

SpritePtr Glow(const SpritePtr& s, float radius, float strength) {
    return SpritePainter::WithGlow(*s, radius, strength);
}

// The ship: a cyan arrowhead with white edges and cockpit, nose up.
SpritePtr ShipSprite() {
    const int n = 128;
    const float s = n;
    auto sp = Sprite::Create(n, n, 140);
    {
        SpritePainter p(*sp);
        p.Clear();
        std::array<Vector2, 6> hull{Vector2{s * 0.5f, s * 0.06f}, {s * 0.86f, s * 0.84f},
                                    {s * 0.62f, s * 0.74f},       {s * 0.5f, s * 0.90f},
                                    {s * 0.38f, s * 0.74f},       {s * 0.14f, s * 0.84f}};
        p.FillPolygon(hull, kShipDeep);
        std::array<Vector2, 6> inner{Vector2{s * 0.5f, s * 0.14f}, {s * 0.78f, s * 0.78f},
                                     {s * 0.60f, s * 0.70f},       {s * 0.5f, s * 0.82f},
                                     {s * 0.40f, s * 0.70f},       {s * 0.22f, s * 0.78f}};
        p.FillPolygon(inner, kShipCyan);
        p.StrokePolygon(hull, 3.0f, kShipWhite);
        std::array<Vector2, 3> cockpit{
            Vector2{s * 0.5f, s * 0.30f}, {s * 0.57f, s * 0.56f}, {s * 0.43f, s * 0.56f}};
        p.FillPolygon(cockpit, kShipWhite);
        p.FillCircle({s * 0.5f, s * 0.86f}, s * 0.05f, Color::Hex(0xBFF6FF, 0.95f));
    }
    return Glow(sp, 6, 0.9f);
}

SpritePtr ShieldSprite() {
    const int n = 200;
    auto sp = Sprite::Create(n, n, 140);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.FillRadialGradient({n / 2.f, n / 2.f}, n * 0.46f, Color::Hex(0x4FE3FF, 0.0f),
                             Color::Hex(0x4FE3FF, 0.28f));
        p.StrokeCircle({n / 2.f, n / 2.f}, n * 0.45f, 3.5f, Color::Hex(0xBFF6FF, 0.85f));
    }
    return Glow(sp, 5, 0.7f);
}

// A laser bolt: a bright capsule with a white core.
SpritePtr LaserSprite(Color tint) {
    auto sp = Sprite::Create(14, 52, 115);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.Line({7, 7}, {7, 45}, 10, tint);
        p.Line({7, 9}, {7, 43}, 4.5f, kShipWhite);
    }
    return Glow(sp, 5, 1.0f);
}

SpritePtr RocketSprite() {
    auto sp = Sprite::Create(20, 46, 160);
    {
        SpritePainter p(*sp);
        p.Clear();
        std::array<Vector2, 5> body{Vector2{10, 2}, {16, 12}, {16, 36}, {4, 36}, {4, 12}};
        p.FillPolygon(body, kShipWhite);
        std::array<Vector2, 3> fin{Vector2{4, 28}, {0, 40}, {20, 40}};
        p.FillPolygon(fin, kShipCyan);
        p.FillCircle({10, 41}, 4, Color::Hex(0x9FF0FF, 0.9f));
    }
    return Glow(sp, 4, 0.9f);
}

SpritePtr OrbSprite(Color tint, int n) {
    auto sp = Sprite::Create(n, n, 160);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.FillRadialGradient({n / 2.f, n / 2.f}, n * 0.45f, kShipWhite, tint.WithAlpha(0.0f));
        p.FillCircle({n / 2.f, n / 2.f}, n * 0.18f, kShipWhite);
    }
    return Glow(sp, 4, 0.8f);
}

SpritePtr MineSprite() {
    const int n = 48;
    auto sp = Sprite::Create(n, n, 140);
    {
        SpritePainter p(*sp);
        p.Clear();
        const Vector2 c{n / 2.f, n / 2.f};
        for (int i = 0; i < 8; ++i) {
            float a = i * 45.f * engine::kDeg2Rad;
            p.Line(c, c + Vector2{std::cos(a), std::sin(a)} * (n * 0.44f), 3, kShipCyan);
        }
        p.FillCircle(c, n * 0.26f, kShipDeep);
        p.StrokeCircle(c, n * 0.26f, 2.5f, kShipWhite);
        p.FillCircle(c, n * 0.08f, Color::Hex(0xBFF6FF));
    }
    return Glow(sp, 4, 0.8f);
}

// The beam: a long column, brighter at its core; the stages lay wider, paler columns over it.
SpritePtr BeamSprite(int width, Color tint, float coreAlpha) {
    auto sp = Sprite::Create(width, 256, 40);
    {
        SpritePainter p(*sp);
        p.Clear();
        const float w = static_cast<float>(width);
        p.FillRoundedRect({w * 0.15f, 2, w * 0.7f, 252}, w * 0.3f, tint.WithAlpha(0.55f));
        p.FillRoundedRect({w * 0.38f, 4, w * 0.24f, 248}, w * 0.1f,
                          kShipWhite.WithAlpha(coreAlpha));
    }
    return Glow(sp, 5, 0.8f);
}

SpritePtr SparkSprite(Color tint) {
    auto sp = Sprite::Create(16, 16, 100);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.FillRadialGradient({8, 8}, 7.5f, kShipWhite, tint.WithAlpha(0));
    }
    return sp;
}

SpritePtr RingSprite(Color tint) {
    const int n = 96;
    auto sp = Sprite::Create(n, n, 100);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.StrokeCircle({n / 2.f, n / 2.f}, n * 0.42f, 4, tint);
    }
    return Glow(sp, 4, 0.8f);
}

struct Art {
    SpritePtr ship, shield, laser, laserSide, barrage, rocket, swirl, mine, muzzle;
    SpritePtr beam, beam2, beam3, beam4;
    SpritePtr sparkWarm, sparkCool, ringWarm, ringCool;
};

const Art& Pictures() {
    static const Art art = [] {
        Art a;
        a.ship = ShipSprite();
        a.shield = ShieldSprite();
        a.laser = LaserSprite(kShipCyan);
        a.laserSide = LaserSprite(Color::Hex(0x7FD8FF));
        a.barrage = LaserSprite(Color::Hex(0xA8F4FF));
        a.rocket = RocketSprite();
        a.swirl = OrbSprite(kShipCyan, 32);
        a.mine = MineSprite();
        a.muzzle = OrbSprite(Color::Hex(0xBFF6FF), 28);
        a.beam = BeamSprite(24, kShipCyan, 0.95f);
        a.beam2 = BeamSprite(36, Color::Hex(0x7FE7FF), 0.5f);
        a.beam3 = BeamSprite(48, Color::Hex(0xA8F4FF), 0.35f);
        a.beam4 = BeamSprite(64, Color::Hex(0xE0FCFF), 0.25f);
        a.sparkWarm = SparkSprite(Color::Hex(0xFF8A3D));
        a.sparkCool = SparkSprite(kShipCyan);
        a.ringWarm = RingSprite(Color::Hex(0xFFB347));
        a.ringCool = RingSprite(Color::Hex(0xBFF6FF));
        return a;
    }();
    return art;
}

void LaserBuild(GameObject& root, const SpritePtr& sprite, float speed) {
    root.layer = PlayLayers::PlayerShot;
    Picture(root, sprite, kOrderShot);
    // A circle round the bolt's middle: as good as its outline at these speeds, and cheaper.
    root.AddComponent<engine::CircleCollider2D>(0.15f);
    auto& pr = root.AddComponent<Projectile>();
    pr.enemyBullet = false;
    pr.destroyedByCollision = true;
    pr.isPooled = true;
    pr.hitVFX = &PlayerContent::Templates().hitFlash;
    root.AddComponent<DirectMovingBulletP>().speed = speed;
}

// A burst: sparks flying out from the centre and a ring that grows, all fading with the effect.
void BurstBuild(GameObject& root, bool warm, int sparks, float reach, float life, float ringScale) {
    const Art& art = Pictures();
    auto& fx = root.AddComponent<VisualEffect>();
    fx.destructionTime = life;
    fx.isPooled = true;
    Scene& scene = root.scene();
    auto& ring = scene.CreateObject("Ring", &root);
    Picture(ring, warm ? art.ringWarm : art.ringCool, kOrderEffect);
    auto& rf = ring.AddComponent<EffectFade>();
    rf.startScale = 0.2f * ringScale;
    rf.endScale = ringScale;
    rf.life = life;
    auto& rng = engine::Random::Cosmetic();
    for (int i = 0; i < sparks; ++i) {
        auto& spark = scene.CreateObject("Spark", &root);
        Picture(spark, (i % 3 == 0) ? art.sparkCool : art.sparkWarm, kOrderEffect + 1);
        auto& f = spark.AddComponent<EffectFade>();
        const float a = (360.f * i / sparks + rng.Range(-12.f, 12.f)) * engine::kDeg2Rad;
        const float v = reach / life * rng.Range(0.55f, 1.0f);
        f.velocity = {std::cos(a) * v, std::sin(a) * v};
        f.startScale = rng.Range(0.8f, 1.4f);
        f.endScale = 0.3f;
        f.life = life * rng.Range(0.7f, 1.0f);
    }
}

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
                      centre.firstProjectile = kids[0];
                      centre.secondProjectile = kids[1];
                  }};
    t.mine = {"PlayerMine", [](GameObject& r) {
                  r.tag = "Mine";
                  r.layer = PlayLayers::Mine;
                  Picture(r, Pictures().mine, kOrderShot);
                  r.AddComponent<engine::CircleCollider2D>(0.22f);
                  r.AddComponent<ProjectilePMine>().isPooled = true;
              }};
    t.explosion = {"Explosion", [](GameObject& r) { BurstBuild(r, true, 10, 0.9f, 0.55f, 1.3f); }};
    t.explosionBig = {"ShipExplosion",
                      [](GameObject& r) { BurstBuild(r, false, 18, 1.8f, 0.9f, 2.6f); }};
    // A hit flash shows for two frames.
    t.hitFlash = {"HitFlash", [](GameObject& r) { BurstBuild(r, false, 4, 0.12f, 0.03f, 0.45f); }};
    return t;
}

engine::RectTransform& Rect(GameObject& obj, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = size;
    return rt;
}

JoyStickV& Joystick(Scene& scene, GameObject* panel, GameObject* body) {
    float size = 320;
    if (auto* prt = panel->GetComponent<engine::RectTransform>()) size = prt->sizeDelta.x;
    // The whole panel takes the press; the ring is drawn as a faint disc with a bright rim.
    auto& joy = scene.CreateObject("JoyStick", panel);
    Rect(joy, {0, 0}, {1, 1}, {0, 0});
    auto& area = joy.AddComponent<engine::Image>();
    area.color = Color::Hex(0x000000, 0.0f);
    area.raycastTarget = true;
    auto& bgObj = scene.CreateObject("JoyStickBackground", &joy);
    Rect(bgObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size});
    auto& bg = bgObj.AddComponent<engine::Image>();
    bg.color = Color::Hex(0x14305A, 0.35f);
    bg.cornerRadius = size / 2;
    bg.borderWidth = 5;
    bg.borderColor = Color::Hex(0x7FE7FF, 0.75f);
    bg.raycastTarget = false;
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
    ship.AddComponent<engine::CircleCollider2D>(0.32f);
    auto& body = scene.CreateObject("PlayerBody", &ship);
    Picture(body, art.ship, kOrderShip);
    auto& exhaust = scene.CreateObject("Exhaust", &body);
    exhaust.transform().localPosition = {0, -0.42f, 0};
    exhaust.transform().localScale = {1.3f, 1.6f, 1};
    Picture(exhaust, art.muzzle, kOrderShip - 1).color = Color(1, 1, 1, 0.8f);

    auto gun = [&](const char* name, Vector2 at) -> GameObject& {
        auto& g = scene.CreateObject(name, &body);
        g.transform().localPosition = {at.x, at.y, 0};
        return g;
    };
    auto& central = gun("CentralGun", {0, 0.42f});
    auto& right = gun("RightGun", {0.3f, 0.05f});
    auto& left = gun("LeftGun", {-0.3f, 0.05f});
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
    ray.transform().localPosition = {0, 3.6f, 0};
    Picture(ray, art.beam, kOrderShot);
    auto& rayBox = ray.AddComponent<engine::BoxCollider2D>(Vector2{0.3f, 6.4f});
    rayBox.wantsStay = true;
    auto& rayScript = ray.AddComponent<PlayerRay>();
    rayScript.frequency = 0.25f;
    const SpritePtr* stagePics[3] = {&art.beam2, &art.beam3, &art.beam4};
    GameObject* stages[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto& st = scene.CreateObject(i == 0 ? "Stage2" : (i == 1 ? "Stage3" : "Stage4"), &ray);
        Picture(st, *stagePics[i], kOrderShot - 1 - i);
        st.SetActive(false);
        stages[i] = &st;
    }
    rayScript.rayVfx = {stages[0], stages[1], stages[2]};
    ray.SetActive(false);

    auto& shieldObj = scene.CreateObject("Shield", &ship);
    Picture(shieldObj, art.shield, kOrderShip + 2);
    shieldObj.SetActive(false);

    // The main camera rides with the ship, so the ship stays in the middle of the view.
    auto& camObj = scene.CreateObject("Main Camera", &ship);
    camObj.transform().localPosition = {0, 0, -10};
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = kCameraSize;
    cam.backgroundColor = Palette::kSpaceDeep;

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
    player.shootingModes[Player::kSlotSwirling].projectileObject = &t.swirling;
    player.shootingModes[Player::kSlotRocket].projectileObject = &t.rocket;
    player.shootingModes[Player::kSlotMine].projectileObject = &t.mine;
    player.shootingModes[Player::kSlotLaser].projectileObject = &t.laser;
    player.shootingModes[Player::kSlotLaserCw].projectileObject = &t.laserCw;
    player.shootingModes[Player::kSlotLaserCcw].projectileObject = &t.laserCcw;
    player.MiniMapShip_ = slots.miniMapShip;
    player.MiniMapArrow_ = slots.miniMapArrow;

    player.HPBar = slots.HPBar;
    player.shieldBar = slots.shieldBar;
    player.ImgPlanet1 = slots.ImgPlanet1;
    player.ImgPlanet2 = slots.ImgPlanet2;
    player.LblPlanet1Name = slots.LblPlanet1Name;
    player.LblPlanet2Name = slots.LblPlanet2Name;
    if (slots.joystickPanel) Joystick(scene, slots.joystickPanel, &body);
}

}  // namespace starsail::content
