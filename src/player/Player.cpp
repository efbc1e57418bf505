/*
 * Runs the player's ship: flight, turrets, damage, loss and the values derived from ship data,
 * parts and weapons. PlayStart places the ship, rebuilds ClsData::PlayerInfo and then opens play
 * through shootingIsActive. While that flag is set, Update fires the turrets first and then moves
 * the ship along the shared heading in ClsData::G_PlayerBodyangle. Damage flows from GetDamage
 * through the shield or hull bar, and an empty hull leads to Destruction, which closes play and
 * refills the ship for the next game.
 */
#include "player/Player.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "enemies/ClsPlanetMgr.h"
#include "enemies/WaveNew.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "player/Backdrop.h"
#include "player/BonusEffect.h"
#include "player/PlayLayers.h"
#include "player/PlayerRay.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "player/ProjectilePMine.h"
#include "player/Rocket.h"
#include "player/SwirlingProjectileCenter.h"
#include "progress/ClsShipMgr.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {

// Value1 of ship part k.
double P(int k) {
    // An index outside the parts list throws from at(), so callers belong inside Guarded, which
    // logs the failure.
    return SaveFiles::LstShipPartsData.at(k).Value1;
}

// Runs one group of values inside its failure guard; false when it failed.
template <class F>
bool Guarded(const char* tag, F&& body) {
    // Nothing is rolled back on failure: values the body wrote before the throw stay in place.
    // Exceptions not derived from std::exception pass through.
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string(tag) + e.what(), true, 1);
        return false;
    }
}

// Fraction of `rest` in `max`, for keeping it across a new maximum. A maximum of 0 had nothing
// to keep (a first shield level), and the new maximum then starts full.
float KeptFraction(double rest, double max) {
    if (max <= 0) return 1.0f;
    return static_cast<float>(rest / max);
}

}  // namespace

// The first player to wake holds the shared instance, and a later one leaves it alone.
void Player::Awake() {
    if (instance) return;
    instance = this;
    enemies_.reserve(256);  // the rockets' view of a crowded field, without growing in play
}

void Player::Start() {
    if (guns.PlayerRay_) PlayerRayScript = guns.PlayerRay_->GetComponent<PlayerRay>();
}

engine::GameObject& Player::Ship() const {
    return Playertransform ? *Playertransform : gameObject();
}

// The overlap query runs once per frame, with a radius meant to cover the whole field, and later
// callers in that frame share its result. The returned reference is to enemies_, whose contents
// are replaced on the first call in a later frame, so it should not be kept as a snapshot.
const std::vector<engine::Collider2D*>& Player::EnemiesThisFrame() {
    const int64_t f = time().frameCount;
    if (f != enemiesFrame_) {
        enemiesFrame_ = f;
        scene().physics().OverlapCircle({0, 0}, 1e30f, enemies_,
                                        PlayLayers::Mask(PlayLayers::Enemy));
    }
    return enemies_;
}

// The order matters. PlayerInfoSet computes A1_ before GunsRayAttactSet copies it, and
// shootingIsActive is set last, so that refreshing an empty hull beforehand shows an empty bar
// instead of triggering Destruction.
void Player::PlayStart() {
    PlayerStartSet();
    PlayerInfoSet(false);
    // Up and to the right.
    SetBodyAngle(-60);
    const auto& pi = ClsData::PlayerInfo;
    HPBarFill = pi.HP_ > 0 ? static_cast<float>(pi.HPrest_ / pi.HP_) : 0.0f;
    if (HPBar) HPBar->fillAmount = HPBarFill;
    GunsRayAttactSet();
    Epos = {ClsData::RoadCurr.EPosX, ClsData::RoadCurr.EPosY, 0};
    if (auto* backdrop = Backdrop::Get()) backdrop->SetBG9Init();
    shootingIsActive = true;
}

void Player::PlayEnd() {
    shootingIsActive = false;
}

