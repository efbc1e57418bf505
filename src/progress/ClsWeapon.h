// One weapon tile of the weapon list panel: the weapon's icon, title and level, and a tap that
// mounts it on the selected turret. The images and texts are plain values that the ship screen
// draws.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "progress/ClsShipMgr.h"

namespace starsail {

class ClsWeapon final : public engine::Component {
  public:
    ClsShipMgr::Picture WeaponBG;
    ClsShipMgr::Picture WeaponIcon;
    ClsShipMgr::Picture WeaponLock;
    std::string WeaponName_;
    std::string WeaponLevel_;
    int Kind = -1;

    // Takes the kind from the scene name: "W0" .. "W7" give 0..7, any other name -1.
    void Awake() override;

    // Sets the kind, moves the tile to the local position (x, y) and fills it.
    void SetWeaponPosition(int kind, float x, float y);
    // Icon, title and level of the tile's weapon.
    void SetWeaponInit();
    // Level text from the weapon list, or the given level.
    void SetWeaponLevel();
    void SetWeaponLevel(int Lidx);
    // A tap mounts the weapon on the selected turret when the rules allow.
    void OnClick();

    static int KindFromName(const std::string& name);
};

}  // namespace starsail
