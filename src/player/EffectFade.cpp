/*
 * Poses a sprite from the age of the nearest VisualEffect on the object or its ancestors,
 * computing position, scale and alpha afresh from a stored home instead of adding up steps.
 */
#include "player/EffectFade.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "player/VisualEffect.h"

namespace starsail {

void EffectFade::OnEnable() {
    // Home is taken once, because a second enabling would otherwise start from the drifted
    // position.
    if (!homeSet_) {
        home_ = transform().localPosition;
        homeSet_ = true;
    }
    if (!effect_) {
        for (auto* o = &gameObject(); o && !effect_; o = o->parent())
            effect_ = o->GetComponent<VisualEffect>();
    }
    Apply(0);
}

void EffectFade::Update() {
    Apply(effect_ ? effect_->age() : 0);
}

void EffectFade::Apply(float age) {
    // A life of 0 shows the end state at once.
    float k = life > 0 ? age / life : 1;
    if (k > 1) k = 1;
    auto& t = transform();
    t.localPosition = home_ + engine::Vector3(velocity * age);
    const float s = startScale + (endScale - startScale) * k;
    t.localScale = {s, s, 1};
    // Looked up until found: a component lives as long as its object, so it stays.
    if (!renderer_) renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer_) renderer_->color.a = startAlpha * (1 - k);
}

}  // namespace starsail
