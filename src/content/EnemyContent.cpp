#include "content/EnemyContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/PlayerContent.h"
#include "content/WorldKit.h"
#include "enemies/ClsPlanet.h"
#include "enemies/ClsPlanetMgr.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFollow.h"
#include "enemies/EnemyHomingProjectile.h"
#include "enemies/GameController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/ObjectMgr.h"
#include "player/BonusCoin.h"
#include "player/DirectMovingBulletE.h"
#include "player/PlayLayers.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "player/ScatteringProjectilesCreator.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::SpritePainter;
using engine::Vector2;
using engine::Vector3;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

// Drawing order: route stars under everything of play, enemies under the ship's shots.
constexpr int kOrderStar = -10;
constexpr int kOrderStarRing = -9;
constexpr int kOrderEnemy = 20;
constexpr int kOrderEnemyShot = 30;

// Enemy colours: warm, so they read against the cyan ship.
constexpr Color kOrange = Color::Hex(0xFF8A2A);
constexpr Color kEmber = Color::Hex(0xFF5A1F);
constexpr Color kRed = Color::Hex(0xFF2E3C);
constexpr Color kMagenta = Color::Hex(0xFF3CC8);
constexpr Color kHot = Color::Hex(0xFFE0B0);
constexpr Color kDark = Color::Hex(0x2A0A12);

// Pool sizes: what a heavy sail keeps in play at once.
constexpr int kPoolEnemies = 40;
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

SpritePtr Glow(const SpritePtr& s, float radius, float strength) {
    return SpritePainter::WithGlow(*s, radius, strength);
}

// Path enemies fly with their local y pointing backwards, so their noses are drawn at the
// bottom of the picture; the follower faces its flight, nose at the top.

// Kind 0: a slim orange dart with swept wings.
SpritePtr DartSprite() {
    const float n = 112;
    auto sp = Sprite::Create(112, 112, 120);
    {
        SpritePainter p(*sp);
        p.Clear();
        const Vector2 hull[] = {{n * 0.5f, n * 0.94f}, {n * 0.9f, n * 0.18f},
                                {n * 0.62f, n * 0.3f}, {n * 0.5f, n * 0.08f},
                                {n * 0.38f, n * 0.3f}, {n * 0.1f, n * 0.18f}};
        p.FillPolygon(hull, kEmber);
        const Vector2 inner[] = {{n * 0.5f, n * 0.82f}, {n * 0.78f, n * 0.26f},
                                 {n * 0.6f, n * 0.34f}, {n * 0.5f, n * 0.2f},
                                 {n * 0.4f, n * 0.34f}, {n * 0.22f, n * 0.26f}};
        p.FillPolygon(inner, kOrange);
        p.StrokePolygon(hull, 2.5f, kHot);
        p.FillCircle({n * 0.5f, n * 0.56f}, n * 0.07f, kHot);
    }
    return Glow(sp, 8, 0.9f);
}

// Kind 1: a broad red bomber with two pods, slow to fire.
SpritePtr BomberSprite() {
    const float n = 128;
    auto sp = Sprite::Create(128, 128, 120);
    {
        SpritePainter p(*sp);
        p.Clear();
        const Vector2 hull[] = {{n * 0.5f, n * 0.88f},  {n * 0.8f, n * 0.62f},
                                {n * 0.84f, n * 0.28f}, {n * 0.5f, n * 0.14f},
                                {n * 0.16f, n * 0.28f}, {n * 0.2f, n * 0.62f}};
        p.FillPolygon(hull, kRed);
        p.StrokePolygon(hull, 3, kHot.WithAlpha(0.9f));
        p.FillEllipse({n * 0.14f, n * 0.46f}, {n * 0.09f, n * 0.2f}, kEmber);
        p.FillEllipse({n * 0.86f, n * 0.46f}, {n * 0.09f, n * 0.2f}, kEmber);
        p.FillCircle({n * 0.5f, n * 0.5f}, n * 0.14f, kDark);
        p.FillCircle({n * 0.5f, n * 0.5f}, n * 0.09f, kOrange);
        p.Line({n * 0.5f, n * 0.64f}, {n * 0.5f, n * 0.84f}, 4, kHot);
    }
    return Glow(sp, 9, 0.85f);
}

