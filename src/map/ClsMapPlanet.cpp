/*
 * Fills one map icon from a row of the star table. SetPlanet checks the index before it changes
 * anything and shows the icon last, so a bad index is logged and an icon hidden beforehand stays
 * hidden.
 */
#include "map/ClsMapPlanet.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "enemies/ClsPlanetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsMapPlanet::SetPlanet(int32_t idx) {
    try {
        if (idx < 0) throw std::out_of_range("star " + std::to_string(idx));
        const auto& c = ClsData::city_a.at(static_cast<size_t>(idx));
        SetPlanetPos(static_cast<float>(c.x), static_cast<float>(c.y));
        if (PlanetName) PlanetName->text = c.city_nm.value_or(std::string());
        PlanetKind = c.PlanetKind;
        // Without a picture or a planet manager, the sprite is left as it was and the star is
        // still shown.
        if (PlanetIcon)
            if (auto* planets = ClsPlanetMgr::Get())
                PlanetIcon->sprite = planets->GetPlanetSprite(c.PlanetIdx);
        SetPlanetActive(true);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsPlanet::SetPlanet=") + e.what(), true, 1);
    }
}

void ClsMapPlanet::SetPlanetPos(float x, float y) {
    // Only x and y are written, so the icon keeps its depth.
    auto& p = transform().localPosition;
    p.x = x;
    p.y = y;
}

void ClsMapPlanet::SetPlanetActive(bool Flag) {
    gameObject().SetActive(Flag);
}

}  // namespace starsail
