// The look of a short effect over its life: a picture that drifts, grows and fades as the
// VisualEffect above it ages (sparks of an explosion, its ring, a hit flash).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace starsail {

class VisualEffect;

class EffectFade final : public engine::Component {
  public:
    engine::Vector2 velocity;  // local units per second
    float startScale = 1;
    float endScale = 1;
    float startAlpha = 1;
    float life = 0.5f;  // seconds to fade out

    void OnEnable() override;
    void Update() override;

  private:
    void Apply(float age);
    VisualEffect* effect_ = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;  // this object's, once found
    engine::Vector3 home_;
    bool homeSet_ = false;
};

}  // namespace starsail
