/*
 * An object tagged Player switches the coin off; nothing is destroyed or credited here.
 */
#include "player/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace starsail {

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag == "Player") gameObject().SetActive(false);
}

}  // namespace starsail