void Player::PlayerStartSet() {
    Ship().transform().SetPosition({ClsData::RoadCurr.CPosX, ClsData::RoadCurr.CPosY, 0});
    // The ship has just jumped, so the cached frame position is dropped and the next FramePosition
    // call reads the new one.
    posFrame_ = -1;
}

void Player::PlayerBossPosSet() {
    Ship().transform().localPosition = {0, -5, 0};
    posFrame_ = -1;
}

engine::Vector3 Player::GetPlayerPosition() const {
    return Ship().transform().position();
}

// Caches the position for the current frame. Code here that moves the ship sets posFrame_ to -1;
// without that, callers later in the same frame would get the place it has left.
engine::Vector3 Player::FramePosition() const {
    const int64_t f = time().frameCount;
    if (f != posFrame_) {
        posFrame_ = f;
        framePos_ = GetPlayerPosition();
    }
    return framePos_;
}

// The damage is a copy, so a later change of A1_ needs another call to reach the ray.
void Player::GunsRayAttactSet() {
    if (PlayerRayScript) PlayerRayScript->damage = ClsData::PlayerInfo.A1_;
}

void Player::SetBodyAngle(float a) {
    angleBody = a;
    ClsData::G_PlayerBodyangle = a;
    if (PlayerBody) PlayerBody->transform().localEulerZ = a;
    if (MiniMapShip_) MiniMapShip_->transform().localEulerZ = a;
}

// Takes one hit. Zero or negative damage is ignored, and in mode 99 the first hit destroys the
// ship without touching shield or hull values. Otherwise the shield picture is shown, a time to
// hide it is queued, and the hit goes to either the shield or the hull.
void Player::GetDamage(double damage_) {
    if (damage_ <= 0) return;
    // Hits that arrive after the ship is lost (later in the same frame) would eat into the hull
    // refilled for the next game.
    if (!shootingIsActive) return;
    if (ClsData::G_GameMode == 99) {
        Destruction();
        return;
    }
    if (shield) shield->SetActive(true);
    // The hide times form a ring that starts at shieldHideFirst_. Since the same delay is added to
    // each, they stay in time order and Update needs to look at the front alone.
    if (shieldHideCount_ == kMaxShieldHides) {  // a storm of hits: the oldest hide goes
        shieldHideFirst_ = (shieldHideFirst_ + 1) % kMaxShieldHides;
        --shieldHideCount_;
    }
    shieldHides_[(shieldHideFirst_ + shieldHideCount_++) % kMaxShieldHides] =
        time().time + kShieldFlashTime;
    auto& pi = ClsData::PlayerInfo;
    // A hit of 50 on a shield of 10 leaves Srest_ at -40 and the hull unharmed. The next hit then
    // fails this test and goes to the hull.
    if (pi.Srest_ > 0) {
        // The shield takes the whole hit; what is beyond it is lost.
        pi.Srest_ -= damage_;
        SetShieldBar();
    } else {
        pi.HPrest_ -= damage_;
        SetHPBar();
        if (auto* om = ObjectMgr::Get()) om->StartRecovery();
    }
}

// Shows the explosion, does the mode's own bookkeeping and ends the game. In mode 1 the stored
// current position returns to the start position, which is where PlayerStartSet will next place
// the ship.
void Player::Destruction() {
    auto& ship = Ship();
    if (destructionFX) {
        if (PoolingController::instance) {
            auto& fx = PoolingController::instance->GetPoolingObject(*destructionFX);
            fx.transform().SetPosition(ship.transform().position());
            fx.transform().SetEulerZ(0);
            fx.SetActive(true);
        } else {
            scene().Instantiate(*destructionFX, ship.transform().position(), 0);
        }
    }
    switch (ClsData::G_GameMode) {
        case 1:
            ClsData::RoadCurr.CPosX = ClsData::RoadCurr.SPosX;
            ClsData::RoadCurr.CPosY = ClsData::RoadCurr.SPosY;
            break;
        case 9:
            if (auto* waves = WaveNew::Get()) waves->EndLessDataCheck();
            break;
        case 99:
            if (auto* waves = WaveNew::Get()) waves->EndLess2DataCheck();
            break;
        default:
            break;
    }
    if (auto* om = ObjectMgr::Get()) om->gameOverScreenSet();
    // Play closes before the refill. PlayerInfoSet reaches SetHPBar, which would call Destruction
    // again if the new hull came out as 0 while play was still open.
    PlayEnd();
    if (instance) instance->PlayerInfoSet(true);
}

