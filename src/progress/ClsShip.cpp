/*
 * Fills one hangar tile with values asked from ClsShipMgr by Kind, and passes a tap back to it as
 * the new selection. Kind has to be set before SetShipInit reads it.
 */
#include "progress/ClsShip.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {
constexpr int kShipScreen = 200;
}

void ClsShip::Awake() {
    Kind = KindFromName(gameObject().name);
}

// Compares whole names, so "SP1" does not match "SP10", and "SP01" gives -1.
int ClsShip::KindFromName(const std::string& name) {
    for (int k = 0; k <= ClsShipMgr::kPartAttackSpeed; ++k)
        if (name == "SP" + std::to_string(k)) return k;
    return -1;
}

void ClsShip::SetShipPartsPosition(int kind, float x, float y) {
    Kind = kind;
    auto& pos = transform().localPosition;
    pos.x = x;
    pos.y = y;
    SetShipInit();
}

// The fields are filled in order, and a throw keeps the later ones as they were: for Kind -1 the
// icon and title become empty, then the level lookup throws and the old level text stays.
void ClsShip::SetShipInit() {
    ClsShipMgr* mgr = ClsShipMgr::instance;
    if (!mgr) return;
    try {
        ShipPartsIcon = mgr->GetShipPartSprite(Kind);
        ShipPartsName_ = mgr->GetShipPartsTitle(Kind);
        ShipPartsLevel_ = std::to_string(mgr->GetShipPartsLevel(Kind));
    } catch (const std::exception&) {
    }
}

void ClsShip::SetShipParts(int kind) {
    Kind = kind;
    SetShipInit();
}

void ClsShip::SetShipPartsLevel(int Lidx) {
    try {
        ShipPartsLevel_ = std::to_string(Lidx);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsShip::SetShipPartsLevel=") + e.what(), true, 1);
    }
}

void ClsShip::OnClick() {
    try {
        if (ClsData::G_LevelMode != kShipScreen) return;
        if (auto* hangar = ClsShipMgr::Get()) hangar->SetShipPartsDetail(Kind);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsShip::OnClick=") + e.what(), true, 1);
    }
}

}  // namespace starsail
