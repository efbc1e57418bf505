// Scene content of the ship screen: the hangar picture with the part tiles over it, the ship's
// summary, the detail panel of the selected part with its level-up and weapon-list buttons, and
// the weapon list with its eight tiles. Every picture is drawn by code.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class ClsShipMgr;
}

namespace starsail::content {

class ShipScreenContent final {
  public:
    // Fills `panShip` (the ship screen) and `panWeaponList` (the weapon list) and hands the
    // tiles to the ship manager. Either panel may be null: its half is then left out.
    static void Build(engine::Scene& scene, engine::GameObject* panShip,
                      engine::GameObject* panWeaponList, ClsShipMgr& mgr);

    // Canvas units per unit of the parts' and the weapons' tile positions.
    static constexpr float kHangarScale = 1.2f;
    static constexpr float kWeaponGridScale = 1.5f;
};

}  // namespace starsail::content
