/*
 * Binds a marker object to one star of the current road and decides what the ship's touch on it
 * means. SetPlanet reads the star and road tables and keeps the results in PlanetKind2 (role) and
 * PlanetKind (what the star ends); Arrived later judges by those two fields, so SetPlanet has to
 * run before a touch can count properly. An arrival with enough kills starts the delayed boss
 * fight, moves the sector on or completes the voyage. Progress is shared through ClsData, and
 * ObjectMgr is told the outcome.
 */
#include "enemies/ClsPlanet.h"

#include <exception>
#include <string>

#include "enemies/ClsPlanetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {
// Minimap dot colours by role.
constexpr engine::Color kStartDot = engine::Color::Hex(0x3CFF6E);
constexpr engine::Color kDestinationDot = engine::Color::Hex(0xFF3B3B);
constexpr engine::Color kBehindDot = engine::Color::Hex(0xFF3CF0);
constexpr engine::Color kOtherDot = engine::Color::Hex(0xFFE23C);
// Delay between the arrival and the sail-boss fight.
constexpr float kBossDelay = 1.5f;

// EnemyBody::CreditKill raises GetCount_ on sail kills. 20 of 20 is done, and a Count_ of 0 is
// done from the start.
bool MissionDone() {
    const auto& e = ClsData::Enemy_Info_Sail;
    return e.GetCount_ >= e.Count_;
}
}  // namespace

void ClsPlanet::Awake() {
    // With no manager yet the marker stays unlisted here, and ClsPlanetMgr::CreatePlanet adds it
    // instead.
    if (auto* planets = ClsPlanetMgr::Get()) planets->LstPlanetScript.push_back(this);
}

// The order of the tests matters. On a road from 4 to 5, star 3 is behind and 6 is other; on a
// road from 5 to 4, star 4 must match as destination before the less-than test would call it
// behind.
int32_t ClsPlanet::RoleOf(int32_t idx, int32_t city_1, int32_t city_2) {
    if (idx == city_1) return kStart;
    if (idx == city_2) return kDestination;
    if (idx < city_1) return kBehind;
    return kOther;
}

void ClsPlanet::SetPlanet(int32_t idx) {
    try {
        const auto& cities = ClsData::city_a;
        const auto& roads = ClsData::road_a;
        const int32_t ri = ClsData::RoadCurr.RIdx;
        // Both indexes are checked before a field changes, so a bad one leaves the marker's former
        // star and role in place and is only logged.
        if (idx < 0 || idx >= static_cast<int32_t>(cities.size()))
            throw std::out_of_range("star " + std::to_string(idx));
        if (ri < 0 || ri >= static_cast<int32_t>(roads.size()))
            throw std::out_of_range("road " + std::to_string(ri));
        const auto& r = roads[ri];
        CityIdx = idx;
        PlanetKind2 = RoleOf(idx, r.city_1, r.city_2);
        if (PlanetMiniMap) {
            switch (PlanetKind2) {
                case kStart:
                    PlanetMiniMap->color = kStartDot;
                    break;
                case kDestination:
                    PlanetMiniMap->color = kDestinationDot;
                    break;
                case kBehind:
                    PlanetMiniMap->color = kBehindDot;
                    break;
                default:
                    PlanetMiniMap->color = kOtherDot;
                    break;
            }
        }
        if (TargetMark) TargetMark->SetActive(PlanetKind2 == kDestination);
        const auto& c = cities[idx];
        SetPlanetPos(static_cast<float>(c.x), static_cast<float>(c.y));
        PlanetKind = c.PlanetKind;
        if (PlanetIcon && ClsPlanetMgr::instance)
            PlanetIcon->sprite = ClsPlanetMgr::instance->GetPlanetSprite(c.PlanetIdx);
        SetPlanetActive(true);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsPlanet::SetPlanet=") + e.what(), true, 1);
    }
}

void ClsPlanet::SetPlanetPos(float x, float y) {
    transform().localPosition = {x, y, 0};
}

void ClsPlanet::SetPlanetActive(bool Flag) {
    gameObject().SetActive(Flag);
    // The dot may sit on an object of its own, which has to be switched separately; a dot on the
    // marker itself was switched by the line above.
    if (PlanetMiniMap && &PlanetMiniMap->gameObject() != &gameObject())
        PlanetMiniMap->gameObject().SetActive(Flag);
}

