/*
 * Writes the collision matrix for the play layers, leaving pairs with other layers untouched.
 */
#include "player/PlayLayers.h"

#include "engine/physics/Physics2D.h"

namespace starsail {

void PlayLayers::Apply(engine::Physics2D& physics) {
    constexpr int kPlay[] = {Player, PlayerShot, Enemy, EnemyShot, Drop, World, Mine};
    // Clearing has to come first, since it covers the pairs enabled below and would switch them
    // off again.
    for (int a : kPlay)
        for (int b : kPlay) physics.SetLayerCollision(a, b, false);
    const int pairs[][2] = {{Player, Enemy}, {Player, EnemyShot}, {Player, Drop},
                            {Player, World}, {PlayerShot, Enemy}, {Enemy, World},
                            {Enemy, Mine},   {EnemyShot, Mine}};
    for (auto& p : pairs) physics.SetLayerCollision(p[0], p[1], true);
}

}  // namespace starsail
