/*
 * Builds the ship screen and the weapon list as bare UI and collects pointers to every changing
 * part in one ShipScreenView. Build creates that view with its sprites and colours, then fills it
 * panel by panel. BuildHangar and BuildWeaponList make their tiles with the shared Tile helper,
 * add a ClsShip or ClsWeapon to each, and register it with both the manager and the view. The
 * wallet strip has its own WalletLine instead. Buttons reach ClickMgr through OnClick, while taps
 * on tiles go to the tile's component.
 */
#include "content/ShipScreenContent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/art/HangarPainter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ClsShip.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsWeapon.h"
#include "progress/ShipScreenView.h"
#include "ui/ClickMgr.h"
#include "ui/WalletLine.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::Vector2;
using SpritePtr = std::shared_ptr<Sprite>;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kLocked = Color::Hex(0x000000, 0.62f);

// ---- Layout -------------------------------------------------------------------------------

engine::RectTransform& Place(GameObject& obj, Vector2 anchor, Vector2 position, Vector2 size) {
    return UiKit::Place(obj, {anchor, position, size});
}

// The sprite may be left null, as it is for icons whose picture is set later through the view.
engine::Image& Picture(Scene& scene, GameObject* parent, const std::string& name, Vector2 position,
                       Vector2 size, SpritePtr sprite = nullptr) {
    auto& obj = scene.CreateObject(name, parent);
    Place(obj, kCentre, position, size);
    auto& img = obj.AddComponent<engine::Image>();
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    // Lets a tap pass through the picture to the frame below it, which carries the button.
    img.raycastTarget = false;
    return img;
}

engine::Text& TextAt(Scene& scene, GameObject* parent, const std::string& name, Vector2 position,
                     Vector2 size, float fontSize,
                     engine::TextAlign align = engine::TextAlign::MiddleCenter,
                     Color colour = Palette::kText, const std::string& text = {}) {
    return *UiKit::Label(scene, parent, name, text, {kCentre, position, size}, fontSize, align,
                         colour)
                .GetComponent<engine::Text>();
}

// A tile: a rounded frame that takes taps, an icon, a level badge, a name, and a lock cover.
// Sizes are in the tile's own units; `scale` canvas units make one of them, so fonts are
// divided by it to read at their canvas sizes.
ShipScreenView::TileView Tile(Scene& scene, GameObject* parent, const std::string& name,
                              Vector2 size, float scale, std::function<void()> onClick) {
    // The view holds plain pointers into the scene, so copying it copies references to the same
    // objects and not the objects.
    ShipScreenView::TileView view;
    auto& obj = scene.CreateObject(name, parent);
    // Every tile starts at its parent's centre, one on top of the other; Build does not spread
    // them out.
    Place(obj, kCentre, {0, 0}, size);
    auto& frame = obj.AddComponent<engine::Image>();
    frame.color = Palette::kPanel;
    // Dividing by the scale cancels the parent's scaling: at a scale of 2 the radius becomes 14
    // here and shows as 28 canvas units. The border, the badge offsets and the fonts follow the
    // same rule.
    frame.cornerRadius = 28 / scale;
    frame.borderWidth = 4 / scale;
    frame.borderColor = Palette::kPanelBorder;
    auto& button = obj.AddComponent<engine::Button>();
    // An empty function is allowed and adds no listener. Both tile loops pass one, because the
    // component their tap needs does not exist yet.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    view.frame = &frame;
    const float w = size.x, h = size.y;
    // Both sides come from the width, so the icon stays square whatever the height: a tile of 190
    // by 230 gets an icon of 95 by 95.
    view.icon = &Picture(scene, &obj, name + "Icon", {0, h * 0.08f}, {w * 0.5f, w * 0.5f});
    // Spans 0.08 to 0.48 of the width right of the centre, so the right-aligned number ends just
    // inside the tile's edge.
    view.level = &TextAt(scene, &obj, name + "Level", {w * 0.28f, h * 0.5f - 30 / scale},
                         {w * 0.4f, 52 / scale}, FontSize::kBody / scale,
                         engine::TextAlign::MiddleRight, Palette::kGold);
    view.level->bold = true;
    view.name = &TextAt(scene, &obj, name + "Name", {0, -h * 0.5f + 56 / scale},
                        {w - 16 / scale, 108 / scale}, FontSize::kBody / scale,
                        engine::TextAlign::MiddleCenter, Palette::kText);
    // Made after the icon, level and name, so that the cover lies over them.
    auto& lock = scene.CreateObject(name + "Lock", &obj);
    Place(lock, kCentre, {0, 0}, size);
    auto& cover = lock.AddComponent<engine::Image>();
    cover.color = kLocked;
    cover.cornerRadius = 28 / scale;
    // The dark cover does not catch touches, so a locked tile still receives its tap and the
    // tile's own handler decides what to do.
    cover.raycastTarget = false;
    view.lock = &lock;
    view.lockText =
        &TextAt(scene, &lock, name + "LockTxt", {0, h * 0.08f}, {w, 80 / scale},
                FontSize::kButton / scale, engine::TextAlign::MiddleCenter, Palette::kTextDim);
    view.lockText->bold = true;
    // Starts unlocked to the eye; whoever holds the view switches the cover on through view.lock.
    lock.SetActive(false);
    return view;
}

