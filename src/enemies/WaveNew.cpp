#include "enemies/WaveNew.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyFollow.h"
#include "enemies/LevelController.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

using engine::Vector3;

namespace {
constexpr int32_t kFollower = 3;

void CopyRoadFlags(const ClsData::Enemy_Info& e) {
    auto& rc = ClsData::RoadCurr;
    rc.BombCnt_ = e.BombCnt_;
    rc.PlayerAutoTarget_ = e.PlayerAutoTarget_;
    rc.EnemyK_ = e.EnemyK_;
    rc.IsBos_ = e.IsBos_;
}
}  // namespace

void WaveNew::Awake() {
    if (!RegisterInstance()) return;
}

void WaveNew::PlaySailStart() {
    GetSailEAttack();
    StartCoroutine("CreateEnemyWaveSail", CreateEnemyWaveSail());
    StartCoroutine("CreateBGUnit", CreateBGUnit());
}

void WaveNew::PlaySailEnd() {
    StopCoroutine("CreateEnemyWaveSail");
    StopCoroutine("CreateBGUnit");
}

void WaveNew::TraningStart() {
    if (ObjectMgr::instance) {
        ClsData::RoadCurr.Speed_ = ObjectMgr::instance->GetEnemySpeed();
        ClsData::RoadCurr.GetMoney_ = ObjectMgr::instance->GetEnemyGetMoney();
    }
    GetTraningEAttack();
    StartCoroutine("CreateEnemyWaveTraning", CreateEnemyWaveTraning());
    StartCoroutine("CreateBGUnit", CreateBGUnit());
}

void WaveNew::TraningEnd() {
    StopCoroutine("CreateEnemyWaveTraning");
    StopCoroutine("CreateBGUnit");
}

void WaveNew::TraningnextWave() {
    TraningEnd();
    ClsData::G_IsPlay = false;
    if (auto* ship = Player::Get()) ship->PlayEnd();
    if (auto* level = LevelController::Get()) level->PlayEnd();
    SaveFiles::FileSetShipDataSave();
    auto& ti = ClsData::TraningInfo;
    ti.TraningIdx_ += 1;
    const auto& window = ClsData::Enemy_Info_Traning;
    if (window.size() > 2 && window[2].Level_ < ti.TraningIdx_)
        if (auto* om = ObjectMgr::Get()) om->SetEnemyInfoTraning();
    if (auto* om = ObjectMgr::Get()) om->SetPanPopupNextWave(1);
}

void WaveNew::EndLessEnd() {
    // Empty until the endless waves exist: no endless routine runs.
    LogMgr::ShowLog("WaveNew::EndLessEnd: not built yet", false, 3);
}

void WaveNew::EndLess2End() {
    // Empty until the endless waves exist.
    LogMgr::ShowLog("WaveNew::EndLess2End: not built yet", false, 3);
}

void WaveNew::EndLessDataCheck() {
    // Empty until the endless records are kept.
    LogMgr::ShowLog("WaveNew::EndLessDataCheck: not built yet", false, 3);
}

void WaveNew::EndLess2DataCheck() {
    // Empty until the endless records are kept.
    LogMgr::ShowLog("WaveNew::EndLess2DataCheck: not built yet", false, 3);
}

void WaveNew::EnemyKill() {
    ClsData::G_EndLessKillCount += 1;
    ClsData::PlayerInfo.Money += EndLessGetMoney;
    ClsData::ShipCurrInfo.GetScore_ += EndLessGetExp;
}

void WaveNew::EnemyKill2() {
    ClsData::G_EndLess2KillCount += 1;
    ClsData::PlayerInfo.Money += EndLess2GetMoney;
    ClsData::ShipCurrInfo.GetScore_ += EndLess2GetExp;
}

double WaveNew::GetBonusEndLess(int32_t) {
    // Empty until the endless waves exist: an endless pickup pays nothing yet.
    LogMgr::ShowLog("WaveNew::GetBonusEndLess: not built yet", false, 3);
    return 0;
}

double WaveNew::GetBonusEndLess2(int32_t) {
    // Empty until the endless waves exist.
    LogMgr::ShowLog("WaveNew::GetBonusEndLess2: not built yet", false, 3);
    return 0;
}

// The plain number, every digit: the read-out is for checking the tables, not for the HUD.
std::string WaveNew::GetSailAttack() const {
    return ClsComFun::GeneralText(EAttack_);
}
std::string WaveNew::GetSailHP() const {
    return ClsComFun::GeneralText(EHP_);
}

void WaveNew::GetSailEAttack() {
    const auto& e = ClsData::Enemy_Info_Sail;
    const int32_t done = ClsData::G_IsGameCompletedCount;
    if (ClsData::PlaySetting.IsGameCompleted && done > 0) {
        // Every completed voyage makes later sail enemies 5 percent stronger.
        EAttack_ = ClsComFun::GetValueRate(e.Attack_, static_cast<float>(5 * done));
        EHP_ = ClsComFun::GetValueRate(e.HP_, static_cast<float>(5 * done));
    } else {
        EAttack_ = e.Attack_;
        EHP_ = e.HP_;
    }
    EFireRate_ = e.FireRate_ * 0.5f;
    if (ObjectMgr::instance) {
        ClsData::RoadCurr.Speed_ = ObjectMgr::instance->GetEnemySpeed();
        ClsData::RoadCurr.GetMoney_ = ObjectMgr::instance->GetEnemyGetMoney();
    } else {
        ClsData::RoadCurr.Speed_ = e.Speed_;
        ClsData::RoadCurr.GetMoney_ = e.Getmoney_;
    }
    ESpeed = ClsData::RoadCurr.Speed_ * 2;
    EResponTime_ = e.ResponTime_ * 0.5f;
    EResponCnt_ = e.ResponCnt_;
    CopyRoadFlags(e);
}

