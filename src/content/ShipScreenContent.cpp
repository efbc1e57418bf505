#include "content/ShipScreenContent.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/render/SpritePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ClsShip.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsWeapon.h"
#include "progress/ShipScreenView.h"
#include "ui/ClickMgr.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::SpritePainter;
using engine::Sprite;
using engine::Vector2;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHull = Color::Hex(0x0E3A52, 0.92f);
constexpr Color kHullLight = Color::Hex(0x1D6A8A, 0.9f);
constexpr Color kLocked = Color::Hex(0x000000, 0.62f);

// ---- Pictures -----------------------------------------------------------------------------

constexpr int kIcon = 128;

// An icon of kIcon pixels drawn by `draw` (its size in pixels given), with a soft glow.
SpritePtr Icon(const std::function<void(SpritePainter&, float)>& draw, float glow = 0.8f) {
    auto sprite = Sprite::Create(kIcon, kIcon);
    {
        SpritePainter p(*sprite);
        p.Clear();
        draw(p, static_cast<float>(kIcon));
    }
    return SpritePainter::WithGlow(*sprite, kIcon * 0.06f, glow);
}

std::vector<Vector2> Regular(Vector2 centre, float radius, int sides, float turn = 0) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        float a = turn + 2 * kPi * i / sides;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return pts;
}

void Coin(SpritePainter& p, Vector2 c, float r) {
    p.FillRadialGradient(c, r, Color::Hex(0xFFE9A0), Palette::kGold);
    p.StrokeCircle(c, r * 0.72f, r * 0.1f, Color::Hex(0xB7862A, 0.9f));
}

void Missile(SpritePainter& p, Vector2 tip, float len, float width) {
    const float w = width / 2;
    std::array<Vector2, 5> body{tip, Vector2{tip.x + w, tip.y + len * 0.25f}, {tip.x + w, tip.y + len},
                                {tip.x - w, tip.y + len}, {tip.x - w, tip.y + len * 0.25f}};
    p.FillPolygon(body, kWhite);
    std::array<Vector2, 3> finL{Vector2{tip.x - w, tip.y + len * 0.7f}, {tip.x - w * 2.2f, tip.y + len},
                                {tip.x - w, tip.y + len}};
    std::array<Vector2, 3> finR{Vector2{tip.x + w, tip.y + len * 0.7f}, {tip.x + w * 2.2f, tip.y + len},
                                {tip.x + w, tip.y + len}};
    p.FillPolygon(finL, Palette::kAccent);
    p.FillPolygon(finR, Palette::kAccent);
    p.FillCircle({tip.x, tip.y + len + w}, w * 0.9f, Color::Hex(0xBFF6FF, 0.9f));
}