void Player::Update() {
    // Barrages that have started run to their end, in play or not.
    if (barrageCount_ > 0) BarrageStep();
    while (shieldHideCount_ > 0 && time().time >= shieldHides_[shieldHideFirst_]) {
        shieldHideFirst_ = (shieldHideFirst_ + 1) % kMaxShieldHides;
        --shieldHideCount_;
        if (shield) shield->SetActive(false);
    }
    if (!shootingIsActive) return;
    TurretStep();
    // Firing activates objects and so hands control to other components. The second test keeps the
    // ship from moving if play has ended meanwhile.
    if (!shootingIsActive) return;
    // The body shows the heading whoever set it last.
    if (PlayerBody && PlayerBody->transform().localEulerZ != ClsData::G_PlayerBodyangle)
        PlayerBody->transform().localEulerZ = ClsData::G_PlayerBodyangle;
    // The body picture points up at 0, so flight direction is the body angle plus 90: a body angle
    // of -60 flies at 30 degrees, up and to the right.
    angle = ClsData::G_PlayerBodyangle + 90;
    const float rad = angle * (3.1415927f / 180.0f);
    const float step = moveSpeed * time().deltaTime;
    auto& ship = Ship();
    ship.transform().Translate({std::cos(rad) * step, std::sin(rad) * step, 0});
    posFrame_ = -1;
    if (ClsData::G_GameMode == 1) {
        engine::Vector3 p = FramePosition();
        ClsData::RoadCurr.CPosX = p.x;
        ClsData::RoadCurr.CPosY = p.y;
    }
    ShowArrow();
}

// Gives each turret its turn. A central turret of kind Beam switches a lasting ray object on
// instead of firing shots, and other kinds switch it off. The next shot is timed from the present
// moment, not from when the last was due, so a slow frame does not cause a burst of overdue shots.
void Player::TurretStep() {
    const auto& pi = ClsData::PlayerInfo;
    const float t = static_cast<float>(time().time);
    if (pi.AKind1_ >= 0) {
        if (pi.AKind1_ == Beam) {
            if (guns.PlayerRay_ && !guns.PlayerRay_->activeSelf()) guns.PlayerRay_->SetActive(true);
        } else {
            if (guns.PlayerRay_ && guns.PlayerRay_->activeSelf()) guns.PlayerRay_->SetActive(false);
            if (t > T1NextFire) {
                MakeAShot(pi.AKind1_, guns.centralGun, Center_);
                T1NextFire = t + pi.AFireRate1_;
            }
        }
    }
    if (pi.AKind2_ >= 0 && t > T2NextFire) {
        MakeAShot(pi.AKind2_, guns.rightGun, Right_);
        T2NextFire = t + pi.AFireRate2_;
    }
    if (pi.AKind3_ >= 0 && t > T3NextFire) {
        MakeAShot(pi.AKind3_, guns.leftGun, Left_);
        T3NextFire = t + pi.AFireRate3_;
    }
}

// A turret number other than the three known ones gives an attack of 1.
double Player::AttackOf(int32_t gK_) const {
    const auto& pi = ClsData::PlayerInfo;
    switch (gK_) {
        case Center_:
            return pi.A1_;
        case Right_:
            return pi.A2_;
        case Left_:
            return pi.A3_;
        default:
            return 1.0;
    }
}