// Kind 2: a magenta hunter, a crescent around a glowing eye.
SpritePtr HunterSprite() {
    const float n = 112;
    auto sp = Sprite::Create(112, 112, 120);
    {
        SpritePainter p(*sp);
        p.Clear();
        const Vector2 hull[] = {{n * 0.5f, n * 0.96f},  {n * 0.7f, n * 0.6f},
                                {n * 0.94f, n * 0.34f}, {n * 0.66f, n * 0.4f},
                                {n * 0.5f, n * 0.12f},  {n * 0.34f, n * 0.4f},
                                {n * 0.06f, n * 0.34f}, {n * 0.3f, n * 0.6f}};
        p.FillPolygon(hull, kMagenta);
        p.StrokePolygon(hull, 2.5f, Color::Hex(0xFFC4F0));
        p.FillCircle({n * 0.5f, n * 0.56f}, n * 0.12f, kDark);
        p.FillRadialGradient({n * 0.5f, n * 0.56f}, n * 0.1f, kHot, kMagenta);
    }
    return Glow(sp, 8, 1.0f);
}

// Kind 3, the follower: a spiked red disc, nose up.
SpritePtr FollowerSprite() {
    const float n = 104;
    auto sp = Sprite::Create(104, 104, 120);
    {
        SpritePainter p(*sp);
        p.Clear();
        const Vector2 c{n * 0.5f, n * 0.5f};
        Vector2 star[16];
        for (int i = 0; i < 16; ++i) {
            const float a = (i * 22.5f - 90) * engine::kDeg2Rad;
            const float r = (i % 2 == 0 ? 0.47f : 0.3f) * n * (i == 0 ? 1.0f : 0.92f);
            star[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        }
        p.FillPolygon(star, kRed);
        p.StrokePolygon(star, 2, kOrange);
        p.FillCircle(c, n * 0.2f, kDark);
        p.FillRadialGradient(c, n * 0.16f, kHot, kEmber);
    }
    return Glow(sp, 8, 1.0f);
}

// Enemy shots: a red-orange bolt, an ember bomb, a magenta homing diamond.
SpritePtr BoltSprite() {
    auto sp = Sprite::Create(14, 34, 100);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.FillRoundedRect({1, 1, 12, 32}, 6, kEmber);
        p.FillRoundedRect({4, 4, 6, 26}, 3, kHot);
    }
    return Glow(sp, 5, 1.0f);
}

SpritePtr BombSprite() {
    auto sp = Sprite::Create(30, 30, 100);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.FillRadialGradient({15, 15}, 14, kHot, kRed);
        p.StrokeCircle({15, 15}, 12, 2, kOrange);
    }
    return Glow(sp, 5, 1.0f);
}

SpritePtr HomingSprite() {
    auto sp = Sprite::Create(22, 30, 100);
    {
        SpritePainter p(*sp);
        p.Clear();
        const Vector2 d[] = {{11, 1}, {21, 15}, {11, 29}, {1, 15}};
        p.FillPolygon(d, kMagenta);
        const Vector2 core[] = {{11, 7}, {16, 15}, {11, 23}, {6, 15}};
        p.FillPolygon(core, kHot);
    }
    return Glow(sp, 5, 1.0f);
}

// Planets: a lit sphere shaded pixel by pixel, with bands, spots or craters by kind, an
// atmosphere rim, and for some a ring.
struct PlanetLook {
    Color base, second, rim;
    float bands;  // stripes across the latitude; 0 for none
    float spots;  // how many craters or storms
    bool ring;
};

float Hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

// Smooth value noise in [0, 1].
float Noise(float x, float y) {
    const float ix = std::floor(x), iy = std::floor(y);
    const float fx = x - ix, fy = y - iy;
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1),
                d = Hash(ix + 1, iy + 1);
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