void WaveNew::GetTraningEAttack() {
    const auto& list = ClsData::Enemy_Info_Traning;
    if (list.empty()) return;
    const ClsData::Enemy_Info* e = &list[0];
    const size_t n = std::min<size_t>(list.size(), 5);
    for (size_t i = 0; i < n; ++i)
        if (list[i].Level_ == ClsData::TraningInfo.TraningIdx_) {
            e = &list[i];
            break;
        }
    EAttack_ = e->Attack_;
    EHP_ = e->HP_;
    EFireRate_ = e->FireRate_ * 0.5f;
    ClsData::TraningInfo.MaxKillCount = e->Count_;
    ESpeed = e->Speed_ * 2;
    EResponTime_ = e->ResponTime_ * 0.5f;
    EResponCnt_ = e->ResponCnt_;
    CopyRoadFlags(*e);
}

int32_t WaveNew::SailLastTemplateIndex(int32_t rIdx) {
    return rIdx <= 4 ? 2 : 3;
}
int32_t WaveNew::TraningLastTemplateIndex(int32_t traningIdx) {
    return traningIdx <= 9 ? 2 : 3;
}

void WaveNew::SkipKind(int32_t k, const std::string& why) {
    if (skipLogged_[static_cast<size_t>(k)]) return;
    skipLogged_[static_cast<size_t>(k)] = true;
    LogMgr::ShowLog("WaveNew::CreateEnemy=kind " + std::to_string(k) + " " + why, true, 1);
}

bool WaveNew::CreateEnemy(int32_t k, double followerAttack, float followerSpeed) {
    if (k < 0 || k > 3) return false;
    if (!enemy[k]) {
        SkipKind(k, "has no template");
        return false;
    }
    if (!enemyIsPooled[k] || !PoolingController::instance) return false;
    auto& pool = *PoolingController::instance;
    const Vector3 ship =
        TransPlayer ? TransPlayer->transform().position()
                    : (Player::instance ? Player::instance->GetPlayerPosition() : Vector3{});
    auto place = [&](engine::GameObject& obj) {
        const int r = engine::Random::Game().Range(1, 9);
        const Vector3 a = SPos[r] ? SPos[r]->transform().localPosition : Vector3{};
        obj.transform().localPosition =
            Vector3(a.x / 2 + ship.x, a.y / 2 + ship.y, a.z / 2 + ship.z);
    };
    auto& obj = pool.GetPoolingObject(*enemy[k]);
    if (k == kFollower) {
        place(obj);
        auto* f = obj.GetComponent<EnemyFollow>();
        if (!f) {
            // Switched on it would never leave; it waits in the pool and is taken again.
            SkipKind(k, enemy[k]->name + " makes no follower");
            return false;
        }
        f->SetData(EHP_, EAttack_ * followerAttack, ESpeed * followerSpeed);
        return true;
    }
    auto* e = obj.GetComponent<Enemy>();
    if (!e) {
        SkipKind(k, enemy[k]->name + " makes no enemy");
        return false;
    }
    place(obj);
    e->SetPathNew();
    switch (k) {
        case 0:
            e->SetData(EHP_, EAttack_, EFireRate_, ESpeed - 1);
            break;
        case 1:
            e->SetData(EHP_, EAttack_, EFireRate_ * 2, ESpeed);
            break;
        default:
            e->SetData(EHP_, EAttack_, EFireRate_, ESpeed);
            break;
    }
    return true;
}

engine::Routine WaveNew::CreateEnemyWaveSail() {
    k_ = 0;
    for (;;) {
        for (int32_t i = 0; i < EResponCnt_; ++i) {
            CreateEnemy(k_, kSailFollowerAttack, kSailFollowerSpeed);
            if (++k_ > SailLastTemplateIndex(ClsData::RoadCurr.RIdx)) k_ = 0;
        }
        co_await engine::WaitForSeconds(EResponTime_);
    }
}

engine::Routine WaveNew::CreateEnemyWaveTraning() {
    k_ = 0;
    for (;;) {
        auto& ti = ClsData::TraningInfo;
        if (ti.KillCount >= ti.MaxKillCount) TraningnextWave();
        for (int32_t i = 0; i < EResponCnt_; ++i) {
            CreateEnemy(k_, kTraningFollowerAttack, kTraningFollowerSpeed);
            if (++k_ > TraningLastTemplateIndex(ti.TraningIdx_)) k_ = 0;
        }
        co_await engine::WaitForSeconds(EResponTime_);
    }
}

engine::Routine WaveNew::CreateBGUnit() {
    for (;;) {
        if (ClsData::G_IsPlay && !mBGUnit && !meteorLogged_) {
            meteorLogged_ = true;
            LogMgr::ShowLog("WaveNew::CreateBGUnit=no meteor template", true, 1);
        }
        if (ClsData::G_IsPlay && mBGUnit && PoolingController::instance) {
            const int r = engine::Random::Game().Range(1, 9);
            auto& m = PoolingController::instance->GetPoolingObject(*mBGUnit);
            if (SPos[r]) {
                m.transform().SetPosition(SPos[r]->transform().position());
                m.transform().SetEulerZ(SPos[r]->transform().eulerZ());
            }
            m.SetActive(true);
        }
        co_await engine::WaitForSeconds(kMeteorInterval);
    }
}

}  // namespace starsail
