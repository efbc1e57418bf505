/*
 * Keeps nine tiles round the ship by moving them rather than making new ones. SetBG9Init lays the
 * grid out from scratch with BG5 in the middle; after that SetBG9, which Update also calls, goes
 * through Recentre, which leaves the entered tile where it is and wraps the other eight round it.
 * centre_ records the middle tile and must match the layout, since Update measures from it.
 * InitBGPlanet fills ClsBGUnitScript, whose entries Recentre re-rolls by index. The minimap zoom
 * is separate: the click handlers change the camera's size and MinaMapsetScale fits the label and
 * markers to it.
 */
#include "player/Backdrop.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "player/ClsBGUnit.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {

// Re-centring places the other eight tiles in this order of offsets (columns, rows up).
constexpr int kOrder[8][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// C++ keeps the sign in a remainder, so -1 % 3 is -1; adding 3 first turns it into 2, the opposite
// edge of the grid.
int Wrap3(int v) {
    return ((v % 3) + 3) % 3;
}

struct ZoomRow {
    const char* label;
    float arrowR, ship, arrowX, arrowY;
};
constexpr ZoomRow kZoom[10] = {
    {"1", 150, 30, 40, 30},      {"2", 300, 60, 80, 60},     {"3", 450, 90, 120, 90},
    {"4", 600, 120, 160, 120},   {"5", 750, 160, 200, 160},  {"6", 900, 180, 240, 180},
    {"7", 1050, 210, 280, 210},  {"8", 1200, 240, 320, 240}, {"9", 1350, 280, 370, 280},
    {"10", 1500, 320, 420, 320},
};
// For sizes off the whole hundreds: markers as in row 2, and the null label leaves the shown text
// alone.
constexpr ZoomRow kZoomOther = {nullptr, 300, 60, 80, 60};

}  // namespace

void Backdrop::Awake() {
    if (!instance) instance = this;
}

engine::GameObject* Backdrop::Tile(int k) const {
    switch (k) {
        case 1:
            return BG1;
        case 2:
            return BG2;
        case 3:
            return BG3;
        case 4:
            return BG4;
        case 5:
            return BG5;
        case 6:
            return BG6;
        case 7:
            return BG7;
        case 8:
            return BG8;
        case 9:
            return BG9;
        default:
            return nullptr;
    }
}

Player* Backdrop::Ship() const {
    if (player) return player;
    return gameObject().GetComponent<Player>();
}

engine::GameObject* Backdrop::Anchor() const {
    if (auto* p = Ship(); p && p->MiniMapShip_) return p->MiniMapShip_;
    return &gameObject();
}

std::array<int, 2> Backdrop::RerollRange(int k) {
    switch (k) {
        case 1:
        case 3:
        case 4:
            return {18, 25};
        case 2:
        case 7:
        case 8:
            return {9, 16};
        case 6:
        case 9:
            return {0, 7};
        default:
            return {0, -1};
    }
}

void Backdrop::InitBGPlanet() {
    // Made once per run; later games only re-roll them.
    if (planetsMade_) return;
    // planetsMade_ stays false on this path, so a later call tries again once a template is set.
    if (!mBGUnitPlanet || !mBGUnitPlanet->build) {
        LogMgr::ShowLog("Backdrop::InitBGPlanet=no planet template", true, 1);
        return;
    }
    auto* pool = PoolingController::instance;
    int idx = 0;
    for (int k = 1; k <= kTiles; ++k) {
        engine::GameObject* tile = Tile(k);
        // idx runs on across the tiles, so tile k owns entries 3 * (k - 1) to 3 * (k - 1) + 2:
        // tile 4 has 9 to 11. RerollRange counts in these indices.
        for (int i = 0; i < kPlanetsPerTile; ++i, ++idx) {
            engine::GameObject& obj =
                pool ? pool->GetPoolingObject(*mBGUnitPlanet) : scene().Instantiate(*mBGUnitPlanet);
            obj.SetParent(tile, false);
            obj.SetActive(true);
            auto* unit = obj.GetComponent<ClsBGUnit>();
            // An object without the component leaves a null entry, so that later indices do not
            // shift; Recentre skips it.
            ClsBGUnitScript[static_cast<size_t>(idx)] = unit;
            if (unit) unit->SetClsBGUnit();
        }
    }
    planetsMade_ = true;
}

void Backdrop::SetBG9Init() {
    engine::GameObject* centre = BG5;
    if (!centre) return;
    const engine::Vector3 at = Anchor()->transform().position();
    // Only x and y come from the anchor; the whole grid takes BG5's depth.
    const float z = centre->transform().position().z;
    centre->transform().SetPosition({at.x, at.y, z});
    for (int k = 1; k <= kTiles; ++k) {
        engine::GameObject* t = Tile(k);
        if (!t || k == 5) continue;
        // Tile 1 gives col -1 and row 1, the top left; tile 6 gives 1 and 0, right of the middle.
        const int col = (k - 1) % 3 - 1, row = 1 - (k - 1) / 3;
        t->transform().SetPosition({at.x + col * BGPx_, at.y + row * BGPy_, z});
    }
    centre_ = 5;
}