namespace {

void PlayFlash(engine::GameObject* vfx) {
    if (!vfx) return;
    // Restarting the flash: off and on makes its effect begin again.
    vfx->SetActive(false);
    vfx->SetActive(true);
}

void Sound(const char* name) {
    if (auto* sound = SoundManager::Get()) sound->PlaySound(name);
}

}  // namespace

// A slot without its template is a scene fault: said once, and the shot is left out.
const engine::Template* Player::SlotTemplate(int slot) {
    // An index outside the table also gives null, but without a message. missingSaid_ limits the
    // message to one per slot, as turrets come through here on each shot.
    const engine::Template* t =
        slot >= 0 && slot < kSlotCount ? shootingModes[slot].projectileObject : nullptr;
    if (!t && slot >= 0 && slot < kSlotCount && !missingSaid_[slot]) {
        missingSaid_[slot] = true;
        LogMgr::ShowLog("Player::MakeAShot=no shot template in slot " + std::to_string(slot), true,
                        1);
    }
    return t;
}

// Fires one shot of the given kind from a gun, or from the ship's position when the gun is null.
// gK_ picks both the attack value and the flash, while a negative kind fires nothing. Pooled kinds
// are left out when no pooling controller exists.
void Player::MakeAShot(int32_t activeShootingMode_, engine::GameObject* Gun_, int32_t gK_) {
    if (activeShootingMode_ < 0) return;
    const engine::Vector3 p = Gun_ ? Gun_->transform().position() : GetPlayerPosition();
    const float b = ClsData::G_PlayerBodyangle;
    engine::GameObject* flashes[3] = {guns.centralGunVFX, guns.rightGunVFX, guns.leftGunVFX};
    engine::GameObject* flash = gK_ >= 0 && gK_ < 3 ? flashes[gK_] : nullptr;
    auto laser = [&](int slot, float a) {
        const engine::Template* tmpl = SlotTemplate(slot);
        if (!tmpl || !PoolingController::instance) return;
        CreateLazerShot(PoolingController::instance->GetPoolingObject(*tmpl), p, a, gK_);
    };
    auto rocket = [&](engine::Vector3 at) {
        const engine::Template* tmpl = SlotTemplate(kSlotRocket);
        if (!tmpl || !PoolingController::instance) return;
        CreateRocketShot(PoolingController::instance->GetPoolingObject(*tmpl), at, gK_);
    };
    switch (activeShootingMode_) {
        case Laser1:
            laser(kSlotLaser, b);
            PlayFlash(flash);
            Sound("shortLazer");
            break;
        case Laser3:
            laser(kSlotLaser, b);
            // The three lasers fan out by 7 degrees: a body angle of -60 gives shots at -67, -60
            // and -53.
            laser(kSlotLaserCw, b - 7);
            laser(kSlotLaserCcw, b + 7);
            PlayFlash(flash);
            Sound("shortLazer3");
            break;
        case Swiring:
            CreateSwirlingShot(p, gK_);
            Sound("swirling");
            break;
        case Missile1:
            rocket(p);
            Sound("rocket");
            break;
        case Missile3:
            rocket(p - V1);
            rocket(p);
            rocket(p + V1);
            Sound("rocket");
            break;
        case Mine:
            CreateMine(gK_);
            break;
        case Barrage: {
            tkind = gK_;
            // At the limit a new barrage is dropped, and SAngle does not advance for it.
            if (barrageCount_ >= kMaxBarrages) break;
            RunningBarrage& br = barrages_[barrageCount_++];
            br.nextAngle = SAngle;
            SAngle += 10;
            br.damage = AttackOf(tkind);
            br.shotsLeft = kBarrageShots;
            // Being due now, the first shot leaves in the BarrageStep call below instead of
            // waiting for the next Update.
            br.nextTime = time().time;
            BarrageStep();
            break;
        }
        default:
            break;
    }
}

