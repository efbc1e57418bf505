/*
 * Prints comma-separated sheets of the game modes' numbers by running the game's own wave, reward
 * and experience code rather than repeating its formulas. That code reads and writes shared
 * statics in ClsData, so a printer that changes them first takes a ModeState, sets the inputs,
 * runs the code and prints. The snapshot goes back when the printer returns. Nothing else may use
 * those statics while a sheet is being printed.
 */
#include "flow/ModeSheets.h"

#include <cstring>
#include <ostream>

#include "enemies/GameController.h"
#include "enemies/WaveNew.h"
#include "flow/ObjectMgr.h"
#include "progress/BalanceSheets.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"

namespace starsail {

namespace {

// The sheets borrow the shared game state they compute with and put it back when done.
class ModeState final {
  public:
    // Takes full copies, lists included, so a printer can resize or overwrite the originals
    // freely. It must be built before the first change to any of them.
    ModeState()
        : player_(ClsData::PlayerInfo),
          window_(ClsData::Enemy_Info_Traning),
          traning_(ClsData::TraningInfo),
          sail_(ClsData::Enemy_Info_Sail),
          road_(ClsData::RoadCurr),
          endless_(ClsData::EndLessInfo),
          mode_(ClsData::G_GameMode),
          kills_{ClsData::G_EndLessKillCount, ClsData::G_EndLessNextKillCount,
                 ClsData::G_EndLess2KillCount, ClsData::G_EndLess2NextKillCount} {}
    // Runs on every way out of a printer. A further static that a sheet changes must be added both
    // here and in the constructor, or the sheet's value stays behind in the game.
    ~ModeState() {
        ClsData::PlayerInfo = player_;
        ClsData::Enemy_Info_Traning = window_;
        ClsData::TraningInfo = traning_;
        ClsData::Enemy_Info_Sail = sail_;
        ClsData::RoadCurr = road_;
        ClsData::EndLessInfo = endless_;
        ClsData::G_GameMode = mode_;
        ClsData::G_EndLessKillCount = kills_[0];
        ClsData::G_EndLessNextKillCount = kills_[1];
        ClsData::G_EndLess2KillCount = kills_[2];
        ClsData::G_EndLess2NextKillCount = kills_[3];
    }
    // A copy would write the same snapshot back a second time, at the end of its own life, so
    // copying is barred.
    ModeState(const ModeState&) = delete;
    ModeState& operator=(const ModeState&) = delete;

