/*
 * Runs the slot timers in ClsData::ADInfo and computes what the reward slots pay. After a load,
 * SetAdInfoStd fills in missing slots and the waiting times, and CallADRestTime then takes off the
 * time spent away and uses those waiting times as limits. An amount is a base from a table, grown
 * road by road through GetADSub, plus a bonus from training and endless results. ADCheck restarts
 * the video slot when its timer has run out, and ADShow alternates between two kinds of video.
 */
#include "progress/ClsADMgr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "progress/ClsAD.h"
#include "progress/ClsVideoAD.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {

// Seconds, indexed by slot: a day for slot 0, ten hours for slot 1 and twenty minutes for the
// rest.
constexpr std::array<float, ClsADMgr::kSlots> kTimeStd = {86400, 36000, 1200, 1200,
                                                          1200,  1200,  1200};
// Base amounts indexed by slot. Each table stops at its last paying slot, and At gives 0 beyond
// the end, so slot 4 has no Money base.
constexpr std::array<double, 4> kMoneyInit = {10000, 5000, 10000, 20000};
constexpr std::array<double, 5> kResInit = {300, 170, 300, 0, 600};
constexpr std::array<double, 6> kDiaInit = {10, 4, 6, 0, 0, 16};

template <size_t N>
double At(const std::array<double, N>& table, int32_t k) {
    return k >= 0 && k < static_cast<int32_t>(N) ? table[static_cast<size_t>(k)] : 0;
}

// The bonus weights (a per unit of the training result, b per endless kill) of each slot.
struct Bonus {
    double a = 0, b = 0;
};
// A slot missing from the switch gets two zero weights, which the Rest methods take as "no bonus".
Bonus MoneyBonus(int32_t k) {
    switch (k) {
        case 0:
            return {10, 5000};
        case 1:
        case 2:
            return {4, 1500};
        case 3:
            return {7, 2500};
        default:
            return {};
    }
}
Bonus ResBonus(int32_t k) {
    switch (k) {
        case 0:
            return {7, 70};
        case 1:
        case 2:
            return {3, 30};
        case 4:
            return {5, 40};
        default:
            return {};
    }
}
Bonus DiaBonus(int32_t k) {
    switch (k) {
        case 0:
            return {3, 6};
        case 1:
        case 2:
            return {1, 2};
        case 5:
            return {2, 3};
        default:
            return {};
    }
}

// The training result T of the first training level (item 1, 2 or 3) and the endless record E.
double TrainingResult(int item) {
    // at(0) throws when there is no training row; Amount catches that and turns the reward into 0.
    const auto& first = ClsData::Enemy_Info_Traning.at(0);
    return item == 1 ? first.item01_cnt : (item == 2 ? first.item02_cnt : first.item03_cnt);
}
double EndlessRecord() {
    return ClsData::EndLessInfo.at(0).KillCount;
}

double Grown(double base, int32_t TIdx) {
    // Growth compounds: each road works on the result of the road before, so the steps must run in
    // rising order. With TIdx at 0 or below the base comes back unchanged.
    for (int32_t midx = 1; midx <= TIdx; ++midx) base = ClsADMgr::GetADSub(midx, base);
    return base;
}

// The reward of one resource, or 0 with the one error line of the amount calculations.
template <class F>
double Amount(F&& compute) {
    try {
        return compute();
    } catch (const std::exception& e) {
        // Money, Titanium and Diamonds all log under this one name, so the line does not tell
        // which of them failed.
        LogMgr::ShowLog(std::string("ClsADMgr::GetADMoney=") + e.what(), true, 1);
        return 0;
    }
}

void AllRewardsReady() {
    auto& slots = ClsData::ADInfo;
    // Stops before slot 6, so the video timer keeps its value, and copes with a list shorter than
    // six.
    for (size_t i = 0; i < static_cast<size_t>(ClsADMgr::kRewardSlots) && i < slots.size(); ++i)
        slots[i].timeRest_ = 0;
}

