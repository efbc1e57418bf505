/*
 * Draws a reward tile and pays out its bundle. SetAD works out the amounts for the present road,
 * keeps them in Money_, Res1_ and Dia_, and starts a coroutine that redraws the remaining time.
 * OnClick pays those kept amounts instead of computing new ones, so SetAD has to run before a tap
 * can pay. The timers sit in ClsData::ADInfo at index Kind_, shared with ClsADMgr.
 */
#include "progress/ClsAD.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/ClsADMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {
void Write(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}
// An amount row is shown only when it pays something.
void ShowAmount(engine::Text* label, double amount) {
    if (!label) return;
    label->text = ClsComFun::WholeText(amount, true);
    label->gameObject().SetActive(amount > 0);
}
}  // namespace

bool ClsAD::Amounts(int32_t kind, int32_t TIdx, double& money, double& res1, double& dia) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
            money = ClsADMgr::GetADMoney(kind, TIdx);
            res1 = ClsADMgr::GetADRes(kind, TIdx);
            dia = ClsADMgr::GetADDia(kind, TIdx);
            return true;
        case 3:
            money = ClsADMgr::GetADMoney(kind, TIdx);
            res1 = dia = 0;
            return true;
        case 4:
            res1 = ClsADMgr::GetADRes(kind, TIdx);
            money = dia = 0;
            return true;
        case 5:
            dia = ClsADMgr::GetADDia(kind, TIdx);
            money = res1 = 0;
            return true;
        default:
            return false;
    }
}

void ClsAD::SetAD() {
    // Stopping the old loop first keeps a single refresh running however often the panel opens.
    StopCoroutine("RestTimeShow");
    Amounts(Kind_, ClsData::RoadCurr.RIdx, Money_, Res1_, Dia_);
    ShowAmount(txtMoney_, Money_);
    ShowAmount(txtRes1_, Res1_);
    ShowAmount(txtDia_, Dia_);
    // The waiting time is the tile's caption ("every 20M").
    Write(txttimeStd_, ClsComFun::Timedisplay(ClsADMgr::TimeStd(Kind_)));
    StartCoroutine("RestTimeShow", RestTimeShow());
}

void ClsAD::ShowRestTime() {
    const auto& slots = ClsData::ADInfo;
    // An unknown slot is left undrawn here, whereas OnClick uses at(), which throws and gets
    // logged.
    if (Kind_ < 0 || Kind_ >= static_cast<int32_t>(slots.size())) return;
    const float rest = slots[static_cast<size_t>(Kind_)].timeRest_;
    Write(txttimeRest_, ClsComFun::Timedisplay(rest));
    // A ready slot says so in the place of its remaining time.
    if (readyMark) readyMark->SetActive(rest <= 0);
    // The time text is hidden only when a ready mark exists to take its place.
    if (readyMark && txttimeRest_) txttimeRest_->gameObject().SetActive(rest > 0);
}

engine::Routine ClsAD::RestTimeShow() {
    for (;;) {
        ShowRestTime();
        co_await engine::WaitForSeconds(kRefreshTime);
    }
}

void ClsAD::OnClick() {
    try {
        auto& slot = ClsData::ADInfo.at(static_cast<size_t>(Kind_));
        if (slot.timeRest_ > 0) {
            LogMgr::ShowLog(
                "ClsAD::OnClick AD time left =" + ClsComFun::GeneralText(slot.timeRest_, 7), false,
                3);
            return;
        }
        // These taps go through the same ADShow as the periodic video, so they also move its
        // odd/even count on.
        if (Kind_ >= 2 && Kind_ <= 5)
            if (auto* ads = ClsADMgr::Get()) ads->ADShow();
        auto& p = ClsData::PlayerInfo;
        if (Money_ > 0) p.Money += Money_;
        if (Res1_ > 0) p.Res1 += Res1_;
        if (Dia_ > 0) p.Dia += Dia_;
        // The rest starts from the slot's full waiting time, for example 1200 s for slot 2, which
        // makes the check above refuse the next tap.
        slot.timeRest_ = slot.timeStd_;
        // Written at once, so that a collection survives the game being killed.
        ClsADMgr::FileADInfoSave();
        // Redraws now instead of waiting up to kRefreshTime for the coroutine.
        ShowRestTime();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsAD::OnClick=") + e.what(), true, 1);
    }
}

}  // namespace starsail
