/*
 * Runs the game's slow clock. A coroutine wakes every kStep and takes its steps in a fixed order,
 * with a try around each one, so an exception in one step does not stop the others or end the
 * loop. Update runs between those passes and mainly hands the routine a latched back key. The
 * application callbacks save the game and, on return, move the time baselines so that the span
 * away is not counted as play. In the time fields, -1 means that no baseline has been taken yet.
 */
#include "progress/ClsGameInfo.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {
// A missing object, or one without a Text, is skipped, so a scene may leave labels out. The text
// is assigned only when it differs, so an unchanged label is not touched.
void Write(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) {
        if (t->text != text) t->text = text;
    }
}

// A figure's text, formatted again only when the figure changes: the HUD is refreshed five
// times a second and its figures seldom move. Each kept text belongs to one call site, and the
// formatting depends on the value alone.
struct Figure {
    // The figure is compared by its bit pattern, not by value: a NaN then equals itself and is not
    // formatted again on each call, while 0 and -0 count as different.
    uint64_t bits = 0;
    // Needed because the pattern of 0.0 is also 0: without this flag a first figure of 0 would
    // look unchanged and give the empty text.
    bool made = false;
    std::string text;
};
// The returned reference points into f, so it holds the new text only until the same Figure is
// formatted again.
template <class Format>
const std::string& Shown(Figure& f, double v, Format format) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    if (!f.made || bits != f.bits) {
        f.text = format(v);
        // The key is stored after the formatting. If format throws, the old key stays and the next
        // call tries again.
        f.bits = bits;
        f.made = true;
    }
    return f.text;
}
const std::string& Display(Figure& f, double v) {
    return Shown(f, v, [](double x) { return ClsComFun::DoubleDisplay(x); });
}
const std::string& Grouped(Figure& f, double v) {
    return Shown(f, v, [](double x) { return ClsComFun::WholeText(x, true); });
}
// The precision is not part of the kept key, so a call site has to pass the same one each time for
// its Figure.
const std::string& General(Figure& f, double v, int precision = 15) {
    return Shown(f, v, [precision](double x) { return ClsComFun::GeneralText(x, precision); });
}
const std::string& Whole(Figure& f, float v) {
    return Shown(f, v, [](double x) { return ClsComFun::WholeText(x, false, 7); });
}

// "a sep b" in one kept buffer: a joined text is often longer than a string holds without the
// heap.
const std::string& Joined(const std::string& a, std::string_view sep, const std::string& b) {
    // The buffer is shared by all calls, so a result must be used before the next call, and
    // neither argument may be an earlier result, which clear() would empty.
    static std::string buffer;
    buffer.clear();
    buffer.append(a).append(sep).append(b);
    return buffer;
}
const std::string kMissionComplete = "Mission Complete.";
}  // namespace

void ClsGameInfo::Awake() {
    if (!RegisterInstance()) return;
}

void ClsGameInfo::Start() {
    // An object that is not the registered instance must not start a second routine, which would
    // count the play time twice.
    if (instance != this) return;
    // Gives the away time a starting point even if a resume arrives with no pause before it.
    pauset1 = engine::Platform::Get().Now();
    StartCoroutine("GameInfoRoutine", GameInfoRoutine());
}

void ClsGameInfo::Update() {
    // A press between two steps is kept for the next one, so a short tap is never lost.
    if (scene().input().back) backHeld = true;
    // Saves finish on the writer's thread; a failure is told here, on the game's own thread,
    // and the player sees it once a run, paused or not.
    SaveFiles::ReportWriteFailures();
    if (SaveFiles::TakeFailureNotice()) ShowSaveFailure();
}

void ClsGameInfo::ShowSaveFailure() {
    if (!ObjectMgr::instance) return;
    ObjectMgr::instance->PopupMessageRun(
        ClsData::PlaySetting.LangSelect == 1 ? kSaveFailedText_K : kSaveFailedText_E,
        kSaveFailedSeconds);
}

