#include "content/SceneryContent.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/Palette.h"
#include "enemies/ClsPlanetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "player/BGParallax.h"
#include "player/Backdrop.h"
#include "player/BonusCoin.h"
#include "player/BonusEffect.h"
#include "player/ClsBGMeteor.h"
#include "player/ClsBGUnit.h"
#include "player/Coin.h"
#include "player/MoveBG.h"
#include "player/PlayLayers.h"
#include "player/Player.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::SpritePainter;
using engine::Vector2;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

constexpr float kTilePpu = 10;  // the tiles' nebulae are soft: few pixels serve
constexpr uint64_t kArtSeed = 0x5CE9E21;
constexpr float kPlanetAcross = 2;   // a backdrop planet's picture, before its size kind
constexpr float kFarTile = 16;       // the far star layer's tile, world units
constexpr float kFarFactor = 0.45f;  // how fast the far stars pass, of the ship's speed

// The pictures of the backdrop and the pickups, painted once per run.
struct Pictures {
    SpritePtr tile;
    SpritePtr near, far;
    std::vector<SpritePtr> planets;
    std::vector<SpritePtr> meteors;
    std::array<SpritePtr, 3> drops;
    SpritePtr coin;
    SpritePtr miniShip, miniArrow;
};

// A far nebula; the glows wrap round the edges so tiles meet without a seam.
SpritePtr TilePicture(float widthUnits, float heightUnits) {
    const int w = static_cast<int>(widthUnits * kTilePpu),
              h = static_cast<int>(heightUnits * kTilePpu);
    auto s = Sprite::Create(w, h, kTilePpu);
    s->name = "BGTile";
    engine::Random rng(kArtSeed);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    SpritePainter p(*s);
    p.Clear();
    const Color clouds[3] = {Color::Hex(0x2A2F8A, 0.22f), Color::Hex(0x5A1F7A, 0.16f),
                             Color::Hex(0x0F5A7A, 0.16f)};
    for (int i = 0; i < 9; ++i) {
        const Vector2 c{rng.Range(0.f, fw), rng.Range(0.f, fh)};
        const float r = rng.Range(fw * 0.18f, fw * 0.4f);
        const Color col = clouds[i % 3];
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Vector2 at{c.x + dx * fw, c.y + dy * fh};
                if (at.x + r < 0 || at.x - r > fw || at.y + r < 0 || at.y - r > fh) continue;
                p.FillRadialGradient(at, r, col, col.WithAlpha(0));
            }
    }
    return s;
}

// The near stars, fixed in the world over the tiles: white and pale blue, a few glowing.
SpritePtr NearPicture(float units) {
    constexpr float kPpu = 64;
    const int n = static_cast<int>(units * kPpu);
    auto s = Sprite::Create(n, n, kPpu);
    s->name = "BGNear";
    engine::Random rng(kArtSeed + 3);
    SpritePainter p(*s);
    p.Clear();
    const float f = static_cast<float>(n);
    const int stars = static_cast<int>(units * units * 1.6f);
    for (int i = 0; i < stars; ++i) {
        const Vector2 at{rng.Range(6.f, f - 6), rng.Range(6.f, f - 6)};
        const float bright = rng.Range(0.3f, 0.95f);
        const bool big = rng.value() < 0.06f;
        const float r = big ? rng.Range(2.4f, 3.8f) : rng.Range(0.9f, 1.9f);
        const Color c =
            rng.value() < 0.25f ? Color(0.7f, 0.85f, 1, bright) : Color(1, 0.97f, 0.92f, bright);
        if (big) p.FillRadialGradient(at, r * 3.f, c.WithAlpha(0.3f), c.WithAlpha(0));
        p.FillCircle(at, r, c);
    }
    return s;
}

// The far layer: many small dim stars, a few with a blue tint.
SpritePtr FarPicture(float units) {
    constexpr float kPpu = 64;
    const int n = static_cast<int>(units * kPpu);
    auto s = Sprite::Create(n, n, kPpu);
    s->name = "BGFar";
    engine::Random rng(kArtSeed + 7);
    SpritePainter p(*s);
    p.Clear();
    const float f = static_cast<float>(n);
    const int stars = static_cast<int>(units * units * 2.2f);
    for (int i = 0; i < stars; ++i) {
        const Vector2 at{rng.Range(1.f, f - 1), rng.Range(1.f, f - 1)};
        const float a = rng.Range(0.18f, 0.5f);
        const Color c = rng.value() < 0.3f ? Color(0.65f, 0.78f, 1, a) : Color(0.9f, 0.92f, 1, a);
        p.FillCircle(at, rng.Range(0.8f, 1.6f), c);
    }
    return s;
}

