#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <tuple>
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
bool Shown(const engine::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

bool IsEnemy(const engine::GameObject& obj) {
    return obj.tag == "Enemy" || obj.tag == "EnemyF";
}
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
    b_.completeOk = find("BtnGameCompleteOk");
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
        for (auto* obj : PoolingController::instance->enemies()) {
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

engine::Vector2 Autopilot::StyledAxis() {
    const engine::Vector2 exact = SteerAxis();
    if (style_ == PilotStyle::Exact) return exact;
    // A person's time is the real one: at a faster game speed it reacts later in game time.
    const double now = scene_.time().realtime;
    seen_.push_back({now, exact});
    // The oldest sample kept is the newest one at least a reaction old.
    while (seen_.size() > 1 && seen_[1].at <= now - human_.reaction) seen_.pop_front();
    if (now < nextAim_) return heldAxis_;
    nextAim_ = now + human_.reaim;
    // Nothing seen a reaction ago yet (the run has just begun): it keeps what it holds.
    if (seen_.front().at > now - human_.reaction) return heldAxis_;
    const engine::Vector2 a = seen_.front().axis;
    const double unit = static_cast<double>(rng_() >> 11) * 0x1p-53;  // [0, 1)
    const double turn = (unit * 2 - 1) * human_.aimError * 3.14159265358979 / 180;
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    heldAxis_ = {a.x * c - a.y * s, a.x * s + a.y * c};
    return heldAxis_;
}

engine::Vector2 Autopilot::FrameAxis() {
    engine::Vector2 axis = StyledAxis();
    LeaveAndReturn(axis);
    return axis;
}

void Autopilot::LeaveAndReturn(engine::Vector2& axis) {
    auto* player = Player::instance;
    const auto& mission = ClsData::Enemy_Info_Sail;
    if (!player || mission.GetCount_ < mission.Count_) {
        onStarSince_ = leaveUntil_ = -1;
        return;
    }
    // The star counts an arrival when the ship comes in: one that came in before the mission
    // was done, or in the same moment, has to go out and come in again, as a player would.
    const double now = scene_.time().time;
    const engine::Vector3 at = player->GetPlayerPosition();
    const float dx = ClsData::RoadCurr.EPosX - at.x, dy = ClsData::RoadCurr.EPosY - at.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (now < leaveUntil_) {
        axis = leaveAxis_;
        return;
    }
    // Inside the star's ring (its trigger and the ship's own reach) for two seconds.
    if (len > 2.0f) {
        onStarSince_ = -1;
        return;
    }
    if (onStarSince_ < 0) onStarSince_ = now;
    if (now - onStarSince_ > 2.0) {
        leaveUntil_ = now + 2.0;  // about 9 units out
        onStarSince_ = -1;
        // One way out for the whole leave: a ship sitting on the star's centre crosses it every
        // frame, and "away" worked out afresh each frame turned it back and forth on the spot.
        leaveAxis_ = len > 1e-4f ? engine::Vector2{-dx / len, -dy / len} : engine::Vector2{0, 1};
    }
}

namespace {
// Money a unit of each resource costs at the exchange (1 Money, 2 Titanium, 3 Diamonds): what
// makes two prices in different resources comparable.
double MoneyWorth(int kind, double amount) {
    switch (kind) {
        case 1:
            return amount;
        case 2:
            return amount * 100;
        case 3:
            return amount * 10000;
        default:
            return 0;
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

bool Autopilot::SellFor(double titanium, double diamonds, double money) {
    auto* exch = ClsExchMgr::instance;
    if (!exch) return false;
    auto& p = ClsData::PlayerInfo;
    double lack = money - p.Money;
    if (lack <= 0) return false;
    const double moneyBefore = p.Money, tBefore = p.Res1, dBefore = p.Dia;
    for (auto [kind, spare, price] :
         {std::tuple{ClsExchMgr::kSellRes1, std::floor(p.Res1 - titanium),
                     ClsExchMgr::kSellRes1Price},
          std::tuple{ClsExchMgr::kSellDia, std::floor(p.Dia - diamonds),
                     ClsExchMgr::kSellDiaPrice}}) {
        if (lack <= 0 || spare < 1) continue;
        const double units = std::min(spare, std::ceil(lack / price));
        exch->ExchSelectShow(kind);
        exch->ExchSetCount(units);
        exch->BtnClick();
        lack = money - p.Money;
    }
    tally_.soldT += tBefore - p.Res1;
    tally_.soldD += dBefore - p.Dia;
    tally_.gained += p.Money - moneyBefore;
    return p.Money >= money;
}

void Autopilot::ReportEconomy() {
    if (tally_.rewards == 0 && tally_.money == 0 && tally_.gained == 0) return;
    char line[300];
    std::snprintf(line, sizeof line,
                  "road %d: rewards collected %d; bought %.0f titanium and %.0f diamonds for %.0f "
                  "money; sold %.0f titanium and %.0f diamonds for %.0f money\n",
                  ClsData::RoadCurr.RIdx, tally_.rewards, tally_.titanium, tally_.diamonds,
                  tally_.money, tally_.soldT, tally_.soldD, tally_.gained);
    report_ << line << std::flush;
    tally_ = {};
}

namespace {
// What the plain policy offers, the cheapest first.
std::vector<int> Offered(ClsShipMgr& hangar) {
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
    std::stable_sort(offered.begin(), offered.end(),
                     [&](int a, int b) { return price(a) < price(b); });
    return offered;
}

// The Money, Titanium and Diamonds one level of a part asks for, by resource number.
std::array<double, 4> Needs(ClsShipMgr& hangar, int kind) {
    std::array<double, 4> need{};
    need[std::clamp(hangar.GetResource1Idx(kind), 0, 3)] += hangar.GetShipPartsCond1(kind);
    need[std::clamp(hangar.GetResource2Idx(kind), 0, 3)] += hangar.GetShipPartsCond2(kind);
    return need;
}
// What is kept back from selling: ten times the most any offer asks now, at least 1,000
// Titanium and 100 Diamonds, so that only a pile is sold, not what the next levels ask for.
std::array<double, 4> Reserve(ClsShipMgr& hangar, const std::vector<int>& offered) {
    std::array<double, 4> keep{0, 0, 1000, 100};
    for (int kind : offered) {
        const auto n = Needs(hangar, kind);
        keep[2] = std::max(keep[2], 10 * n[2]);
        keep[3] = std::max(keep[3], 10 * n[3]);
    }
    return keep;
}
}  // namespace

int Autopilot::Blocker(ClsShipMgr& hangar) {
    const auto offered = Offered(hangar);
    if (offered.empty()) return 0;
    const auto need = Needs(hangar, offered.front());
    const auto& p = ClsData::PlayerInfo;
    const double have[4] = {0, p.Money, p.Res1, p.Dia};
    // The lack of each resource at the exchange's buying price; the wallet's spare beyond the
    // reserve at its selling price: whether trading that spare would have paid the level.
    const double buy[4] = {0, 1, ClsExchMgr::kBuyRes1Price, ClsExchMgr::kBuyDiaPrice};
    const double sell[4] = {0, 1, ClsExchMgr::kSellRes1Price, ClsExchMgr::kSellDiaPrice};
    const auto keep = Reserve(hangar, offered);
    double want = 0, spare = 0, worst = 0;
    int blocker = 0;
    for (int r = 1; r <= 3; ++r) {
        const double lack = std::max(0.0, need[r] - have[r]) * buy[r];
        want += lack;
        spare += std::max(0.0, have[r] - std::max(need[r], keep[r])) * sell[r];
        if (lack > worst) {
            worst = lack;
            blocker = r;
        }
    }
    // Only a block the exchange could have lifted counts.
    return blocker != 0 && spare >= want ? blocker : 0;
}

void Autopilot::TrackWallet() {
    const double money = ClsData::PlayerInfo.Money;
    // The first look is the starting wallet: it counts as earned, so it has to be spent too.
    if (lastMoney_ < 0) lastMoney_ = 0;
    if (money > lastMoney_) moneyEarned_ += money - lastMoney_;
    lastMoney_ = money;
}

bool Autopilot::BuyCheapest(ClsShipMgr& hangar) {
    const std::vector<int> offered = Offered(hangar);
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
        const auto need = Needs(hangar, kind);
        if (TradeFor(need[2], need[3], need[1])) return levelUp(kind);
    }
    // Money short while one resource piles up: the pile is sold for the Money the cheapest
    // level asks for, and for what it lacks of the other resources.
    if (!offered.empty()) {
        const auto need = Needs(hangar, offered.front());
        const auto& p = ClsData::PlayerInfo;
        const double money =
            need[1] + std::max(0.0, std::ceil(need[2] - p.Res1)) * ClsExchMgr::kBuyRes1Price +
            std::max(0.0, std::ceil(need[3] - p.Dia)) * ClsExchMgr::kBuyDiaPrice;
        const auto keep = Reserve(hangar, offered);
        if (SellFor(keep[2], keep[3], money)) {
            TradeFor(need[2], need[3], need[1]);
            return levelUp(offered.front());
        }
    }
    return false;
}

void Autopilot::Upgrade() {
    auto* hangar = ClsShipMgr::instance;
    if (!hangar) return;
    if (!spends_) {
        // Mounting a weapon the ship's level opens costs nothing: that ship still does it.
        if (auto* clicks = ClickMgr::Get()) clicks->MenuShipClick();
        MountWeapons(*hangar);
        hangar->SetShipPartsDetail(0);
        if (auto* clicks = ClickMgr::Get()) clicks->GoToMenu();
        return;
    }
    TrackWallet();
    CollectRewards();
    TrackWallet();
    // A visit of the ship screen, as the menu's ship button and the screen's close button make it.
    if (auto* clicks = ClickMgr::Get()) clicks->MenuShipClick();
    MountWeapons(*hangar);
    // One level a turn; the cap only guards against a wallet that never empties.
    for (int n = 0; n < 1000; ++n)
        if (!BuyCheapest(*hangar)) break;
    TrackWallet();
    ++visits_;
    const int blocker = Blocker(*hangar);
    blockRun_ = blocker != 0 && blocker == blocker_ ? blockRun_ + 1 : (blocker != 0);
    blocker_ = blocker;
    if (blockRun_ > worstBlockRun_) {
        worstBlockRun_ = blockRun_;
        worstBlocker_ = blocker;
        worstBlockRoad_ = ClsData::RoadCurr.RIdx;
    }
    hangar->SetShipPartsDetail(0);
    if (auto* clicks = ClickMgr::Get()) clicks->GoToMenu();
    ReportEconomy();
}

void Autopilot::WatchRoad() {
    // The saved road is known once the menu has been reached.
    if (!reportedMenu_) return;
    const int ridx = ClsData::RoadCurr.RIdx;
    const double now = scene_.time().realtime, game = scene_.time().time;
    if (ClsData::G_GameMode == 1 && ClsData::G_IsPlay) {
        roadKills_ = ClsData::Enemy_Info_Sail.GetCount_;
        if (missionAt_ < 0 && roadKills_ >= ClsData::Enemy_Info_Sail.Count_)
            missionAt_ = game - roadStartGame_;
    }
    if (road_ < 0) {
        roadStart_ = now;
        roadStartGame_ = game;
    }
    if (road_ >= 0 && ridx != road_) {
        lossesOnRoad_ = 0;
        TrackWallet();
        const auto& p = ClsData::PlayerInfo;
        const int tries = roadLosses_ + 1;
        const double took = now - roadStart_;
        if (tries > worstTries_) {
            worstTries_ = tries;
            worstRoad_ = road_;
        }
        if (took > worstRoadTime_) {
            worstRoadTime_ = took;
            worstTimeRoad_ = road_;
        }
        char line[280];
        std::snprintf(line, sizeof line,
                      "road %d: %.1f s, tries %d, mission %.1f s, kills %.0f, ship level %d, money "
                      "%.0f, titanium %.0f, diamonds %.0f, game time %.1f s, play time %.1f s\n",
                      road_, took, tries, missionAt_, roadKills_, ClsData::ShipCurrInfo.Level_,
                      p.Money, p.Res1, p.Dia, game, now);
        report_ << line << std::flush;
        ++roadsFlown_;
        roadLosses_ = 0;
        roadStart_ = now;
        roadStartGame_ = game;
        missionAt_ = -1;
    }
    road_ = ridx;
    // After a completion the last road is flown again, harder each time: each is a replay.
    const int done = ClsData::G_IsGameCompletedCount;
    if (completions_ >= 0 && done > completions_) {
        if (completedAt_ < 0) {
            completedAt_ = now;
            completedGame_ = game;
        }
        const int tries = roadLosses_ + 1;
        char line[200];
        std::snprintf(line, sizeof line,
                      "voyage completed (%d) at play time %.1f s, game time %.1f s: %.1f s, tries "
                      "%d, ship level %d\n",
                      done, now, game, now - roadStart_, tries, ClsData::ShipCurrInfo.Level_);
        report_ << line << std::flush;
        if (tries > worstTries_) {
            worstTries_ = tries;
            worstRoad_ = ridx;
        }
        roadLosses_ = 0;
        roadStart_ = now;
        roadStartGame_ = game;
    }
    completions_ = done;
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
        input.axis = FrameAxis();
        return;
    }
    seen_.clear();
    if (Shown(b_.quitPopup) && Press(b_.quitNo, input, host)) return;
    if (Shown(b_.pausePopup) && Shown(b_.restart)) {
        if (!wasLost_) {
            wasLost_ = true;
            ++losses_;
            ++lossesOnRoad_;
            ++roadLosses_;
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
    // The end of the voyage leaves the play screen with its sail button: the replay starts there.
    if (Press(b_.completeOk, input, host)) return;
    if (ClsData::G_LevelMode == 700 && Press(b_.sail, input, host)) return;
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

void Autopilot::WriteSummary() {
    TrackWallet();
    const char* names[] = {"none", "money", "titanium", "diamonds"};
    const double left = ClsData::PlayerInfo.Money;
    char line[480];
    std::snprintf(line, sizeof line,
                  "summary: pilot %s, %d roads in %.1f s of play, %d losses, most tries %d (road "
                  "%d), longest road %.1f s (road %d), voyage done at %.1f s (game time %.1f s), "
                  "completions %d, money earned %.0f, left %.0f (%.1f %%), "
                  "hangar visits %d, longest block %d visits by %s (road %d), ship level %d\n",
                  style_ == PilotStyle::Human ? "human" : "exact", roadsFlown_,
                  scene_.time().realtime, losses_, worstTries_, worstRoad_, worstRoadTime_,
                  worstTimeRoad_, completedAt_, completedGame_, std::max(completions_, 0),
                  moneyEarned_, left, moneyEarned_ > 0 ? 100 * left / moneyEarned_ : 0.0, visits_,
                  worstBlockRun_, names[worstBlocker_], worstBlockRoad_,
                  ClsData::ShipCurrInfo.Level_);
    report_ << line << std::flush;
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
        input.axis = StyledAxis();
        return;
    }
    seen_.clear();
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
