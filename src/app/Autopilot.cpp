#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "ui/ClickMgr.h"

namespace starsail::app {

namespace {
bool Shown(const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); }

bool IsEnemy(const engine::GameObject& obj) { return obj.tag == "Enemy" || obj.tag == "EnemyF"; }
}  // namespace

void Autopilot::FindButtons() {
    auto find = [this](const char* name) { return scene_.FindIncludingInactive(name); };
    b_.start = find("BtnGameStart");
    b_.sail = find("BtnPlayStart");
    b_.missionStart = find("BtnPanPopupSailStart");
    b_.restart = find("PanPopUpBtnRestart");
    b_.next = find("BtnPopupNextWave");
    b_.pausePopup = find("PanPopUpPause");
    b_.resultPopup = find("PanPopupNextWave");
    b_.missionPopup = find("PanPopupSailStart");
    b_.quitPopup = find("PanPopupGameEnd");
    b_.quitNo = find("BtnGameEndNo");
    b_.home = find("PanPopUpBtnHome");
    found_ = true;
}

bool Autopilot::Press(engine::GameObject* button, engine::InputFrame& input, ScriptHost& host) {
    using PK = engine::PointerEvent::Kind;
    if (!Shown(button) || !host.ScreenCentre(*button, pressAt_)) return false;
    input.AddPointer(PK::Down, 0, pressAt_);
    pressed_ = true;
    return true;
}

engine::Vector2 Autopilot::SteerAxis() const {
    auto* player = Player::instance;
    if (!player) return {};
    const engine::Vector3 at = player->GetPlayerPosition();
    engine::Vector2 target{ClsData::RoadCurr.EPosX, ClsData::RoadCurr.EPosY};
    const auto& mission = ClsData::Enemy_Info_Sail;
    if (mission.GetCount_ < mission.Count_ && PoolingController::instance) {
        float best = std::numeric_limits<float>::max();
        for (auto* obj : PoolingController::instance->pooledObjectsList) {
            if (!obj->activeSelf() || !IsEnemy(*obj)) continue;
            const auto p = obj->transform().position();
            const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
            if (d < best) {
                best = d;
                target = {p.x, p.y};
            }
        }
    }
    engine::Vector2 axis{target.x - at.x, target.y - at.y};
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    if (len < 1e-4f) return {};
    return {axis.x / len, axis.y / len};
}

namespace {
// Money a unit of each resource costs at the exchange (1 Money, 2 Titanium, 3 Diamonds): what
// makes two prices in different resources comparable.
double MoneyWorth(int kind, double amount) {
    switch (kind) {
        case 1: return amount;
        case 2: return amount * 100;
        case 3: return amount * 10000;
        default: return 0;
    }
}

// The turret that takes each weapon in the plan, and the ship level its hangar opens it at.
struct Mount {
    int turret, weapon, turretLevel;
};
constexpr Mount kMounts[] = {{1, 1, 5}, {2, 2, 15}};  // Laser 3, then the swirling pair
}  // namespace

void Autopilot::MountWeapons(ClsShipMgr& hangar) {
    const int level = ClsData::ShipCurrInfo.Level_;
    for (const auto& m : kMounts) {
        if (hangar.GetWeaponIdx(m.turret) >= 0) continue;
        if (level < std::max(m.turretLevel, ClsShipMgr::WeaponFirstMountLevel(m.weapon))) continue;
        // The turret's tile, the weapon-list button, then the weapon's tile.
        hangar.SetShipPartsDetail(m.turret);
        hangar.OpenWeaponList();
        if (ClsData::G_LevelMode == 210) hangar.SetWeaponDetailChange(m.weapon);
    }
}

