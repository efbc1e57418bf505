// Scene content of the player's ship: the ship with its body, guns, beam and shield, the main
// camera riding on it, the object pool with the shot and effect templates, the joystick, and
// the hull and shield bars.
//
// Physics layers (player/PlayLayers.h, applied by PlayerContent::Build):
//   Player 1, PlayerShot 2, Enemy 3, EnemyShot 4, Drop 5, World 6, Mine 7.
//   Player meets Enemy, EnemyShot, Drop and World; PlayerShot only Enemy; EnemyShot Player and
//   Mine; Drop only Player; World (route stars, "EnemyEnd" bounds) Player and Enemy; Mine Enemy
//   and EnemyShot. Enemies, the boss and their bodies go on Enemy with the tags "Enemy",
//   "EnemyF" or "Boss"; enemy shots on EnemyShot; drops on Drop.
//
// A shot that meets one of those tags hurts it through its Damageable (enemies/Damageable.h),
// which every enemy kind and the boss implement.
#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace starsail::content {

// Where the ship's interface pieces go; any of them may be null (then that piece is left out).
struct PlayerSlots {
    engine::Image* HPBar = nullptr;  // the HUD's bars, filled by the ship
    engine::Image* shieldBar = nullptr;
    engine::Image* ImgPlanet1 = nullptr;  // the road's two stars
    engine::Image* ImgPlanet2 = nullptr;
    engine::Text* LblPlanet1Name = nullptr;
    engine::Text* LblPlanet2Name = nullptr;
    engine::GameObject* joystickPanel = nullptr;  // the joystick fills it (a square panel)
    engine::GameObject* miniMapShip = nullptr;    // minimap markers, rotated and placed by the ship
    engine::GameObject* miniMapArrow = nullptr;
};

// The templates others may take from the pool too (an explosion for a dying enemy, a flash).
struct PlayerTemplates {
    engine::Template laser;     // straight laser
    engine::Template laserCw;   // Laser 3's right shot; the barrage shot
    engine::Template laserCcw;  // Laser 3's left shot
    engine::Template rocket;
    engine::Template swirling;  // a centre with its two shots (made, not pooled)
    engine::Template mine;
    engine::Template explosion;     // sparks and a ring, pooled
    engine::Template explosionBig;  // the ship's own
    engine::Template hitFlash;      // a short white-cyan flash, pooled
};

class PlayerContent final {
  public:
    // Builds everything of the ship into the scene under `world` (the ship, the pool) and the
    // canvas pieces into the slots. Call inside the scene's build.
    static void Build(engine::Scene& scene, engine::GameObject* world, const PlayerSlots& slots);
    // The shared templates; they live for the whole process.
    static const PlayerTemplates& Templates();

    // Look and feel numbers.
    static constexpr float kCameraSize = 6.5f;    // half the view's height in world units
    static constexpr float kHandleShare = 0.42f;  // handle across, of the ring across
    static constexpr float kHandleLimit = 0.6f;
};

// One call for the scene builder.

}  // namespace starsail::content