void ClsPlanet::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        if (other.gameObject().tag == "Player") Arrived();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsPlanet::OnTriggerEnter2D=") + e.what(), true, 1);
    }
}

void ClsPlanet::Arrived() {
    // Arrivals count only while a sail is being flown.
    if (!ClsData::G_IsPlay || ClsData::G_GameMode != 1) return;
    const int32_t roads = static_cast<int32_t>(ClsData::road_a.size());
    // On the last road of a completed game (index 9 of 10) the usual rules are bypassed: a voyage
    // end with the mission done completes the game again, and other touches do nothing.
    if (ClsData::PlaySetting.IsGameCompleted && ClsData::RoadCurr.RIdx >= roads - 1) {
        if (MissionDone() && PlanetKind == kVoyageEnd) {
            LogMgr::ShowLog("ClsPlanet::Arrived completed again", false, 3);
            GameCompleted();
        }
        return;
    }
    if (PlanetKind2 != kDestination) return;
    auto* om = ObjectMgr::instance;
    // With too few kills nothing advances, and a later touch is judged afresh.
    if (!MissionDone()) {
        if (om) om->PlanetArrivedSet2();
        return;
    }
    if (ClsData::G_IsBossPlay) {
        // Leaving mode 1 at once makes a second touch during the delay fail the check at the top,
        // so the fight is not scheduled twice.
        ClsData::G_GameMode = 11;
        if (om) om->PlanetArrivedBossStart();
        Invoke("PlayBossSailSet", kBossDelay, [this] { PlayBossSailSet(); });
        return;
    }
    switch (PlanetKind) {
        case kSectorEnd:
            ClsData::G_SactorCurr += 1;
            // With a maximum of 8, finishing sector 7 moves on to 8; finishing 8 gives 9, which is
            // set back to 8 and completes the game if it was not completed before.
            if (ClsData::G_SactorCurr > ClsData::G_SactorMax) {
                ClsData::G_SactorCurr = ClsData::G_SactorMax;
                if (!ClsData::PlaySetting.IsGameCompleted) {
                    ClsData::PlaySetting.IsGameCompleted = true;
                    // The first completion is kept, as it is when the final star ends it.
                    SaveFiles::FilePlaySettingSave();
                    if (om) om->PanPopupGameCompleteShow();
                }
            } else if (om) {
                om->PlanetArrivedSet(1, 1);
            }
            break;
        case kVoyageEnd:
            GameCompleted();
            LogMgr::ShowLog("ClsPlanet::Arrived voyage completed", false, 3);
            ClsData::PlaySetting.IsGameCompleted = true;
            // GameCompleted sets the flag but saves just the completion count, so the play
            // settings are saved here.
            SaveFiles::FilePlaySettingSave();
            // GameCompleted has already refreshed the ship's road info, so the call after the
            // switch is skipped.
            return;
        default:
            if (om) om->PlanetArrivedSet(1, 0);
            break;
    }
    if (auto* ship = Player::Get()) ship->RoadInfoSet();
}

void ClsPlanet::GameCompleted() {
    auto* om = ObjectMgr::instance;
    if (om) om->PlanetArrivedSet3();
    ClsData::G_SactorCurr = ClsData::G_SactorMax;
    ClsData::PlaySetting.IsGameCompleted = true;
    if (om) om->PanPopupGameCompleteShow();
    // This deals the stars out anew and may give this very marker another one, so PlanetKind and
    // PlanetKind2 cannot be relied on afterwards.
    if (auto* planets = ClsPlanetMgr::Get()) planets->SetPlanet(ClsData::G_SactorCurr);
    if (auto* ship = Player::Get()) ship->RoadInfoSet();
    ClsData::G_IsGameCompletedCount += 1;
    SaveFiles::FileCompleteCountSave();
}

// Runs through Invoke after kBossDelay and reads Level_ at that moment, not at the touch.
void ClsPlanet::PlayBossSailSet() {
    if (auto* om = ObjectMgr::Get()) om->PlayBossSailSet(ClsData::Enemy_Info_Sail.Level_);
}

}  // namespace starsail
