#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "enemies/WaveNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "progress/ClsAD.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsExchMgr.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsTraning.h"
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
    const char* modeButtons[] = {"", "BtnPlayTraning", "BtnPlayBoss", "BtnPlayChannenge",
                                 "BtnPlayChannenge2"};
    if (mode_ != PilotMode::Sail) b_.modeButton = find(modeButtons[static_cast<int>(mode_)]);
    b_.levelList = find("PanTraningList");
    b_.endlessList = find("PanEndLessList");
    b_.endlessStart = find("BtnEndLessStart");
    for (int i = 0; i < 5; ++i) b_.rows[i] = find(("TraningRow" + std::to_string(i)).c_str());
    b_.adCard = find("PanAdCard");
    b_.adCardClose = find("BtnAdCardClose");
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
    const int mode = ClsData::G_GameMode;
    auto* hangar = ClsShipMgr::instance;
    if ((mode == 3 || mode == 11) && hangar && hangar->BossScript) {
        const auto p = hangar->GetBossPosition();
        target = {p.x, p.y};
    } else if ((mode != 1 || mission.GetCount_ < mission.Count_) && PoolingController::instance) {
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
        if (hangar.GetWeaponIdx(m.turret) >= 0) {
            report_ << "road " << ClsData::RoadCurr.RIdx << ": weapon " << m.weapon << " on turret "
                    << m.turret + 1 << " at ship level " << level << "\n";
        }
    }
}

void Autopilot::CollectRewards() {
    auto* ads = ClsADMgr::instance;
    auto* clicks = ClickMgr::instance;
    if (!ads || !clicks) return;
    clicks->MenuAdClick();
    for (auto* tile : ads->LstADScript) {
        const auto k = static_cast<size_t>(tile->Kind_);
        if (k >= ClsData::ADInfo.size() || ClsData::ADInfo[k].timeRest_ > 0) continue;
        tile->OnClick();
        tally_.rewards += ClsData::ADInfo[k].timeRest_ > 0;
    }
    clicks->GoToMenu();
}

bool Autopilot::TradeFor(double titanium, double diamonds, double money) {
    auto* exch = ClsExchMgr::instance;
    if (!exch) return false;
    auto& p = ClsData::PlayerInfo;
    const double needT = std::max(0.0, std::ceil(titanium - p.Res1));
    const double needD = std::max(0.0, std::ceil(diamonds - p.Dia));
    if (needT == 0 && needD == 0) return false;
    const double cost = needT * ClsExchMgr::kBuyRes1Price + needD * ClsExchMgr::kBuyDiaPrice;
    if (p.Money < cost + money) return false;
    // Through the panel's own operations: the tile, the amount, the trade button.
    const double moneyBefore = p.Money, tBefore = p.Res1, dBefore = p.Dia;
    for (auto [kind, units] :
         {std::pair{ClsExchMgr::kBuyRes1, needT}, std::pair{ClsExchMgr::kBuyDia, needD}}) {
        if (units <= 0) continue;
        exch->ExchSelectShow(kind);
        exch->ExchSetCount(units);
        exch->BtnClick();
    }
    tally_.titanium += p.Res1 - tBefore;
    tally_.diamonds += p.Dia - dBefore;
    tally_.money += moneyBefore - p.Money;
    return p.Res1 > tBefore || p.Dia > dBefore;
}

void Autopilot::ReportEconomy() {
    if (tally_.rewards == 0 && tally_.money == 0) return;
    char line[200];
    std::snprintf(
        line, sizeof line,
        "road %d: rewards collected %d; bought %.0f titanium and %.0f diamonds for %.0f money\n",
        ClsData::RoadCurr.RIdx, tally_.rewards, tally_.titanium, tally_.diamonds, tally_.money);
    report_ << line << std::flush;
    tally_ = {};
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
    auto levelUp = [&](int kind) {
        const int before = hangar.GetShipPartsLevel(kind);
        hangar.SetShipPartsDetail(kind);
        hangar.ShipPartsLevelUP();
        if (hangar.GetShipPartsLevel(kind) <= before) return false;
        if (kind == ClsShipMgr::kPartShield && !shieldReported_) {
            shieldReported_ = true;
            report_ << "road " << ClsData::RoadCurr.RIdx << ": first Shield level at ship level "
                    << ClsData::ShipCurrInfo.Level_ << "\n";
        }
        return true;
    };
    // The level-up button refuses what the wallet cannot pay; the first it takes is the buy.
    for (int kind : offered)
        if (levelUp(kind)) return true;
    // Nothing paid outright: the cheapest, with what it lacks bought at the exchange.
    for (int kind : offered) {
        double need[4] = {};
        need[std::clamp(hangar.GetResource1Idx(kind), 0, 3)] += hangar.GetShipPartsCond1(kind);
        need[std::clamp(hangar.GetResource2Idx(kind), 0, 3)] += hangar.GetShipPartsCond2(kind);
        if (TradeFor(need[2], need[3], need[1])) return levelUp(kind);
    }
    return false;
}