// A planet: a shaded disc with bands, some with a ring or a thin atmosphere.
SpritePtr PlanetPicture(engine::Random& rng, int variant) {
    constexpr int kSize = 256;
    auto s = Sprite::Create(kSize, kSize, 128);
    s->name = "BGPlanet" + std::to_string(variant);
    static const unsigned kLight[8] = {0x6FD6FF, 0xFFB36B, 0xB58CFF, 0x8CFFC1,
                                       0xFF8CB4, 0xFFE08C, 0x8CA8FF, 0xD0D6E8};
    static const unsigned kDark[8] = {0x123A6E, 0x6E2A12, 0x2E176E, 0x0F5A3A,
                                      0x6E1236, 0x6E4A12, 0x16246E, 0x3A3F52};
    const Color light = Color::Hex(kLight[variant % 8]), dark = Color::Hex(kDark[variant % 8]);
    const bool ring = variant % 3 == 1;
    const float R = ring ? 64 : 92;
    const Vector2 c{kSize / 2.f, kSize / 2.f};
    {
        SpritePainter p(*s);
        p.Clear();
        p.FillCircle(c, R + 6, light.WithAlpha(0.18f));  // atmosphere
        // Lit from the upper left: discs shrinking towards the light, dark to light, each
        // inside the last, so the shading never leaves the planet's outline.
        constexpr int kSteps = 28;
        const Vector2 lightDir{-0.42f * R, -0.42f * R};
        for (int i = 0; i < kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            const float k = t * t * (3 - 2 * t);
            const Color col(dark.r + (light.r - dark.r) * k, dark.g + (light.g - dark.g) * k,
                            dark.b + (light.b - dark.b) * k, 1);
            p.FillCircle({c.x + lightDir.x * t, c.y + lightDir.y * t}, R * (1 - t * 0.92f), col);
        }
        // Bands, kept inside the disc.
        const int bands = 2 + variant % 3;
        for (int i = 0; i < bands; ++i) {
            const float y = rng.Range(-0.55f, 0.55f) * R;
            const float half = std::sqrt(std::max(0.f, R * R - y * y)) * 0.85f;
            p.FillEllipse({c.x, c.y + y}, {half, R * rng.Range(0.03f, 0.07f)},
                          dark.WithAlpha(0.3f));
        }
        if (ring) {
            std::vector<Vector2> pts;
            for (int i = 0; i <= 48; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 48.f;
                pts.push_back({c.x + std::cos(a) * R * 1.8f, c.y + std::sin(a) * R * 0.4f});
            }
            p.StrokePolygon(pts, 7, light.WithAlpha(0.65f));
        }
    }
    return s;
}

SpritePtr MeteorPicture(engine::Random& rng, int variant) {
    constexpr int kSize = 96;
    auto s = Sprite::Create(kSize, kSize, 100);
    s->name = "BGMeteor" + std::to_string(variant);
    const Vector2 c{kSize / 2.f, kSize / 2.f};
    std::vector<Vector2> rock;
    const int n = 9 + variant;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float r = rng.Range(26.f, 40.f);
        rock.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    {
        SpritePainter p(*s);
        p.Clear();
        p.FillPolygon(rock, Color::Hex(0x6A5A52));
        p.FillRadialGradient({c.x - 10, c.y - 10}, 34, Color::Hex(0xB09A88, 0.8f),
                             Color::Hex(0x4A3A34, 0));
        for (int i = 0; i < 3; ++i)
            p.FillCircle({c.x + rng.Range(-16.f, 16.f), c.y + rng.Range(-16.f, 16.f)},
                         rng.Range(4.f, 8.f), Color::Hex(0x3A2E2A, 0.8f));
        p.StrokePolygon(rock, 2, Color::Hex(0xD8C0A8, 0.5f));
    }
    return s;
}