// "yyyyMMddHHmmss" as a date; false for anything that is not a real moment.
bool ReadDate(const std::string& text, engine::DateTime& out) {
    if (text.size() < 14) return false;
    // With digits only, std::stoi below meets no sign or letter. The cast matters because isdigit
    // is undefined for negative char values.
    for (size_t i = 0; i < 14; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    auto num = [&text](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
    out.year = num(0, 4);
    out.month = num(4, 2);
    out.day = num(6, 2);
    out.hour = num(8, 2);
    out.minute = num(10, 2);
    out.second = num(12, 2);
    // The day has no upper limit here; the round trip through ticks below takes care of that.
    // Hour, minute and second need no lower limit, as digits cannot give a negative number.
    if (out.year < 1 || out.month < 1 || out.month > 12 || out.day < 1 || out.hour > 23 ||
        out.minute > 59 || out.second > 59)
        return false;
    // The day must exist in its month: the ticks of that day read back as the same date.
    const auto back = engine::DateTime::FromTicks(out.Ticks());
    return back.day == out.day && back.month == out.month;
}

}  // namespace

void ClsADMgr::Awake() {
    RegisterInstance();
}

void ClsADMgr::FileADInfoLoad() {
    SaveFiles::FileADInfoLoad();
}
void ClsADMgr::FileADInfoSave() {
    SaveFiles::FileADInfoSave();
}

float ClsADMgr::TimeStd(int32_t slot) {
    return slot >= 0 && slot < kSlots ? kTimeStd[static_cast<size_t>(slot)] : 0;
}

void ClsADMgr::SetADInfoInit() {
    try {
        auto& slots = ClsData::ADInfo;
        // Replaces the whole list, so nothing of an earlier state is left, saved date included.
        slots.assign(kSlots, ClsData::ADInfoStru{});
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i].Kind_ = static_cast<int32_t>(i);
            slots[i].Ridx_ = 0;
            slots[i].timeRest_ = 0;
        }
        SetAdInfoStd();
        // The loop above set this timer to 0, which would make the video due at the first ADCheck.
        slots[kVideoSlot].timeRest_ = kVideoInterval;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsADMgr::SetADInfoInit=") + e.what(), true, 1);
    }
}

void ClsADMgr::SetAdInfoStd() {
    auto& slots = ClsData::ADInfo;
    // A file with fewer slots than the game has: the missing ones as a new installation has them.
    while (slots.size() < static_cast<size_t>(kSlots)) {
        // The present size is the number of the next slot: a list of five gains slot 5, ready, and
        // slot 6 with 1200 s to go.
        ClsData::ADInfoStru slot;
        slot.Kind_ = static_cast<int32_t>(slots.size());
        slot.timeRest_ = slot.Kind_ == kVideoSlot ? kVideoInterval : 0;
        slots.push_back(slot);
    }
    // Waiting times come from the table even when the file held others, so a change to kTimeStd
    // also reaches existing saves.
    for (int32_t i = 0; i < kSlots; ++i) slots[static_cast<size_t>(i)].timeStd_ = TimeStd(i);
}

void ClsADMgr::CallADRestTime() {
    auto& slots = ClsData::ADInfo;
    if (slots.empty()) return;
    // The save date is read from slot 0 alone.
    const std::string date = slots[0].SDate.value_or(std::string());
    engine::DateTime saved;
    // A missing or short date makes the rewards ready without a log line; a long enough one that
    // does not parse is logged as well.
    if (date.size() < 14) {
        AllRewardsReady();
    } else if (!ReadDate(date, saved)) {
        LogMgr::ShowLog("ClsADMgr::CallADRestTime=the date of the last save does not read: " + date,
                        true, 1);
        AllRewardsReady();
    } else {
        // Ticks are units of 100 ns, so 1e7 of them make a second.
        const double away =
            static_cast<double>(engine::Platform::Get().Now().Ticks() - saved.Ticks()) / 1e7;
        // kMaxAway equals the longest waiting time, 86400 s, so after a longer absence every
        // reward would have run out anyway.
        if (away > kMaxAway) {
            AllRewardsReady();
        } else {
            // A date in the future (a clock set back) takes nothing off and adds nothing.
            const double off = std::max(0.0, away);
            // Only the reward slots move: with 1200 s left, 500 s away leaves 700 and 5000 s away
            // leaves 0. The video slot keeps its saved time.
            for (size_t i = 0; i < static_cast<size_t>(kRewardSlots) && i < slots.size(); ++i)
                slots[i].timeRest_ = static_cast<float>(
                    std::max(0.0, static_cast<double>(slots[i].timeRest_) - off));
        }
    }
    // No slot waits longer than its waiting time, whatever the file said.
    for (auto& slot : slots) {
        // Relies on timeStd_, so SetAdInfoStd has to run before this method; a slot whose timeStd_
        // is 0 is not limited.
        if (slot.timeStd_ > 0 && slot.timeRest_ > slot.timeStd_) slot.timeRest_ = slot.timeStd_;
        // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
        // negative values.
        if (!(slot.timeRest_ >= 0)) slot.timeRest_ = 0;
    }
}