SpritePtr PlanetSprite(const PlanetLook& look, uint64_t seed) {
    constexpr int kSize = 176;
    constexpr float kPpu = 56;
    auto sp = Sprite::Create(kSize, kSize, kPpu);
    engine::Random rng(seed);
    const float ox = rng.Range(0.f, 50.f), oy = rng.Range(0.f, 50.f);
    struct Spot {
        float x, y, r;
    };
    std::vector<Spot> spots;
    for (int i = 0; i < static_cast<int>(look.spots); ++i)
        spots.push_back({rng.Range(-0.7f, 0.7f), rng.Range(-0.7f, 0.7f), rng.Range(0.06f, 0.18f)});
    const float c = kSize / 2.f;
    const float R = look.ring ? kSize * 0.3f : kSize * 0.42f;
    {
        SpritePainter p(*sp);
        p.Clear();
        if (look.ring) {
            // The far half of the ring, behind the sphere.
            p.FillEllipse({c, c}, {R * 1.75f, R * 0.42f}, look.rim.WithAlpha(0.55f));
        }
    }
    if (look.ring) {
        // Cut the ellipse's hole: FillEllipse blends, so clear it by hand.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f - c) / (R * 1.35f), dy = (y + 0.5f - c) / (R * 0.26f);
                if (dx * dx + dy * dy < 1) sp->SetPixel(x, y, {0, 0, 0, 0});
            }
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float nx = (x + 0.5f - c) / R, ny = (y + 0.5f - c) / R;
            const float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            const float nz = std::sqrt(1 - d2);
            // Light from the upper left, a little in front.
            const float light = std::clamp(-0.55f * nx - 0.6f * ny + 0.58f * nz, 0.0f, 1.0f);
            float t =
                Noise(nx * 3 + ox, ny * 3 + oy) * 0.6f + Noise(nx * 7 + oy, ny * 7 + ox) * 0.4f;
            if (look.bands > 0) t = 0.5f + 0.5f * std::sin(ny * look.bands + t * 2.4f);
            Color col = Mix(look.base, look.second, t);
            for (const auto& s : spots) {
                const float sx = nx - s.x, sy = ny - s.y;
                const float sd = std::sqrt(sx * sx + sy * sy);
                if (sd < s.r)
                    col = Mix(col, look.second, 0.35f + 0.4f * (1 - sd / s.r));
                else if (sd < s.r * 1.15f)
                    col = Mix(col, look.rim, 0.25f);
            }
            const float shade = 0.18f + 0.82f * light;
            col = {col.r * shade, col.g * shade, col.b * shade, 1};
            // Atmosphere: the rim lights up.
            const float rim = std::pow(1 - nz, 3.0f);
            col = Mix(col, look.rim, rim * 0.8f);
            const float edge = std::clamp((1 - std::sqrt(d2)) * R, 0.0f, 1.0f);
            const Color under = sp->GetPixel(x, y);
            col.a = edge;
            sp->SetPixel(x, y,
                         Mix(under, col.WithAlpha(1), edge).WithAlpha(std::max(under.a, edge)));
        }
    if (look.ring) {
        SpritePainter p(*sp);
        // The near half of the ring, over the sphere's lower side.
        for (int i = 0; i <= 48; ++i) {
            const float a0 = i / 48.f * 3.14159265f, a1 = (i + 1) / 48.f * 3.14159265f;
            const Vector2 q0{c + std::cos(a0) * R * 1.55f, c + std::sin(a0) * R * 0.34f};
            const Vector2 q1{c + std::cos(a1) * R * 1.55f, c + std::sin(a1) * R * 0.34f};
            p.Line(q0, q1, R * 0.16f, look.rim.WithAlpha(0.7f));
        }
    }
    return SpritePainter::WithGlow(*sp, 10, 0.55f, look.rim);
}