// Fires at most one shot per running barrage in a call, 10 degrees on from the last: a barrage
// starting at 40 goes on to 50 and 60. Shots leave from the ship's present position but carry the
// damage fixed at the start. The count falls even when no shot can be made, so a barrage without a
// template still ends.
void Player::BarrageStep() {
    const double now = time().time;
    const engine::Template* tmpl = SlotTemplate(kSlotLaserCw);
    for (int i = 0; i < barrageCount_;) {
        RunningBarrage& br = barrages_[i];
        if (br.shotsLeft > 0 && now >= br.nextTime) {
            if (tmpl && PoolingController::instance) {
                auto& shot = PoolingController::instance->GetPoolingObject(*tmpl);
                shot.transform().SetPosition(GetPlayerPosition());
                shot.transform().SetEulerZ(br.nextAngle);
                if (auto* pr = shot.GetComponent<Projectile>()) pr->damage = br.damage;
                shot.SetActive(true);
            }
            br.nextAngle += 10;
            --br.shotsLeft;
            br.nextTime = now + kBarrageStep;
        }
        if (br.shotsLeft <= 0) {
            // The last barrage moves into the freed slot, and i stays put so that the moved one is
            // handled in this pass too.
            barrages_[i] = barrages_[--barrageCount_];
            continue;
        }
        ++i;
    }
}

// Position, angle and damage are set before activation, so that code run on enabling already finds
// them in place.
void Player::CreateLazerShot(engine::GameObject& lazer, engine::Vector3 position, float rotationZ,
                             int32_t gK_) {
    lazer.transform().SetPosition(position);
    lazer.transform().SetEulerZ(rotationZ);
    if (auto* pr = lazer.GetComponent<Projectile>()) pr->damage = AttackOf(gK_);
    lazer.SetActive(true);
}

// The centre is instantiated instead of taken from the pool, so this kind works without a pooling
// controller.
void Player::CreateSwirlingShot(engine::Vector3 position, int32_t gK_) {
    const engine::Template* tmpl = SlotTemplate(kSlotSwirling);
    if (!tmpl) return;
    auto& centre = scene().Instantiate(*tmpl, position, ClsData::G_PlayerBodyangle);
    if (auto* c = centre.GetComponent<SwirlingProjectileCenter>()) c->SetAttack(AttackOf(gK_));
    centre.SetActive(true);
}

void Player::CreateRocketShot(engine::GameObject& newRocket, engine::Vector3 position,
                              int32_t gK_) {
    newRocket.transform().SetPosition(position);
    newRocket.transform().SetEulerZ(ClsData::G_PlayerBodyangle);
    if (auto* r = newRocket.GetComponent<Rocket>()) {
        r->damage = AttackOf(gK_);
        // A ship speed of 10 gives a rocket that starts at 7 with a maximum of 40. The current
        // speed is set as well, because a pooled rocket may still hold the speed of its last
        // flight.
        const float S = ClsData::PlayerInfo.Speed_;
        r->startingSpeed = S - 0.3f * S;
        r->maxSpeed = 4 * S;
        r->speed = r->startingSpeed;
    }
    newRocket.SetActive(true);
}

void Player::CreateMine(int32_t gK_) {
    const engine::Template* tmpl = SlotTemplate(kSlotMine);
    if (!tmpl || !PoolingController::instance) return;
    CreateMineShot(PoolingController::instance->GetPoolingObject(*tmpl), gK_);
}

void Player::CreateMineShot(engine::GameObject& newProj, int32_t gK_) {
    auto& ship = Ship();
    // As a child of the ship the mine travels with it. Its world position is set after the change
    // of parent, so it lands on the ship whatever offset it had before.
    newProj.SetParent(&ship, false);
    newProj.transform().SetPosition(ship.transform().position());
    newProj.transform().SetEulerZ(static_cast<float>(engine::Random::Game().Range(1, 360)));
    if (auto* m = newProj.GetComponent<ProjectilePMine>()) m->damage = AttackOf(gK_);
    newProj.SetActive(true);
}

