// The ship manager's side of a boss fight: placing the boss, its hull and bar, the win, and the
// arrival after a won sail boss. It is the same class as the hangar in ClsShipMgr.cpp.
#include <exception>
#include <string>

#include "enemies/ClsBoss.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {
constexpr int32_t kChallenge = 3;
constexpr int32_t kSailBoss = 11;
constexpr int32_t kSectorEnd = 99;

// The boss row whose look the fight takes: the challenge's level, or the sail boss's road.
const ClsData::Boss_Info* LookRow() {
    if (ClsData::G_GameMode == kChallenge)
        return ClsBoss::Row(kChallenge, ClsData::BossCurrInfo.Level_);
    if (ClsData::G_GameMode == kSailBoss) return ClsBoss::Row(kSailBoss, ClsData::RoadCurr.RIdx);
    return nullptr;
}
}  // namespace

void ClsShipMgr::PlayStartBoss(int Level) {
    const int32_t mode = ClsData::G_GameMode;
    if (mode != kChallenge && mode != kSailBoss) return;
    const ClsData::Boss_Info* row = LookRow();
    if (!row) {
        LogMgr::ShowLog("ClsShipMgr::PlayStartBoss=no boss row for level " + std::to_string(Level),
                        true, 1);
        return;
    }
    if (m_Boss.empty() || !m_Boss[0]) {
        LogMgr::ShowLog("ClsShipMgr::PlayStartBoss=the scene has no boss template", true, 1);
        return;
    }
    // A fight still on the field (none should be) ends before the next one is placed.
    if (BossScript) PlayBossEnd();
    const size_t kind = row->Kind_ >= 0 ? static_cast<size_t>(row->Kind_) : m_Boss.size();
    const engine::Template* tmpl = kind < m_Boss.size() && m_Boss[kind] ? m_Boss[kind] : m_Boss[0];
    auto& boss = scene().Instantiate(*tmpl, ViewContBoss);
    boss.transform().localPosition = {0, 0, 1};
    BossScript = boss.GetComponent<ClsBoss>();
    if (!BossScript) {
        LogMgr::ShowLog("ClsShipMgr::PlayStartBoss=" + tmpl->name + " makes no boss", true, 1);
        scene().Destroy(&boss);
        return;
    }
    if (auto* ship = Player::Get()) ship->PlayerBossPosSet();
    BossScript->BossStart(Level);
}

void ClsShipMgr::BossDamage(double damage, engine::Vector3 Hitpos) {
    auto& b = ClsData::BossCurrInfo;
    if (b.HPRest_ <= 0) {
        LogMgr::ShowLog("ClsShipMgr::BossDamage 죽은다음 Hit", true, 1);
        return;
    }
    b.HPRest_ -= damage;
    if (BossScript) BossScript->HitEffect(Hitpos);
    if (b.HPRest_ <= 0) {
        PlayBossEnd();
        if (ClsData::G_GameMode == kChallenge) {
            auto& wins = ClsData::BossSuccessCount;
            // A short win-count file is completed with levels never won.
            if (wins.size() < ClsData::Boss_Info_Default.size())
                wins.resize(ClsData::Boss_Info_Default.size(), 0);
            if (b.Level_ >= 0 && b.Level_ < static_cast<int32_t>(wins.size())) wins[b.Level_] += 1;
            if (auto* om = ObjectMgr::Get()) om->SetPanPopupNextBoss(1);
            SaveFiles::FileBossSuccessSave();
        } else if (ClsData::G_GameMode == kSailBoss) {
            SetSailSuccess();
            if (auto* om = ObjectMgr::Get()) om->GoToMenuClick2();
        }
    }
    SetBossHPBar();
}

void ClsShipMgr::PlayBossEnd() {
    try {
        // After a win the boss is already gone, and the menu ends the fight once more.
        if (!BossScript) return;
        ClsBoss* boss = BossScript;
        BossScript = nullptr;
        boss->BossEnd();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsShipMgr::PlayBossEnd Error=") + e.what(), true, 1);
    }
}

void ClsShipMgr::SetBossHPBar() {
    const auto& b = ClsData::BossCurrInfo;
    const float fill = b.HPRest_ <= 0 || b.HP_ <= 0 ? 0.f : static_cast<float>(b.HPRest_ / b.HP_);
    if (BossHPBar) BossHPBar->fillAmount = fill;
    if (LblBossHP) LblBossHP->text = ClsComFun::DoubleDisplay(b.HPRest_ > 0 ? b.HPRest_ : 0);
}

void ClsShipMgr::SetBossPlayRestTimeColor(engine::Color color) {
    if (LblBossPlayRestTime) LblBossPlayRestTime->color = color;
}

void ClsShipMgr::SetSailSuccess() {
    if (ClsData::PlaySetting.IsGameCompleted) return;
    const auto ridx = ClsData::RoadCurr.RIdx;
    if (ridx < 0 || ridx >= static_cast<int32_t>(ClsData::road_a.size())) return;
    const int32_t c = ClsData::road_a[ridx].city_2;
    auto* om = ObjectMgr::Get();
    const bool sectorEnd = c >= 0 && c < static_cast<int32_t>(ClsData::city_a.size()) &&
                           ClsData::city_a[c].PlanetKind == kSectorEnd;
    if (sectorEnd) {
        ClsData::G_SactorCurr += 1;
        if (ClsData::G_SactorCurr > ClsData::G_SactorMax) {
            ClsData::G_SactorCurr = ClsData::G_SactorMax;
            ClsData::PlaySetting.IsGameCompleted = true;
            if (om) om->PanPopupGameCompleteShow();
        } else if (om) {
            om->PlanetArrivedSet(1, 1);
        }
    } else if (om) {
        om->PlanetArrivedSet(1, 0);
    }
    if (auto* ship = Player::Get()) ship->RoadInfoSet();
}

engine::Vector3 ClsShipMgr::GetBossPosition() const {
    return BossScript ? BossScript->GetBossPosition() : engine::Vector3{0, 0, 0};
}

}  // namespace starsail
