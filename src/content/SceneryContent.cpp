/*
 * Paints the backdrop and pickup art, defines templates for drops, meteors, planets and floating
 * numbers, and assembles the moving sky and the minimap around the ship. Art and Templates each
 * fill a static on first use, and the template builders fetch their pictures from Art when they
 * run. Build needs a ship: it sets the layer collisions, attaches a Backdrop to the ship, gives it
 * nine tiles and a minimap camera, and links the number parents. ShowReward later uses the reward
 * parent that Build stored.
 */
#include "content/SceneryContent.h"

#include <array>
#include <memory>
#include <vector>

#include "content/Palette.h"
#include "content/art/MeteorPainter.h"
#include "content/art/PickupPainter.h"
#include "content/art/PlanetPainter.h"
#include "content/art/ShipPainter.h"
#include "content/art/SkyPainter.h"
#include "enemies/ClsPlanetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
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
#include "player/TargetPointer.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::Vector2;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

// The generator and the sky painters take this value plus a fixed offset as seed, so each gets its
// own seed and none depends on the clock.
constexpr uint64_t kArtSeed = 0x5CE9E21;
constexpr float kPlanetAcross = 2;   // a backdrop planet's picture, before its size kind
// Used both as the size the star pictures are painted at and as the parallax tile size, for the
// near layer too. The two uses must agree, or the star tiles would overlap or leave gaps.
constexpr float kFarTile = 16;       // the far star layer's tile, world units
constexpr float kFarFactor = 0.45f;  // how fast the far stars pass, of the ship's speed

// The pictures of the backdrop and the pickups, painted once per run.
struct Pictures {
    SpritePtr tile;
    SpritePtr near, far;
    std::vector<SpritePtr> planets;
    std::vector<SpritePtr> meteors;
    // Indexed by drop kind minus one: kind 1 is at index 0 and kind 3 at index 2.
    std::array<SpritePtr, 3> drops;
    SpritePtr coin;
    SpritePtr miniShip, miniArrow;
};