// isDie is tested only at the top of the loop, so setting it during the wait still lets one more
// pass run.
engine::Routine ClsGameInfo::GameInfoRoutine() {
    while (!isDie) {
        co_await engine::WaitForSeconds(kStep);
        try {
            EscMode();
        } catch (const std::exception&) {
        }
        // Cleared outside the try, so a press is used up even when EscMode throws.
        backHeld = false;
        try {
            CalCheckAD();
        } catch (const std::exception&) {
        }
        try {
            SetText();
        } catch (const std::exception&) {
        }
        try {
            CalSaveTime();
        } catch (const std::exception&) {
        }
    }
}

// Goes back one screen per pass: 100 becomes 90, and it takes another pass with the key to go from
// 90 to 80. At 80 the end-of-game popup opens. Modes not listed ignore the key.
void ClsGameInfo::EscMode() {
    if (!backHeld) return;
    auto* om = ObjectMgr::instance;
    switch (ClsData::G_LevelMode) {
        case 100:
            ClsData::G_LevelMode = 90;
            break;
        case 90:
            ClsData::G_LevelMode = 80;
            break;
        case 80:
            if (om) om->PanPopupGameEndStart();
            break;
        case 200:
        case 300:
        case 400:
        case 500:
        case 600:
        case 650:
        case 810:
        case 900:
            if (om) om->GoToMenuClick();
            break;
        case 210:
            if (om) om->CloseWeaponList();
            break;
        default:
            break;
    }
}

void ClsGameInfo::CalCheckAD() {
    const auto now = static_cast<float>(time().time);
    // The first pass only takes the baseline, so the time before it is not charged to the slots.
    if (AdTime1 == -1) {
        AdTime1 = AdTime2 = now;
        return;
    }
    const float d = now - AdTime1;
    // The baseline moves before the speed is looked at, so time passed under a speed not listed
    // below is dropped and not charged later.
    AdTime1 = AdTime2 = now;
    float k = 0;
    // The elapsed time is weighted by the speed setting: for a pass of 0.2 s, setting 1 takes 0.3
    // off a slot, setting 2 takes 0.2 and setting 3 takes 0.1.
    switch (ClsData::SoundSetting.GameSpeed) {
        case 1:
            k = 1.5f;
            break;
        case 2:
            k = 1.0f;
            break;
        case 3:
            k = 0.5f;
            break;
        default:
            return;
    }
    for (auto& slot : ClsData::ADInfo) {
        if (slot.timeRest_ <= 0) continue;
        slot.timeRest_ -= d * k;
        if (slot.timeRest_ < 0) slot.timeRest_ = 0;
    }
}

void ClsGameInfo::SetText() {
    const auto& p = ClsData::PlayerInfo;
    // One kept text a call site.
    static Figure kills, money, res1, dia, killCount, roadKills, roadCount, posX, posY;
    static Figure trainKills, trainBest, bossRest, endKills, endNext, end2Kills, end2Next;
    Write(LblTotKillCnt, Display(kills, ClsData::G_TotalKillCount));
    Write(LblMoney, Display(money, p.Money));
    Write(LblRes1, Display(res1, p.Res1));
    Write(LblDia, Display(dia, p.Dia));
    Write(LblKillCount, Grouped(killCount, p.KillCount));
    // Modes 2, 9 and 99 write to the same two labels. Write compares with what the label holds
    // now, so a change of mode shows the right figure even when the kept text itself has not
    // changed.
    switch (ClsData::G_GameMode) {
        case 1: {
            const auto& e = ClsData::Enemy_Info_Sail;
            // With 3 of 10 the label reads "3/10"; at 10 of 10 or beyond it reads the completion
            // text.
            if (e.GetCount_ < e.Count_)
                Write(LblRoadKillCount,
                      Joined(General(roadKills, e.GetCount_), "/", General(roadCount, e.Count_)));
            else
                Write(LblRoadKillCount, kMissionComplete);
            // This reuses the buffer of Joined, which is fine here because Write has already
            // finished with the count text.
            Write(LblCurrPos, Joined(Whole(posX, ClsData::RoadCurr.CPosX), " , ",
                                     Whole(posY, ClsData::RoadCurr.CPosY)));
            break;
        }
        case 2:
            Write(LblTraningKillCount, General(trainKills, ClsData::TraningInfo.KillCount));
            Write(LblTraningMaxKillCount, General(trainBest, ClsData::TraningInfo.MaxKillCount));
            break;
        case 3:
        case 11:
            Write(LblBossPlayRestTime, General(bossRest, ClsData::BossRestTime, 7));
            break;
        case 9:
            Write(LblTraningKillCount, Grouped(endKills, ClsData::G_EndLessKillCount));
            Write(LblTraningMaxKillCount, Grouped(endNext, ClsData::G_EndLessNextKillCount));
            break;
        case 99:
            Write(LblTraningKillCount, Grouped(end2Kills, ClsData::G_EndLess2KillCount));
            Write(LblTraningMaxKillCount, Grouped(end2Next, ClsData::G_EndLess2NextKillCount));
            break;
        default:
            break;
    }
}

