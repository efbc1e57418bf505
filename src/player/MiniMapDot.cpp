/*
 * Scales the dot by the minimap camera's half-height: orthographicSize 50, share 0.06 and
 * pictureUnits 1 give a scale of 3.
 */
#include "player/MiniMapDot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/Backdrop.h"

namespace starsail {

void MiniMapDot::LateUpdate() {
    auto* backdrop = Backdrop::instance;
    if (!backdrop || !backdrop->MiniMapCamera || pictureUnits <= 0) return;
    const float s = backdrop->MiniMapCamera->orthographicSize * share / pictureUnits;
    transform().localScale = {s, s, 1};
}

}  // namespace starsail