// Money a gold coin, Titanium a silver-blue hexagon, Diamonds a pale pink gem.
SpritePtr DropPicture(int kind) {
    constexpr int kSize = 72;
    auto s = Sprite::Create(kSize, kSize, 100);
    s->name = "Drop" + std::to_string(kind);
    const Vector2 c{kSize / 2.f, kSize / 2.f};
    {
        SpritePainter p(*s);
        p.Clear();
        if (kind == 1) {
            p.FillCircle(c, 26, Palette::kGold);
            p.StrokeCircle(c, 20, 3, Color::Hex(0xFFF1B8));
            p.FillRect({c.x - 3, c.y - 11, 6, 22}, Color::Hex(0xB07A10));
        } else if (kind == 2) {
            std::vector<Vector2> hex;
            for (int i = 0; i < 6; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 6.f + 0.5236f;
                hex.push_back({c.x + std::cos(a) * 27, c.y + std::sin(a) * 27});
            }
            p.FillPolygon(hex, Palette::kTitanium);
            p.StrokePolygon(hex, 3, Color::Hex(0xEAF4FF));
            p.FillCircle(c, 8, Color::Hex(0x6A88A8));
        } else {
            const std::array<Vector2, 5> gem{Vector2{c.x, c.y + 28},
                                             {c.x - 26, c.y - 4},
                                             {c.x - 14, c.y - 20},
                                             {c.x + 14, c.y - 20},
                                             {c.x + 26, c.y - 4}};
            p.FillPolygon(gem, Palette::kDiamond);
            p.StrokePolygon(gem, 3, Color::Hex(0xFF9CCB));
            p.Line({c.x - 26, c.y - 4}, {c.x + 26, c.y - 4}, 2, Color::Hex(0xFF9CCB, 0.8f));
        }
    }
    const Color glow =
        kind == 1 ? Palette::kGold : (kind == 2 ? Palette::kTitanium : Palette::kDiamond);
    return SpritePainter::WithGlow(*s, 8, 0.9f, glow);
}

// The minimap's ship: a cyan arrowhead; the target arrow: a gold chevron. Both point up.
SpritePtr MiniShipPicture() {
    auto s = Sprite::Create(128, 128, 64);
    {
        SpritePainter p(*s);
        p.Clear();
        const std::array<Vector2, 4> hull{Vector2{64, 6}, {112, 118}, {64, 92}, {16, 118}};
        p.FillPolygon(hull, Palette::kAccent);
        p.StrokePolygon(hull, 5, Color(1, 1, 1, 0.95f));
    }
    return s;
}

SpritePtr MiniArrowPicture() {
    auto s = Sprite::Create(96, 72, 64);
    {
        SpritePainter p(*s);
        p.Clear();
        const std::array<Vector2, 3> tip{Vector2{48, 4}, {92, 68}, {4, 68}};
        p.FillPolygon(tip, Palette::kGold);
        p.StrokePolygon(tip, 4, Color::Hex(0xFFF1B8));
    }
    return s;
}

const Pictures& Art() {
    static const Pictures pics = [] {
        Pictures p;
        engine::Random rng(kArtSeed + 1);
        p.tile = TilePicture(27, 38.5f);
        p.near = NearPicture(kFarTile);
        p.far = FarPicture(kFarTile);
        for (int i = 0; i < 8; ++i) p.planets.push_back(PlanetPicture(rng, i));
        for (int i = 0; i < 3; ++i) p.meteors.push_back(MeteorPicture(rng, i));
        for (int k = 1; k <= 3; ++k) p.drops[static_cast<size_t>(k - 1)] = DropPicture(k);
        p.coin = p.drops[0];
        p.miniShip = MiniShipPicture();
        p.miniArrow = MiniArrowPicture();
        return p;
    }();
    return pics;
}

void Renderer(GameObject& obj, const SpritePtr& sprite, int order) {
    auto& r = obj.AddComponent<engine::SpriteRenderer>(sprite);
    r.sortingOrder = order;
}

// A floating number: a centred text that rises for three seconds.
engine::Template NumberTemplate(const char* name, Color colour) {
    return {name, [colour](GameObject& root) {
                auto& rt = root.AddComponent<engine::RectTransform>();
                rt.sizeDelta = {600, 110};
                auto& text = root.AddComponent<engine::Text>();
                text.fontSize = 72;
                text.bold = true;
                text.color = colour;
                text.alignment = engine::TextAlign::MiddleCenter;
                text.outlineWidth = 4;
                text.outlineColor = Color(0, 0, 0, 0.7f);
                auto& fx = root.AddComponent<BonusEffect>();
                fx.lblscore = &text;
                fx.Kind_ = 1;
            }};
}