// Icons of parts 3..10 (index = kind; 0..2 are the turrets, drawn as their weapons).
std::vector<SpritePtr> PartIcons() {
    std::vector<SpritePtr> icons(ClsShipMgr::kPartAttackSpeed + 1);
    const Color cyan = Palette::kAccent;
    icons[ClsShipMgr::kPartShield] = Icon([&](SpritePainter& p, float s) {
        std::array<Vector2, 6> shield{Vector2{s * 0.5f, s * 0.1f}, {s * 0.85f, s * 0.22f}, {s * 0.8f, s * 0.58f},
                                      {s * 0.5f, s * 0.9f},        {s * 0.2f, s * 0.58f},  {s * 0.15f, s * 0.22f}};
        p.FillPolygon(shield, cyan.WithAlpha(0.35f));
        p.StrokePolygon(shield, s * 0.06f, cyan);
        p.Line({s * 0.5f, s * 0.25f}, {s * 0.5f, s * 0.72f}, s * 0.05f, kWhite);
    });
    icons[ClsShipMgr::kPartAttack] = Icon([&](SpritePainter& p, float s) {
        const Vector2 c{s * 0.5f, s * 0.5f};
        p.StrokeCircle(c, s * 0.3f, s * 0.06f, cyan);
        p.Line({s * 0.5f, s * 0.08f}, {s * 0.5f, s * 0.34f}, s * 0.06f, kWhite);
        p.Line({s * 0.5f, s * 0.66f}, {s * 0.5f, s * 0.92f}, s * 0.06f, kWhite);
        p.Line({s * 0.08f, s * 0.5f}, {s * 0.34f, s * 0.5f}, s * 0.06f, kWhite);
        p.Line({s * 0.66f, s * 0.5f}, {s * 0.92f, s * 0.5f}, s * 0.06f, kWhite);
        p.FillCircle(c, s * 0.07f, Color::Hex(0xFF8A5C));
    });
    icons[ClsShipMgr::kPartArmor] = Icon([&](SpritePainter& p, float s) {
        auto outer = Regular({s * 0.5f, s * 0.5f}, s * 0.4f, 6, kPi / 6);
        auto inner = Regular({s * 0.5f, s * 0.5f}, s * 0.22f, 6, kPi / 6);
        p.FillPolygon(outer, kHullLight);
        p.StrokePolygon(outer, s * 0.06f, cyan);
        p.FillPolygon(inner, Color(0.85f, 0.95f, 1, 0.9f));
    });
    icons[ClsShipMgr::kPartGain] = Icon([&](SpritePainter& p, float s) {
        Coin(p, {s * 0.42f, s * 0.58f}, s * 0.3f);
        std::array<Vector2, 3> up{Vector2{s * 0.78f, s * 0.1f}, {s * 0.95f, s * 0.36f}, {s * 0.61f, s * 0.36f}};
        p.FillPolygon(up, cyan);
        p.Line({s * 0.78f, s * 0.34f}, {s * 0.78f, s * 0.6f}, s * 0.08f, cyan);
    });
    icons[ClsShipMgr::kPartEnergy] = Icon([&](SpritePainter& p, float s) {
        std::array<Vector2, 6> bolt{Vector2{s * 0.58f, s * 0.06f}, {s * 0.24f, s * 0.56f}, {s * 0.48f, s * 0.56f},
                                    {s * 0.38f, s * 0.94f},        {s * 0.78f, s * 0.42f}, {s * 0.54f, s * 0.42f}};
        p.FillPolygon(bolt, Color::Hex(0xFFF3B0));
        p.StrokePolygon(bolt, s * 0.03f, cyan);
    });
    icons[ClsShipMgr::kPartRepair] = Icon([&](SpritePainter& p, float s) {
        p.FillRoundedRect({s * 0.38f, s * 0.12f, s * 0.24f, s * 0.76f}, s * 0.06f, Color::Hex(0x7CFFC4));
        p.FillRoundedRect({s * 0.12f, s * 0.38f, s * 0.76f, s * 0.24f}, s * 0.06f, Color::Hex(0x7CFFC4));
        p.FillCircle({s * 0.5f, s * 0.5f}, s * 0.08f, kWhite);
    });
    icons[ClsShipMgr::kPartFlightSpeed] = Icon([&](SpritePainter& p, float s) {
        for (int i = 0; i < 3; ++i) {
            float y = s * (0.22f + 0.24f * i);
            std::array<Vector2, 3> chevron{Vector2{s * 0.2f, y + s * 0.2f}, {s * 0.5f, y}, {s * 0.8f, y + s * 0.2f}};
            p.StrokePolygon(chevron, s * 0.07f, i == 0 ? kWhite : cyan.WithAlpha(1.f - 0.25f * i), false);
        }
    });
    icons[ClsShipMgr::kPartAttackSpeed] = Icon([&](SpritePainter& p, float s) {
        for (int i = 0; i < 3; ++i) {
            float x = s * (0.28f + 0.22f * i);
            p.Line({x, s * 0.14f}, {x, s * 0.42f}, s * 0.07f, kWhite);
            p.Line({x, s * 0.56f}, {x, s * 0.66f}, s * 0.05f, cyan);
            p.Line({x, s * 0.76f}, {x, s * 0.82f}, s * 0.04f, cyan.WithAlpha(0.6f));
        }
    });
    return icons;
}