void Backdrop::Recentre(int n) {
    engine::GameObject* centre = Tile(n);
    if (!centre) return;
    const engine::Vector3 at = centre->transform().position();
    const int r = (n - 1) / 3, c = (n - 1) % 3;
    for (auto [dx, dy] : kOrder) {
        // Rows are numbered downwards but dy points up, hence r - dy. Entering tile 6 gives r 1
        // and c 2; the offset (1, 0) wraps column 3 to 0, so m is 4 and the tile left behind on
        // the far side moves ahead.
        const int m = Wrap3(r - dy) * 3 + Wrap3(c + dx) + 1;
        if (auto* t = Tile(m))
            t->transform().SetPosition({at.x + dx * BGPx_, at.y + dy * BGPy_, at.z});
    }
    centre_ = n;
    const auto [first, last] = RerollRange(n);
    for (int i = first; i <= last; ++i)
        if (auto* unit = ClsBGUnitScript[static_cast<size_t>(i)]) unit->SetClsBGUnit();
}

void Backdrop::SetBG9(int32_t BGKind_) {
    switch (BGKind_) {
        case 1:
            SetBG1SET();
            break;
        case 2:
            SetBG2SET();
            break;
        case 3:
            SetBG3SET();
            break;
        case 4:
            SetBG4SET();
            break;
        case 5:
            SetBG5SET();
            break;
        case 6:
            SetBG6SET();
            break;
        case 7:
            SetBG7SET();
            break;
        case 8:
            SetBG8SET();
            break;
        case 9:
            SetBG9SET();
            break;
        default:
            break;
    }
}

void Backdrop::SetBG1SET() {
    Recentre(1);
}
void Backdrop::SetBG2SET() {
    Recentre(2);
}
void Backdrop::SetBG3SET() {
    Recentre(3);
}
void Backdrop::SetBG4SET() {
    Recentre(4);
}
void Backdrop::SetBG5SET() {
    Recentre(5);
}
void Backdrop::SetBG6SET() {
    Recentre(6);
}
void Backdrop::SetBG7SET() {
    Recentre(7);
}
void Backdrop::SetBG8SET() {
    Recentre(8);
}
void Backdrop::SetBG9SET() {
    Recentre(9);
}

// A ship that touches a neighbour without leaving the centre tile and then turns back never
// enters the centre again, so the contact alone can leave it beside a hole in the grid. Each
// frame the grid is therefore also re-centred on the tile that holds the ship's centre. The
// centre tile counts a little beyond its edge: the contact re-centres while the ship is still
// just short of the new tile, and undoing that at once would re-roll the planets ahead twice
// for one crossing.
void Backdrop::Update() {
    engine::GameObject* centre = Tile(centre_);
    if (!centre) return;
    const engine::Vector3 ship = Anchor()->transform().position();
    auto inside = [&](engine::GameObject* t, float margin) {
        const engine::Vector3 p = t->transform().position();
        return std::fabs(ship.x - p.x) <= BGPx_ / 2 + margin &&
               std::fabs(ship.y - p.y) <= BGPy_ / 2 + margin;
    };
    // With 27 between centres, the ship may be 13.5 + 0.5 = 14 from the middle across before
    // anything moves.
    if (inside(centre, kContactReach)) return;
    for (int k = 1; k <= kTiles; ++k) {
        engine::GameObject* t = Tile(k);
        // Edges count as inside, so on a shared edge the lowest number wins. The centre tile
        // cannot match, having just failed with a wider margin.
        if (t && inside(t, 0)) {
            SetBG9(k);
            return;
        }
    }
    // Far from every tile (the ship was placed elsewhere): lay the grid out afresh.
    SetBG9Init();
}

// Starting from a whole hundred in range, the two buttons keep the size within 100 to 1000.
void Backdrop::MiniMapPlusClick() {
    if (MiniMapCamera && MiniMapCamera->orthographicSize > 100)
        MiniMapCamera->orthographicSize -= 100;
    MinaMapsetScale();
}

void Backdrop::MiniMapMinusClick() {
    if (MiniMapCamera && MiniMapCamera->orthographicSize < 1000)
        MiniMapCamera->orthographicSize += 100;
    MinaMapsetScale();
}

void Backdrop::MinaMapsetScale() {
    if (!MiniMapCamera) return;
    const float size = MiniMapCamera->orthographicSize;
    const ZoomRow* row = &kZoomOther;
    // The exact comparison works because whole hundreds are exact in a float. Size 300 picks the
    // third row: label 3, arrow radius 450, ship scale 90.
    for (int k = 1; k <= 10; ++k)
        if (size == 100.f * static_cast<float>(k)) row = &kZoom[k - 1];
    if (row->label && txtMiniMapRate) txtMiniMapRate->text = row->label;
    Player* p = Ship();
    if (!p) return;
    p->ShowArrowR = row->arrowR;
    if (p->MiniMapShip_) p->MiniMapShip_->transform().localScale = {row->ship, row->ship, 1};
    if (p->MiniMapArrow_) p->MiniMapArrow_->transform().localScale = {row->arrowX, row->arrowY, 1};
}

}  // namespace starsail