// The screen's buttons go through the handlers every control uses.
std::function<void()> OnClick(void (ClickMgr::*op)()) {
    // Keeps only the member pointer and looks up the manager at each press, so a button may be
    // built before the manager exists. A press without one does nothing.
    return [op] {
        if (ClickMgr::instance) (ClickMgr::instance->*op)();
    };
}

void BuildHangar(Scene& scene, GameObject& pan, ClsShipMgr& mgr, ShipScreenView& view) {
    using engine::TextAlign;
    // The summary: the ship level large on the left, the play values beside it.
    auto& info = UiKit::Panel(scene, &pan, "PanShipInfo", {kCentre, {0, 770}, {1280, 300}});
    TextAt(scene, &info, "TxtShipLevelCaption", {-520, 70}, {220, 60}, FontSize::kBody,
           TextAlign::MiddleCenter, Palette::kTextDim, "SHIP LV");
    auto& level = TextAt(scene, &info, "txtShipLevel", {-520, -20}, {220, 120}, FontSize::kTitle,
                         TextAlign::MiddleCenter, Palette::kAccent);
    level.bold = true;
    // Index 0 is the ship level; the stats loop below fills 1 to 8 in the order of its table.
    // Reordering that table moves values to other indexes, so the code that writes the summary
    // must change with it.
    view.summary[0] = &level;
    // The play values as a table of two columns: a caption in the player's language, then the
    // value's own text. Attack and fire rate take whole rows (three turrets' numbers are long).
    const struct {
        const char* name;
        const char* caption;
        // The row is independent of the table order: FIRE RATE is the fifth entry but sits in row
        // 1, right under ATTACK.
        int row, column;  // column 2: the whole row
    } stats[8] = {{"txtAttack", "ATTACK", 0, 2},         {"txtHP", "HULL", 2, 0},
                  {"txtShield", "SHIELD", 2, 1},         {"txtSpeed", "SPEED", 3, 0},
                  {"txtAttackSpeed", "FIRE RATE", 1, 2}, {"txtGetMoney", "MONEY GAIN", 3, 1},
                  {"txtRecovery", "REPAIR", 4, 0},       {"txtEnergy", "ENERGY", 4, 1}};
    // Five rows run from 112 down to -112. With a height of 56 the lowest ends at -140, still
    // inside the panel's half height of 150.
    constexpr float kRowY0 = 112, kRowStep = 56, kCaptionW = 170, kGap = 16, kValueW = 330;
    // In the left column the caption ends at -235, the value starts at -219 and ends at 111, which
    // is 4 units before the second column. That column's values end at 631, inside the half width
    // of 640.
    constexpr float kColumnX[2] = {-405, 115};  // left edges of the two columns
    for (int i = 0; i < 8; ++i) {
        const auto& st = stats[i];
        // Whole-row entries, marked 2, start at the left column's edge like entries marked 0.
        const float left = kColumnX[st.column == 1 ? 1 : 0];
        const float y = kRowY0 - kRowStep * static_cast<float>(st.row);
        // A whole-row value is 1030 - 170 - 16 = 844 wide, so it runs from -219 to 625.
        const float valueW = st.column == 2 ? 1030 - kCaptionW - kGap : kValueW;
        TextAt(scene, &info, std::string(st.name) + "Caption", {left + kCaptionW / 2, y},
               {kCaptionW, 56}, 32, TextAlign::MiddleRight, Palette::kTextDim, st.caption)
            .wrap = false;
        auto& value = TextAt(scene, &info, st.name, {left + kCaptionW + kGap + valueW / 2, y},
                             {valueW, 56}, 40, TextAlign::MiddleLeft, Palette::kText);
        value.wrap = false;
        view.summary[i + 1] = &value;
    }

    // The hangar: the ship's picture with the part tiles over it at their positions.
    auto& hangar = scene.CreateObject("ShipHangar", &pan);
    Place(hangar, kCentre, {0, 60}, {1120, 1080});
    hangar.transform().localScale = {ShipScreenContent::kHangarScale,
                                     ShipScreenContent::kHangarScale, 1};
    Picture(scene, &hangar, "ImgHangarShip", {0, HangarPainter::kHangarCentreY},
            {HangarPainter::kHangarW * 2.f, HangarPainter::kHangarH * 2.f},
            HangarPainter::Hangar());
    // kPartAttackSpeed is the last valid index, not a count, hence the plus one here and the
    // inclusive loop below. Refilling with null also drops pointers left by an earlier Build.
    mgr.LstShipPartsScript.assign(ClsShipMgr::kPartAttackSpeed + 1, nullptr);
    for (int k = 0; k <= ClsShipMgr::kPartAttackSpeed; ++k) {
        const std::string name = "SP" + std::to_string(k);
        // The tile's component is added first so that the tap can reach it.
        auto tileView = Tile(scene, &hangar, name, {190, 230}, ShipScreenContent::kHangarScale, {});
        // The frame image sits on the tile's root object, so this is the tile itself and the place
        // for its component and button.
        auto* tileObj = &tileView.frame->gameObject();
        auto& tile = tileObj->AddComponent<ClsShip>();
        // The button is there because Tile adds one. The captured reference stays valid as long as
        // the component does, and both share one object.
        tileObj->GetComponent<engine::Button>()->onClick.AddListener([&tile] { tile.OnClick(); });
        mgr.LstShipPartsScript[static_cast<size_t>(k)] = &tile;
        // Pairs the component with its visuals in the same order as the manager's list. The view
        // is new in each Build, so the list needs no clearing.
        view.partTiles.push_back({&tile, tileView});
    }

    // The detail panel of the selected part.
    auto& detail = UiKit::Panel(scene, &pan, "PanShipDetail", {kCentre, {0, -872}, {1280, 400}});
    auto& iconFrame =
        UiKit::Panel(scene, &detail, "ImgDetailPartsFrame", {kCentre, {-520, 50}, {200, 200}});
    // No sprite yet: the icon, like the title, level and values of this panel, is filled through
    // the view.
    view.detailIcon = &Picture(scene, &iconFrame, "ImgDetailPartsIcon", {0, 0}, {170, 170});
    view.detailTitle = &TextAt(scene, &detail, "txtDetailTitle", {-80, 135}, {620, 90},
                               FontSize::kButton, TextAlign::MiddleLeft, Palette::kText);
    view.detailTitle->bold = true;
    TextAt(scene, &detail, "TxtDetailLevelCaption", {-330, 50}, {120, 60}, FontSize::kBody,
           TextAlign::MiddleLeft, Palette::kTextDim, "LV");
    view.detailLevel = &TextAt(scene, &detail, "txtDetailLevel", {-170, 50}, {200, 70},
                               FontSize::kButton, TextAlign::MiddleLeft, Palette::kGold);
    // The two values stand left and right of the ">" sign, so the first reads as the starting
    // value and the second as what it becomes.
    view.detailValue1 = &TextAt(scene, &detail, "txtDetailValue1", {-260, -35}, {260, 60},
                                FontSize::kBody, TextAlign::MiddleLeft, Palette::kText);
    TextAt(scene, &detail, "TxtDetailArrow", {-100, -35}, {60, 60}, FontSize::kBody,
           TextAlign::MiddleCenter, Palette::kTextDim, ">");
    view.detailValue2 = &TextAt(scene, &detail, "txtDetailValue2", {60, -35}, {260, 60},
                                FontSize::kBody, TextAlign::MiddleLeft, Palette::kAccent);
    // Conditions come in pairs of icon and amount; each icon is kept beside its text in the view
    // so that both can be changed together.
    view.detailCondIcon1 = &Picture(scene, &detail, "ImgDetailCondIcon1", {-560, -130}, {80, 80});
    view.detailCond1 = &TextAt(scene, &detail, "txtDetailCond1", {-390, -130}, {240, 70},
                               FontSize::kButton, TextAlign::MiddleLeft, Palette::kText);
    view.detailCondIcon2 = &Picture(scene, &detail, "ImgDetailCondIcon2", {-190, -130}, {80, 80});
    view.detailCond2 = &TextAt(scene, &detail, "txtDetailCond2", {-20, -130}, {240, 70},
                               FontSize::kButton, TextAlign::MiddleLeft, Palette::kText);

    auto& levelUp =
        UiKit::Button(scene, &detail, "BtnLevelUP", "LEVEL UP", {kCentre, {430, 90}, {380, 170}},
                      OnClick(&ClickMgr::ShipPartsLevelUP));
    view.levelUpImage = levelUp.GetComponent<engine::Image>();
    // Lets the face sprite stretch to the whole 380 by 170 button instead of keeping its own
    // proportions.
    view.levelUpImage->preserveAspect = false;
    view.levelUpImage->color = {1, 1, 1, 1};  // the face sprite carries its own colours
    // Relies on the label child being named after the button with "Txt" added. The result is used
    // unchecked, so renaming the button means changing this string too; the weapon button below
    // has the same rule.
    view.levelUpLabel = levelUp.FindChild("BtnLevelUPTxt")->GetComponent<engine::Text>();
    auto& weapons =
        UiKit::Button(scene, &detail, "BtnWeaponList", "WEAPON", {kCentre, {430, -100}, {380, 150}},
                      OnClick(&ClickMgr::OpenWeaponList));
    view.weaponListButton = weapons.GetComponent<engine::Image>();
    view.weaponListLabel = weapons.FindChild("BtnWeaponListTxt")->GetComponent<engine::Text>();
}

