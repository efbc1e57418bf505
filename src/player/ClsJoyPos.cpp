#include "player/ClsJoyPos.h"

#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {

void Chosen(int32_t side) {
    ClsData::PlaySetting.JoyPos = side;
    // Not while the settings panel fills its own switches.
    if (!ClsData::G_SettingSaveFlag) return;
    SaveFiles::FilePlaySettingSave();
    if (auto* om = ObjectMgr::Get()) om->SetJoysticPosition();
}

}  // namespace

void ClsJoyPos::JoyPosRight(bool Flag) {
    if (Flag) Chosen(1);
}

void ClsJoyPos::JoyPosLeft(bool Flag) {
    if (Flag) Chosen(2);
}

}  // namespace starsail
