// The heads-up display of play and every pop-up of the screen flow: the wallet and ship bar at
// the top, the mode's progress under it, pause and speed at the top right, the joystick and
// minimap panels for the bottom corners, and the pause, result, mission, message, quit,
// version and completion pop-ups, each bound to its handler.
#pragma once

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace starsail {
class ClsGameInfo;
class GameGoogleManager;
class ObjectMgr;
}  // namespace starsail

namespace starsail::content {

// What the ship and the minimap are given from the HUD.
struct HudRefs {
    engine::Image* HPBar = nullptr;  // hull and shield bars, filled by the ship
    engine::Image* shieldBar = nullptr;
    engine::Image* ImgPlanet1 = nullptr;
    engine::Image* ImgPlanet2 = nullptr;
    engine::Text* LblPlanet1Name = nullptr;
    engine::Text* LblPlanet2Name = nullptr;
    engine::GameObject* MiniMapView = nullptr;  // the minimap's picture area
    engine::GameObject* MiniMapStepLabel = nullptr;
    engine::GameObject* JoyStickArea = nullptr;  // the joystick's touch area
    // The boss fight's bar, the hull left and the clock, for the ship manager.
    engine::Image* BossHPBar = nullptr;
    engine::Text* LblBossHP = nullptr;
    engine::Text* LblBossPlayRestTime = nullptr;
};

class HudContent final {
  public:
    // Canvas layout: safe margin, bar heights, corner panel sizes.
    static constexpr float kMargin = 48;
    static constexpr float kTopBarHeight = 168;
    static constexpr float kJoyStickSize = 320;
    static constexpr float kMiniMapSize = 300;

    static HudRefs Build(engine::Scene& scene, engine::GameObject* canvas, ObjectMgr& om,
                         ClsGameInfo& info);
    // The pop-ups, above everything else on the canvas.
    static void BuildPopups(engine::Scene& scene, engine::GameObject* canvas, ObjectMgr& om,
                            GameGoogleManager& online);
};

}  // namespace starsail::content