// Weapon icons by kind; element 9 shows an empty turret.
std::vector<SpritePtr> WeaponIcons() {
    std::vector<SpritePtr> icons(10);
    const Color cyan = Palette::kAccent;
    icons[0] = Icon([&](SpritePainter& p, float s) {
        p.Line({s * 0.5f, s * 0.12f}, {s * 0.5f, s * 0.72f}, s * 0.1f, cyan);
        p.Line({s * 0.5f, s * 0.16f}, {s * 0.5f, s * 0.68f}, s * 0.04f, kWhite);
        p.FillCircle({s * 0.5f, s * 0.82f}, s * 0.08f, kWhite);
    });
    icons[1] = Icon([&](SpritePainter& p, float s) {
        const Vector2 base{s * 0.5f, s * 0.84f};
        for (float dx : {-0.3f, 0.f, 0.3f}) {
            Vector2 end{s * (0.5f + dx), s * 0.14f};
            p.Line(base, end, s * 0.08f, cyan);
            p.Line(base, end, s * 0.03f, kWhite);
        }
        p.FillCircle(base, s * 0.08f, kWhite);
    });
    icons[2] = Icon([&](SpritePainter& p, float s) {
        for (int i = 0; i < 14; ++i) {
            float t = i / 13.f;
            float a = t * 3.2f * kPi;
            float r = s * (0.06f + 0.34f * t);
            p.FillCircle({s * 0.5f + r * std::cos(a), s * 0.5f + r * std::sin(a)}, s * (0.025f + 0.035f * t),
                         i % 2 ? cyan : kWhite);
        }
    });
    icons[3] = Icon([&](SpritePainter& p, float s) { Missile(p, {s * 0.5f, s * 0.1f}, s * 0.62f, s * 0.16f); });
    icons[4] = Icon([&](SpritePainter& p, float s) {
        Missile(p, {s * 0.5f, s * 0.08f}, s * 0.5f, s * 0.12f);
        Missile(p, {s * 0.22f, s * 0.26f}, s * 0.44f, s * 0.1f);
        Missile(p, {s * 0.78f, s * 0.26f}, s * 0.44f, s * 0.1f);
    });
    icons[5] = Icon([&](SpritePainter& p, float s) {
        p.FillRoundedRect({s * 0.34f, s * 0.08f, s * 0.32f, s * 0.74f}, s * 0.14f, cyan.WithAlpha(0.7f));
        p.FillRoundedRect({s * 0.43f, s * 0.1f, s * 0.14f, s * 0.7f}, s * 0.07f, kWhite);
        p.FillCircle({s * 0.5f, s * 0.82f}, s * 0.13f, kWhite);
    });
    icons[6] = Icon([&](SpritePainter& p, float s) {
        const Vector2 c{s * 0.5f, s * 0.5f};
        for (int i = 0; i < 8; ++i) {
            float a = 2 * kPi * i / 8;
            p.Line(c, {c.x + s * 0.4f * std::cos(a), c.y + s * 0.4f * std::sin(a)}, s * 0.06f, cyan);
        }
        p.FillCircle(c, s * 0.24f, kHullLight);
        p.StrokeCircle(c, s * 0.24f, s * 0.05f, kWhite);
        p.FillCircle(c, s * 0.08f, Color::Hex(0xFF8A5C));
    });
    icons[7] = Icon([&](SpritePainter& p, float s) {
        for (int row = 0; row < 4; ++row)
            for (int col = -row; col <= row; col += 1) {
                float x = s * 0.5f + col * s * 0.13f;
                float y = s * (0.8f - 0.2f * row);
                p.FillCircle({x, y}, s * 0.045f, row % 2 ? cyan : kWhite);
            }
    });
    icons[9] = Icon(
        [&](SpritePainter& p, float s) {
            const Color dim = Palette::kTextDim.WithAlpha(0.7f);
            p.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.32f, s * 0.05f, dim);
            p.Line({s * 0.28f, s * 0.72f}, {s * 0.72f, s * 0.28f}, s * 0.05f, dim);
        },
        0.3f);
    return icons;
}

