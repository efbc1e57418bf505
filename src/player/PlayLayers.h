// The physics layers of play and who meets whom. Every template of the ship, the shots, the
// enemies, the drops and the world triggers puts its object on one of these layers, so that the
// contact phase never tests two shots against each other.
//
//   layer          meets
//   Player         Enemy, EnemyShot, Drop, World
//   PlayerShot     Enemy (the boss included)
//   Enemy          Player, PlayerShot, Mine, World
//   EnemyShot      Player, Mine
//   Drop           Player
//   World          Player, Enemy (route star markers, the "EnemyEnd" bounds)
//   Mine           Enemy, EnemyShot
//
// Layer 0 keeps the engine's default (meets everything) for objects outside play.
#pragma once

namespace engine {
class Physics2D;
}

namespace starsail {

struct PlayLayers final {
    static constexpr int Player = 1;
    static constexpr int PlayerShot = 2;
    static constexpr int Enemy = 3;
    static constexpr int EnemyShot = 4;
    static constexpr int Drop = 5;
    static constexpr int World = 6;
    static constexpr int Mine = 7;

    static constexpr unsigned Mask(int layer) { return 1u << layer; }

    // Writes the table above into the layer matrix.
    static void Apply(engine::Physics2D& physics);
};

}  // namespace starsail
