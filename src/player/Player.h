// The player's ship. For now it turns the ship record of ClsData::PlayerInfo into its play
// values from the ship level, the ship parts and the mounted weapons; flight, firing, damage and
// the minimap grow on this class with the ship in play.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starsail {

class Player final : public engine::Component {
  public:
    static inline Player* instance = nullptr;

    // Shortest interval between two shots of a turret before the pace factor.
    static constexpr float kShortestInterval = 0.08f;
    // Interval of a turret that carries no weapon (not paced).
    static constexpr float kEmptyTurretInterval = 0.5f;

    float moveSpeed = 2;  // world units per second; follows PlayerInfo.Speed_
    bool shootingIsActive = false;
    float HPBarFill = 0;                   // fraction of hull left, as the hull bar shows it
    float shieldBarFill = 0;               // fraction of shield left
    engine::GameObject* shield = nullptr;  // the shield picture around the ship (may be null)

    void Awake() override;
    void OnDestroy() override;

    // Recomputes every play value: speed, attack, hull, shield, money rate, energy, repair.
    // FistFlag_ refills hull and shield. False when one of the groups failed.
    bool PlayerInfoSet(bool FistFlag_);
    bool PlayerInfoSetSpeed();
    bool PlayerInfoSetAttack();
    // LevelUPFlag_ 1 keeps the fraction of hull (shield) left across a new maximum.
    bool PlayerInfoSetHP(bool FistFlag_, int LevelUPFlag_);
    bool PlayerInfoSetShield(bool FistFlag_, int LevelUPFlag_);
    bool PlayerInfoSetMoneyRate();
    bool PlayerInfoSetEnergy();
    bool PlayerInfoSetAutoRecovery();
    // A new Attack Speed level takes effect at the next PlayerInfoSet or PlayerInfoSetAttack.
    void PlayerInfoSetAttackSpeed() {}

    // The three turrets' damage together.
    double GetPlayerAttack() const;

    void SetHPBar();
    void SetShieldBar();

    // Seconds between shots of weapon kind before the ship's fire rate.
    static float BaseInterval(int kind);
};

}  // namespace starsail
