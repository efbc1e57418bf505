/*
 * Builds the star map's objects once and hands them to ClsMapMgr, which keeps pointers to them.
 * The viewport holds one large content object; under it lie a fixed stock of road lines and then
 * of star icons, made inactive at the centre, with no star data read here. The ship marker is only
 * a template, so no marker exists after Build. The title is looked up in the panel and so must be
 * there before Build, while the strip's buttons go through ClickMgr.
 */
#include "content/MapContent.h"

#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/PanelKit.h"
#include "content/UiKit.h"
#include "content/art/ShipPainter.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "map/ClsMapLine.h"
#include "map/ClsMapMgr.h"
#include "map/ClsMapPlanet.h"
#include "ui/ClickMgr.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
// The panel takes the whole canvas inside the safe margin: the map wants every unit of height.
constexpr Vector2 kPanelSize{1344, 2440};
constexpr Vector2 kViewport{1296, 2080};
// The panel's lower edge is at -1220 and the viewport's at -1040, so -1130 is the middle of the
// band between them. The 150 high buttons span -1205 to -1055, which leaves 15 units on both
// sides; a taller viewport would run under them.
constexpr float kStripY = -1130;  // the buttons under the map
constexpr float kIconSize = 96;
constexpr float kNameFont = 40;
constexpr float kMarkerSize = 84;

engine::RectTransform& Place(GameObject& obj, Vector2 at, Vector2 size) {
    return UiKit::Place(obj, {kCentre, at, size});
}

// Static, because the manager keeps a pointer to the template after Build has returned.
engine::Template& MarkerTemplate() {
    static engine::Template t;
    return t;
}

}  // namespace

// Without a panel the manager is left untouched. The two script lists are appended to and not
// cleared here, so Build counts on being called once for a manager.
void MapContent::Build(Scene& scene, GameObject* panMap, ClsMapMgr& mgr) {
    if (!panMap) return;
    if (auto* rt = panMap->GetComponent<engine::RectTransform>()) {
        rt->sizeDelta = kPanelSize;
        rt->SetAnchoredPosition({0, 0});
    }
    // The manager works with the same sizes that the icons and names below are made with; change
    // them through the constants so that both agree.
    mgr.iconSize = kIconSize;
    mgr.nameFontSize = kNameFont;

    // The viewport takes the drags and clips the map; its picture is clear but catches presses.
    auto& view = scene.CreateObject("MapViewport", panMap);
    Place(view, {0, 0}, kViewport);
    auto& viewImage = view.AddComponent<engine::Image>();
    viewImage.color = Palette::kSpaceDeep.WithAlpha(0.35f);
    viewImage.cornerRadius = 28;
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.horizontal = scroll.vertical = true;
    auto& content = scene.CreateObject("MapContent", &view);
    // contentHalf is read here once, so it must have its final value before Build. Positions on
    // the map then run from -contentHalf to +contentHalf around the content's centre.
    Place(content, {0, 0}, mgr.contentHalf * 2.0f);
    scroll.SetContent(&content);
    scroll.SetViewport(&view);
    mgr.ScrollViewCont = &content;

    // Lines first, so that the stars are drawn over them.
    for (int i = 0; i < kLines; ++i) {
        auto& obj = scene.CreateObject("MapLine" + std::to_string(i), &content);
        auto& rt = Place(obj, {0, 0}, {1, 5});
        auto& img = obj.AddComponent<engine::Image>();
        img.color = Palette::kAccent.WithAlpha(0.75f);
        // Lines and icons let presses through to the viewport, so a drag may begin on top of them.
        img.raycastTarget = false;
        auto& line = obj.AddComponent<ClsMapLine>();
        line.rect = &rt;
        mgr.LstLineScript.push_back(&line);
        obj.SetActive(false);
    }
    for (int i = 0; i < kIcons; ++i) {
        const std::string name = "MapPlanet" + std::to_string(i);
        auto& obj = scene.CreateObject(name, &content);
        Place(obj, {0, 0}, {kIconSize, kIconSize});
        auto& img = obj.AddComponent<engine::Image>();
        img.preserveAspect = true;
        img.raycastTarget = false;
        auto& planet = obj.AddComponent<ClsMapPlanet>();
        planet.PlanetIcon = &img;
        // The name hangs under its icon: the icon reaches down to -48, and the 48 high label spans
        // -56 to -104.
        auto& label = UiKit::Label(scene, &obj, name + "Name", "", {kCentre, {0, -80}, {240, 48}},
                                   kNameFont, TextAlign::MiddleCenter, Palette::kText);
        auto* text = label.GetComponent<engine::Text>();
        text->wrap = false;
        text->shadowOffset = {3, -3};
        planet.PlanetName = text;
        mgr.LstMapScript.push_back(&planet);
        obj.SetActive(false);
    }
    // The marker: the ship's own cyan arrowhead.
    auto sprite = ShipPainter::MiniMapShip();
    // The lambda runs when a marker is made, not here. It holds its own share of the sprite, which
    // keeps the picture alive after this function ends.
    MarkerTemplate() = {"MapShip", [sprite](GameObject& root) {
                            Place(root, {0, 0}, {kMarkerSize, kMarkerSize});
                            auto& img = root.AddComponent<engine::Image>();
                            img.sprite = sprite;
                            img.preserveAspect = true;
                            img.raycastTarget = false;
                        }};
    mgr.m_MapShip = &MarkerTemplate();

    if (auto* title = panMap->FindChild(panMap->name + "Title"))
        mgr.SactorName = title->GetComponent<engine::Text>();
    // The zoom buttons' inner edges are at -125 and 125, so the 220 wide scale label between them
    // has 15 units free on either side.
    const struct {
        const char* name;
        const char* label;
        void (ClickMgr::*op)();
        float x;
    } strip[] = {{"BtnSactorPrev", "<", &ClickMgr::SactorPrev, -560},
                 {"BtnMapScaleDown", "-", &ClickMgr::MapScaleDown, -200},
                 {"BtnMapScaleUp", "+", &ClickMgr::MapScaleUp, 200},
                 {"BtnSactorNext", ">", &ClickMgr::SactorNext, 560}};
    for (const auto& b : strip)
        UiKit::Button(scene, panMap, b.name, b.label, {kCentre, {b.x, kStripY}, {150, 150}},
                      PanelKit::Forward(b.op));
    mgr.ScaleLabel =
        UiKit::Label(scene, panMap, "TxtMapScale", "", {kCentre, {0, kStripY}, {220, 100}},
                     FontSize::kButton, TextAlign::MiddleCenter, Palette::kTextDim)
            .GetComponent<engine::Text>();
}

}  // namespace starsail::content
