/*
 * Turns a road's index into a placed, stretched and rotated picture on the map. SetLine reads both
 * stars, keeps their positions in pointA and pointB, which ClsMapMgr uses when it lays out names,
 * and shows the line last. A bad index is logged and not passed on to the caller.
 */
#include "map/ClsMapLine.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

// at() throws for an index outside the table; a negative one becomes a huge unsigned value and
// throws as well.
engine::Vector3 StarAt(int32_t city) {
    const auto& c = ClsData::city_a.at(static_cast<size_t>(city));
    return {static_cast<float>(c.x), static_cast<float>(c.y), 0};
}
}  // namespace

void ClsMapLine::SetLine(int32_t idx) {
    try {
        if (idx < 0) throw std::out_of_range("road " + std::to_string(idx));
        const auto& road = ClsData::road_a.at(static_cast<size_t>(idx));
        pointA = StarAt(road.city_1);
        pointB = StarAt(road.city_2);
        const float dx = pointB.x - pointA.x, dy = pointB.y - pointA.y;
        if (rect) {
            // The length is the distance between the stars: (0, 0) to (30, 40) gives 50, turned by
            // about 53.13 degrees. The pivot at the middle of the left edge keeps that end on
            // pointA while the line turns.
            rect->sizeDelta = {std::sqrt(dx * dx + dy * dy), lineWidth};
            rect->pivot = {0, 0.5f};
        }
        transform().localEulerZ = std::atan2(dy, dx) * kDegreesPerRadian;
        transform().localPosition = pointA;
        // Reached only when both stars were found, so a line hidden beforehand stays hidden after
        // an error.
        SetLineActive(true);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsMapLine::SetLine=") + e.what(), true, 1);
    }
}

void ClsMapLine::SetLineActive(bool Flag) {
    gameObject().SetActive(Flag);
}

}  // namespace starsail
