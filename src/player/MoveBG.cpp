/*
 * Passes this tile's number to the backdrop when a collider tagged "Player" enters its trigger.
 */
#include "player/MoveBG.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "player/Backdrop.h"

namespace starsail {

void MoveBG::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    if (auto* backdrop = Backdrop::Get()) backdrop->SetBG9(BGKind_);
}

}  // namespace starsail