void ClsGameInfo::CalSaveTime() {
    const auto now = static_cast<float>(time().time);
    if (Savet1 == -1) {
        Savet1 = Savet2 = now;
        return;
    }
    const float d = now - Savet1;
    Savet1 = Savet2 = now;
    Savetime01 += d;
    Savetime60 += d;
    // One second is subtracted instead of resetting to 0, so the remainder carries over: 0.9 + 0.2
    // gives 1.1, which counts one second and keeps 0.1. A pass counts at most one second; after a
    // long pass the rest is counted by the following ones.
    if (Savetime01 > 1) {
        Savetime01 -= 1;
        ClsData::G_GameTotPlayTime += 1;
        ClsData::G_GameCurrPlayTime += 1;
    }
    if (Savetime60 > 60) {
        Savetime60 -= 60;
        ClsData::G_IdleIncome = ClsData::G_IdleIncome2 = 0;
    }
}

void ClsGameInfo::TraningCountSet(float Rate) {
    if (!TraningEnemyCountBar) return;
    if (auto* img = TraningEnemyCountBar->GetComponent<engine::Image>()) img->fillAmount = Rate;
}

// The part and weapon lists are not among these, as ClsShipMgr saves them after each level-up or
// mount.
void ClsGameInfo::SaveAll() {
    SaveFiles::FilePlayerInfoSave();
    SaveFiles::FileKillCountSave();
    SaveFiles::FileRoadInfoSave();
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
    SaveFiles::FileADInfoSave();
}

void ClsGameInfo::OnApplicationPause(bool paused) {
    try {
        if (paused) {
            // Taken before saving, so the time spent on the files counts as time away.
            pauset1 = engine::Platform::Get().Now();
            SaveAll();
            return;
        }
        // A fresh baseline keeps the span away out of the play time and out of the 60-second
        // timer.
        Savet1 = Savet2 = static_cast<float>(time().time);
        // The tick difference divided by 1e7 is in seconds: 300,000,000 ticks are 30 s, and a slot
        // with 100 s left drops to 70. No speed factor applies here, unlike in CalCheckAD.
        pauset2 = engine::Platform::Get().Now();
        // A clock set back while away would otherwise add time to the timers.
        const double away =
            std::max(0.0, static_cast<double>(pauset2.Ticks() - pauset1.Ticks()) / 1e7);
        auto& slots = ClsData::ADInfo;
        for (size_t i = 0; i < 6 && i < slots.size(); ++i) {
            if (slots[i].timeRest_ <= 0) continue;
            slots[i].timeRest_ = static_cast<float>(slots[i].timeRest_ - away);
            if (slots[i].timeRest_ < 0) slots[i].timeRest_ = 0;
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsGameInfo::OnApplicationPause=") + e.what(), true, 1);
    }
}

void ClsGameInfo::OnApplicationQuit() {
    try {
        SaveAll();
        if (auto* waves = WaveNew::Get()) waves->EndLessDataCheck();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsGameInfo::OnApplicationQuit=") + e.what(), true, 1);
    }
}

}  // namespace starsail