float Player::RoundAngle(float a) {
    return std::nearbyint(a);
}

// Turns the minimap ship to the heading, then aims the arrow at the road's end in mode 1 or at the
// boss in modes 3 and 11. In mode 1 the arrow also sits on a circle of radius ShowArrowR: a target
// straight to the right gives an angle of -90 and the position (ShowArrowR, 0).
void Player::ShowArrow() {
    if (MiniMapShip_) MiniMapShip_->transform().localEulerZ = ClsData::G_PlayerBodyangle;
    const int mode = ClsData::G_GameMode;
    if (mode != 1 && mode != 3 && mode != 11) return;
    engine::Vector3 target;
    if (mode == 1) {
        target = Epos;
    } else {
        auto* hangar = ClsShipMgr::Get();
        if (!hangar) return;
        target = hangar->GetBossPosition();
    }
    engine::Vector3 d = target - GetPlayerPosition();
    const float a = std::atan2(d.y, d.x) * 57.29578f;
    if (!MiniMapArrow_) return;
    MiniMapArrow_->transform().localEulerZ = a - 90;
    if (mode == 1) {
        const float r = a * (3.1415927f / 180.0f);
        MiniMapArrow_->transform().localPosition = {std::cos(r) * ShowArrowR,
                                                    std::sin(r) * ShowArrowR, 0};
    }
}

// Turns the ship itself towards the target that ShowArrow would point at, in whole degrees. A
// target straight above gives 90 - 90 = 0. Other modes, or a missing ship manager, leave the
// heading as it was.
void Player::SetPlayerArrow() {
    const int mode = ClsData::G_GameMode;
    engine::Vector3 target;
    if (mode == 1) {
        target = Epos;
    } else if (mode == 3 || mode == 11) {
        auto* hangar = ClsShipMgr::Get();
        if (!hangar) return;
        target = hangar->GetBossPosition();
    } else {
        return;
    }
    engine::Vector3 d = target - GetPlayerPosition();
    SetBodyAngle(RoundAngle(std::atan2(d.y, d.x) * 57.29578f - 90));
}

void Player::HPRecoveryShow(double value) {
    if (RecoveryShow && RecoveryShowParent)
        BonusEffect::Show(*RecoveryShow, RecoveryShowParent, value);
}

void Player::RoadInfoSet() {
    const auto& roads = ClsData::road_a;
    const int r = ClsData::RoadCurr.RIdx;
    if (r < 0 || r >= static_cast<int>(roads.size())) return;
    const int stars[2] = {roads[r].city_1, roads[r].city_2};
    engine::Image* pics[2] = {ImgPlanet1, ImgPlanet2};
    engine::Text* names[2] = {LblPlanet1Name, LblPlanet2Name};
    for (int i = 0; i < 2; ++i) {
        // A star index out of range skips that star alone, so the other one is still filled in.
        if (stars[i] < 0 || stars[i] >= static_cast<int>(ClsData::city_a.size())) continue;
        const auto& city = ClsData::city_a[stars[i]];
        if (pics[i])
            if (auto* planets = ClsPlanetMgr::Get())
                pics[i]->sprite = planets->GetPlanetSprite(city.PlanetIdx);
        if (names[i]) names[i]->text = city.city_nm.value_or("");
    }
}

// Rebuilds the derived values group by group. The &= operator does not short-circuit, so a group
// that fails makes the result false without stopping the later ones. With FistFlag_ true, hull and
// shield are also filled to their new maximum.
bool Player::PlayerInfoSet(bool FistFlag_) {
    bool ok = true;
    try {
        ok &= PlayerInfoSetSpeed();
        ok &= PlayerInfoSetAttack();
        ok &= PlayerInfoSetHP(FistFlag_, 0);
        ok &= PlayerInfoSetShield(FistFlag_, 0);
        ok &= PlayerInfoSetMoneyRate();
        ok &= PlayerInfoSetEnergy();
        ok &= PlayerInfoSetAutoRecovery();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("Player::PlayerInfoSet=") + e.what(), true, 1);
        return false;
    }
    return ok;
}

