/*
 * Carries rewards from an enemy's death to the wallet. CreateBonus steps BonusIdx through its
 * cycle, rolls, and puts a drop in the world, from the pool if there is one. A pickup enters at
 * GetBonus, where PayBonus picks the base amount by G_GameMode: modes 1 and 2 read the enemy
 * records here, while 9 and 99 ask WaveNew, which comes back to AddAmount, so the four modes share
 * one rounding and one minimum.
 */
#include "enemies/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/WaveNew.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "player/BonusCoin.h"
#include "player/BonusEffect.h"
#include "player/PoolingController.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {
// The rates that are single-precision constants, widened to double.
constexpr double kF03 = static_cast<double>(0.3f);
}  // namespace

void GameController::Awake() {
    if (!RegisterInstance()) return;
}

void GameController::Start() {
    if (instance == this && ShowTemplate && ParentShow)
        BonusEffect::MakeAhead(*ShowTemplate, *ParentShow, kShowsMadeAhead);
}

void GameController::CreateBonus(float Vec2_x, float Vec2_y) {
    const engine::Template* tmpl = nullptr;
    int32_t chance = 0;
    switch (BonusIdx) {
        case 1:
            tmpl = coinTemplate;
            chance = chanceForCoin;
            break;
        case 2:
            tmpl = Res1Template;
            chance = chanceForRes1;
            break;
        case 3:
            tmpl = DiaTemplate;
            chance = chanceForDia;
            break;
        default:
            break;
    }
    const int32_t kind = BonusIdx;
    // The place moves on before the template and the roll are looked at, so a death that leaves
    // nothing still uses its turn. From 0 the deaths give nothing, kind 1, 2, 3, nothing, and
    // start over; a coin at 40 percent therefore falls at about 8 deaths in 100.
    BonusIdx = BonusIdx >= 4 ? 0 : BonusIdx + 1;
    if (kind < 1 || kind > 3) return;  // positions 0 and 4 of the cycle never drop
    if (!tmpl) {
        // Said once: a scene without this drop would say it at every few deaths.
        if (!missingLogged_[static_cast<size_t>(kind - 1)]) {
            missingLogged_[static_cast<size_t>(kind - 1)] = true;
            LogMgr::ShowLog(
                "GameController::CreateBonus=no drop template for kind " + std::to_string(kind),
                true, 1);
        }
        return;
    }
    const float v = roll ? roll() : engine::Random::Game().value();
    // The negated form also turns away a roll that is not a number. At chance 20 a roll of 0.19
    // passes and 0.2 does not; at chance 0 nothing passes.
    if (!(v < static_cast<float>(chance) / 100.f)) return;
    const engine::Vector3 at(Vec2_x, Vec2_y, 0);
    // Drops come from the pool when there is one, so a long sail does not make and free an
    // object for every death; a pooled drop goes back by being switched off.
    if (auto* pool = PoolingController::instance) {
        auto& obj = pool->GetPoolingObject(*tmpl);
        if (DropParent)
            obj.SetParent(DropParent);  // the pool keeps it in its list wherever it hangs
        // Place, angle and the isPooled mark are set before SetActive, as a reused object may
        // still hold the values of its last use.
        obj.transform().SetPosition(at);
        obj.transform().SetEulerZ(0);
        if (auto* coin = obj.GetComponent<BonusCoin>()) coin->isPooled = true;
        obj.SetActive(true);
        return;
    }
    scene().Instantiate(*tmpl, at, 0, DropParent);
}

double GameController::AddAmount(int32_t BKind, double base, double rate) {
    // 150 at 0.03 gives 4.5 and rounds to 4; 10 at 0.03 gives 0.3, rounds to 0 and is lifted to 1.
    // An unknown kind still returns 0 below, so a result of 0 means nothing was paid.
    const double amount = std::max(1.0, std::nearbyint(base * rate));
    auto& pi = ClsData::PlayerInfo;
    switch (BKind) {
        case 1:
            pi.Money += amount;
            break;
        case 2:
            pi.Res1 += amount;
            break;
        case 3:
            pi.Dia += amount;
            break;
        default:
            return 0;
    }
    return amount;
}

double GameController::SailRate(int32_t rIdx) {
    if (rIdx <= 4) return 0.03;
    if (rIdx <= 9) return 0.05;
    if (rIdx <= 19) return 0.1;
    return 0.15;
}

double GameController::PayBonus(int32_t BKind) {
    if (BKind < 1 || BKind > 3) return 0;
    switch (ClsData::G_GameMode) {
        case 1: {
            const auto& e = ClsData::Enemy_Info_Sail;
            const double base[3] = {e.item01_cnt, e.item02_cnt, e.item03_cnt};
            return AddAmount(BKind, base[BKind - 1], SailRate(ClsData::RoadCurr.RIdx));
        }
        case 2: {
            const auto& list = ClsData::Enemy_Info_Traning;
            if (list.empty()) return 0;
            // A level missing from the window pays as the window's middle record.
            const ClsData::Enemy_Info* e = &list[std::min<size_t>(2, list.size() - 1)];
            const size_t n = std::min<size_t>(list.size(), 5);
            for (size_t i = 0; i < n; ++i)
                if (list[i].Level_ == ClsData::TraningInfo.TraningIdx_) {
                    e = &list[i];
                    break;
                }
            switch (BKind) {
                case 1:
                    // The widened rate lies slightly above 0.3, which can tip the rounding: a base
                    // of 15 comes to just over 4.5 and pays 5, while the plain 0.3 of the other
                    // two kinds gives 4.5 and pays 4.
                    return AddAmount(1, e->item01_cnt, kF03);
                case 2:
                    return AddAmount(2, e->item02_cnt, 0.3);
                default:
                    return AddAmount(3, e->item03_cnt, 0.3);
            }
        }
        case 9: {
            auto* waves = WaveNew::Get();
            return waves ? waves->GetBonusEndLess(BKind) : 0;
        }
        case 99: {
            auto* waves = WaveNew::Get();
            return waves ? waves->GetBonusEndLess2(BKind) : 0;
        }
        default:
            return 0;
    }
}

void GameController::GetBonus(int32_t BKind) {
    const double amount = PayBonus(BKind);
    // A payment is at least 1, so this asks whether anything was paid; a mode that pays nothing
    // gives no number and no sound.
    if (amount >= 1) {
        CreateShow(amount);
        if (auto* sound = SoundManager::Get()) sound->PlaySound("coin");
    }
}

void GameController::CreateShow(double Getmoney) {
    if (ShowTemplate) BonusEffect::Show(*ShowTemplate, ParentShow, Getmoney);
}

void GameController::GameOver() {
    // The manager is looked up when the delay is over, not when the call is made.
    Invoke("GameOver", kGameOverDelay, [] {
        if (auto* om = ObjectMgr::Get()) om->gameOverScreenSet();
    });
}

void GameController::OpenStartScreen() {
    scene().time().timeScale = 1;
    engine::Platform::Get().LoadScene(0);
}

}  // namespace starsail
