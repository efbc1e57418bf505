#include "player/Player.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {

ClsShipMgr& ShipMgr() {
    if (!ClsShipMgr::instance) throw std::runtime_error("no ship manager");
    return *ClsShipMgr::instance;
}

// Value1 of ship part k.
double P(int k) {
    return ShipMgr().LstShipPartsData.at(k).Value1;
}

// Runs one group of values inside its failure guard; false when it failed.
template <class F>
bool Guarded(const char* tag, F&& body) {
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

void Player::Awake() {
    if (instance) return;
    instance = this;
    // A loaded player record is applied at once; a failure makes the load fall back.
    SaveFiles::hooks.PlayerInfoSet = [](int32_t first) {
        if (!instance || !instance->PlayerInfoSet(first != 0))
            throw std::runtime_error("the ship's values could not be set");
    };
}

void Player::OnDestroy() {
    if (instance == this) instance = nullptr;
}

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
        float speed = ClsData::ShipCurrInfo.Speed_ + static_cast<float>(P(9) / 100.0);
        pi.Speed_ = speed * ClsData::G_AccRate;
        moveSpeed = pi.Speed_;
    });
}

bool Player::PlayerInfoSetAttack() {
    return Guarded("Player::PlayerInfoSetAttack=", [&] {
        auto& pi = ClsData::PlayerInfo;
        int32_t* kinds[3] = {&pi.AKind1_, &pi.AKind2_, &pi.AKind3_};
        double* attacks[3] = {&pi.A1_, &pi.A2_, &pi.A3_};
        float* rates[3] = {&pi.AFireRate1_, &pi.AFireRate2_, &pi.AFireRate3_};
        // Turret by turret, so that a failure on a later turret keeps the earlier ones.
        for (int n = 0; n < 3; ++n) {
            ClsShipMgr& mgr = ShipMgr();
            int k = mgr.LstShipPartsData.at(n).WeaponIdx;
            double attack = 0;
            float interval = kEmptyTurretInterval;
            if (k >= 0) {
                double w = mgr.LstWeaponData.at(k).Value1;
                attack = ClsComFun::GetValueRate(ClsData::ShipCurrInfo.Attack_ + w,
                                                 static_cast<float>(P(4)));
                float b = BaseInterval(k);
                double rate = ClsData::ShipCurrInfo.FireRate_ + P(10);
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

void Player::SetHPBar() {
    const auto& pi = ClsData::PlayerInfo;
    HPBarFill = pi.HPrest_ <= 0 || pi.HP_ <= 0 ? 0.0f : static_cast<float>(pi.HPrest_ / pi.HP_);
}

void Player::SetShieldBar() {
    auto& pi = ClsData::PlayerInfo;
    if (pi.Srest_ > pi.Shield_) pi.Srest_ = pi.Shield_;
    if (pi.Srest_ <= 0) {
        shieldBarFill = 0;
        return;
    }
    shieldBarFill = static_cast<float>(pi.Srest_ / pi.Shield_);
    if (shield) shield->SetActive(true);
}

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
