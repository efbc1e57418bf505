// One part tile of the hangar picture: the part's icon, title and level, and a tap that selects
// the part. The images and texts are plain values that the ship screen draws.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "progress/ClsShipMgr.h"

namespace starsail {

class ClsShip final : public engine::Component {
  public:
    ClsShipMgr::Picture ShipPartsBG;
    ClsShipMgr::Picture ShipPartsIcon;
    ClsShipMgr::Picture ShipPartsLock;
    std::string ShipPartsName_;
    std::string ShipPartsLevel_;
    int Kind = -1;

    // Takes the kind from the scene name: "SP0" .. "SP10" give 0..10, any other name -1.
    void Awake() override;

    // Sets the kind, moves the tile to the local position (x, y) and fills it.
    void SetShipPartsPosition(int kind, float x, float y);
    // Icon, title and level of the tile's part.
    void SetShipInit();
    // Sets the kind and fills the tile.
    void SetShipParts(int kind);
    // Level text only.
    void SetShipPartsLevel(int Lidx);
    // A tap selects the part, but only while the ship screen is the open menu.
    void OnClick();

    static int KindFromName(const std::string& name);
};

}  // namespace starsail