void BuildWeaponList(Scene& scene, GameObject& pan, ClsShipMgr& mgr, ShipScreenView& view) {
    // The list covers the hangar: nearly opaque, so the two do not mix.
    if (auto* face = pan.GetComponent<engine::Image>()) face->color = Palette::kPanel.WithAlpha(1);
    view.weaponListHeading =
        &TextAt(scene, &pan, "TxtWeaponListTurret", {0, 860}, {1200, 90}, FontSize::kButton,
                engine::TextAlign::MiddleCenter, Palette::kAccent);
    auto& grid = scene.CreateObject("WeaponGrid", &pan);
    Place(grid, kCentre, {0, -60}, {700, 800});
    // The same value goes to Tile below, which divides by it. Changing only one of the two would
    // make fonts and borders come out at the wrong size.
    grid.transform().localScale = {ShipScreenContent::kWeaponGridScale,
                                   ShipScreenContent::kWeaponGridScale, 1};
    // kWeaponCount is a real count, so the size and the loop bound use it as it is, unlike the
    // parts list with its inclusive bound.
    mgr.LstWeaponScript.assign(ClsShipMgr::kWeaponCount, nullptr);
    for (int k = 0; k < ClsShipMgr::kWeaponCount; ++k) {
        const std::string name = "W" + std::to_string(k);
        auto tileView =
            Tile(scene, &grid, name, {200, 240}, ShipScreenContent::kWeaponGridScale, {});
        auto* tileObj = &tileView.frame->gameObject();
        auto& tile = tileObj->AddComponent<ClsWeapon>();
        // Added after the ClsWeapon exists, since the handler refers to it; the same order as for
        // the part tiles.
        tileObj->GetComponent<engine::Button>()->onClick.AddListener([&tile] { tile.OnClick(); });
        mgr.LstWeaponScript[static_cast<size_t>(k)] = &tile;
        view.weaponTiles.push_back({&tile, tileView});
    }
    TextAt(scene, &pan, "TxtWeaponListHint", {0, -880}, {1200, 70}, FontSize::kBody,
           engine::TextAlign::MiddleCenter, Palette::kTextDim, "Tap a weapon to mount it");
}