  private:
    ClsData::PlayerInfoS player_;
    std::vector<ClsData::Enemy_Info> window_;
    decltype(ClsData::TraningInfo) traning_;
    ClsData::Enemy_Info sail_;
    decltype(ClsData::RoadCurr) road_;
    std::vector<ClsData::EndLessStru> endless_;
    int32_t mode_;
    // The order is count then next count for the first endless mode, then the same pair for the
    // second; the destructor relies on these indexes.
    double kills_[4];
};

// Prints the columns in the order of kWaveHeader, so the two must change together. Kills, money
// and experience are passed in because the two endless modes keep them in separate variables.
void PrintWaveRow(const WaveNew& w, int wave, double kills, double next, double money, double exp,
                  std::ostream& out) {
    out << wave << ',' << SheetNumber(w.EAttack_) << ',' << SheetNumber(w.EHP_) << ','
        << SheetNumber(w.EFireRate_) << ',' << SheetNumber(w.ESpeed) << ','
        << SheetNumber(w.EResponTime_) << ',' << w.EResponCnt_ << ',' << SheetNumber(kills) << ','
        << SheetNumber(next) << ',' << SheetNumber(money) << ',' << SheetNumber(exp) << '\n';
}

constexpr const char* kWaveHeader =
    "wave,EAttack_,EHP_,EFireRate_,ESpeed,EResponTime_,EResponCnt_,KillCount,NextKillCount,"
    "GetMoney,GetExp\n";

}  // namespace

// Grows the shared training list for the given level, then prints a row for each entry it holds.
// The header's 14 names must stay in step with the values below.
void PrintTrainingWindow(int level, std::ostream& out) {
    ModeState keep;
    GrowTraningWindowTo(level);
    out << "Level_,HP_,Attack_,Getmoney_,Count_,Speed_,FireRate_,ResponTime_,ResponCnt_,BombCnt_,"
           "EnemyK_,item01_cnt,item02_cnt,item03_cnt\n";
    for (const auto& e : ClsData::Enemy_Info_Traning)
        out << e.Level_ << ',' << SheetNumber(e.HP_) << ',' << SheetNumber(e.Attack_) << ','
            << SheetNumber(e.Getmoney_) << ',' << SheetNumber(e.Count_) << ','
            << SheetNumber(e.Speed_) << ',' << SheetNumber(e.FireRate_) << ','
            << SheetNumber(e.ResponTime_) << ',' << e.ResponCnt_ << ',' << e.BombCnt_ << ','
            << e.EnemyK_ << ',' << SheetNumber(e.item01_cnt) << ',' << SheetNumber(e.item02_cnt)
            << ',' << SheetNumber(e.item03_cnt) << '\n';
}

// Mode 1 is the first endless mode; any other number prints the second. Each row is printed before
// the step to the next wave, so wave `to` is included, and a `to` below the starting wave gives
// the header alone. The loops end only because each step raises the wave number.
void PrintEndlessWaves(int mode, int to, std::ostream& out) {
    ModeState keep;
    WaveNew w;
    out << kWaveHeader;
    if (mode == 1) {
        // Blank records keep the player's own best waves from affecting where the run starts.
        ClsData::EndLessInfo.assign(WaveNew::kRecordSlots, ClsData::EndLessStru{});
        w.EndLessStartValues();
        while (w.EndLessWave <= to) {
            PrintWaveRow(w, w.EndLessWave, ClsData::G_EndLessKillCount,
                         ClsData::G_EndLessNextKillCount, w.EndLessGetMoney, w.EndLessGetExp, out);
            w.EndLessnextWave();
        }
    } else {
        w.EndLess2StartValues();
        while (w.EndLess2Wave <= to) {
            PrintWaveRow(w, w.EndLess2Wave, ClsData::G_EndLess2KillCount,
                         ClsData::G_EndLess2NextKillCount, w.EndLess2GetMoney, w.EndLess2GetExp,
                         out);
            w.EndLess2nextWave();
        }
    }
}

void PrintEndlessStart(int bestWave, std::ostream& out) {
    ModeState keep;
    WaveNew w;
    ClsData::EndLessInfo.assign(WaveNew::kRecordSlots, ClsData::EndLessStru{});
    // The best wave has to be in the first record before the start values are worked out. The row
    // then shows both the start wave computed from it and the wave the run really begins at.
    ClsData::EndLessInfo[0].Wave = bestWave;
    w.EndLessStartValues();
    out << "start_wave,EndLessWave,KillCount,NextKillCount,EAttack_,EHP_,GetMoney,GetExp\n"
        << WaveNew::StartEndLessWave(bestWave) << ',' << w.EndLessWave << ','
        << SheetNumber(ClsData::G_EndLessKillCount) << ','
        << SheetNumber(ClsData::G_EndLessNextKillCount) << ',' << SheetNumber(w.EAttack_) << ','
        << SheetNumber(w.EHP_) << ',' << SheetNumber(w.EndLessGetMoney) << ','
        << SheetNumber(w.EndLessGetExp) << '\n';
}

// One rate, picked by count, scales both the experience and the item amount. All inputs are
// arguments, so no snapshot is taken.
void PrintBossReward(double exp, int count, double itemCnt, std::ostream& out) {
    const float rate = ObjectMgr::GetBossRewardRate(count);
    out << "rate,exp,item_amount\n"
        << SheetNumber(rate) << ',' << SheetNumber(ClsComFun::GetValueRateOnly(exp, rate)) << ','
        << SheetNumber(ClsComFun::GetValueRateOnly(itemCnt, rate)) << '\n';
}

// Shows what each of the three bonus kinds pays in one mode when the underlying amount is `base`.
// PayBonus is given only the kind, so the mode and amounts are planted in the shared state first.
// `road` matters only for "sail"; a name other than "sail", "training" or "endless" means the
// second endless mode.
void PrintPickup(const char* mode, double base, int road, std::ostream& out) {
    ModeState keep;
    WaveNew waves;
    // ModeState does not cover this pointer, so it is saved here and put back at the end;
    // otherwise it would go on pointing at the local `waves` after the return.
    WaveNew* running = WaveNew::instance;
    WaveNew::instance = &waves;
    if (!std::strcmp(mode, "sail")) {
        ClsData::G_GameMode = 1;
        ClsData::RoadCurr.RIdx = road;
        auto& e = ClsData::Enemy_Info_Sail;
        e.item01_cnt = e.item02_cnt = e.item03_cnt = base;
    } else if (!std::strcmp(mode, "training")) {
        ClsData::G_GameMode = 2;
        ClsData::TraningInfo.TraningIdx_ = 0;
        // The list is set up before entry 0 is overwritten, so the set-up cannot replace `base`,
        // and index 0 selects that entry.
        ObjectMgr::InitEnemyInfoTraning();
        auto& e = ClsData::Enemy_Info_Traning[0];
        e.item01_cnt = e.item02_cnt = e.item03_cnt = base;
    } else {
        const bool first = !std::strcmp(mode, "endless");
        ClsData::G_GameMode = first ? 9 : 99;
        (first ? waves.EndLessGetMoney : waves.EndLess2GetMoney) = base;
    }
    out << "kind,amount\n";
    for (int kind = 1; kind <= 3; ++kind)
        out << kind << ',' << SheetNumber(GameController::PayBonus(kind)) << '\n';
    WaveNew::instance = running;
}

// One index drives both tables, as road index and as training index. Rows run from 0 to `to`
// inclusive, so a `to` of 2 gives three rows and a negative one only the header.
void PrintExpTables(int to, std::ostream& out) {
    ModeState keep;
    ObjectMgr om;
    out << "idx,GetExpSail,GetExpTraning\n";
    for (int i = 0; i <= to; ++i) {
        ClsData::RoadCurr.RIdx = i;
        ClsData::TraningInfo.TraningIdx_ = i;
        out << i << ',' << om.GetExpSail() << ',' << ObjectMgr::GetExpTraning() << '\n';
    }
}

}  // namespace starsail
