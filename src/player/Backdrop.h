// The backdrop that always surrounds the ship: a 3 x 3 grid of tiles re-centred on the tile the
// ship enters, 27 decorative planets re-rolled on the tiles that move ahead, and the minimap's
// zoom with the markers fitted to it. Lives on the ship object beside Player.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "state/Manager.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace starsail {

class ClsBGUnit;
class Player;

class Backdrop final : public Manager<Backdrop> {
  public:
    static constexpr int kTiles = 9;
    static constexpr int kPlanetsPerTile = 3;
    static constexpr int kPlanets = kTiles * kPlanetsPerTile;
    // How far past the centre tile's edge the ship may be before the grid follows it by
    // itself: beyond the reach of the ship's contact area.
    static constexpr float kContactReach = 0.5f;

    // The nine tiles, numbered row by row from the top left of the starting layout.
    engine::GameObject* BG1 = nullptr;
    engine::GameObject* BG2 = nullptr;
    engine::GameObject* BG3 = nullptr;
    engine::GameObject* BG4 = nullptr;
    engine::GameObject* BG5 = nullptr;
    engine::GameObject* BG6 = nullptr;
    engine::GameObject* BG7 = nullptr;
    engine::GameObject* BG8 = nullptr;
    engine::GameObject* BG9 = nullptr;
    float BGPx_ = 27;     // between tile centres across
    float BGPy_ = 38.5f;  // between tile centres up and down

    const engine::Template* mBGUnitPlanet = nullptr;
    std::array<ClsBGUnit*, kPlanets> ClsBGUnitScript{};

    engine::Camera* MiniMapCamera = nullptr;
    engine::Text* txtMiniMapRate = nullptr;
    // The ship whose minimap markers and arrow radius the zoom fits; this object's Player when
    // left empty.
    Player* player = nullptr;

    void Awake() override;
    void Update() override;

    // Makes the 27 planets once, three on each tile, and rolls them.
    void InitBGPlanet();
    // Lays the grid out round the ship.
    void SetBG9Init();
    // The ship entered tile BGKind_ (1..9); other values do nothing.
    void SetBG9(int32_t BGKind_);
    void SetBG1SET();
    void SetBG2SET();
    void SetBG3SET();
    void SetBG4SET();
    void SetBG5SET();
    void SetBG6SET();
    void SetBG7SET();
    void SetBG8SET();
    void SetBG9SET();

    void MiniMapPlusClick();
    void MiniMapMinusClick();
    void MinaMapsetScale();

    // Tile k (1..9), or null.
    engine::GameObject* Tile(int k) const;
    // The tile currently in the middle of the grid (1..9).
    int centreTile() const { return centre_; }
    // Planet entries re-rolled when tile k is entered: [first, last], first > last for none.
    static std::array<int, 2> RerollRange(int k);

  private:
    void Recentre(int n);
    Player* Ship() const;
    // Where the grid is centred on: the minimap ship marker, else the ship.
    engine::GameObject* Anchor() const;
    bool planetsMade_ = false;
    int centre_ = 5;
};

}  // namespace starsail
