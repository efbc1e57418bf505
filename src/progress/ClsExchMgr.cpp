/*
 * Runs the exchange panel, with its text labels as working state. ExchSelectShow writes the
 * balance to TxtMaxCount_; the slider and the quick buttons read it back and write an offer to
 * TxtResCount_ and TxtResPrice_. BtnClick reads the offered amount, checks it against
 * ClsData::PlayerInfo, moves the balances and selects the same exchange again to redraw. An
 * exchange must therefore be selected before the other inputs mean anything.
 */
#include "progress/ClsExchMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/ClsExch.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {

constexpr const char* kSell = "SELL";
constexpr const char* kBuy = "BUY";

std::string Grouped(double v) {
    return ClsComFun::WholeText(v, true);
}

void Write(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// The number a "#,##0" text shows; throws when it shows none.
double Shown(const engine::Text* label) {
    // Write skips a missing label, but reading one has to fail, since there is no amount to go on.
    // Callers catch the exception and log it.
    if (!label) throw std::runtime_error("the panel has no such text");
    std::string digits;
    for (char c : label->text)
        if (c != ',') digits += c;
    const auto v = ClsComFun::ParseNumber(digits);
    if (!v) throw std::runtime_error("not a number: '" + label->text + "'");
    return *v;
}

// The slider's share as the decimal it stands for (0.1, not 0.100000001), inside 0 to 1.
double Share(float volume) {
    // NaN passes through std::clamp unchanged, so non-finite values are turned away first.
    if (!std::isfinite(volume)) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    char buf[32];
    // The shortest text of the float, read back as a double, drops the widening error. It matters
    // at ties: 5 × 0.1 is 0.5 and rounds to 0, while 5 × 0.1f widened is just above 0.5 and rounds
    // to 1.
    const auto r = std::to_chars(buf, buf + sizeof buf, volume);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

}  // namespace

void ClsExchMgr::Awake() {
    RegisterInstance();
}

// BtnClick uses the same constants directly, so a new kind needs a case here, in BtnClick and in
// ExchSelectShow.
double ClsExchMgr::UnitPrice(int32_t kind) {
    switch (kind) {
        case kSellRes1:
            return kSellRes1Price;
        case kSellDia:
            return kSellDiaPrice;
        case kBuyRes1:
            return kBuyRes1Price;
        case kBuyDia:
            return kBuyDiaPrice;
        default:
            return 0;
    }
}

void ClsExchMgr::ExchSelectShowFirst() {
    // Any later opening leaves the selection and the offer as they were.
    if (ExchKind_ == -1) ExchSelectShow(kSellRes1);
}

void ClsExchMgr::ExchSelectShow(int32_t kind) {
    ExchKind_ = kind;
    Write(TxtMinCount_, "0");
    const auto& p = ClsData::PlayerInfo;
    double limit = 0;
    bool known = true;
    switch (kind) {
        case kSellRes1:
            limit = p.Res1;
            break;
        case kSellDia:
            limit = p.Dia;
            break;
        case kBuyRes1:
        case kBuyDia:
            limit = p.Money;
            break;
        default:
            // The kind is still stored, but the labels keep their old text, and with no unit price
            // nothing can be offered or traded.
            known = false;
            break;
    }
    if (known) {
        Write(TxtKindName_, Sells(kind) ? kSell : kBuy);
        Write(TxtBtnKindName_, Sells(kind) ? kSell : kBuy);
        // The unit depends on the direction: pieces of the resource when selling, Money when
        // buying. The slider and quick button code both depend on this.
        Write(TxtMaxCount_, Grouped(limit));
        const bool titanium = kind == kSellRes1 || kind == kBuyRes1;
        if (ImgResIcon1) ImgResIcon1->sprite = titanium ? resSkins.Res1 : resSkins.Dia;
    }
    for (auto* tile : LstExch)
        if (tile && tile->frame)
            tile->frame->borderColor = tile->Kind == kind ? selectedColour : tileColour;
    // Set without notifying, because the next line computes the offer itself, which also works on
    // a panel with no slider.
    if (SliderExch) SliderExch->SetValueWithoutNotify(kStartShare);
    ExchangeValueChange(kStartShare);
}

void ClsExchMgr::ExchangeValueChange(float volume) {
    try {
        if (Sells(ExchKind_))
            ExchangeValueChangeSell(volume);
        else
            ExchangeValueChangeBuy(volume);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsExchMgr::ExchangeValueChange=") + e.what(), true, 1);
    }
}

void ClsExchMgr::ShowAmount(double amount, double price) {
    Write(TxtResCount_, Grouped(amount));
    Write(TxtResPrice_, Grouped(price));
}

void ClsExchMgr::ExchangeValueChangeSell(float volume) {
    const double most = Shown(TxtMaxCount_);
    // With 250 Titanium and a share of 0.1 this offers 25, priced at 25 × 85 = 2125.
    const double amount = std::nearbyint(most * Share(volume));
    ShowAmount(amount, amount * UnitPrice(ExchKind_));
}

void ClsExchMgr::ExchangeValueChangeBuy(float volume) {
    // Kinds that are neither sold nor bought also arrive here, and their price of 0 would end up
    // as a divisor.
    if (ExchKind_ != kBuyRes1 && ExchKind_ != kBuyDia) return;
    const double price = UnitPrice(ExchKind_);
    const double money = Shown(TxtMaxCount_);
    // Rounds to the nearest unit, so the offer can cost up to half a unit more than the share of
    // the balance.
    double amount = std::nearbyint(money * Share(volume) / price);
    ShowAmount(amount, amount * price);
    // The shown balance is rounded: the wallet itself must pay the offer.
    if (ClsData::PlayerInfo.Money < amount * price && amount > 0) {
        // One unit less is enough to undo the rounding: 150 Money at full share gives 1.5, rounded
        // to 2 Titanium for 200, then cut to 1 for 100.
        amount -= 1;
        ShowAmount(amount, amount * price);
    }
}

void ClsExchMgr::BtnClick() {
    double a = 0;
    try {
        a = Shown(TxtResCount_);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsExchMgr::BtnClick=") + e.what(), true, 1);
        return;
    }
    // Only a whole, non-negative amount trades.
    if (!(a >= 0) || a != std::floor(a)) return;
    auto& p = ClsData::PlayerInfo;
    switch (ExchKind_) {
        case kSellRes1:
            // Each case checks the wallet before changing anything, so a refused trade leaves both
            // balances and the panel as they are.
            if (p.Res1 < a) return;
            p.Money += a * kSellRes1Price;
            p.Res1 -= a;
            break;
        case kSellDia:
            if (p.Dia < a) return;
            p.Money += a * kSellDiaPrice;
            p.Dia -= a;
            break;
        case kBuyRes1:
            if (p.Money < a * kBuyRes1Price) return;
            p.Money -= a * kBuyRes1Price;
            p.Res1 += a;
            break;
        case kBuyDia:
            if (p.Money < a * kBuyDiaPrice) return;
            p.Money -= a * kBuyDiaPrice;
            p.Dia += a;
            break;
        default:
            break;
    }
    // Redraws from the new balances and puts the slider back: selling 100 of 1000 Titanium adds
    // 8500 Money, and the next offer is 90 of the remaining 900.
    ExchSelectShow(ExchKind_);
}

void ClsExchMgr::ExchSetCount(double units) {
    const double price = UnitPrice(ExchKind_);
    // A price of 0 means no known exchange is selected; leaving here also protects the division
    // below.
    if (price == 0 || !(units > 0)) return;
    try {
        const double shown = Shown(TxtMaxCount_);
        // Rounds down, unlike the slider, so the offer stays within the balance. Asking for 1000
        // Titanium with 25,050 Money gives 250 for 25,000.
        const double most = Sells(ExchKind_)
                                ? std::floor(shown)
                                : std::floor(std::min(shown, ClsData::PlayerInfo.Money) / price);
        const double amount = std::max(0.0, std::min(std::floor(units), most));
        ShowAmount(amount, amount * price);
        if (SliderExch && shown > 0) {
            // The share must be in the unit of TxtMaxCount_, so a purchase compares its cost, not
            // its pieces, with the balance.
            const double share = Sells(ExchKind_) ? amount / shown : amount * price / shown;
            // Without notifying, so that the slider's rounded position does not replace the exact
            // amount just offered.
            SliderExch->SetValueWithoutNotify(static_cast<float>(std::min(1.0, share)));
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsExchMgr::ExchangeValueChange=") + e.what(), true, 1);
    }
}

}  // namespace starsail
