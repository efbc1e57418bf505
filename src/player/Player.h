// The player's ship. It turns the ship record of ClsData::PlayerInfo into its play values from
// the ship level, the ship parts and the mounted weapons; in play it fires its three turrets,
// flies along its heading, records its place on the road, takes hits on shield and hull, and
// points the minimap arrow at its target.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "state/Manager.h"

namespace engine {
class Collider2D;
class Image;
class Text;
}  // namespace engine

namespace starsail {

class PlayerRay;

class Player final : public Manager<Player> {
  public:
    // Gun positions: the turret a shot comes from.
    enum GunKind : int32_t { Center_ = 0, Right_ = 1, Left_ = 2 };

    struct Guns {
        engine::GameObject* rightGun = nullptr;
        engine::GameObject* leftGun = nullptr;
        engine::GameObject* centralGun = nullptr;
        engine::GameObject* PlayerRay_ = nullptr;  // the beam
        engine::GameObject* leftGunVFX = nullptr;  // muzzle flashes
        engine::GameObject* rightGunVFX = nullptr;
        engine::GameObject* centralGunVFX = nullptr;
    };

    struct ShootingMode {
        std::string name;
        float fireRate = 0;
        const engine::Template* projectileObject = nullptr;
        float nextFire = 0;
    };

    // Template slots of shootingModes.
    static constexpr int kSlotSwirling = 1;
    static constexpr int kSlotRocket = 2;
    static constexpr int kSlotMine = 4;
    static constexpr int kSlotLaser = 5;
    static constexpr int kSlotLaserCw = 6;   // Laser 3's right shot; the barrage shot
    static constexpr int kSlotLaserCcw = 7;  // Laser 3's left shot
    static constexpr int kSlotCount = 8;

    // Weapon kinds.
    enum WeaponKind : int32_t {
        Laser1 = 0,
        Laser3 = 1,
        Swiring = 2,
        Missile1 = 3,
        Missile3 = 4,
        Beam = 5,
        Mine = 6,
        Barrage = 7
    };

    // Scene wiring.
    engine::GameObject* Playertransform =
        nullptr;                               // start positions go here; the ship object itself
    engine::GameObject* PlayerBody = nullptr;  // its rotation is the body angle
    engine::Image* HPBar = nullptr;
    engine::Image* shieldBar = nullptr;
    const engine::Template* destructionFX = nullptr;
    engine::GameObject* MiniMapShip_ = nullptr;
    engine::GameObject* MiniMapArrow_ = nullptr;
    engine::Image* ImgPlanet1 = nullptr;
    engine::Image* ImgPlanet2 = nullptr;
    engine::Text* LblPlanet1Name = nullptr;
    engine::Text* LblPlanet2Name = nullptr;
    // The floating repair number and the interface object it is placed under.
    const engine::Template* RecoveryShow = nullptr;
    engine::GameObject* RecoveryShowParent = nullptr;

    float angleBody = -90;
    float angle = 0;
    engine::Vector3 Epos;
    float ShowArrowR = 300;

    // Turrets.
    Guns guns;
    std::array<ShootingMode, kSlotCount> shootingModes;
    float T1NextFire = 0, T2NextFire = 0, T3NextFire = 0;
    float SAngle = 0;
    int32_t tkind = 0;
    engine::Vector3 V1{1, 1, 0};
    PlayerRay* PlayerRayScript = nullptr;
    int32_t weaponPower = 1, maxweaponPower = 4;

    static constexpr float kShieldFlashTime = 0.5f;
    static constexpr int kBarrageShots = 36;
    static constexpr float kBarrageStep = 0.1f;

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
    void Start() override;
    void Update() override;

    // Puts the ship in play at the road's current point; PlayEnd stops firing and flight.
    void PlayStart();
    void PlayEnd();
    void PlayerStartSet();
    void PlayerBossPosSet();
    engine::Vector3 GetPlayerPosition() const;
    // The same, worked out once a frame (and again after the ship moves): what the shots
    // measure their distance from.
    engine::Vector3 FramePosition() const;
    // Every live trigger area on the enemies' layer this frame, in the physics' order: one walk
    // of the colliders a frame, however many rockets search in it.
    const std::vector<engine::Collider2D*>& EnemiesThisFrame();

    // A hit: the shield takes it whole while any is left, then the hull.
    void GetDamage(double damage_);
    void Destruction();

    // Pictures and names of the road's two stars.
    void RoadInfoSet();
    // Shows the hull points of a repair as a floating number over the ship.
    void HPRecoveryShow(double value);
    // Turns the ship straight at its target (sail and boss fights).
    void SetPlayerArrow();
    // Minimap ship marker and target arrow.
    void ShowArrow();
    // The beam keeps the attack of turret 1 at the start of a game.
    void GunsRayAttactSet();

    // One shot pattern of a weapon kind from a muzzle and gun position.
    void MakeAShot(int32_t activeShootingMode_, engine::GameObject* Gun_, int32_t gK_);
    void CreateLazerShot(engine::GameObject& lazer, engine::Vector3 position, float rotationZ,
                         int32_t gK_);
    void CreateSwirlingShot(engine::Vector3 position, int32_t gK_);
    void CreateRocketShot(engine::GameObject& newRocket, engine::Vector3 position, int32_t gK_);
    void CreateMine(int32_t gK_);
    void CreateMineShot(engine::GameObject& newProj, int32_t gK_);
    // Attack of a gun position (1.0 for any other value, as the barrage reads it).
    double AttackOf(int32_t gK_) const;

    // Rounds a computed angle to whole degrees, halves to even.
    static float RoundAngle(float a);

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

  private:
    // The object that flies: Playertransform, or this object when the scene gives none.
    engine::GameObject& Ship() const;
    const engine::Template* SlotTemplate(int slot);
    std::array<bool, kSlotCount> missingSaid_{};
    void TurretStep();
    void BarrageStep();
    void ShieldFlashStep();
    void SetBodyAngle(float a);

    // Running barrages, stepped in Update so that firing starts no routine and allocates nothing.
    struct RunningBarrage {
        float nextAngle = 0;
        double damage = 0;
        int shotsLeft = 0;
        double nextTime = 0;
    };
    // At the shortest interval (0.04 s) about 89 barrages of 3.5 s overlap.
    static constexpr int kMaxBarrages = 128;
    std::array<RunningBarrage, kMaxBarrages> barrages_{};
    int barrageCount_ = 0;
    // Each hit hides the shield again 0.5 s after it: the pending hide times, oldest first.
    static constexpr int kMaxShieldHides = 128;
    std::array<double, kMaxShieldHides> shieldHides_{};
    int shieldHideFirst_ = 0, shieldHideCount_ = 0;
    int64_t enemiesFrame_ = -1;
    std::vector<engine::Collider2D*> enemies_;
    mutable int64_t posFrame_ = -1;
    mutable engine::Vector3 framePos_;
};

}  // namespace starsail