void ClsADMgr::SetAD() {
    try {
        for (auto* tile : LstADScript)
            if (tile) tile->SetAD();
        // Saved after the tiles are drawn; an exception from a tile skips the save and is logged.
        FileADInfoSave();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsADMgr::SetAD=") + e.what(), true, 1);
    }
}

void ClsADMgr::ADCheck() {
    try {
        // Returns before touching the timer, so a video already due stays due until the mode is
        // switched off.
        if (ClsData::PlaySetting.NOAdMode) return;
        auto& video = ClsData::ADInfo.at(kVideoSlot);
        if (video.timeRest_ > 0) return;
        ADShow();
        // Restarting the timer is what keeps the next call from showing another video straight
        // away.
        video.timeStd_ = kVideoInterval;
        video.timeRest_ = kVideoInterval;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsADMgr::ADCheck=") + e.what(), true, 1);
    }
}

void ClsADMgr::ADShow() {
    if (auto* video = ClsVideoAD::Get()) {
        if (VideoADcount % 2 != 0)
            video->ShowVideodAd();
        else
            video->ShowRewardedAd();
    }
    // The count starts at 1, so the first call takes the odd branch. It moves on even when there
    // is no ClsVideoAD to show anything.
    ++VideoADcount;
}

double ClsADMgr::GetADMoney(int32_t kind, int32_t TIdx) {
    // The bonus is added after the growth, so roads do not multiply it. Slot 0 at road 0 with a
    // training result of 3 and 2 kills gives 10000 + 10 × 3 + 5000 × 2 = 20030.
    return Amount([&] { return Grown(GetMoneyInit(kind), TIdx) + GetMoneyRest(kind); });
}
double ClsADMgr::GetADRes(int32_t kind, int32_t TIdx) {
    return Amount([&] { return Grown(GetResInit(kind), TIdx) + GetResRest(kind); });
}
double ClsADMgr::GetADDia(int32_t kind, int32_t TIdx) {
    return Amount([&] { return Grown(GetDiaInit(kind), TIdx) + GetDiaRest(kind); });
}

double ClsADMgr::GetMoneyInit(int32_t K) {
    return At(kMoneyInit, K);
}
double ClsADMgr::GetResInit(int32_t K) {
    return At(kResInit, K);
}
double ClsADMgr::GetDiaInit(int32_t K) {
    return At(kDiaInit, K);
}

double ClsADMgr::GetMoneyRest(int32_t K) {
    const Bonus w = MoneyBonus(K);
    // Without weights the result tables are not read, so a slot with no bonus cannot fail on an
    // empty table.
    return w.a == 0 && w.b == 0 ? 0 : w.a * TrainingResult(1) + w.b * EndlessRecord();
}
double ClsADMgr::GetResRest(int32_t K) {
    const Bonus w = ResBonus(K);
    return w.a == 0 && w.b == 0 ? 0 : w.a * TrainingResult(2) + w.b * EndlessRecord();
}
double ClsADMgr::GetDiaRest(int32_t K) {
    const Bonus w = DiaBonus(K);
    return w.a == 0 && w.b == 0 ? 0 : w.a * TrainingResult(3) + w.b * EndlessRecord();
}

double ClsADMgr::GetADSub(int32_t midx, double mValue) {
    // The rate for road 90 and beyond; below that it falls in bands of ten roads. With TIdx 12,
    // roads 1 to 9 grow at 25 and roads 10 to 12 at 20.
    float rate = 7;
    if (midx < 10)
        rate = 25;
    else if (midx < 20)
        rate = 20;
    else if (midx < 30)
        rate = 18;
    else if (midx < 40)
        rate = 16;
    else if (midx < 50)
        rate = 14;
    else if (midx < 60)
        rate = 12;
    else if (midx < 70)
        rate = 10;
    else if (midx < 80)
        rate = 9;
    else if (midx < 90)
        rate = 8;
    return ClsComFun::GetValueRate(mValue, rate);
}

}  // namespace starsail