// The lambda fills a function static, so painting happens on the first call and later calls return
// the same pictures. Callers may keep references into it, as Build does with the star pictures.
const Pictures& Art() {
    static const Pictures pics = [] {
        Pictures p;
        engine::Random rng(kArtSeed + 1);
        p.tile = SkyPainter::Nebula(27, 38.5f, kArtSeed);
        p.near = SkyPainter::NearStars(kFarTile, kArtSeed + 3);
        p.far = SkyPainter::FarStars(kFarTile, kArtSeed + 7);
        // Planets and meteors are given the same generator one after the other, so changing the
        // number or order of the planets can change the meteors as well.
        for (int i = 0; i < 8; ++i) p.planets.push_back(PlanetPainter::Backdrop(rng, i));
        for (int i = 0; i < 3; ++i) p.meteors.push_back(MeteorPainter::Backdrop(rng, i));
        for (int k = 1; k <= 3; ++k) p.drops[static_cast<size_t>(k - 1)] = PickupPainter::Drop(k);
        // Shares the sprite of the first drop rather than painting another, so the coin looks like
        // drop kind 1.
        p.coin = p.drops[0];
        p.miniShip = ShipPainter::MiniMapShip();
        p.miniArrow = ShipPainter::MiniMapArrow();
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
    // The colour is captured by value because the builder runs after this function has returned.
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
    // k is captured by value, so each builder keeps its own kind: k = 2 makes "Drop2", stored at
    // index 1, with picture index 1 and BKind 2.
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
                    // Marks the meteor as coming from a pool; the drop templates set no such flag.
                    root.AddComponent<ClsBGMeteor>().isPooled = true;
                }};
    t.bgPlanet = {"BGUnitPlanet", [](GameObject& root) {
                      root.layer = SceneryContent::kTileLayer;
                      auto& unit = root.AddComponent<ClsBGUnit>();
                      // The picture sits on a child, so the unit can scale and move it apart from
                      // the root. The layer is set on both objects, because the camera masks
                      // choose what to draw by layer.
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

// Borrowed, not owned: the group belongs to the scene. It is null until a Build has found a ship,
// and a later such Build replaces it.
GameObject* gRewardParent = nullptr;

GameObject* NumberParent(Scene& scene, GameObject* given, GameObject* canvas, const char* name,
                         float y) {
    // A group supplied by the caller wins, and then the name and y are ignored. With neither a
    // group nor a canvas the result is null, and ShowReward then shows nothing.
    if (given || !canvas) return given;
    return &engine::ui::CreateRect(scene, canvas, name, engine::ui::kCenter, {0, y}, {600, 110});
}

// Looks only at the direct children of world and takes the first with a Player component. A ship
// nested deeper has to be passed in through SceneryRefs.
GameObject* FindShip(GameObject* world) {
    if (!world) return nullptr;
    for (auto* child : world->children())
        if (child->GetComponent<Player>()) return child;
    return nullptr;
}

}  // namespace

const SceneryTemplates& SceneryContent::Templates() {
    // Lives until the program ends, which matters because Build hands out addresses of single
    // templates to the backdrop and the player.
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
    // Every layer is set explicitly, so earlier settings for these two layers do not survive. For
    // the tile layer the comparison is true only when l is the Player layer.
    for (int l = 0; l < engine::Physics2D::kMaxLayers; ++l) {
        physics.SetLayerCollision(kTileLayer, l, l == PlayLayers::Player);
        physics.SetLayerCollision(kMiniMapLayer, l, false);
    }

    GameObject* ship = refs.ship ? refs.ship : FindShip(world);
    // Everything below hangs on the ship, so without one Build ends here with only the collision
    // settings made.
    if (!ship) return;
    // May be null when refs.ship names an object without a Player. The scenery is still built, and
    // the later steps that write to the player check for it.
    auto* player = ship->GetComponent<Player>();

    auto& backdrop = ship->AddComponent<Backdrop>();
    backdrop.player = player;
    backdrop.mBGUnitPlanet = &t.bgPlanet;

    // The nine tiles, each scaled to its size so that planets are placed within it in -0.5..0.5.
    auto& grid = scene.CreateObject("BGGrid", world);
    // Addresses of the nine separate fields, so that the loop can fill BG1 to BG9 by index.
    GameObject** fields[9] = {&backdrop.BG1, &backdrop.BG2, &backdrop.BG3,
                              &backdrop.BG4, &backdrop.BG5, &backdrop.BG6,
                              &backdrop.BG7, &backdrop.BG8, &backdrop.BG9};
    for (int k = 1; k <= 9; ++k) {
        auto& tile = scene.CreateObject("BG" + std::to_string(k), &grid);
        tile.layer = kTileLayer;
        tile.transform().localScale = {backdrop.BGPx_, backdrop.BGPy_, 1};
        // Turns 1 to 9 into a grid read from the top left: k = 1 gives column -1 and row 1, k = 5
        // gives the centre, and k = 6 gives column 1 and row 0, just right of the centre.
        const int col = (k - 1) % 3 - 1, row = 1 - (k - 1) / 3;
        tile.transform().localPosition = {col * backdrop.BGPx_, row * backdrop.BGPy_, 0};
        // One by one in the tile's own units, so the tile's scale stretches it over the whole
        // tile.
        tile.AddComponent<engine::BoxCollider2D>(Vector2{1, 1});
        tile.AddComponent<MoveBG>().BGKind_ = k;
        auto& pic = scene.CreateObject("BGArt", &tile);
        pic.layer = kTileLayer;
        // Undoes the parent's scale, so the picture appears at the size it was painted. That size
        // has to match BGPx_ by BGPy_ for the nine pictures to meet without gaps or overlaps.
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
            // This t is a star tile and hides the templates of the same name until the loop ends.
            // It gets no position here; BGParallax receives the tiles together with their size.
            auto& t = scene.CreateObject(std::string(l.name) + std::to_string(i + 1), &group);
            t.layer = kTileLayer;
            Renderer(t, *l.picture, l.order);
            parallax.tiles[static_cast<size_t>(i)] = &t;
        }
    }

    // The minimap: markers on the ship at 0.15 scale (small enough to leave the enemies round
    // the ship in sight, with the arrow's circle well inside the view at every zoom), and a
    // camera riding on the ship that draws only them, the enemies' dots and the route stars.
    auto& miniRoot = scene.CreateObject("MiniMapRoot", ship);
    miniRoot.layer = kMiniMapLayer;
    miniRoot.transform().localScale = {0.15f, 0.15f, 1};
    // Markers the player already has are kept untouched; only a missing one is made under
    // MiniMapRoot. Either way both pointers are written back to the player below.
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
    // The way back to the route, on the main view: the minimap's arrow again, larger, beside the
    // ship.
    auto& pointer = scene.CreateObject("TargetPointer", ship);
    // No layer is set, so this object stays off the minimap layer that the next step hides from
    // the main camera. Its scale of 0.36 is 2.4 times the 0.15 of the minimap's markers.
    Renderer(pointer, art.miniArrow, 60);
    pointer.transform().localScale = {0.36f, 0.36f, 1};
    pointer.AddComponent<TargetPointer>();
    // Clears one bit of the mask and leaves the others: layer 9 is bit 1 << 9 = 512. A ship
    // without a "Main Camera" child skips this step.
    if (auto* mainCam = ship->FindChild("Main Camera"))
        if (auto* cam = mainCam->GetComponent<engine::Camera>())
            cam->cullingMask &= ~(1u << kMiniMapLayer);

    auto& camObj = scene.CreateObject("MiniMapCamera", ship);
    camObj.transform().localPosition = {0, 0, -20};
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.orthographicSize = kMiniMapFirstSize;
    cam.backgroundColor = Color::Hex(0x081030);
    // The tile layer is absent from this mask, so nebula, stars, planets and meteors stay out of
    // the minimap.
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
    // Comes after the camera and the zoom label have been handed over, so that both are in place
    // when the scale is set.
    backdrop.MinaMapsetScale();

    // Floating numbers: repairs over the ship, rewards a little higher.
    if (player) {
        player->RecoveryShow = &t.repairNumber;
        player->RecoveryShowParent =
            NumberParent(scene, refs.recoveryShowParent, canvas, "RecoveryShowParent", 220);
    }
    // Outside the player check, since the reward numbers need only a parent. The height of 360
    // applies only when the group is made here.
    gRewardParent = NumberParent(scene, refs.rewardShowParent, canvas, "RewardShowParent", 360);
}

}  // namespace starsail::content
