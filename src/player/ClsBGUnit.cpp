/*
 * Gives a planet a random look and place on its parent tile. Awake finds a renderer if none was
 * set, and SetClsBGUnit can then be called again and again, each roll replacing the one before.
 */
#include "player/ClsBGUnit.h"

#include <algorithm>
#include <exception>
#include <string>

#include "enemies/ClsPlanetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSource.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsBGUnit::Awake() {
    if (!PlanetIcon) PlanetIcon = gameObject().GetComponent<engine::SpriteRenderer>();
}

void ClsBGUnit::KindScale(int kind, float& x, float& y) {
    switch (kind) {
        case 2:
            x = 0.035f;
            y = 0.022f;
            break;
        case 4:
            x = 0.04f;
            y = 0.029f;
            break;
        case 5:
            x = 0.065f;
            y = 0.043f;
            break;
        // Any other number lands here too, so x and y are set for every input.
        default:
            x = 0.05f;
            y = 0.032f;
            break;  // 1 and 3
    }
}

void ClsBGUnit::SetClsBGUnit() {
    try {
        // Everything is drawn first and applied last, so a failure leaves the planet as it was.
        // Decoration: drawn from the cosmetic stream so that play repeats with its seed.
        auto& rnd = engine::Random::Cosmetic();
        engine::SpriteSource* source = pictures;
        if (!source) source = ClsPlanetMgr::Get();
        // With no source the planet keeps its picture but still gets a new size and place.
        std::shared_ptr<engine::Sprite> picture = source ? source->PickSprite() : nullptr;
        const int kind = rnd.Range(1, 6);
        float sx = 0, sy = 0;
        KindScale(kind, sx, sy);
        const float x = rnd.Range(-0.55f, 0.55f);
        const float y = rnd.Range(-0.55f, 0.55f);
        if (PlanetIcon && picture) {
            // Only a renderer on a child is fitted: on this object the scale set further down
            // would overwrite it. With iconSize 2, a 4 by 3 picture gets scale 0.5 and measures 2
            // by 1.5 before this object's own scale.
            if (iconSize > 0 && &PlanetIcon->gameObject() != &gameObject()) {
                const engine::Vector2 size = picture->size();
                const float across = std::max(size.x, size.y);
                // A picture of zero size would otherwise divide by zero.
                if (across > 0)
                    PlanetIcon->transform().localScale = {iconSize / across, iconSize / across, 1};
            }
            PlanetIcon->sprite = std::move(picture);
        }
        auto& tf = transform();
        tf.localScale = {sx, sy, 1};
        tf.localPosition = {x, y, 0};
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsBGUnit::SetClsBGUnit=") + e.what(), true, 1);
    }
}

}  // namespace starsail