std::vector<SpritePtr> ResourceIcons() {
    std::vector<SpritePtr> icons(3);
    icons[0] = Icon([](SpritePainter& p, float s) { Coin(p, {s * 0.5f, s * 0.5f}, s * 0.38f); });
    icons[1] = Icon([](SpritePainter& p, float s) {
        auto hex = Regular({s * 0.5f, s * 0.5f}, s * 0.38f, 6);
        p.FillPolygon(hex, Palette::kTitanium);
        p.StrokePolygon(hex, s * 0.05f, kWhite);
        auto inner = Regular({s * 0.5f, s * 0.5f}, s * 0.18f, 6);
        p.FillPolygon(inner, Color::Hex(0x6E8FB8));
    });
    icons[2] = Icon([](SpritePainter& p, float s) {
        std::array<Vector2, 5> gem{Vector2{s * 0.5f, s * 0.88f}, {s * 0.12f, s * 0.4f}, {s * 0.3f, s * 0.16f},
                                   {s * 0.7f, s * 0.16f},        {s * 0.88f, s * 0.4f}};
        p.FillPolygon(gem, Palette::kDiamond);
        p.StrokePolygon(gem, s * 0.04f, Color::Hex(0xFF9ACF));
        p.Line({s * 0.12f, s * 0.4f}, {s * 0.88f, s * 0.4f}, s * 0.03f, Color::Hex(0xFF9ACF));
        p.Line({s * 0.5f, s * 0.88f}, {s * 0.4f, s * 0.4f}, s * 0.03f, Color::Hex(0xFF9ACF));
        p.Line({s * 0.5f, s * 0.88f}, {s * 0.6f, s * 0.4f}, s * 0.03f, Color::Hex(0xFF9ACF));
    });
    return icons;
}

// The level-up button's face: lit while a level can be bought, grey at the maximum.
SpritePtr ButtonFace(Color top, Color bottom, Color rim) {
    constexpr int w = 360, h = 170;
    auto sprite = Sprite::Create(w, h);
    {
        SpritePainter p(*sprite);
        p.Clear();
        p.FillRoundedRect({4, 4, w - 8.f, h - 8.f}, 40, bottom);
        // A soft sheen on the upper half.
        p.FillRoundedRect({12, 10, w - 24.f, (h - 20.f) * 0.45f}, 30, top.WithAlpha(0.35f));
        p.StrokeRoundedRect({4, 4, w - 8.f, h - 8.f}, 40, 5, rim);
    }
    return sprite;
}

// The ship seen from above, nose up, over the part tiles' area. Drawn in tile-position units
// (two per pixel) with the tiles' origin at `origin` pixels.
constexpr int kHangarW = 560, kHangarH = 540;
constexpr float kHangarCentreY = -70;  // tile units: where the picture's centre sits

SpritePtr HangarPicture() {
    auto sprite = Sprite::Create(kHangarW, kHangarH);
    auto at = [](float x, float y) {
        return Vector2{(x + kHangarW) * 0.5f, (kHangarH - (y - kHangarCentreY)) * 0.5f};
    };
    const Color cyan = Palette::kAccent;
    {
        SpritePainter p(*sprite);
        p.Clear();
        // Engine glow behind the tail.
        p.FillRadialGradient(at(0, -600), 120, Color::Hex(0xBFF6FF, 0.8f), Color::Hex(0x4FE3FF, 0));
        p.FillRadialGradient(at(-150, -580), 70, Color::Hex(0xBFF6FF, 0.6f), Color::Hex(0x4FE3FF, 0));
        p.FillRadialGradient(at(150, -580), 70, Color::Hex(0xBFF6FF, 0.6f), Color::Hex(0x4FE3FF, 0));
        std::vector<Vector2> half{{0, 500}, {110, 300}, {150, 120}, {200, 20},  {540, -110},
                                  {540, -290}, {300, -330}, {250, -520}, {90, -560}, {0, -520}};
        std::vector<Vector2> hull;
        for (const auto& v : half) hull.push_back(at(v.x, v.y));
        for (auto it = half.rbegin() + 1; it != half.rend() - 1; ++it) hull.push_back(at(-it->x, it->y));
        p.FillPolygon(hull, kHull);
        p.StrokePolygon(hull, 5, cyan);
        // Plating: a spine, the wing roots and the panels around the part sockets.
        std::vector<Vector2> spine{at(0, 430), at(70, 280), at(90, -460), at(-90, -460), at(-70, 280)};
        p.FillPolygon(spine, kHullLight.WithAlpha(0.55f));
        p.StrokePolygon(spine, 2.5f, cyan.WithAlpha(0.7f));
        for (float side : {-1.f, 1.f}) {
            p.Line(at(side * 180, 20), at(side * 300, -330), 3, cyan.WithAlpha(0.6f));
            p.Line(at(side * 200, 20), at(side * 540, -110), 3, Color(1, 1, 1, 0.5f));
            p.StrokeCircle(at(side * 420, -190), 62, 3, cyan.WithAlpha(0.8f));
            p.Line(at(side * 520, -110), at(side * 520, -290), 4, Color(1, 1, 1, 0.7f));
        }
        p.StrokeCircle(at(0, 340), 66, 3, cyan.WithAlpha(0.8f));
        p.FillEllipse(at(0, 460), {16, 30}, Color(1, 1, 1, 0.85f));
    }
    return SpritePainter::WithGlow(*sprite, 8, 0.9f, Palette::kAccent);
}

