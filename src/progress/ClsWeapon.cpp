/*
 * Keeps one weapon tile's kind, icon, title and level as values taken from the ship manager, and
 * passes taps back to it. Kind links the calls: Awake or SetWeaponPosition sets it, and the
 * refills and OnClick use it.
 */
#include "progress/ClsWeapon.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsWeapon::Awake() {
    Kind = KindFromName(gameObject().name);
}

int ClsWeapon::KindFromName(const std::string& name) {
    // The whole name must match, so W3 gives 3 while W03 gives -1.
    for (int k = 0; k < ClsShipMgr::kWeaponCount; ++k)
        if (name == "W" + std::to_string(k)) return k;
    return -1;
}

void ClsWeapon::SetWeaponPosition(int kind, float x, float y) {
    // Replaces the kind Awake read from the name, and must come before SetWeaponInit, which looks
    // everything up by it.
    Kind = kind;
    auto& pos = transform().localPosition;
    pos.x = x;
    pos.y = y;
    SetWeaponInit();
}

void ClsWeapon::SetWeaponInit() {
    ClsShipMgr* mgr = ClsShipMgr::instance;
    if (!mgr) return;
    try {
        // A throw in these lookups is swallowed: fields assigned before it keep their new values,
        // the later ones their old.
        WeaponIcon = ClsShipMgr::GetWeaponSprite(Kind);
        WeaponName_ = ClsShipMgr::GetWeaponTitle(Kind);
        WeaponLevel_ = std::to_string(mgr->GetWeaponLevel(Kind));
    } catch (const std::exception&) {
    }
}

void ClsWeapon::SetWeaponLevel() {
    try {
        if (ClsShipMgr* mgr = ClsShipMgr::instance)
            WeaponLevel_ = std::to_string(mgr->GetWeaponLevel(Kind));
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsWeapon::SetWeaponLevel=") + e.what(), true, 1);
    }
}

void ClsWeapon::SetWeaponLevel(int Lidx) {
    try {
        WeaponLevel_ = std::to_string(Lidx);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsWeapon::SetWeaponLevel=") + e.what(), true, 1);
    }
}

void ClsWeapon::OnClick() {
    try {
        if (auto* hangar = ClsShipMgr::Get()) hangar->SetWeaponDetailChange(Kind);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsWeapon::OnClick=") + e.what(), true, 1);
    }
}

}  // namespace starsail