bool Player::PlayerInfoSetSpeed() {
    return Guarded("Player::PlayerInfoSetSpeed=", [&] {
        auto& pi = ClsData::PlayerInfo;
        // The part's value counts in hundredths and is added before the rate is applied: 50 adds
        // 0.5 to the ship's speed.
        float speed = ClsData::ShipCurrInfo.Speed_ + static_cast<float>(P(9) / 100.0);
        pi.Speed_ = speed * ClsData::G_AccRate;
        moveSpeed = pi.Speed_;
    });
}

// Works out kind, attack and firing interval for each turret. They are computed into locals and
// stored together at the end, so a failed lookup leaves that turret's old values whole. A negative
// weapon index means an empty turret, with no attack and a fixed interval.
bool Player::PlayerInfoSetAttack() {
    return Guarded("Player::PlayerInfoSetAttack=", [&] {
        auto& pi = ClsData::PlayerInfo;
        int32_t* kinds[3] = {&pi.AKind1_, &pi.AKind2_, &pi.AKind3_};
        double* attacks[3] = {&pi.A1_, &pi.A2_, &pi.A3_};
        float* rates[3] = {&pi.AFireRate1_, &pi.AFireRate2_, &pi.AFireRate3_};
        // Turret by turret, so that a failure on a later turret keeps the earlier ones.
        for (int n = 0; n < 3; ++n) {
            int k = SaveFiles::LstShipPartsData.at(n).WeaponIdx;
            double attack = 0;
            float interval = kEmptyTurretInterval;
            if (k >= 0) {
                double w = SaveFiles::LstWeaponData.at(k).Value1;
                attack = ClsComFun::GetValueRate(ClsData::ShipCurrInfo.Attack_ + w,
                                                 static_cast<float>(P(4)));
                float b = BaseInterval(k);
                double rate = ClsData::ShipCurrInfo.FireRate_ + P(10);
                // The rate shortens the base interval by a fraction: a base of 0.5 with a rate of
                // 0.2 gives 0.4. The lower limit applies before G_AccRate2, so the final interval
                // can still fall below it.
                float t = static_cast<float>(b - b * rate);
                if (t < kShortestInterval) t = kShortestInterval;
                interval = t * ClsData::G_AccRate2;
            }
            *kinds[n] = k;
            *attacks[n] = attack;
            *rates[n] = interval;
        }
    });
}

bool Player::PlayerInfoSetHP(bool FistFlag_, int LevelUPFlag_) {
    return Guarded("Player::PlayerInfoSetHP=", [&] {
        auto& pi = ClsData::PlayerInfo;
        // The fraction has to be read before HP_ is overwritten. On a level-up, 30 of 100 with a
        // new maximum of 150 becomes 45.
        float r = LevelUPFlag_ == 1 ? KeptFraction(pi.HPrest_, pi.HP_) : 0.0f;
        pi.HP_ = ClsComFun::GetValueRate(ClsData::ShipCurrInfo.HP_, static_cast<float>(P(5)));
        if (FistFlag_) pi.HPrest_ = pi.HP_;
        if (LevelUPFlag_ == 1) pi.HPrest_ = std::nearbyint(r * pi.HP_);
        SetHPBar();
    });
}

bool Player::PlayerInfoSetShield(bool FistFlag_, int LevelUPFlag_) {
    return Guarded("Player::PlayerInfoSetShield=", [&] {
        auto& pi = ClsData::PlayerInfo;
        float r = LevelUPFlag_ == 1 ? KeptFraction(pi.Srest_, pi.Shield_) : 0.0f;
        double p3 = P(3);
        // Without a Shield level the ship has no shield at all.
        pi.Shield_ = p3 == 0 ? 0
                             : ClsComFun::GetValueRate(ClsData::ShipCurrInfo.Shield_,
                                                       static_cast<float>(p3));
        if (FistFlag_) pi.Srest_ = pi.Shield_;
        if (LevelUPFlag_ == 1) pi.Srest_ = std::nearbyint(r * pi.Shield_);
        // Without either flag the old rest is kept, and it may exceed a maximum that has become
        // smaller.
        if (pi.Srest_ > pi.Shield_) pi.Srest_ = pi.Shield_;
        SetShieldBar();
    });
}