std::vector<SpritePtr> MakePlanets() {
    const PlanetLook looks[] = {
        {Color::Hex(0x2A6FD6), Color::Hex(0x3FBF6A), Color::Hex(0x8FD8FF), 0, 0,
         false},  // ocean world
        {Color::Hex(0xC9763A), Color::Hex(0xF2C48A), Color::Hex(0xFFD9A8), 9, 0,
         false},  // banded giant
        {Color::Hex(0x8A8F99), Color::Hex(0x4D525C), Color::Hex(0xCFD6E6), 0, 7,
         false},  // cratered rock
        {Color::Hex(0xD9B36A), Color::Hex(0x9C6B34), Color::Hex(0xFFE7B0), 6, 0,
         true},  // ringed giant
        {Color::Hex(0xB8E6FF), Color::Hex(0x6FA8DC), Color::Hex(0xE8FBFF), 0, 3,
         false},  // ice world
        {Color::Hex(0x3A0F0A), Color::Hex(0xFF5A1F), Color::Hex(0xFF9A5A), 0, 5,
         false},  // lava world
        {Color::Hex(0x6A3FB8), Color::Hex(0xD67FFF), Color::Hex(0xE6B8FF), 12, 1,
         false},  // violet storm giant
        {Color::Hex(0xE0A85A), Color::Hex(0xB5652E), Color::Hex(0xFFCF8A), 0, 4, false},  // desert
        {Color::Hex(0x2FA89C), Color::Hex(0x1B5E7A), Color::Hex(0x9CFFE8), 7, 0,
         true},  // teal ringed
        {Color::Hex(0xD94A6A), Color::Hex(0x7A1E3A), Color::Hex(0xFFB0C8), 0, 6,
         false},  // rose rock
    };
    std::vector<SpritePtr> out;
    uint64_t seed = 4101;
    for (const auto& l : looks) out.push_back(PlanetSprite(l, seed++));
    return out;
}

// Meteors: lumpy grey-brown rocks with a few pits.
SpritePtr MeteorSprite(uint64_t seed) {
    constexpr int kSize = 72;
    auto sp = Sprite::Create(kSize, kSize, 80);
    engine::Random rng(seed);
    {
        SpritePainter p(*sp);
        p.Clear();
        const float c = kSize / 2.f;
        Vector2 rock[11];
        for (int i = 0; i < 11; ++i) {
            const float a = i / 11.f * 2 * 3.14159265f;
            const float r = kSize * rng.Range(0.3f, 0.45f);
            rock[i] = {c + std::cos(a) * r, c + std::sin(a) * r};
        }
        const Color stone = Mix(Color::Hex(0x7A6A5C), Color::Hex(0x8C8C96), rng.value());
        p.FillPolygon(rock, stone);
        p.StrokePolygon(rock, 2, Color::Hex(0xC8B8A8, 0.8f));
        for (int i = 0; i < 4; ++i)
            p.FillCircle({c + rng.Range(-12.f, 12.f), c + rng.Range(-12.f, 12.f)},
                         rng.Range(2.5f, 6.f), Color::Hex(0x3E342C, 0.8f));
    }
    return Glow(sp, 4, 0.35f);
}

std::vector<SpritePtr> MakeMeteors() {
    std::vector<SpritePtr> out;
    for (uint64_t s = 0; s < 4; ++s) out.push_back(MeteorSprite(7301 + s));
    return out;
}

// The target star's ring: dashes of warm light around the planet.
SpritePtr TargetRingSprite() {
    constexpr int kSize = 240;
    auto sp = Sprite::Create(kSize, kSize, 56);
    {
        SpritePainter p(*sp);
        p.Clear();
        const float c = kSize / 2.f, r = kSize * 0.42f;
        for (int i = 0; i < 16; ++i) {
            const float a0 = i / 16.f * 2 * 3.14159265f, a1 = a0 + 0.22f;
            p.Line({c + std::cos(a0) * r, c + std::sin(a0) * r},
                   {c + std::cos(a1) * r, c + std::sin(a1) * r}, 5, Color::Hex(0xFF6A3D));
        }
        p.StrokeCircle({c, c}, r * 0.9f, 1.5f, Color::Hex(0xFFC94A, 0.6f));
    }
    return Glow(sp, 8, 0.9f);
}