// ---- Layout -------------------------------------------------------------------------------

engine::RectTransform& Place(GameObject& obj, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchor(anchor);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::Image& Picture(Scene& scene, GameObject* parent, const std::string& name, Vector2 position,
                       Vector2 size, SpritePtr sprite = nullptr) {
    auto& obj = scene.CreateObject(name, parent);
    Place(obj, kCentre, position, size);
    auto& img = obj.AddComponent<engine::Image>();
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

engine::Text& TextAt(Scene& scene, GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                     float fontSize, engine::TextAlign align = engine::TextAlign::MiddleCenter,
                     Color colour = Palette::kText, const std::string& text = {}) {
    return *UiKit::Label(scene, parent, name, text, {kCentre, position, size}, fontSize, align, colour)
                .GetComponent<engine::Text>();
}

// A tile: a rounded frame that takes taps, an icon, a level badge, a name, and a lock cover.
// Sizes are in the tile's own units; `scale` canvas units make one of them, so fonts are
// divided by it to read at their canvas sizes.
ShipScreenView::TileView Tile(Scene& scene, GameObject* parent, const std::string& name, Vector2 size,
                              float scale, std::function<void()> onClick) {
    ShipScreenView::TileView view;
    auto& obj = scene.CreateObject(name, parent);
    Place(obj, kCentre, {0, 0}, size);
    auto& frame = obj.AddComponent<engine::Image>();
    frame.color = Palette::kPanel;
    frame.cornerRadius = 28 / scale;
    frame.borderWidth = 4 / scale;
    frame.borderColor = Palette::kPanelBorder;
    auto& button = obj.AddComponent<engine::Button>();
    if (onClick) button.onClick.AddListener(std::move(onClick));
    view.frame = &frame;
    const float w = size.x, h = size.y;
    view.icon = &Picture(scene, &obj, name + "Icon", {0, h * 0.08f}, {w * 0.5f, w * 0.5f});
    view.level = &TextAt(scene, &obj, name + "Level", {w * 0.28f, h * 0.5f - 30 / scale}, {w * 0.4f, 52 / scale},
                         FontSize::kBody / scale, engine::TextAlign::MiddleRight, Palette::kGold);
    view.level->bold = true;
    view.name = &TextAt(scene, &obj, name + "Name", {0, -h * 0.5f + 56 / scale}, {w - 16 / scale, 108 / scale},
                        FontSize::kBody / scale, engine::TextAlign::MiddleCenter, Palette::kText);
    auto& lock = scene.CreateObject(name + "Lock", &obj);
    Place(lock, kCentre, {0, 0}, size);
    auto& cover = lock.AddComponent<engine::Image>();
    cover.color = kLocked;
    cover.cornerRadius = 28 / scale;
    cover.raycastTarget = false;
    view.lock = &lock;
    view.lockText = &TextAt(scene, &lock, name + "LockTxt", {0, h * 0.08f}, {w, 80 / scale}, FontSize::kButton / scale,
                            engine::TextAlign::MiddleCenter, Palette::kTextDim);
    view.lockText->bold = true;
    lock.SetActive(false);
    return view;
}

// The screen's buttons go through the handlers every control uses.
std::function<void()> OnClick(void (ClickMgr::*op)()) {
    return [op] {
        if (ClickMgr::instance) (ClickMgr::instance->*op)();
    };
}

void BuildHangar(Scene& scene, GameObject& pan, ClsShipMgr& mgr, ShipScreenView& view) {
    using engine::TextAlign;
    // The summary: the ship level large on the left, the play values beside it.
    auto& info = UiKit::Panel(scene, &pan, "PanShipInfo", {kCentre, {0, 770}, {1280, 300}});
    TextAt(scene, &info, "TxtShipLevelCaption", {-520, 70}, {220, 60}, FontSize::kBody, TextAlign::MiddleCenter,
           Palette::kTextDim, "SHIP LV");
    auto& level = TextAt(scene, &info, "txtShipLevel", {-520, -20}, {220, 120}, FontSize::kTitle,
                         TextAlign::MiddleCenter, Palette::kAccent);
    level.bold = true;
    view.summary[0] = &level;
    const char* names[8] = {"txtAttack", "txtHP", "txtShield", "txtSpeed", "txtAttackSpeed",
                            "txtGetMoney", "txtRecovery", "txtEnergy"};
    // Attack and Energy get whole rows (three turrets' numbers can be long); the rest pair up.
    const Vector2 at[8] = {{145, 104}, {-85, 52}, {335, 52}, {-85, 0}, {335, 0}, {-85, -52}, {335, -52}, {145, -104}};
    const float widths[8] = {880, 420, 420, 420, 420, 420, 420, 880};
    for (int i = 0; i < 8; ++i)
        view.summary[i + 1] = &TextAt(scene, &info, names[i], at[i], {widths[i], 56}, FontSize::kBody,
                                      TextAlign::MiddleLeft, Palette::kText);

    // The hangar: the ship's picture with the part tiles over it at their positions.
    auto& hangar = scene.CreateObject("ShipHangar", &pan);
    Place(hangar, kCentre, {0, 60}, {1120, 1080});
    hangar.transform().localScale = {ShipScreenContent::kHangarScale, ShipScreenContent::kHangarScale, 1};
    Picture(scene, &hangar, "ImgHangarShip", {0, kHangarCentreY}, {kHangarW * 2.f, kHangarH * 2.f}, HangarPicture());
    mgr.LstShipPartsScript.assign(ClsShipMgr::kPartAttackSpeed + 1, nullptr);
    for (int k = 0; k <= ClsShipMgr::kPartAttackSpeed; ++k) {
        const std::string name = "SP" + std::to_string(k);
        // The tile's component is added first so that the tap can reach it.
        auto tileView = Tile(scene, &hangar, name, {190, 230}, ShipScreenContent::kHangarScale, {});
        auto* tileObj = &tileView.frame->gameObject();
        auto& tile = tileObj->AddComponent<ClsShip>();
        tileObj->GetComponent<engine::Button>()->onClick.AddListener([&tile] { tile.OnClick(); });
        mgr.LstShipPartsScript[static_cast<size_t>(k)] = &tile;
        view.partTiles.push_back({&tile, tileView});
    }

    // The detail panel of the selected part.
    auto& detail = UiKit::Panel(scene, &pan, "PanShipDetail", {kCentre, {0, -872}, {1280, 400}});
    auto& iconFrame = UiKit::Panel(scene, &detail, "ImgDetailPartsFrame", {kCentre, {-520, 50}, {200, 200}});
    view.detailIcon = &Picture(scene, &iconFrame, "ImgDetailPartsIcon", {0, 0}, {170, 170});
    view.detailTitle = &TextAt(scene, &detail, "txtDetailTitle", {-80, 135}, {620, 90}, FontSize::kButton,
                               TextAlign::MiddleLeft, Palette::kText);
    view.detailTitle->bold = true;
    TextAt(scene, &detail, "TxtDetailLevelCaption", {-350, 50}, {80, 60}, FontSize::kBody, TextAlign::MiddleLeft,
           Palette::kTextDim, "LV");
    view.detailLevel = &TextAt(scene, &detail, "txtDetailLevel", {-200, 50}, {220, 70}, FontSize::kButton,
                               TextAlign::MiddleLeft, Palette::kGold);
    view.detailValue1 = &TextAt(scene, &detail, "txtDetailValue1", {-260, -35}, {260, 60}, FontSize::kBody,
                                TextAlign::MiddleLeft, Palette::kText);
    TextAt(scene, &detail, "TxtDetailArrow", {-100, -35}, {60, 60}, FontSize::kBody, TextAlign::MiddleCenter,
           Palette::kTextDim, ">");
    view.detailValue2 = &TextAt(scene, &detail, "txtDetailValue2", {60, -35}, {260, 60}, FontSize::kBody,
                                TextAlign::MiddleLeft, Palette::kAccent);
    view.detailCondIcon1 = &Picture(scene, &detail, "ImgDetailCondIcon1", {-560, -130}, {80, 80});
    view.detailCond1 = &TextAt(scene, &detail, "txtDetailCond1", {-390, -130}, {240, 70}, FontSize::kButton,
                               TextAlign::MiddleLeft, Palette::kText);
    view.detailCondIcon2 = &Picture(scene, &detail, "ImgDetailCondIcon2", {-190, -130}, {80, 80});
    view.detailCond2 = &TextAt(scene, &detail, "txtDetailCond2", {-20, -130}, {240, 70}, FontSize::kButton,
                               TextAlign::MiddleLeft, Palette::kText);

    auto& levelUp = UiKit::Button(scene, &detail, "BtnLevelUP", "LEVEL UP", {kCentre, {430, 90}, {380, 170}},
                                  OnClick(&ClickMgr::ShipPartsLevelUP));
    view.levelUpImage = levelUp.GetComponent<engine::Image>();
    view.levelUpImage->preserveAspect = false;
    view.levelUpImage->color = {1, 1, 1, 1};  // the face sprite carries its own colours
    view.levelUpLabel = levelUp.FindChild("BtnLevelUPTxt")->GetComponent<engine::Text>();
    auto& weapons = UiKit::Button(scene, &detail, "BtnWeaponList", "WEAPON", {kCentre, {430, -100}, {380, 150}},
                                  OnClick(&ClickMgr::OpenWeaponList));
    view.weaponListButton = weapons.GetComponent<engine::Image>();
    view.weaponListLabel = weapons.FindChild("BtnWeaponListTxt")->GetComponent<engine::Text>();
}

void BuildWeaponList(Scene& scene, GameObject& pan, ClsShipMgr& mgr, ShipScreenView& view) {
    // The list covers the hangar: nearly opaque, so the two do not mix.
    if (auto* face = pan.GetComponent<engine::Image>()) face->color = Palette::kPanel.WithAlpha(1);
    view.weaponListHeading = &TextAt(scene, &pan, "TxtWeaponListTurret", {0, 860}, {1200, 90}, FontSize::kButton,
                                     engine::TextAlign::MiddleCenter, Palette::kAccent);
    auto& grid = scene.CreateObject("WeaponGrid", &pan);
    Place(grid, kCentre, {0, -60}, {700, 800});
    grid.transform().localScale = {ShipScreenContent::kWeaponGridScale, ShipScreenContent::kWeaponGridScale, 1};
    mgr.LstWeaponScript.assign(ClsShipMgr::kWeaponCount, nullptr);
    for (int k = 0; k < ClsShipMgr::kWeaponCount; ++k) {
        const std::string name = "W" + std::to_string(k);
        auto tileView = Tile(scene, &grid, name, {200, 240}, ShipScreenContent::kWeaponGridScale, {});
        auto* tileObj = &tileView.frame->gameObject();
        auto& tile = tileObj->AddComponent<ClsWeapon>();
        tileObj->GetComponent<engine::Button>()->onClick.AddListener([&tile] { tile.OnClick(); });
        mgr.LstWeaponScript[static_cast<size_t>(k)] = &tile;
        view.weaponTiles.push_back({&tile, tileView});
    }
    TextAt(scene, &pan, "TxtWeaponListHint", {0, -880}, {1200, 70}, FontSize::kBody, engine::TextAlign::MiddleCenter,
           Palette::kTextDim, "Tap a weapon to mount it");
}

}  // namespace

void ShipScreenContent::Build(Scene& scene, GameObject* panShip, GameObject* panWeaponList, ClsShipMgr& mgr) {
    auto& viewObj = scene.CreateObject("ShipScreenView");
    auto& view = viewObj.AddComponent<ShipScreenView>();
    view.sprites.shipParts = PartIcons();
    view.sprites.weapons = WeaponIcons();
    view.sprites.resources = ResourceIcons();
    view.sprites.levelUp = {ButtonFace(Color::Hex(0xBFF6FF), Color::Hex(0x1A86BE), Color::Hex(0xBFF6FF)),
                            ButtonFace(Color::Hex(0x8A94A8), Color::Hex(0x3A4256), Color::Hex(0x8A94A8))};
    view.frameColour = Palette::kPanelBorder;
    view.selectedColour = Palette::kGold;
    view.shipPanel = panShip;
    view.weaponListPanel = panWeaponList;
    if (panShip) BuildHangar(scene, *panShip, mgr, view);
    if (panWeaponList) BuildWeaponList(scene, *panWeaponList, mgr, view);
}

}  // namespace starsail::content
