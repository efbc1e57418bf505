/*
 * Turns joystick drags and keyboard axes into the ship's body angle, either at once or as a
 * stepped turn. Both inputs set angleBody as the target, while ClsData::G_PlayerBodyangle holds
 * the heading reached so far. A stepped turn runs from Update until the two are equal, or until
 * release or disabling clears turning_.
 */
#include "player/JoyStickV.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "player/Player.h"
#include "state/ClsData.h"

namespace starsail {

void JoyStickV::Awake() {
    if (!instance) instance = this;
}

void JoyStickV::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void JoyStickV::OnDisable() {
    turning_ = false;
    keysHeld_ = false;
}

void JoyStickV::OnInput() {
    // A new direction replaces whatever turn was under way.
    turning_ = false;
    if (ClsData::PlaySetting.IsUseTurningFource)
        SetPlayerAngleNew();
    else
        SetPlayerAngle();
}

void JoyStickV::OnRelease() {
    turning_ = false;
}

void JoyStickV::SetPlayerAngle() {
    engine::Vector3 h;
    if (handle) h = handle->transform().localPosition;
    engine::Vector3 d = h - JoyStickPos;
    angle = std::atan2(d.y, d.x) * 57.29578f;
    angleBody = angle - 90;
    ClsData::G_PlayerBodyangle = angleBody;
    ApplyBody(angleBody);
}

void JoyStickV::SetPlayerAngleNew() {
    engine::Vector3 h;
    if (handle) h = handle->transform().localPosition;
    engine::Vector3 d = h - JoyStickPos;
    angle = std::atan2(d.y, d.x) * 57.29578f;
    angleBody = angle - 90;
    // Set before the first step, because SetAngleStep clears it again when the heading already
    // equals the target.
    turning_ = true;
    nextTurn_ = time().time;
    if (SetAngleStep()) nextTurn_ = time().time + kTurnInterval;
}

// From b = 0, a target of -100 lies within -179 to -2 and gives -2, while a target of 50 gives 2.
// A result past one end re-enters at the other: 92 becomes -269 and -272 becomes 90.
float JoyStickV::TurnStep(float b, float t) {
    float r;
    if (b >= -90 && b <= 90) {
        r = (t >= b - 179 && t <= b - 2) ? b - kTurnStep : b + kTurnStep;
    } else {
        r = (t >= b + 2 && t <= b + 179) ? b + kTurnStep : b - kTurnStep;
    }
    if (r > 90) r = -269;
    if (r < -270) r = 90;
    return r;
}

bool JoyStickV::SetAngleStep() {
    const float b = ClsData::G_PlayerBodyangle;
    if (b == angleBody) {
        turning_ = false;
        return false;
    }
    const float r = TurnStep(b, angleBody);
    ClsData::G_PlayerBodyangle = r;
    ApplyBody(r);
    return true;
}

void JoyStickV::ApplyBody(float a) {
    if (PlayerBody) PlayerBody->transform().localEulerZ = a;
    if (auto* ship = Player::Get()) ship->angleBody = a;
}

float JoyStickV::AxisBodyAngle(engine::Vector2 axis) {
    return std::atan2(axis.y, axis.x) * 57.29578f - 90;
}

void JoyStickV::Update() {
    // The arrow keys and WASD steer like a drag in their direction.
    const engine::Vector2 axis = scene().input().axis;
    const bool keys = axis.x != 0 || axis.y != 0;
    if (keys && Player::instance && Player::instance->shootingIsActive) {
        const float target = AxisBodyAngle(axis);
        if (ClsData::PlaySetting.IsUseTurningFource) {
            // Restarting on an unchanged target would reset nextTurn_ each frame and defeat the
            // interval between steps.
            if (!turning_ || angleBody != target) {
                angle = target + 90;
                angleBody = target;
                turning_ = true;
                nextTurn_ = time().time;
            }
        } else if (ClsData::G_PlayerBodyangle != target) {
            angle = target + 90;
            angleBody = target;
            ClsData::G_PlayerBodyangle = target;
            ApplyBody(target);
        }
    } else if (keysHeld_) {
        // Letting go of the keys is letting go of the stick: the turn stops where it is.
        turning_ = false;
    }
    // Remembering the keys limits the stop above to their release, so a drag's turn survives
    // frames without keys.
    keysHeld_ = keys;
    // One step a frame at most, the next one 0.05 s after it, as a timed routine would run.
    if (turning_ && time().time >= nextTurn_ && SetAngleStep())
        nextTurn_ = time().time + kTurnInterval;
}

}  // namespace starsail