bool Player::PlayerInfoSetMoneyRate() {
    return Guarded("Player::PlayerInfoSetMoneyRate=", [&] {
        ClsData::PlayerInfo.MoneyRate =
            static_cast<float>(ClsData::ShipCurrInfo.MoneyRate_) + static_cast<float>(P(6));
    });
}

bool Player::PlayerInfoSetEnergy() {
    return Guarded("Player::PlayerInfoSetEnergy=", [&] {
        // Fractions are cut off before adding, so a part value of 2.9 adds 2.
        ClsData::PlayerInfo.Energy =
            ClsData::ShipCurrInfo.Energy_ + static_cast<int32_t>(std::trunc(P(7)));
    });
}

bool Player::PlayerInfoSetAutoRecovery() {
    return Guarded("Player::PlayerInfoSetAutoRecovery=", [&] {
        // Fractions of a repair level add nothing until they make a whole point.
        ClsData::PlayerInfo.Recovery =
            ClsData::ShipCurrInfo.Recovery_ + static_cast<float>(std::trunc(P(8)));
    });
}

double Player::GetPlayerAttack() const {
    const auto& pi = ClsData::PlayerInfo;
    return pi.A1_ + pi.A2_ + pi.A3_;
}

// Shows the hull and, in play, turns an empty one into the loss of the ship. Other methods call
// this after changing HPrest_, so even a plain refresh of the values can end the game when the
// hull is at 0.
void Player::SetHPBar() {
    const auto& pi = ClsData::PlayerInfo;
    if (pi.HPrest_ <= 0) {
        HPBarFill = 0;
        if (HPBar) HPBar->fillAmount = 0;
        // Only a ship in play can be lost; a refresh of an empty record outside play (a load)
        // just shows the empty bar.
        if (!shootingIsActive) return;
        // This comes back into SetHPBar through the refill, by then with play closed, so the loss
        // is not handled twice.
        Destruction();
        if (ClsData::RoadCurr.IsBos_ == "Y") {
            ClsData::RoadCurr.KillCount = 0;
            ClsData::Enemy_Info_Sail.GetCount_ = 0;
        }
        return;
    }
    HPBarFill = pi.HP_ <= 0 ? 0.0f : static_cast<float>(pi.HPrest_ / pi.HP_);
    if (HPBar) HPBar->fillAmount = HPBarFill;
}

void Player::SetShieldBar() {
    auto& pi = ClsData::PlayerInfo;
    if (pi.Srest_ > pi.Shield_) pi.Srest_ = pi.Shield_;
    if (pi.Srest_ <= 0) {
        shieldBarFill = 0;
        if (shieldBar) shieldBar->fillAmount = 0;
        return;
    }
    // Shield_ cannot be 0 here: the clamp above would have brought Srest_ down to 0 as well, and
    // the method would have returned.
    shieldBarFill = static_cast<float>(pi.Srest_ / pi.Shield_);
    if (shieldBar) shieldBar->fillAmount = shieldBarFill;
    if (shield) shield->SetActive(true);
}

// Gives the seconds between shots for a weapon index, before the ship's firing rate shortens them.
// Indexes without a case of their own use 0.5.
float Player::BaseInterval(int kind) {
    switch (kind) {
        case 2:
            return 0.7f;
        case 3:
        case 4:
        case 6:
            return 5.0f;
        case 5:
            return 0.1f;
        case 7:
            return 2.5f;
        default:
            return 0.5f;
    }
}

}  // namespace starsail
