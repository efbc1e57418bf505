/*
 * Shows a short hint that hides itself, and answers the back key. LateUpdate runs after the
 * frame's updates: it passes a back press to OnBackPress, which either acts at once or leaves the
 * press pending, and then watches ClsData::G_LevelMode to see whether the screen code reacted. The
 * same pass keeps the story's skip control, the fail text and the SHIP button in step with the
 * screens.
 */
#include "ui/HintToast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "progress/ClsGameInfo.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"
#include "ui/ClickMgr.h"

namespace starsail {

namespace {

bool Shown(const engine::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

// The press is dealt with here: the play clock's next step must not walk the screens with it.
void ForgetPress() {
    if (ClsGameInfo::instance) ClsGameInfo::instance->backHeld = false;
}

}  // namespace

void HintToast::Awake() {
    if (!RegisterInstance()) return;
    if (panel) panel->SetActive(false);
}

void HintToast::Show(const std::string& english) {
    if (instance) instance->Put(english);
}

// The English key is kept for shown(), while the label gets the text in the chosen language. The
// set of open pop-ups is noted here so that LateUpdate can end the hint when it changes.
void HintToast::Put(const std::string& english) {
    shownKey_ = english;
    if (text) text->text = ClsStart::OwnText(english);
    if (panel) {
        panel->SetActive(true);
        panel->SetAsLastSibling();
    }
    hideAt_ = scene().time().realtime + kShowSeconds;
    popupsAtShow_ = PopupsShown();
}

// One bit for each child of the pop-up root, in child order: the first and third shown give 1 + 4
// = 5. Unlike a count, this also changes when one pop-up closes as another opens.
int HintToast::PopupsShown() const {
    auto* om = ObjectMgr::instance;
    if (!om || !om->screens.PanPopup) return 0;
    int mask = 0, bit = 1;
    for (const auto* popup : om->screens.PanPopup->children()) {
        if (popup->activeInHierarchy()) mask |= bit;
        bit <<= 1;
    }
    return mask;
}

void HintToast::OnBackPress() {
    auto* om = ObjectMgr::instance;
    if (!om) return;
    if (om->IntroRunning()) {
        om->SkipIntro();
        ForgetPress();
        return;
    }
    const auto& p = om->popups;
    // The pause pop-up also serves for a failed game, with a restart button in place of resume;
    // only the resume form is answered here.
    if (Shown(p.PanPopUpPause) && Shown(p.PanPopUpBtnResume)) {
        if (ClickMgr::instance) ClickMgr::instance->PlayerPauseStartClick();
        ForgetPress();
        return;
    }
    // The endless list keeps the menu's screen code; back closes it like its close button.
    if (Shown(om->screens.PanEndLessList)) {
        om->GoToMenuClick();
        ForgetPress();
        return;
    }
    pending_ = true;
    // The play clock's step may have walked on this very frame: compare with the frame before.
    modeAtPress_ = lastMode_;
    pressedAt_ = scene().time().realtime;
}

void HintToast::ShowFailReason() {
    if (!failReason || !ObjectMgr::instance) return;
    const auto& p = ObjectMgr::instance->popups;
    const bool failed = Shown(p.PanPopUpPause) && Shown(p.PanPopUpBtnRestart);
    // Acts only when the state flips, so the text is put together once for each failure and not on
    // every frame.
    if (failed == failShown_) return;
    failShown_ = failed;
    auto& obj = failReason->gameObject();
    obj.SetActive(failed);
    if (!failed) return;
    const bool bossFight = ClsData::G_GameMode == 3 || ClsData::G_GameMode == 11;
    std::string why;
    // Time can only be the reason in the two boss modes, 3 and 11, and only with hull left. A boss
    // fight lost at 0 hull counts as a destroyed ship.
    if (ClsData::PlayerInfo.HPrest_ <= 0 || !bossFight)
        why = ClsStart::OwnText("Your ship was destroyed.");
    else
        why = ClsStart::OwnText("Time ran out before the boss fell.");
    failReason->text =
        why + "\n" +
        ClsStart::OwnText(
            "Upgrade the ship in the hangar (SHIP) to make it stronger, then try again.");
}

void HintToast::ShowShipButton() {
    const bool on = !Shown(playMarker) && !Shown(pausePopup);
    // The field starts at -1, which matches neither 0 nor 1, so the first pass always applies the
    // state.
    if (!shipButton || shipButtonShown_ == static_cast<int>(on)) return;
    shipButtonShown_ = on;
    std::vector<engine::Graphic*> graphics;
    shipButton->GetComponentsInChildren(graphics, true);
    // The graphics are switched off while the object itself stays active; the button is also made
    // non-interactable so it cannot be pressed unseen.
    for (auto* g : graphics) g->SetEnabled(on);
    if (auto* s = shipButton->GetComponent<engine::Selectable>()) s->interactable = on;
}

void HintToast::LateUpdate() {
    if (instance != this) return;
    const double now = scene().time().realtime;
    if (introSkip) {
        const bool intro = ObjectMgr::instance && ObjectMgr::instance->IntroRunning();
        if (introSkip->activeSelf() != intro) introSkip->SetActive(intro);
    }
    if (scene().input().back) OnBackPress();
    if (pending_) {
        const int32_t mode = ClsData::G_LevelMode;
        auto* om = ObjectMgr::instance;
        const bool confirming = om && Shown(om->popups.PanPopupGameEnd);
        // A changed screen code or the game-end question counts as an answer. Only codes 90 and 80
        // bring a hint, and 80 stays silent while the question is already up.
        if (mode != modeAtPress_ || confirming) {
            pending_ = false;
            if (mode == 90) Put("Press back again");
            if (mode == 80 && !confirming) Put("Press back once more to quit");
        } else if (now - pressedAt_ > kAnswerSeconds) {
            pending_ = false;
            Put("Back works on the buttons here");
        }
    }
    // Must come after the back press is handled: OnBackPress needs the code of the frame before,
    // or a change made on this frame would go unnoticed.
    lastMode_ = ClsData::G_LevelMode;
    ShowFailReason();
    ShowShipButton();
    if (panel && panel->activeSelf() && (now >= hideAt_ || PopupsShown() != popupsAtShow_))
        panel->SetActive(false);
}

}  // namespace starsail