bool Autopilot::BuyCheapest(ClsShipMgr& hangar) {
    std::vector<int> offered;
    if (ClsData::PlayerInfo.Energy - hangar.GetUseEnergy() < 1) {
        offered.push_back(ClsShipMgr::kPartEnergy);
    } else {
        for (int turret = 0; turret < 3; ++turret)
            if (hangar.GetWeaponIdx(turret) >= 0) offered.push_back(turret);
        offered.push_back(ClsShipMgr::kPartAttack);
        offered.push_back(ClsShipMgr::kPartArmor);
        // The shield exists from ship level 6.
        if (ClsData::ShipCurrInfo.Level_ >= 6) offered.push_back(ClsShipMgr::kPartShield);
    }
    auto price = [&](int kind) {
        return MoneyWorth(hangar.GetResource1Idx(kind), hangar.GetShipPartsCond1(kind)) +
               MoneyWorth(hangar.GetResource2Idx(kind), hangar.GetShipPartsCond2(kind));
    };
    std::stable_sort(offered.begin(), offered.end(), [&](int a, int b) { return price(a) < price(b); });
    // The level-up button refuses what the wallet cannot pay; the first it takes is the buy.
    for (int kind : offered) {
        const int before = hangar.GetShipPartsLevel(kind);
        hangar.SetShipPartsDetail(kind);
        hangar.ShipPartsLevelUP();
        if (hangar.GetShipPartsLevel(kind) > before) return true;
    }
    return false;
}

void Autopilot::Upgrade() {
    auto* hangar = ClsShipMgr::instance;
    if (!hangar) return;
    // A visit of the ship screen, as the menu's ship button and the screen's close button make it.
    if (auto* clicks = ClickMgr::Get()) clicks->MenuShipClick();
    MountWeapons(*hangar);
    // One level a turn; the cap only guards against a wallet that never empties.
    for (int n = 0; n < 1000; ++n)
        if (!BuyCheapest(*hangar)) break;
    hangar->SetShipPartsDetail(0);
    if (auto* clicks = ClickMgr::Get()) clicks->GoToMenu();
}

void Autopilot::WatchRoad() {
    // The saved road is known once the menu has been reached.
    if (!reportedMenu_) return;
    const int ridx = ClsData::RoadCurr.RIdx;
    if (ClsData::G_GameMode == 1 && ClsData::G_IsPlay) roadKills_ = ClsData::Enemy_Info_Sail.GetCount_;
    if (road_ >= 0 && ridx != road_) {
        lossesOnRoad_ = 0;
        const auto& p = ClsData::PlayerInfo;
        char line[200];
        std::snprintf(line, sizeof line,
                      "road %d: kills %.0f, ship level %d, money %.0f, titanium %.0f, diamonds %.0f, game time %.1f s\n",
                      road_, roadKills_, ClsData::ShipCurrInfo.Level_, p.Money, p.Res1, p.Dia, scene_.time().time);
        report_ << line << std::flush;
        ++roadsFlown_;
    }
    road_ = ridx;
}

void Autopilot::Tick(engine::InputFrame& input, ScriptHost& host) {
    using PK = engine::PointerEvent::Kind;
    if (!found_) FindButtons();
    WatchRoad();
    if (pressed_) {
        // Release where the press went down: a click.
        input.AddPointer(PK::Up, 0, pressAt_);
        pressed_ = false;
        return;
    }
    if (ClsData::G_IsPlay && ClsData::G_GameMode == 1) {
        wasLost_ = false;
        input.axis = SteerAxis();
        return;
    }
    if (Shown(b_.quitPopup) && Press(b_.quitNo, input, host)) return;
    if (Shown(b_.pausePopup) && Shown(b_.restart)) {
        if (!wasLost_) {
            wasLost_ = true;
            ++losses_;
            ++lossesOnRoad_;
            report_ << "road " << ClsData::RoadCurr.RIdx << ": ship lost at game time "
                    << static_cast<int>(scene_.time().time) << " s\n"
                    << std::flush;
        }
        // A second loss on one road: back to the hangar before trying again.
        if (lossesOnRoad_ >= 2 && Press(b_.home, input, host)) {
            lossesOnRoad_ = 0;
            upgraded_ = false;
            return;
        }
        Press(b_.restart, input, host);
        return;
    }
    if (Shown(b_.resultPopup)) upgraded_ = false;
    if (Shown(b_.resultPopup) && Press(b_.next, input, host)) return;
    if (Shown(b_.missionPopup) && Press(b_.missionStart, input, host)) return;
    if (Press(b_.start, input, host)) return;
    if (ClsData::G_LevelMode == 100) {
        if (!reportedMenu_) {
            reportedMenu_ = true;
            report_ << "autoplay: reached the menu at " << scene_.time().time << " s\n"
                    << std::flush;
        }
        if (!upgraded_) {
            upgraded_ = true;
            Upgrade();
        }
        if (Press(b_.sail, input, host)) upgraded_ = false;
    }
}

}  // namespace starsail::app