SceneryTemplates MakeTemplates() {
    SceneryTemplates t;
    for (int k = 1; k <= 3; ++k) {
        t.drop[static_cast<size_t>(k - 1)] = {
            "Drop" + std::to_string(k), [k](GameObject& root) {
                root.layer = PlayLayers::Drop;
                root.tag = "Bonus";
                Renderer(root, Art().drops[static_cast<size_t>(k - 1)], 5);
                root.AddComponent<engine::CircleCollider2D>(0.4f);
                auto& bc = root.AddComponent<BonusCoin>();
                bc.BKind = k;
            }};
    }
    t.coin = {"Coin", [](GameObject& root) {
                  root.layer = PlayLayers::Drop;
                  Renderer(root, Art().coin, 5);
                  root.AddComponent<engine::CircleCollider2D>(0.4f);
                  root.AddComponent<Coin>();
              }};
    t.meteor = {"BGMeteor", [](GameObject& root) {
                    root.layer = SceneryContent::kTileLayer;
                    Renderer(root, Art().meteors[0], SceneryContent::kSortMeteor);
                    root.AddComponent<ClsBGMeteor>().isPooled = true;
                }};
    t.bgPlanet = {"BGUnitPlanet", [](GameObject& root) {
                      root.layer = SceneryContent::kTileLayer;
                      auto& unit = root.AddComponent<ClsBGUnit>();
                      auto& icon = root.scene().CreateObject("PlanetIcon", &root);
                      icon.layer = SceneryContent::kTileLayer;
                      auto& r = icon.AddComponent<engine::SpriteRenderer>(Art().planets[0]);
                      r.sortingOrder = SceneryContent::kSortPlanet;
                      r.color = Color(0.72f, 0.74f, 0.86f, 0.85f);
                      unit.PlanetIcon = &r;
                      unit.iconSize = kPlanetAcross;
                  }};
    t.rewardNumber = NumberTemplate("RewardShow", Palette::kGold);
    t.repairNumber = NumberTemplate("RecoveryShow", Color::Hex(0x7DFFB0));
    return t;
}

GameObject* gRewardParent = nullptr;

GameObject* NumberParent(Scene& scene, GameObject* given, GameObject* canvas, const char* name,
                         float y) {
    if (given || !canvas) return given;
    return &engine::ui::CreateRect(scene, canvas, name, engine::ui::kCenter, {0, y}, {600, 110});
}

GameObject* FindShip(GameObject* world) {
    if (!world) return nullptr;
    for (auto* child : world->children())
        if (child->GetComponent<Player>()) return child;
    return nullptr;
}

}  // namespace

const SceneryTemplates& SceneryContent::Templates() {
    static const SceneryTemplates templates = MakeTemplates();
    return templates;
}

GameObject* SceneryContent::RewardShowParent() {
    return gRewardParent;
}

void SceneryContent::ShowReward(double value) {
    if (gRewardParent) BonusEffect::Show(Templates().rewardNumber, gRewardParent, value);
}