// The wallet above the ship screen, so the player sees what the level-ups cost it.
void BuildWallet(Scene& scene, GameObject& pan) {
    // Anchored to the panel's top edge with a positive y, so it sits above the panel. As its child
    // it still shows and hides together with it.
    auto& strip = UiKit::Panel(scene, &pan, "PanShipWallet", {{0.5f, 1}, {0, 110}, {1000, 110}});
    auto& line = strip.AddComponent<WalletLine>();
    const Color colours[3] = {Palette::kGold, Palette::kTitanium, Palette::kDiamond};
    const char* names[3] = {"TxtShipWalletMoney", "TxtShipWalletRes1", "TxtShipWalletDia"};
    for (int i = 0; i < 3; ++i) {
        // Centres at -330, 0 and 330. Around each, the dot spans x - 132 to x - 88 and the text x
        // - 70 to x + 170, so the last text ends at 500, exactly the strip's half width.
        const float x = -330.f + 330.f * static_cast<float>(i);
        auto& dot = scene.CreateObject(std::string(names[i]) + "Icon", &strip);
        Place(dot, kCentre, {x - 110, 0}, {44, 44});
        auto& img = dot.AddComponent<engine::Image>();
        img.color = colours[i];
        // Half of the 44 unit side, which turns the square into a round dot.
        img.cornerRadius = 22;
        img.raycastTarget = false;
        // The index is the resource: 0 money, 1 Titanium, 2 Diamonds. Names and colours above use
        // the same order.
        line.texts[static_cast<size_t>(i)] =
            &TextAt(scene, &strip, names[i], {x + 50, 0}, {240, 70}, FontSize::kBody,
                    engine::TextAlign::MiddleLeft, colours[i]);
    }
}

}  // namespace

