// The star map panel: one sector at a time, every star of it as an icon with its name, every road
// of it as a line, the sector's title, and the ship marker where the ship is when the sector
// shown is the ship's. Nine zoom steps scale the map content; the content is dragged inside its
// viewport (the scene's scroll view). Names are laid out beside their icons so that no name
// covers an icon or another name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/Rect.h"
#include "state/Manager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class ClsMapLine;
class ClsMapPlanet;

class ClsMapMgr final : public Manager<ClsMapMgr> {
  public:
    static constexpr int32_t kScaleMin = 1, kScaleMax = 9, kScaleStart = 4;

    // Scene content, set by the builder.
    engine::GameObject* ScrollViewCont = nullptr;  // the scaled map content
    const engine::Template* m_MapShip = nullptr;
    engine::GameObject* m_MapShip_ = nullptr;  // the marker, made at creation
    engine::Text* SactorName = nullptr;
    engine::Text* ScaleLabel = nullptr;  // the zoom step, beside the zoom buttons
    std::vector<ClsMapPlanet*> LstMapScript;
    std::vector<ClsMapLine*> LstLineScript;
    int32_t mapScale_ = kScaleStart;
    // The layout of the names: the icons' size, the names' font size, the content's half size.
    float iconSize = 96;
    float nameFontSize = 40;
    engine::Vector2 contentHalf{600, 1000};

    // Registers, then CreateMap.
    void Awake() override;

    // Makes the ship marker inside the map content, hidden.
    void CreateMap();
    // Shows sector `SactorCurr`: its roads, its stars, its title and the ship marker.
    void SetPlanet(int32_t SactorCurr);
    void DisableLine();
    void DisablePlanet();
    // The marker at the ship's position when the sector shown is the ship's; hidden otherwise.
    void SetMapPlayer();
    // The scale of mapScale_ on the map content.
    void SetMapScale();
    void MapScaleUp();
    void MapScaleDown();

    // The content scale of a zoom step (1 for a step outside 1..9).
    static float ScaleOf(int32_t step);
    // The size a name takes at `fontSize`: Hangul is wider than Latin letters.
    static engine::Vector2 NameSize(const std::string& name, float fontSize);
    // Where the names of the shown stars went, in the content's space, for the shown stars in
    // order; and the icons' rectangles.
    std::vector<engine::Rect> NameRects() const;
    std::vector<engine::Rect> IconRects() const;

  private:
    void ArrangeNames();
    // The view follows a zoom about its centre; after a new sector, it centres on the ship.
    void FocusView();
    float shownScale_ = 1;
};

}  // namespace starsail
