/*
 * Fills a fixed pool of line and icon objects with the roads and stars of one sector, then places
 * the names, the ship marker and the view. Awake makes the marker once; after that SetPlanet
 * drives each change of sector, and the zoom buttons only rescale the content. Layout and focus
 * work from which objects are active and where they stand, so they must run after the pools and
 * the marker are set. Errors during creation and filling are logged here and not passed on.
 */
#include "map/ClsMapMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/ClsMapLine.h"
#include "map/ClsMapPlanet.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {

// Indexed by step minus kScaleMin: step 1 gives 0.4, and the starting step 4 gives 1.0. The number
// of entries must match the range kScaleMin to kScaleMax.
constexpr float kScales[] = {0.4f, 0.6f, 0.8f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
constexpr float kNameGap = 6;  // between an icon and its name

// Widths of one character at font size 1, generously, so that the drawn text fits its box.
constexpr float kLatinWidth = 0.62f, kWideWidth = 1.05f, kLineHeight = 1.2f;

// The comparisons are strict, so rectangles that only touch along an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A Rect is held by its lowest corner and its size, while icons and names are placed by their
// centres; this converts between the two.
engine::Rect Around(engine::Vector2 centre, engine::Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Whether the segment a-b passes through the rectangle (Liang-Barsky clipping).
bool Crosses(engine::Vector2 a, engine::Vector2 b, const engine::Rect& r) {
    // t0 to t1 is the part of the segment still inside after each of the four edges. From (0, 0)
    // to (10, 0) against x 4 to 6 and y -1 to 1, the x edges give t0 = 0.4 and t1 = 0.6, so the
    // segment crosses.
    float t0 = 0, t1 = 1;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - r.x, r.xMax() - a.x, a.y - r.y, r.yMax() - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside it, when q is
        // negative, or not limited by it. This also avoids a division by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

engine::Vector2 LocalXY(const engine::Component& c) {
    const auto& p = c.transform().localPosition;
    return {p.x, p.y};
}

engine::RectTransform* RectOf(engine::Text* t) {
    return t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ClsMapMgr::Awake() {
    // An instance that is not registered makes no marker.
    if (!RegisterInstance()) return;
    CreateMap();
}

void ClsMapMgr::CreateMap() {
    try {
        // Without the template or the content, m_MapShip_ stays null. SetMapPlayer and FocusView
        // test for that, so the map still works without a marker.
        if (!m_MapShip || !ScrollViewCont)
            throw std::runtime_error("no marker template or content");
        m_MapShip_ = &scene().Instantiate(*m_MapShip, ScrollViewCont);
        m_MapShip_->name = m_MapShip->name;
        m_MapShip_->transform().localPosition = {0, 0, 0};
        m_MapShip_->SetActive(false);
        SetMapScale();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsMapMgr::CreateMap=") + e.what(), true, 1);
    }
}

float ClsMapMgr::ScaleOf(int32_t step) {
    return step >= kScaleMin && step <= kScaleMax ? kScales[step - kScaleMin] : 1.0f;
}

// Objects from the pools are used in table order, and those left over stay hidden from the Disable
// calls. If a pool is too small, the exception ends the filling at that point.
void ClsMapMgr::SetPlanet(int32_t SactorCurr) {
    try {
        // Set before SetMapPlayer, which compares it with the ship's sector.
        ClsData::G_SactorShow = SactorCurr;
        DisableLine();
        size_t line = 0;
        const auto& roads = ClsData::road_a;
        for (size_t r = 0; r < roads.size(); ++r) {
            if (roads[r].Sactor != SactorCurr) continue;
            if (line >= LstLineScript.size()) throw std::out_of_range("more roads than lines");
            // SetLine handles its own errors, so a road with a bad star index uses up its line,
            // which stays hidden, and the loop goes on.
            LstLineScript[line++]->SetLine(static_cast<int32_t>(r));
        }
        DisablePlanet();
        if (SactorName) SactorName->text = "SACTOR " + std::to_string(SactorCurr);
        size_t icon = 0;
        const auto& stars = ClsData::city_a;
        for (size_t c = 0; c < stars.size(); ++c) {
            if (stars[c].Sactor != SactorCurr) continue;
            if (icon >= LstMapScript.size()) throw std::out_of_range("more stars than icons");
            LstMapScript[icon++]->SetPlanet(static_cast<int32_t>(c));
        }
        SetMapPlayer();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsMapMgr::SetPlanet=") + e.what(), true, 1);
    }
    // Outside the try, so the names and the view are also set after a partial filling. FocusView
    // comes after SetMapPlayer because it centres on the marker only when that is active.
    ArrangeNames();
    FocusView();
}

void ClsMapMgr::DisableLine() {
    try {
        for (auto* l : LstLineScript) l->SetLineActive(false);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsMapMgr::DisablePlanet=") + e.what(), true, 1);
    }
}

void ClsMapMgr::DisablePlanet() {
    try {
        for (auto* p : LstMapScript) p->SetPlanetActive(false);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsMapMgr::DisablePlanet=") + e.what(), true, 1);
    }
}

// In another sector the marker is hidden, which also makes FocusView centre on the content's
// origin.
void ClsMapMgr::SetMapPlayer() {
    if (!m_MapShip_) return;
    if (ClsData::G_SactorCurr != ClsData::G_SactorShow) {
        m_MapShip_->SetActive(false);
        return;
    }
    // A road not flown yet has no position of its own: the ship waits at the road's first star.
    const auto& road = ClsData::RoadCurr;
    engine::Vector3 at{road.CPosX, road.CPosY, 0};
    // RoadFlag 0 means that CPosX and CPosY can still belong to the road before. If the road or
    // its star is outside the table, the stored position is used after all.
    if (road.RoadFlag == 0 && road.RIdx >= 0 &&
        road.RIdx < static_cast<int32_t>(ClsData::road_a.size())) {
        const int32_t first = ClsData::road_a[static_cast<size_t>(road.RIdx)].city_1;
        if (first >= 0 && first < static_cast<int32_t>(ClsData::city_a.size())) {
            const auto& star = ClsData::city_a[static_cast<size_t>(first)];
            at = {static_cast<float>(star.x), static_cast<float>(star.y), 0};
        }
    }
    m_MapShip_->transform().localPosition = at;
    m_MapShip_->SetActive(true);
}

void ClsMapMgr::SetMapScale() {
    const float s = ScaleOf(mapScale_);
    if (ScrollViewCont) {
        ScrollViewCont->transform().localScale = {s, s, 1};
        // The point at the view's centre stays there.
        auto& at = ScrollViewCont->transform().localPosition;
        // The content's offset grows by the same ratio as its scale. Going from 1.0 to 1.1, an
        // offset of -200 becomes -220, so content point 200 is still at the centre. shownScale_
        // must hold the old scale until this is done.
        if (shownScale_ > 0) {
            at.x *= s / shownScale_;
            at.y *= s / shownScale_;
        }
    }
    shownScale_ = s;
    if (ScaleLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "x%.1f", static_cast<double>(s));
        ScaleLabel->text = text;
    }
}

void ClsMapMgr::MapScaleUp() {
    // At the last step the same scale is applied again; the ratio is then 1 and the content does
    // not move.
    mapScale_ = std::min(mapScale_ + 1, kScaleMax);
    SetMapScale();
}

void ClsMapMgr::MapScaleDown() {
    mapScale_ = std::max(mapScale_ - 1, kScaleMin);
    SetMapScale();
}

void ClsMapMgr::FocusView() {
    if (!ScrollViewCont) return;
    auto& at = ScrollViewCont->transform().localPosition;
    // Starts from the centre, which drops any dragging done in the sector shown before; z is kept.
    at = {0, 0, at.z};
    if (m_MapShip_ && m_MapShip_->activeSelf()) {
        const auto& ship = m_MapShip_->transform().localPosition;
        // The marker's position is in unscaled content units, so it is multiplied by the scale and
        // negated. At scale 0.8 a ship at (300, 100) puts the content at (-240, -80).
        at.x = -ship.x * shownScale_;
        at.y = -ship.y * shownScale_;
    }
}

engine::Vector2 ClsMapMgr::NameSize(const std::string& name, float fontSize) {
    float width = 0;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The lead byte of a UTF-8 character gives its length, so a character is counted once and
        // not once per byte. Those of three or four bytes, Hangul among them, take the wide width.
        // At size 40, three Latin letters are 74.4 wide and one Hangul syllable is 42. The step is
        // at least 1, so the loop ends on malformed text too.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        width += (len >= 3 ? kWideWidth : kLatinWidth) * fontSize;
        i += len;
    }
    return {width, fontSize * kLineHeight};
}

// Each name goes to the first of eight places round its icon that covers no icon, no name laid
// out before it and leaves the content; among those, the one crossing the fewest roads.
void ClsMapMgr::ArrangeNames() {
    std::vector<engine::Rect> icons = IconRects();
    std::vector<engine::Rect> names;
    const engine::Rect bounds = Around({0, 0}, contentHalf * 2.0f);
    std::vector<std::pair<engine::Vector2, engine::Vector2>> roads;
    // Hidden lines keep the points of an earlier sector and must not count as roads.
    for (auto* l : LstLineScript)
        if (l->gameObject().activeSelf())
            roads.push_back({{l->pointA.x, l->pointA.y}, {l->pointB.x, l->pointB.y}});
    for (auto* p : LstMapScript) {
        if (!p->gameObject().activeSelf() || !p->PlanetName) continue;
        const engine::Vector2 size = NameSize(p->PlanetName->text, nameFontSize);
        const engine::Vector2 at = LocalXY(*p);
        const float r = iconSize / 2 + kNameGap;
        // Distances from the icon's centre to the name's centre. With an icon of 96, r is 54, and
        // a name of 74.4 by 48 gives dx 91.2 and dy 78, which leaves the gap of 6 to the icon.
        const float dx = r + size.x / 2, dy = r + size.y / 2;
        const engine::Vector2 offsets[] = {{0, -dy},  {0, dy},    {dx, 0},  {-dx, 0},
                                           {dx, -dy}, {-dx, -dy}, {dx, dy}, {-dx, dy}};
        int best = 0;
        long bestScore = -1;
        for (int k = 0; k < 8; ++k) {
            const engine::Rect box = Around(at + offsets[k], size);
            // The weights rank the faults: an overlap costs 10000, leaving the content 1000 and a
            // crossed road 1. If no place is free of faults, the one with the lowest sum is taken,
            // so a name is always placed.
            long score = 0;
            for (const auto& i : icons) score += Overlap(box, i) ? 10000 : 0;
            for (const auto& n : names) score += Overlap(box, n) ? 10000 : 0;
            if (box.x < bounds.x || box.y < bounds.y || box.xMax() > bounds.xMax() ||
                box.yMax() > bounds.yMax())
                score += 1000;
            for (const auto& [a, b] : roads) score += Crosses(a, b, box) ? 1 : 0;
            // Only a lower score replaces the best, so among equal places the earlier entry of
            // offsets wins.
            if (bestScore < 0 || score < bestScore) {
                best = k;
                bestScore = score;
            }
        }
        if (auto* rt = RectOf(p->PlanetName)) {
            rt->sizeDelta = size;
            // The offset is relative to the icon, since the name is its child; the scoring above
            // used content coordinates.
            rt->SetAnchoredPosition(offsets[best]);
        }
        // Later names must avoid this one, so the order of LstMapScript decides which name chooses
        // first.
        names.push_back(Around(at + offsets[best], size));
    }
}

std::vector<engine::Rect> ClsMapMgr::IconRects() const {
    std::vector<engine::Rect> out;
    for (auto* p : LstMapScript)
        if (p->gameObject().activeSelf()) out.push_back(Around(LocalXY(*p), {iconSize, iconSize}));
    return out;
}

// Adds the icon's position back to the name's offset to return to content coordinates. Names
// without a rectangle are left out, so the result can be shorter than that of IconRects.
std::vector<engine::Rect> ClsMapMgr::NameRects() const {
    std::vector<engine::Rect> out;
    for (auto* p : LstMapScript) {
        if (!p->gameObject().activeSelf() || !p->PlanetName) continue;
        auto* rt = RectOf(p->PlanetName);
        if (!rt) continue;
        const auto off = rt->anchoredPosition();
        out.push_back(Around(LocalXY(*p) + off, rt->sizeDelta));
    }
    return out;
}

}  // namespace starsail
