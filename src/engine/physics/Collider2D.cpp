/*
 * Registers the collider with its scene's physics while enabled.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Collider2D::Start() {
    // Until this is set, Step skips the collider, though OverlapCircle finds it.
    ready_ = true;
}
void Collider2D::OnEnable() {
    scene().physics().Register(this);
}
void Collider2D::OnDisable() {
    scene().physics().Unregister(this);
}

}  // namespace engine