SpritePtr DotSprite() {
    auto sp = Sprite::Create(32, 32, 4);
    {
        SpritePainter p(*sp);
        p.Clear();
        p.FillCircle({16, 16}, 14, Color(1, 1, 1, 1));
    }
    return sp;
}

struct Art {
    SpritePtr enemy[4], bolt, bomb, homing, ring, dot;
};

const Art& Pictures() {
    static const Art art = [] {
        Art a;
        a.enemy[0] = DartSprite();
        a.enemy[1] = BomberSprite();
        a.enemy[2] = HunterSprite();
        a.enemy[3] = FollowerSprite();
        a.bolt = BoltSprite();
        a.bomb = BombSprite();
        a.homing = HomingSprite();
        a.ring = TargetRingSprite();
        a.dot = DotSprite();
        return a;
    }();
    return art;
}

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

void PathEnemyBuild(GameObject& root, int kind) {
    const auto& t = EnemyContent::Templates();
    const auto& pt = PlayerContent::Templates();
    root.tag = "Enemy";
    root.layer = PlayLayers::Enemy;
    Picture(root, Pictures().enemy[kind], kOrderEnemy);
    root.AddComponent<engine::CircleCollider2D>(kEnemyRadius);
    auto& e = root.AddComponent<Enemy>();
    e.Projectile = kind == 0 ? &t.bolt : (kind == 1 ? &t.bomb : &t.homing);
    e.projectileIsPooled = true;
    e.destructionVFX = &pt.explosion;
    e.hitRayEffect = &pt.hitFlash;
    e.isPooled = true;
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
}

int& MiniMapLayer() {
    static int layer = -1;
    return layer;
}

void PlanetBuild(GameObject& root) {
    const Art& art = Pictures();
    Scene& scene = root.scene();
    root.tag = "Planet";
    root.layer = PlayLayers::World;
    root.AddComponent<engine::CircleCollider2D>(EnemyContent::kStarRadius);
    auto& icon = scene.CreateObject("PlanetIcon", &root);
    auto& iconR = Picture(icon, EnemyContent::PlanetPictures().front(), kOrderStar);
    auto& ring = scene.CreateObject("TargetMark", &root);
    Picture(ring, art.ring, kOrderStarRing);
    ring.SetActive(false);
    auto& planet = root.AddComponent<ClsPlanet>();
    planet.PlanetIcon = &iconR;
    planet.TargetMark = &ring;
    if (MiniMapLayer() >= 0) {
        auto& dot = scene.CreateObject("PlanetMiniMap", &root);
        dot.layer = MiniMapLayer();
        planet.PlanetMiniMap = &Picture(dot, art.dot, kOrderStar);
    }
}

EnemyTemplates MakeTemplates() {
    EnemyTemplates t;
    const char* names[4] = {"EnemyDart", "EnemyBomber", "EnemyHunter", "EnemyFollow"};
    for (int k = 0; k < 3; ++k)
        t.enemy[k] = {names[k], [k](GameObject& r) { PathEnemyBuild(r, k); }};
    t.enemy[3] = {names[3], [](GameObject& r) { FollowerBuild(r); }};
    t.bolt = {"EnemyBolt", [](GameObject& r) { ShotBuild(r, Pictures().bolt, kBoltSpeed); }};
    t.homing = {"EnemyHoming", [](GameObject& r) {
                    ShotBuild(r, Pictures().homing, kHomingSpeed);
                    r.AddComponent<EnemyHomingProjectile>();
                }};
    t.bomb = {"EnemyBomb", [](GameObject& r) {
                  r.layer = PlayLayers::EnemyShot;
                  auto& sc = r.AddComponent<ScatteringProjectilesCreator>();
                  sc.projectile = &EnemyContent::Templates().bolt;
                  sc.isPooled = true;
              }};
    t.planet = {"RoutePlanet", [](GameObject& r) { PlanetBuild(r); }};
    return t;
}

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

