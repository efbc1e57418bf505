/*
 * Draws the hangar by polling: the late frame step re-reads the ship manager and its tiles and
 * brings the engine objects in line with them. LateUpdate decides whether to draw, Refresh guards
 * against a missing manager and exceptions, and Copy does the work through ShowPicture, SetText
 * and ShowLock. Those three compare before writing and accept null targets, so a scene may leave
 * parts of the screen unset.
 */
#include "progress/ShipScreenView.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/ClsShip.h"
#include "progress/ClsWeapon.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"

namespace starsail {

namespace {

// Ship levels that open turrets 2 and 3 (shown on their tiles' locks).
int TurretLevel(int kind) {
    // Part kinds count from 0, so kind 1 is turret 2 and kind 2 is turret 3; any other kind needs
    // level 0.
    if (kind == 1) return 5;
    if (kind == 2) return 15;
    return 0;
}

void ShowLock(const ShipScreenView::TileView& view, int needLevel) {
    if (!view.lock) return;
    // Reaching the needed level opens the tile: with 5 needed, ship level 4 shows the lock and
    // level 5 hides it.
    const bool locked = needLevel > ClsData::ShipCurrInfo.Level_;
    if (view.lock->activeSelf() != locked) view.lock->SetActive(locked);
    if (locked && view.lockText) {
        const std::string text = ClsStart::OwnText("LV") + " " + std::to_string(needLevel);
        if (view.lockText->text != text) view.lockText->text = text;
    }
}

}  // namespace

void ShipScreenView::LateUpdate() {
    const bool shown = (shipPanel && shipPanel->activeInHierarchy()) ||
                       (weaponListPanel && weaponListPanel->activeInHierarchy());
    // With neither panel set there is nothing to tell visibility by, so the copy runs every frame.
    if (shown || (!shipPanel && !weaponListPanel)) Refresh();
}

std::shared_ptr<engine::Sprite> ShipScreenView::SpriteOf(const ClsShipMgr::Picture& picture) const {
    const std::vector<std::shared_ptr<engine::Sprite>>* set = nullptr;
    switch (picture.set) {
        case ClsShipMgr::PictureSet::SprshipParts:
            set = &sprites.shipParts;
            break;
        case ClsShipMgr::PictureSet::SprWeapon:
            set = &sprites.weapons;
            break;
        case ClsShipMgr::PictureSet::SprRes:
            set = &sprites.resources;
            break;
        case ClsShipMgr::PictureSet::SprLevelUp:
            set = &sprites.levelUp;
            break;
        default:
            return nullptr;
    }
    // A negative index, or one at or past the list's end, gives null, which ShowPicture turns into
    // a hidden image.
    if (picture.index < 0 || static_cast<size_t>(picture.index) >= set->size()) return nullptr;
    return (*set)[static_cast<size_t>(picture.index)];
}

std::string ShipScreenView::LevelUpLabel(const ClsShipMgr::Picture& state) {
    return ClsStart::OwnText(
        state.set == ClsShipMgr::PictureSet::SprLevelUp && state.index == 1 ? "MAX" : "LEVEL UP");
}

void ShipScreenView::ShowPicture(engine::Image* image, const ClsShipMgr::Picture& picture) const {
    if (!image) return;
    auto sprite = SpriteOf(picture);
    if (image->sprite != sprite) image->sprite = sprite;
    // An image without a sprite would draw as a plain square: hide it instead.
    const bool shown = sprite != nullptr;
    if (image->enabled() != shown) image->SetEnabled(shown);
}

void ShipScreenView::SetText(engine::Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

void ShipScreenView::Refresh() {
    ClsShipMgr* mgr = ClsShipMgr::instance;
    if (!mgr) return;
    // Lists shorter than a full hangar (before the first load, or from a damaged file) are
    // shown as far as they go.
    try {
        // A throw partway leaves what was copied before it on screen and the rest as it was; the
        // next refresh starts again from the top.
        Copy(*mgr);
    } catch (const std::exception&) {
    }
}

void ShipScreenView::Copy(ClsShipMgr& mgr_) {
    ClsShipMgr* mgr = &mgr_;
    const std::string* texts[9] = {&mgr->txtShipLevel, &mgr->txtAttack,   &mgr->txtHP,
                                   &mgr->txtShield,    &mgr->txtSpeed,    &mgr->txtAttackSpeed,
                                   &mgr->txtGetMoney,  &mgr->txtRecovery, &mgr->txtEnergy};
    // Both arrays have nine entries in the same order, so a text added to one needs its place in
    // the other.
    for (size_t i = 0; i < summary.size(); ++i) SetText(summary[i], *texts[i]);

    ShowPicture(detailIcon, mgr->ImgDetailPartsIcon);
    ShowPicture(detailCondIcon1, mgr->ImgDetailCondIcon1);
    ShowPicture(detailCondIcon2, mgr->ImgDetailCondIcon2);
    ShowPicture(levelUpImage, mgr->BtnLevelUP);
    SetText(levelUpLabel, LevelUpLabel(mgr->BtnLevelUP));
    SetText(detailTitle, mgr->txtDetailTitle);
    SetText(detailLevel, mgr->txtDetailLevel);
    SetText(detailValue1, mgr->txtDetailValue1);
    SetText(detailValue2, mgr->txtDetailValue2);
    // A cost without a resource is no cost: its amount is not shown either.
    SetText(detailCond1, mgr->ImgDetailCondIcon1.empty() ? std::string() : mgr->txtDetailCond1);
    SetText(detailCond2, mgr->ImgDetailCondIcon2.empty() ? std::string() : mgr->txtDetailCond2);

    const int selected = mgr->IntShipPartsIdx;
    const bool turret = selected >= 0 && selected <= 2;
    const float weaponListAlpha = turret ? 1.f : 0.35f;
    if (weaponListButton) {
        weaponListButton->color.a = weaponListAlpha;
        weaponListButton->borderColor.a = weaponListAlpha;
    }
    if (weaponListLabel) weaponListLabel->color.a = weaponListAlpha;
    // Without a turret selected the heading keeps its last text; with part 1 selected it ends in
    // 2.
    if (weaponListHeading && turret)
        SetText(weaponListHeading,
                ClsStart::OwnText("TURRET") + " " + std::to_string(selected + 1));

    for (auto& [tile, view] : partTiles) {
        if (!tile) continue;
        ShowPicture(view.icon, tile->ShipPartsIcon);
        SetText(view.name, tile->ShipPartsName_);
        SetText(view.level, tile->ShipPartsLevel_);
        if (view.frame)
            view.frame->borderColor = tile->Kind == selected ? selectedColour : frameColour;
        ShowLock(view, TurretLevel(tile->Kind));
    }
    const bool listsLoaded = ClsShipMgr::LstShipPartsData.size() > 2 &&
                             ClsShipMgr::LstWeaponData.size() >= ClsShipMgr::kWeaponCount;
    // The part tiles are drawn by now. The weapon tiles wait until there are more than two parts
    // and at least kWeaponCount weapons, enough for turrets 0 to 2 and each weapon kind.
    if (!listsLoaded) return;
    // While no turret is selected, -1 stands for no mounted weapon.
    const int mounted = turret ? mgr->GetWeaponIdx(selected) : -1;
    for (auto& [tile, view] : weaponTiles) {
        if (!tile) continue;
        ShowPicture(view.icon, tile->WeaponIcon);
        SetText(view.name, tile->WeaponName_);
        SetText(view.level, tile->WeaponLevel_);
        if (view.frame)
            view.frame->borderColor = tile->Kind == mounted ? selectedColour : frameColour;
        // Only a weapon at level 0 can show a lock for its first mount; at any other level the
        // need passed on is 0.
        const bool neverUsed = mgr->GetWeaponLevel(tile->Kind) == 0;
        ShowLock(view, neverUsed ? ClsShipMgr::WeaponFirstMountLevel(tile->Kind) : 0);
    }
}

}  // namespace starsail
