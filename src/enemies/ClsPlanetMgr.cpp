/*
 * Keeps a pool of star markers, deals the stars of one sector out to them and hands out planet and
 * meteor pictures. Start fills the pool if it is empty; SetPlanet then reuses the markers from the
 * front of LstPlanetScript, so the pool has to exist first. The picture getters return null when
 * their list is empty.
 */
#include "enemies/ClsPlanetMgr.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "enemies/ClsPlanet.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsPlanetMgr::Awake() {
    if (!RegisterInstance()) return;
}

void ClsPlanetMgr::Start() {
    pcnt = static_cast<int32_t>(PlanetSpr.size());
    pcntM = static_cast<int32_t>(MeteorSpr.size());
    // Markers that registered themselves in ClsPlanet::Awake already make up the pool, so no
    // copies are added to them.
    if (LstPlanetScript.empty()) CreatePlanet();
}

void ClsPlanetMgr::CreatePlanet() {
    try {
        if (!m_Planet) throw std::runtime_error("no marker template");
        for (int32_t i = 0; i < kMarkerCount; ++i) {
            auto& obj = scene().Instantiate(*m_Planet, ScrollViewCont);
            auto* p = obj.GetComponent<ClsPlanet>();
            // A marker made before this manager woke could not add itself.
            if (p && (LstPlanetScript.empty() || LstPlanetScript.back() != p))
                LstPlanetScript.push_back(p);
            // Markers wait hidden until SetPlanet gives them a star.
            obj.SetActive(false);
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsPlanetMgr::CreatePlanet=") + e.what(), true, 1);
    }
}

void ClsPlanetMgr::SetPlanet(int32_t SactorCurr) {
    // Hiding all markers first keeps leftovers of a larger sector from staying on show.
    DisablePlanet();
    try {
        size_t next = 0;
        const auto& cities = ClsData::city_a;
        for (size_t idx = 0; idx < cities.size(); ++idx) {
            if (cities[idx].Sactor != SactorCurr) continue;
            // Stars 12, 13 and 14 of a sector take markers 0, 1 and 2. With 12 markers a 13th star
            // throws: the first 12 stay shown and the rest are left out.
            if (next >= LstPlanetScript.size())
                throw std::out_of_range("sector " + std::to_string(SactorCurr) +
                                        " has more stars than markers");
            LstPlanetScript[next++]->SetPlanet(static_cast<int32_t>(idx));
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsPlanetMgr::SetPlanetPos=") + e.what(), true, 1);
    }
}

void ClsPlanetMgr::DisablePlanet() {
    try {
        for (auto* p : LstPlanetScript)
            if (p) p->SetPlanetActive(false);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsPlanetMgr::DisablePlanet=") + e.what(), true, 1);
    }
}

std::shared_ptr<engine::Sprite> ClsPlanetMgr::GetPlanetSprite(int32_t Idx) const {
    if (PlanetSpr.empty()) return nullptr;
    if (Idx >= 0 && Idx < static_cast<int32_t>(PlanetSpr.size())) return PlanetSpr[Idx];
    // With 5 pictures, index 7 or -1 gives picture 1; a list of one gives picture 0.
    return PlanetSpr[PlanetSpr.size() > 1 ? 1 : 0];
}

std::shared_ptr<engine::Sprite> ClsPlanetMgr::GetPlanetSprite() const {
    if (PlanetSpr.empty()) return nullptr;
    return PlanetSpr[engine::Random::Cosmetic().Range(0, static_cast<int>(PlanetSpr.size()))];
}

std::shared_ptr<engine::Sprite> ClsPlanetMgr::GetMeteorSprite() const {
    if (MeteorSpr.empty()) return nullptr;
    return MeteorSpr[engine::Random::Cosmetic().Range(0, static_cast<int>(MeteorSpr.size()))];
}

}  // namespace starsail