const std::vector<SpritePtr>& EnemyContent::PlanetPictures() {
    static const std::vector<SpritePtr> pics = MakePlanets();
    return pics;
}

const std::vector<SpritePtr>& EnemyContent::MeteorPictures() {
    static const std::vector<SpritePtr> pics = MakeMeteors();
    return pics;
}

const EnemyTemplates& EnemyContent::Templates() {
    static const EnemyTemplates templates = MakeTemplates();
    return templates;
}

void EnemyContent::Build(Scene& scene, GameObject* world, const EnemySlots& slots) {
    const EnemyTemplates& t = Templates();
    MiniMapLayer() = slots.miniMapLayer;
    GameObject* ship = slots.ship ? slots.ship : Child(world, "Player");

    // The pool sits at the scene's root (the ship's content makes it).
    if (auto* poolObj = scene.Find("PoolingController"))
        if (auto* pool = poolObj->GetComponent<PoolingController>()) {
            for (const auto& e : t.enemy) pool->poolingObjectsClass.push_back({e, kPoolEnemies});
            pool->poolingObjectsClass.push_back({t.bolt, kPoolBolts});
            pool->poolingObjectsClass.push_back({t.bomb, kPoolBombs});
            pool->poolingObjectsClass.push_back({t.homing, kPoolHoming});
            // Drops wait up to 20 s where they fell: room for a busy field of them.
            for (const auto* drop : slots.drops)
                if (drop) pool->poolingObjectsClass.push_back({*drop, kPoolDrops});
            if (slots.meteor) pool->poolingObjectsClass.push_back({*slots.meteor, kPoolMeteors});
        }

    auto& root = scene.CreateObject("Enemies", world);

    // The director with its spawn ring around the ship. Anchor 0 is the centre and unused;
    // the meteors start on the ring facing inwards.
    auto& waveObj = scene.CreateObject("WaveNew", &root);
    auto& wave = waveObj.AddComponent<WaveNew>();
    for (int k = 0; k < 4; ++k) wave.enemy[k] = &t.enemy[k];
    wave.TransPlayer = ship;
    wave.mBGUnit = slots.meteor;
    auto& ring = scene.CreateObject("SPos", ship ? ship : &root);
    wave.SPos[0] = &scene.CreateObject("SPos0", &ring);
    // The anchors sit on the sides and corners of a rectangle, so that every release lands
    // outside the portrait view, the corners included.
    const int sides[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int i = 1; i <= 8; ++i) {
        const float x = sides[i - 1][0] * kAnchorX, y = sides[i - 1][1] * kAnchorY;
        auto& anchor = scene.CreateObject("SPos" + std::to_string(i), &ring);
        anchor.transform().localPosition = {x, y, 0};
        anchor.transform().localEulerZ =
            std::atan2(y, x) * engine::kRad2Deg + 90;  // local up at the centre
        wave.SPos[i] = &anchor;
    }
    if (ship) BuildBounds(scene, ship);

    auto& gcObj = scene.CreateObject("GameController", &root);
    auto& gc = gcObj.AddComponent<GameController>();
    gc.coinTemplate = slots.drops[0];
    gc.Res1Template = slots.drops[1];
    gc.DiaTemplate = slots.drops[2];
    gc.ShowTemplate = slots.rewardNumber;
    gc.ParentShow = slots.rewardParent;
    gc.DropParent = world;

    auto& pmObj = scene.CreateObject("ClsPlanetMgr", &root);
    auto& pm = pmObj.AddComponent<ClsPlanetMgr>();
    pm.m_Planet = &t.planet;
    pm.ScrollViewCont =
        slots.planetParent ? slots.planetParent : &scene.CreateObject("GOPlanet", world);
    pm.PlanetSpr = PlanetPictures();
    pm.MeteorSpr = MeteorPictures();
}

}  // namespace starsail::content