void ShipScreenContent::Build(Scene& scene, GameObject* panShip, GameObject* panWeaponList,
                              ClsShipMgr& mgr) {
    // Created without a parent, so hiding either panel does not switch the view off with it.
    auto& viewObj = scene.CreateObject("ShipScreenView");
    auto& view = viewObj.AddComponent<ShipScreenView>();
    // The sprites are set before the panels are built, so the view is already complete when the
    // tiles are added to it.
    view.sprites.shipParts = HangarPainter::PartIcons();
    view.sprites.weapons = HangarPainter::WeaponIcons();
    view.sprites.resources = HangarPainter::ResourceIcons();
    // The position matters: index 0 is the light blue face and index 1 the grey one.
    view.sprites.levelUp = {HangarPainter::LevelUpFace(Color::Hex(0xBFF6FF), Color::Hex(0x1A86BE),
                                                       Color::Hex(0xBFF6FF)),
                            HangarPainter::LevelUpFace(Color::Hex(0x8A94A8), Color::Hex(0x3A4256),
                                                       Color::Hex(0x8A94A8))};
    view.frameColour = Palette::kPanelBorder;
    view.selectedColour = Palette::kGold;
    view.shipPanel = panShip;
    view.weaponListPanel = panWeaponList;
    // Either panel may be null. Its part is then skipped, the matching pointers in the view stay
    // unset, and the manager's list for it is not touched.
    if (panShip) BuildHangar(scene, *panShip, mgr, view);
    if (panShip) BuildWallet(scene, *panShip);
    if (panWeaponList) BuildWeaponList(scene, *panWeaponList, mgr, view);
}

}  // namespace starsail::content
