// Scene content of the star map panel: the viewport that the map is dragged in, the map content
// with the road lines MapLine0.. under the star icons MapPlanet0.. (each with its name), the ship
// marker's template (MapShip), and a strip of buttons under the map: the sector arrows and the
// zoom buttons BtnMapScaleDown and BtnMapScaleUp with the zoom step between them.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class ClsMapMgr;
}

namespace starsail::content {

class MapContent final {
  public:
    // Lines and icons of the panel: more than the largest sector of the shipped tables.
    static constexpr int kLines = 14;
    static constexpr int kIcons = 14;

    static void Build(engine::Scene& scene, engine::GameObject* panMap, ClsMapMgr& mgr);
};

}  // namespace starsail::content