void Autopilot::Upgrade() {
    auto* hangar = ClsShipMgr::instance;
    if (!hangar) return;
    CollectRewards();
    // A visit of the ship screen, as the menu's ship button and the screen's close button make it.
    if (auto* clicks = ClickMgr::Get()) clicks->MenuShipClick();
    MountWeapons(*hangar);
    // One level a turn; the cap only guards against a wallet that never empties.
    for (int n = 0; n < 1000; ++n)
        if (!BuyCheapest(*hangar)) break;
    hangar->SetShipPartsDetail(0);
    if (auto* clicks = ClickMgr::Get()) clicks->GoToMenu();
    ReportEconomy();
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

void Autopilot::RestartOrGoHome(engine::InputFrame& input, ScriptHost& host) {
    // A second loss in a row: back to the hangar before trying again.
    if (lossesOnRoad_ >= 2 && Press(b_.home, input, host)) {
        lossesOnRoad_ = 0;
        upgraded_ = false;
        return;
    }
    Press(b_.restart, input, host);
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
    // An advert card holds the screen and the clock; its close button comes after a few seconds.
    if (Shown(b_.adCard)) {
        Press(b_.adCardClose, input, host);
        return;
    }
    if (mode_ != PilotMode::Sail) {
        TickMode(input, host);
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
        RestartOrGoHome(input, host);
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

std::string Autopilot::GameName() const {
    switch (mode_) {
        case PilotMode::Training:
            return "training level " + std::to_string(ClsData::TraningInfo.TraningIdx_);
        case PilotMode::Boss:
            return "boss level " + std::to_string(ClsData::BossCurrInfo.Level_);
        case PilotMode::Endless:
        case PilotMode::Endless2: {
            const auto* waves = WaveNew::instance;
            const int wave = !waves                        ? 0
                             : mode_ == PilotMode::Endless ? waves->EndLessWave
                                                           : waves->EndLess2Wave;
            return std::string(mode_ == PilotMode::Endless ? "endless" : "endless2") + " wave " +
                   std::to_string(wave);
        }
        default:
            return "sail";
    }
}

bool Autopilot::PressRow(engine::InputFrame& input, ScriptHost& host) {
    if (!Shown(b_.levelList)) return false;
    // The level asked for on the command line first, then the one the save is at.
    const int current = mode_ == PilotMode::Training ? ClsData::TraningInfo.TraningIdx_
                                                     : ClsData::BossCurrInfo.Level_;
    const int want = level_ >= 0 ? level_ : current;
    engine::GameObject* best = nullptr;
    int bestGap = std::numeric_limits<int>::max();
    for (auto* row : b_.rows) {
        auto* script = row ? row->GetComponent<ClsTraning>() : nullptr;
        if (!script || !Shown(row)) continue;
        const int gap = std::abs(script->Level - want);
        if (gap < bestGap) {
            bestGap = gap;
            best = row;
        }
    }
    if (!Press(best, input, host)) return false;
    level_ = -1;
    return true;
}

void Autopilot::TickMode(engine::InputFrame& input, ScriptHost& host) {
    const double now = scene_.time().time;
    if (ClsData::G_IsPlay) {
        if (!wasPlaying_) {
            gameStart_ = now;
            gameName_ = GameName();
        }
        wasPlaying_ = true;
        wasLost_ = wasWon_ = false;
        // The record check at the ship's loss empties the counter: the run's kills are kept here.
        runKills_ = mode_ == PilotMode::Endless2 ? ClsData::G_EndLess2KillCount
                                                 : ClsData::G_EndLessKillCount;
        input.axis = SteerAxis();
        return;
    }
    auto line = [&](const std::string& what) {
        char tail[96];
        std::snprintf(tail, sizeof tail, " in %.1f s, ship level %d, game time %.1f s\n",
                      now - gameStart_, ClsData::ShipCurrInfo.Level_, now);
        // The endless modes are named by the wave they reached, the others by the level played.
        const bool endless = mode_ == PilotMode::Endless || mode_ == PilotMode::Endless2;
        report_ << (endless ? GameName() : gameName_) << ": " << what << tail << std::flush;
    };
    if (Shown(b_.quitPopup) && Press(b_.quitNo, input, host)) return;
    if (Shown(b_.pausePopup) && Shown(b_.restart)) {
        if (!wasLost_) {
            wasLost_ = true;
            wasPlaying_ = false;
            ++losses_;
            ++lossesOnRoad_;
            std::string what = "lost";
            if (mode_ == PilotMode::Endless || mode_ == PilotMode::Endless2) {
                char kills[48];
                std::snprintf(kills, sizeof kills, "ship lost, kills %.0f", runKills_);
                what = kills;
            }
            line(what);
        }
        RestartOrGoHome(input, host);
        return;
    }
    if (Shown(b_.resultPopup)) {
        if (!wasWon_) {
            wasWon_ = true;
            wasPlaying_ = false;
            ++wins_;
            lossesOnRoad_ = 0;
            line(mode_ == PilotMode::Boss ? "won" : "cleared");
        }
        if (Press(b_.next, input, host)) return;
    }
    if (Press(b_.start, input, host)) return;
    if (Shown(b_.endlessList) && Press(b_.endlessStart, input, host)) return;
    if (PressRow(input, host)) return;
    // A boss fight keeps the menu's screen code: the menu is there when its buttons are.
    if (ClsData::G_LevelMode == 100 && Shown(b_.modeButton)) {
        if (!reportedMenu_) {
            reportedMenu_ = true;
            report_ << "autoplay: reached the menu at " << now << " s\n" << std::flush;
        }
        if (!upgraded_) {
            upgraded_ = true;
            Upgrade();
        }
        if (Press(b_.modeButton, input, host)) upgraded_ = false;
    }
}

}  // namespace starsail::app
