// Shows the hangar's state on the ship screen: copies the texts and pictures the ship manager and
// its tiles hold into the screen's text and image objects, once a frame. The manager keeps plain
// values so that its rules run without a scene; this is the one place that draws them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "progress/ClsShipMgr.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace starsail {

class ClsShip;
class ClsWeapon;

class ShipScreenView final : public engine::Component {
  public:
    // The pictures of each set, by index; a missing one shows nothing.
    struct Sprites {
        std::vector<std::shared_ptr<engine::Sprite>> shipParts;  // by part kind 3..10
        std::vector<std::shared_ptr<engine::Sprite>> weapons;    // by weapon kind; 9 none
        std::vector<std::shared_ptr<engine::Sprite>> resources;  // Money, Titanium, Diamonds
        std::vector<std::shared_ptr<engine::Sprite>> levelUp;    // 0 ready, 1 at the maximum
    };

    // The drawn parts of one tile.
    struct TileView {
        engine::Image* frame = nullptr;  // its background; lit while it is the selection
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* level = nullptr;
        engine::GameObject* lock = nullptr;  // shown while the tile cannot be used
        engine::Text* lockText = nullptr;
    };

    Sprites sprites;

    // Summary texts, in the order of the manager's fields txtShipLevel .. txtEnergy.
    std::array<engine::Text*, 9> summary{};
    // Detail panel.
    engine::Image* detailIcon = nullptr;
    engine::Image* detailCondIcon1 = nullptr;
    engine::Image* detailCondIcon2 = nullptr;
    engine::Image* levelUpImage = nullptr;
    engine::Text* levelUpLabel = nullptr;
    engine::Text* detailTitle = nullptr;
    engine::Text* detailLevel = nullptr;
    engine::Text* detailValue1 = nullptr;
    engine::Text* detailValue2 = nullptr;
    engine::Text* detailCond1 = nullptr;
    engine::Text* detailCond2 = nullptr;
    // The weapon-list button: dimmed unless a turret is selected.
    engine::Image* weaponListButton = nullptr;
    engine::Text* weaponListLabel = nullptr;
    // The weapon list's heading, naming the turret it fills.
    engine::Text* weaponListHeading = nullptr;

    std::vector<std::pair<ClsShip*, TileView>> partTiles;
    std::vector<std::pair<ClsWeapon*, TileView>> weaponTiles;

    // The two panels it draws into; while neither is shown the frame's copy is skipped.
    engine::GameObject* shipPanel = nullptr;
    engine::GameObject* weaponListPanel = nullptr;

    engine::Color frameColour{1, 1, 1, 1};
    engine::Color selectedColour{1, 1, 1, 1};

    void LateUpdate() override;
    // Copies everything now (the frame's late step does the same while a panel is shown).
    void Refresh();

    // The sprite of a picture, or null when the set or index has none.
    std::shared_ptr<engine::Sprite> SpriteOf(const ClsShipMgr::Picture& picture) const;
    // The texts of a level-up button state: "MAX" at the maximum.
    static std::string LevelUpLabel(const ClsShipMgr::Picture& state);

  private:
    void Copy(ClsShipMgr& mgr);
    void ShowPicture(engine::Image* image, const ClsShipMgr::Picture& picture) const;
    static void SetText(engine::Text* text, const std::string& value);
};

}  // namespace starsail
