// Calls from the ship and its shots into the parts of the game that sit above them (enemies,
// the boss, the screen flow, sound, the route stars, the backdrop). The scene builder fills
// them; an empty one is skipped, so the ship also flies in a scene that lacks those parts.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace starsail {

struct PlayerLinks final {
    // Hits on enemies by their tag: "Enemy" and "EnemyF".
    static inline std::function<void(engine::GameObject& enemy, double damage)> EnemyDamage;
    static inline std::function<void(engine::GameObject& enemy, double damage)> EnemyFollowDamage;
    // The beam: at most one hurt per `frequency` seconds, counted by the enemy.
    static inline std::function<void(engine::GameObject& enemy, float frequency, double damage)>
        EnemyIndestructibleDamage;
    static inline std::function<void(engine::GameObject& enemy, float frequency, double damage)>
        EnemyFollowIndestructibleDamage;
    // The boss.
    static inline std::function<void(double damage, engine::Vector3 hit)> BossDamage;
    static inline std::function<engine::Vector3()> GetBossPosition;
    // The screen flow.
    static inline std::function<void()> gameOverScreenSet;
    static inline std::function<void()> StartRecovery;
    // The endless records when the ship is lost.
    static inline std::function<void()> EndLessDataCheck;
    static inline std::function<void()> EndLess2DataCheck;
    // Effects by name.
    static inline std::function<void(const char* name)> PlaySound;
    // The picture of a route star.
    static inline std::function<std::shared_ptr<engine::Sprite>(int planetIdx)> GetPlanetSprite;
    // Re-centres the backdrop on the ship.
    static inline std::function<void()> SetBG9Init;

    static void Reset() {
        EnemyDamage = {};
        EnemyFollowDamage = {};
        EnemyIndestructibleDamage = {};
        EnemyFollowIndestructibleDamage = {};
        BossDamage = {};
        GetBossPosition = {};
        gameOverScreenSet = {};
        StartRecovery = {};
        EndLessDataCheck = {};
        EndLess2DataCheck = {};
        PlaySound = {};
        GetPlanetSprite = {};
        SetBG9Init = {};
    }
};

}  // namespace starsail
