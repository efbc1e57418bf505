// The steering joystick: its direction from the touch point becomes the ship's body angle, at
// once or turning 2 degrees every 0.05 s (the turning-force setting).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "player/JoystickBase.h"

namespace starsail {

class JoyStickV final : public JoystickBase {
  public:
    static inline JoyStickV* instance = nullptr;

    engine::GameObject* PlayerBody = nullptr;
    float angle = 0;        // direction from +x, counter-clockwise, (-180, 180]
    float angleBody = -90;  // target body angle: angle - 90
    engine::Vector3 JoyStickPos;

    static constexpr float kTurnStep = 2;
    static constexpr float kTurnInterval = 0.05f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // A turn under way ends with the joystick, as its routine would.
    void OnDisable() override;

    void SetPlayerAngle();
    void SetPlayerAngleNew();
    // One step of the turning routine; false when the target is met and it ends.
    bool SetAngleStep();
    bool turning() const { return turning_; }
    void StopTurning() { turning_ = false; }

    // One turning step from b towards t, wrapped into the body-angle range.
    static float TurnStep(float b, float t);
    // Body angle of a keyboard axis (nothing when it is zero).
    static float AxisBodyAngle(engine::Vector2 axis);

  protected:
    void OnInput() override;
    void OnRelease() override;

  private:
    void ApplyBody(float a);
    bool turning_ = false;
    bool keysHeld_ = false;
    double nextTurn_ = 0;
};

}  // namespace starsail
