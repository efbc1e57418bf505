/*
 * Shows and hides the game's message pop-ups and records in ClsData's flags that one is up. The
 * setters go through Switch, which changes the object first and the flag second, so both move
 * together or not at all. The data-save pop-up sets no flag, the three loading pop-ups share
 * G_PopUpFlag2 and the other switched ones share G_PopUpFlag1, so a shared flag holds the value of
 * the latest switch and is not a count.
 */
#include "ui/PopUPMgr.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {

constexpr int32_t kBossChallenge = 3;

// Shows or hides one pop-up; a failure (a pop-up missing from the scene) is logged under `tag`
// and leaves the flags alone. Answers whether the pop-up is now shown.
template <class Flag>
void Switch(engine::GameObject* popup, bool show, const char* tag, Flag&& setFlag) {
    try {
        // A missing pop-up is turned into an exception so that it takes the same logged path as a
        // failing SetActive, before setFlag is reached.
        if (!popup) throw std::runtime_error("pop-up missing");
        popup->SetActive(show);
        setFlag(show);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string(tag) + e.what(), true, 1);
    }
}

void Flag1(bool v) {
    ClsData::G_PopUpFlag1 = v;
}
void Flag2(bool v) {
    ClsData::G_PopUpFlag2 = v;
}
void NoFlag(bool) {}

}  // namespace

// The members are read anew on each call, so pop-ups filled in later are included and entries may
// be null. A new pop-up has to be added here for PopupDisabled to hide it.
std::array<engine::GameObject*, 12> PopUPMgr::PopUps() const {
    return {SprVersionUP1,   SprVersionUP2,       SprDataSave,      SprDataLoad,
            SprINAppNOAD,    SprCloudSaveLoading, SprCloudSaveMsg,  SprCloudLoadLoading,
            SprCloudLoadMsg, SprInAppNOAdLoading, SprInAppNOAdFail, SprInAppNOAdSuccess};
}

// Hides the objects directly and leaves the flags as they are, unlike the setters below.
void PopUPMgr::PopupDisabled() {
    for (auto* popup : PopUps())
        if (popup) popup->SetActive(false);
}

void PopUPMgr::SetDataSaveSelectFalse() {
    Switch(SprDataSave, false, "PopUPMgr::SetDataSaveSelectFalse=", NoFlag);
}
void PopUPMgr::SetDataLoadSelect() {
    // Works as a toggle on the object's own active state. The null test keeps a missing pop-up
    // from being read here; Switch then logs it.
    Switch(SprDataLoad, !(SprDataLoad && SprDataLoad->activeSelf()),
           "PopUPMgr::SetDataSaveSelect=", Flag1);
}
void PopUPMgr::SetDataLoadSelectFalse() {
    Switch(SprDataLoad, false, "PopUPMgr::SetSprDataLoadSelectFalse=", Flag1);
}
void PopUPMgr::SetInAppNoADSelect() {
    // Toggles in the same way as SetDataLoadSelect: a second call hides what the first one showed.
    Switch(SprINAppNOAD, !(SprINAppNOAD && SprINAppNOAD->activeSelf()),
           "PopUPMgr::SetInAppNoADSelect=", Flag1);
}
void PopUPMgr::SetInAppNoADSelectFalse() {
    Switch(SprINAppNOAD, false, "PopUPMgr::SetInAppNoADSelectFalse=", Flag1);
}
void PopUPMgr::SetVersionUP01Select(bool flag) {
    Switch(SprVersionUP1, flag, "PopUPMgr::SetVersionUP01Select=", Flag1);
}
void PopUPMgr::SetVersionUP02Select(bool flag) {
    Switch(SprVersionUP2, flag, "PopUPMgr::SetVersionUP02Select=", Flag1);
}
void PopUPMgr::SetSprCloudSaveLoadingStart(bool flag) {
    Switch(SprCloudSaveLoading, flag, "PopUPMgr::SetSprCloudSaveLoadingStart=", Flag2);
}
void PopUPMgr::SetSprCloudLoadLoadingStart(bool flag) {
    Switch(SprCloudLoadLoading, flag, "PopUPMgr::SetSprCloudLoadLoadingStart=", Flag2);
}
void PopUPMgr::SetSprInAppNOAdLoadingStart(bool flag) {
    Switch(SprInAppNOAdLoading, flag, "PopUPMgr::SetSprInAppNOAdLoadingStart=", Flag2);
}
void PopUPMgr::SetSprCloudSaveMsgStart(bool flag) {
    Switch(SprCloudSaveMsg, flag, "PopUPMgr::SetSprCloudSaveMsgStart=", Flag1);
}
void PopUPMgr::SetSprCloudLoadMsgStart(bool flag) {
    Switch(SprCloudLoadMsg, flag, "PopUPMgr::SetSprCloudLoadMsgStart=", Flag1);
}
void PopUPMgr::SetSprInAppNOAdFailStart(bool flag) {
    Switch(SprInAppNOAdFail, flag, "PopUPMgr::SetSprInAppNOAdFailStart=", Flag1);
}
void PopUPMgr::SetSprInAppNOAdSuccessStart(bool flag) {
    Switch(SprInAppNOAdSuccess, flag, "PopUPMgr::SetSprInAppNOAdSuccessStart=", Flag1);
}
void PopUPMgr::SetSprGameQuitStart(bool flag) {
    // Quitting has no object in this class, so only its own flag, G_PopUpFlag3, is set.
    ClsData::G_PopUpFlag3 = flag;
}

void PopUPMgr::GameQuitOK() {
    try {
        engine::Platform::Get().Quit();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::GameQuitOK error=") + e.what(), true, 1);
    }
}

void PopUPMgr::GoToListClick() {
    // In the boss challenge the pop-ups stay as they are; in the other modes going to the list
    // closes them all.
    if (ClsData::G_GameMode != kBossChallenge) PopupDisabled();
}

void ApplicationManager::Quit() {
    engine::Platform::Get().Quit();
}

}  // namespace starsail