void SceneryContent::Build(Scene& scene, GameObject* world, GameObject* canvas,
                           const SceneryRefs& refs) {
    const Pictures& art = Art();
    const SceneryTemplates& t = Templates();

    // The tiles' areas meet only the ship; the minimap's markers meet nothing.
    auto& physics = scene.physics();
    for (int l = 0; l < engine::Physics2D::kMaxLayers; ++l) {
        physics.SetLayerCollision(kTileLayer, l, l == PlayLayers::Player);
        physics.SetLayerCollision(kMiniMapLayer, l, false);
    }

    GameObject* ship = refs.ship ? refs.ship : FindShip(world);
    if (!ship) return;
    auto* player = ship->GetComponent<Player>();

    auto& backdrop = ship->AddComponent<Backdrop>();
    backdrop.player = player;
    backdrop.mBGUnitPlanet = &t.bgPlanet;

    // The nine tiles, each scaled to its size so that planets are placed within it in -0.5..0.5.
    auto& grid = scene.CreateObject("BGGrid", world);
    GameObject** fields[9] = {&backdrop.BG1, &backdrop.BG2, &backdrop.BG3,
                              &backdrop.BG4, &backdrop.BG5, &backdrop.BG6,
                              &backdrop.BG7, &backdrop.BG8, &backdrop.BG9};
    for (int k = 1; k <= 9; ++k) {
        auto& tile = scene.CreateObject("BG" + std::to_string(k), &grid);
        tile.layer = kTileLayer;
        tile.transform().localScale = {backdrop.BGPx_, backdrop.BGPy_, 1};
        const int col = (k - 1) % 3 - 1, row = 1 - (k - 1) / 3;
        tile.transform().localPosition = {col * backdrop.BGPx_, row * backdrop.BGPy_, 0};
        tile.AddComponent<engine::BoxCollider2D>(Vector2{1, 1});
        tile.AddComponent<MoveBG>().BGKind_ = k;
        auto& pic = scene.CreateObject("BGArt", &tile);
        pic.layer = kTileLayer;
        pic.transform().localScale = {1 / backdrop.BGPx_, 1 / backdrop.BGPy_, 1};
        Renderer(pic, art.tile, kSortTile);
        *fields[k - 1] = &tile;
    }

    // Star layers: far ones behind the tiles passing slower than the ship, near ones fixed in
    // the world over them.
    const struct {
        const char* name;
        float factor;
        const SpritePtr* picture;
        int order;
    } layers[] = {{"BGFar", kFarFactor, &art.far, kSortFar}, {"BGNear", 1, &art.near, kSortNear}};
    for (const auto& l : layers) {
        auto& group = scene.CreateObject(l.name, world);
        auto& parallax = group.AddComponent<BGParallax>();
        parallax.follow = ship;
        parallax.factor = l.factor;
        parallax.tileWidth = parallax.tileHeight = kFarTile;
        for (int i = 0; i < 9; ++i) {
            auto& t = scene.CreateObject(std::string(l.name) + std::to_string(i + 1), &group);
            t.layer = kTileLayer;
            Renderer(t, *l.picture, l.order);
            parallax.tiles[static_cast<size_t>(i)] = &t;
        }
    }

    // The minimap: markers on the ship at half scale (so that the arrow's circle stays inside
    // the view at every zoom), and a camera riding on the ship that draws only them and the
    // route stars.
    auto& miniRoot = scene.CreateObject("MiniMapRoot", ship);
    miniRoot.layer = kMiniMapLayer;
    miniRoot.transform().localScale = {0.5f, 0.5f, 1};
    GameObject* miniShip = player ? player->MiniMapShip_ : nullptr;
    GameObject* miniArrow = player ? player->MiniMapArrow_ : nullptr;
    if (!miniShip) {
        miniShip = &scene.CreateObject("MiniMapShip", &miniRoot);
        miniShip->layer = kMiniMapLayer;
        Renderer(*miniShip, art.miniShip, 50);
    }
    if (!miniArrow) {
        miniArrow = &scene.CreateObject("MiniMapArrow", &miniRoot);
        miniArrow->layer = kMiniMapLayer;
        Renderer(*miniArrow, art.miniArrow, 51);
    }
    if (player) {
        player->MiniMapShip_ = miniShip;
        player->MiniMapArrow_ = miniArrow;
    }
    if (auto* mainCam = ship->FindChild("Main Camera"))
        if (auto* cam = mainCam->GetComponent<engine::Camera>())
            cam->cullingMask &= ~(1u << kMiniMapLayer);

    auto& camObj = scene.CreateObject("MiniMapCamera", ship);
    camObj.transform().localPosition = {0, 0, -20};
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = kMiniMapFirstSize;
    cam.backgroundColor = Color::Hex(0x081030);
    cam.cullingMask = (1u << kMiniMapLayer) | PlayLayers::Mask(PlayLayers::World);
    cam.depth = 10;
    backdrop.MiniMapCamera = &cam;
    if (refs.miniMapView) {
        engine::ui::CreateCameraView(scene, refs.miniMapView, "MiniMapCameraView",
                                     engine::ui::kStretch, {}, {}, &cam);
    } else {
        // Without a place in the interface it would draw over the whole window.
        cam.SetEnabled(false);
    }
    if (refs.miniMapStepLabel)
        backdrop.txtMiniMapRate = refs.miniMapStepLabel->GetComponent<engine::Text>();
    backdrop.MinaMapsetScale();

    // Floating numbers: repairs over the ship, rewards a little higher.
    if (player) {
        player->RecoveryShow = &t.repairNumber;
        player->RecoveryShowParent =
            NumberParent(scene, refs.recoveryShowParent, canvas, "RecoveryShowParent", 220);
    }
    gRewardParent = NumberParent(scene, refs.rewardShowParent, canvas, "RewardShowParent", 360);
}

}  // namespace starsail::content
