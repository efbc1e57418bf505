#include "player/BonusCoin.h"

#include "enemies/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "player/PoolingController.h"

namespace starsail {

// The clock starts each time the drop comes into play, so a drop reused from the pool waits its
// full time again.
void BonusCoin::OnEnable() {
    AdTime1 = AdTime2 = static_cast<float>(time().time);
}

void BonusCoin::Update() {
    AdTime2 = static_cast<float>(time().time);
    // An expired drop from the pool goes back to it: destroying it would leave the pool holding
    // a dead object.
    if (AdTime2 - AdTime1 > kLifeTime) PoolingController::Remove(gameObject(), isPooled);
}

void BonusCoin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    if (auto* drops = GameController::Get()) drops->GetBonus(BKind);
    gameObject().SetActive(false);
    // A drop made for this one death is never taken again: let it go rather than pile up.
    if (!isPooled) scene().Destroy(&gameObject());
}

}  // namespace starsail
