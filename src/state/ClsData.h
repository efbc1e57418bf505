// The game state that outlives a frame: process-wide fields read and written in place by every
// manager, and the record types that the data tables, the save files and the modes share.
// Everything here is touched only from the main loop, so nothing needs a lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starsail {

// A calendar date and time as the save files store it: 100-ns ticks since 1 January of year 1
// and a kind (0 unspecified, 1 UTC, 2 local).
struct DateTimeValue {
    // One second is 10,000,000 ticks, so 0 is midnight at the start of year 1.
    int64_t ticks = 0;
    int kind = 0;

    // Equality is memberwise and converts nothing: the same ticks marked UTC and marked local are
    // different values.
    bool operator==(const DateTimeValue&) const = default;
};

// Text that may be absent: an absent text is not the same as an empty one.
using Text = std::optional<std::string>;

// Used as a namespace with types rather than as an object: its fields are all static, so code
// reads and writes ClsData::G_IsPlay directly and every source that includes this header shares
// the one copy.
struct ClsData final {
    // Every record offers Fields(f), calling f(name, member) for each member in declaration
    // order; the save files and the state dump walk the records through it. TypeName is the
    // name the save files give the record.

    struct PlaySettingStru {
        // This spelling and the strings in Visit belong to the stored data. Renaming a C++ member
        // is harmless to existing files only while its string stays as it is.
        static constexpr std::string_view TypeName = "ClsData+PlaySettingStru";
        bool FirstGame = false;
        bool NOAdMode = false;
        bool TestMode = false;
        bool IsGameCompleted = false;
        bool IsTutorialMode = false;
        bool IsUseTurningFource = false;
        int32_t LangSelect = 0;  // 0 English, 1 Korean, anything else reads as English
        int32_t JoyPos = 0;      // 1 joystick bottom right, minimap bottom left; else mirrored

        // The two overloads let a reader assign through f on a mutable record, while a const
        // record hands out const members. Both pass f on as an lvalue, so one callable object sees
        // the whole walk and may gather state on the way.
        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        // Compares the members themselves and not the Fields walk, so a new member takes part
        // without a change here.
        bool operator==(const PlaySettingStru&) const = default;

      private:
        // S is deduced as the record or its const form, so one list serves both overloads. A new
        // member needs a line here at the place where it is declared; without it the code still
        // compiles, but the walk passes the member over.
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("FirstGame", s.FirstGame);
            f("NOAdMode", s.NOAdMode);
            f("TestMode", s.TestMode);
            f("IsGameCompleted", s.IsGameCompleted);
            f("IsTutorialMode", s.IsTutorialMode);
            f("IsUseTurningFource", s.IsUseTurningFource);
            f("LangSelect", s.LangSelect);
            f("JoyPos", s.JoyPos);
        }
    };

    // A fresh record is silent: both switches are off and both volumes are 0. GameSpeed starts at
    // 0, outside its range of 1 to 3, so real settings have to be filled in after a reset.
    struct SoundSettingStru {
        static constexpr std::string_view TypeName = "ClsData+SoundSettingStru";
        bool SoundEffect = false;
        bool BgmEffect = false;
        float SoundVolume = 0;  // 0 to 100
        float BgmVolume = 0;    // 0 to 100
        int32_t GameSpeed = 0;  // 1, 2, 3: time scale 0.5, 1.0, 1.5 in play

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        // The floats are compared exactly, so a volume that lost digits on its way through a text
        // makes two records differ, and a NaN makes a record unequal even to itself.
        bool operator==(const SoundSettingStru&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("SoundEffect", s.SoundEffect);
            f("BgmEffect", s.BgmEffect);
            f("SoundVolume", s.SoundVolume);
            f("BgmVolume", s.BgmVolume);
            f("GameSpeed", s.GameSpeed);
        }
    };

    // The player's wallet and the ship as fitted.
    struct PlayerInfoS {
        static constexpr std::string_view TypeName = "ClsData+PlayerInfoS";
        // Amounts are doubles: whole numbers are exact up to 2^53, about 9.0 x 10^15. Beyond that,
        // adding 1 can leave the amount unchanged.
        double Money = 0;
        double KillCount = 0;
        double Dia = 0;
        double Res1 = 0;  // shown as Titanium
        int32_t TraningIdx_ = 0;
        double HP_ = 0;
        // The initial 0 is not the "no weapon" mark, so a turret without a weapon has to be set to
        // -1 explicitly.
        int32_t AKind1_ = 0;  // weapon kind per turret; -1 no weapon
        int32_t AKind2_ = 0;
        int32_t AKind3_ = 0;
        double A1_ = 0;
        double A2_ = 0;
        double A3_ = 0;
        float AFireRate1_ = 0;  // seconds between shots
        float AFireRate2_ = 0;
        float AFireRate3_ = 0;
        double Shield_ = 0;
        // A fresh record holds 0, which by this rule reads as destroyed. Fill the field before
        // anything tests it.
        double HPrest_ = 0;  // 0 or less: the ship was destroyed
        double Srest_ = 0;
        float Speed_ = 0;
        float MoneyRate = 0;  // percent
        float Recovery = 0;   // percent
        int32_t Energy = 0;
        int32_t GetExp = 0;

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const PlayerInfoS&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            // The strings copy the member names exactly, with or without the trailing underscore:
            // Recovery here, but Recovery_ in ShipLevelUPInfo.
            f("Money", s.Money);
            f("KillCount", s.KillCount);
            f("Dia", s.Dia);
            f("Res1", s.Res1);
            f("TraningIdx_", s.TraningIdx_);
            f("HP_", s.HP_);
            f("AKind1_", s.AKind1_);
            f("AKind2_", s.AKind2_);
            f("AKind3_", s.AKind3_);
            f("A1_", s.A1_);
            f("A2_", s.A2_);
            f("A3_", s.A3_);
            f("AFireRate1_", s.AFireRate1_);
            f("AFireRate2_", s.AFireRate2_);
            f("AFireRate3_", s.AFireRate3_);
            f("Shield_", s.Shield_);
            f("HPrest_", s.HPrest_);
            f("Srest_", s.Srest_);
            f("Speed_", s.Speed_);
            f("MoneyRate", s.MoneyRate);
            f("Recovery", s.Recovery);
            f("Energy", s.Energy);
            f("GetExp", s.GetExp);
        }
    };

    // The training game now running.
    struct TraningInfoS {
        static constexpr std::string_view TypeName = "ClsData+TraningInfoS";
        // Money, KillCount, Dia and Res1 share their names with members of PlayerInfoS but are
        // separate storage; nothing in this record carries them over to the wallet.
        double Money = 0;
        double KillCount = 0;
        double MaxKillCount = 0;
        double EnemyCount = 0;
        double Dia = 0;
        double Res1 = 0;
        int32_t TraningIdx_ = 0;

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const TraningInfoS&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("Money", s.Money);
            f("KillCount", s.KillCount);
            f("MaxKillCount", s.MaxKillCount);
            f("EnemyCount", s.EnemyCount);
            f("Dia", s.Dia);
            f("Res1", s.Res1);
            f("TraningIdx_", s.TraningIdx_);
        }
    };

    // The road now flown.
    struct RoadInfoS {
        static constexpr std::string_view TypeName = "ClsData+RoadInfoS";
        // The initial 0 is a valid index, so a fresh record points at the first road and not at
        // none. With the built-in table length the range is 0 to 106.
        int32_t RIdx = 0;      // index into road_a
        int32_t RoadFlag = 0;  // 1 once the start and end positions are taken
        int32_t ReCount = 0;
        double Money = 0;
        double KillCount = 0;
        float RMove = 0;
        // Zero is an ordinary coordinate, so it cannot show whether the start and end were taken;
        // RoadFlag tells that.
        float SPosX = 0;
        float SPosY = 0;
        float EPosX = 0;
        float EPosY = 0;
        float CPosX = 0;
        float CPosY = 0;
        float Speed_ = 0;
        float FireRate_ = 0;
        double GetMoney_ = 0;
        int32_t BombCnt_ = 0;
        int32_t EnemyK_ = 0;
        // There is a third state beside the two letters: a fresh record holds no text. Comparing
        // the optional with "Y" works in that state and gives false, while dereferencing it needs
        // a check first.
        Text PlayerAutoTarget_;  // "Y" / "N"
        Text IsBos_;             // "Y" / "N"

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const RoadInfoS&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            // Over this record f is called with int32_t, double, float and Text members, so it has
            // to accept all four, for instance as a generic lambda or an overload set.
            f("RIdx", s.RIdx);
            f("RoadFlag", s.RoadFlag);
            f("ReCount", s.ReCount);
            f("Money", s.Money);
            f("KillCount", s.KillCount);
            f("RMove", s.RMove);
            f("SPosX", s.SPosX);
            f("SPosY", s.SPosY);
            f("EPosX", s.EPosX);
            f("EPosY", s.EPosY);
            f("CPosX", s.CPosX);
            f("CPosY", s.CPosY);
            f("Speed_", s.Speed_);
            f("FireRate_", s.FireRate_);
            f("GetMoney_", s.GetMoney_);
            f("BombCnt_", s.BombCnt_);
            f("EnemyK_", s.EnemyK_);
            f("PlayerAutoTarget_", s.PlayerAutoTarget_);
            f("IsBos_", s.IsBos_);
        }
    };

    // One star of the map (never saved).
    struct city_i {
        static constexpr std::string_view TypeName = "ClsData+city_i";
        Text city_nm;
        int32_t x = 0;
        int32_t y = 0;
        // An unfilled star carries 0 here, while G_SactorCurr and G_SactorShow start at 1, so it
        // does not match the starting sector.
        int32_t Sactor = 0;
        int32_t PlanetKind = 0;
        int32_t PlanetIdx = 0;

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const city_i&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            // The walk exists although stars are not saved: StaticFields hands out city_a, and a
            // caller that goes into the elements reads each star through this list.
            f("city_nm", s.city_nm);
            f("x", s.x);
            f("y", s.y);
            f("Sactor", s.Sactor);
            f("PlanetKind", s.PlanetKind);
            f("PlanetIdx", s.PlanetIdx);
        }
    };

    // One road of the map (never saved).
    struct road_i {
        static constexpr std::string_view TypeName = "ClsData+road_i";
        Text road_nm;
        int32_t city_1 = 0;
        int32_t city_2 = 0;
        // The names are stored beside the numbers and nothing in the record ties them together, so
        // code that changes city_1 or city_2 has to update the matching text too.
        Text city_1_nm;
        Text city_2_nm;
        float dist = 0;
        float dist_map = 0;
        float dist_const = 0;
        int32_t const_flag = 0;
        int32_t start_city = 0;
        int32_t Sactor = 0;
        double HP = 0;
        double Attack = 0;
        double money = 0;
        // Each item number goes with the count declared right after it. This record has five such
        // pairs, while Enemy_Info, ShipLevelUPInfo and Boss_Info have three, so item04 and item05
        // have no counterpart there.
        int32_t item01 = 0;
        double item01_cnt = 0;
        int32_t item02 = 0;
        double item02_cnt = 0;
        int32_t item03 = 0;
        double item03_cnt = 0;
        int32_t item04 = 0;
        double item04_cnt = 0;
        int32_t item05 = 0;
        double item05_cnt = 0;

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const road_i&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("road_nm", s.road_nm);
            f("city_1", s.city_1);
            f("city_2", s.city_2);
            f("city_1_nm", s.city_1_nm);
            f("city_2_nm", s.city_2_nm);
            f("dist", s.dist);
            f("dist_map", s.dist_map);
            f("dist_const", s.dist_const);
            f("const_flag", s.const_flag);
            f("start_city", s.start_city);
            f("Sactor", s.Sactor);
            f("HP", s.HP);
            f("Attack", s.Attack);
            f("money", s.money);
            f("item01", s.item01);
            f("item01_cnt", s.item01_cnt);
            f("item02", s.item02);
            f("item02_cnt", s.item02_cnt);
            f("item03", s.item03);
            f("item03_cnt", s.item03_cnt);
            f("item04", s.item04);
            f("item04_cnt", s.item04_cnt);
            f("item05", s.item05);
            f("item05_cnt", s.item05_cnt);
        }
    };

    // One enemy difficulty level.
    struct Enemy_Info {
        // One type serves the per-road defaults, the single sail record and the five training
        // entries, so a member added here appears in all three.
        static constexpr std::string_view TypeName = "ClsData+Enemy_Info";
        int32_t Level_ = 0;
        double HP_ = 0;
        double Attack_ = 0;
        double Getmoney_ = 0;
        double GetCount_ = 0;
        double Count_ = 0;
        float Speed_ = 0;
        float FireRate_ = 0;
        int32_t item01 = 0;
        // Counts are doubles although the item numbers are integers, so a callable that receives
        // the pair sees two different types.
        double item01_cnt = 0;
        int32_t item02 = 0;
        double item02_cnt = 0;
        int32_t item03 = 0;
        double item03_cnt = 0;
        float ResponTime_ = 0;
        int32_t ResponCnt_ = 0;
        int32_t BombCnt_ = 0;
        Text PlayerAutoTarget_;  // "Y" / "N"
        int32_t EnemyK_ = 0;
        Text IsBos_;  // "Y" / "N"

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const Enemy_Info&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("Level_", s.Level_);
            f("HP_", s.HP_);
            f("Attack_", s.Attack_);
            f("Getmoney_", s.Getmoney_);
            f("GetCount_", s.GetCount_);
            f("Count_", s.Count_);
            f("Speed_", s.Speed_);
            f("FireRate_", s.FireRate_);
            f("item01", s.item01);
            f("item01_cnt", s.item01_cnt);
            f("item02", s.item02);
            f("item02_cnt", s.item02_cnt);
            f("item03", s.item03);
            f("item03_cnt", s.item03_cnt);
            f("ResponTime_", s.ResponTime_);
            f("ResponCnt_", s.ResponCnt_);
            // RoadInfoS has the same last four members but puts EnemyK_ before PlayerAutoTarget_.
            // Code that carries values from one record to the other has to match them by name and
            // not by position.
            f("BombCnt_", s.BombCnt_);
            f("PlayerAutoTarget_", s.PlayerAutoTarget_);
            f("EnemyK_", s.EnemyK_);
            f("IsBos_", s.IsBos_);
        }
    };

    // The ship's level and the stats that follow from it.
    struct ShipLevelUPInfo {
        static constexpr std::string_view TypeName = "ClsData+ShipLevelUPInfo";
        // The initial 0 differs from the -1 in ShipCurrInfoLevelSave, which keeps an unread file
        // apart from a level of 0.
        int32_t Level_ = 0;
        double HP_ = 0;
        double Attack_ = 0;
        double Shield_ = 0;
        double Score_ = 0;
        double GetScore_ = 0;
        float Speed_ = 0;
        float FireRate_ = 0;
        float Recovery_ = 0;
        // A double here but a float in PlayerInfoS::MoneyRate, so copying it there keeps only
        // about 7 significant digits.
        double MoneyRate_ = 0;
        int32_t Energy_ = 0;
        int32_t item01 = 0;
        double item01_cnt = 0;
        int32_t item02 = 0;
        double item02_cnt = 0;
        int32_t item03 = 0;
        double item03_cnt = 0;

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const ShipLevelUPInfo&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            // The order follows the declarations above, so moving a member means moving its line
            // here as well.
            f("Level_", s.Level_);
            f("HP_", s.HP_);
            f("Attack_", s.Attack_);
            f("Shield_", s.Shield_);
            f("Score_", s.Score_);
            f("GetScore_", s.GetScore_);
            f("Speed_", s.Speed_);
            f("FireRate_", s.FireRate_);
            f("Recovery_", s.Recovery_);
            f("MoneyRate_", s.MoneyRate_);
            f("Energy_", s.Energy_);
            f("item01", s.item01);
            f("item01_cnt", s.item01_cnt);
            f("item02", s.item02);
            f("item02_cnt", s.item02_cnt);
            f("item03", s.item03);
            f("item03_cnt", s.item03_cnt);
        }
    };

    // One boss level: the body and up to three turrets.
    struct Boss_Info {
        static constexpr std::string_view TypeName = "ClsData+Boss_Info";
        // Starts at 0 and is a stored value of its own: nothing here keeps it equal to the
        // element's position in Boss_Info_Default.
        int32_t Level_ = 0;
        int32_t Kind_ = 0;
        double HP_ = 0;
        double Attack_ = 0;
        double Exp_ = 0;
        double Shield_ = 0;
        float Recovery_ = 0;
        // All three turret kinds start at 0, so a fresh boss has no turrets. PlayerInfoS marks a
        // missing weapon with -1 and treats 0 differently, so one test cannot serve both records.
        int32_t T1_Kind_ = 0;  // 0 or less: no turret
        double T1_Attack_ = 0;
        double T1_HP_ = 0;
        float T1_FireRate_ = 0;
        float T1_Speed_ = 0;
        bool T1_Multi_ = false;
        // The turrets are spelled out as members and not held in an array, because each value
        // needs its own name in the walk. All three repeat the same six members in the same order.
        int32_t T2_Kind_ = 0;
        double T2_Attack_ = 0;
        double T2_HP_ = 0;
        float T2_FireRate_ = 0;
        float T2_Speed_ = 0;
        bool T2_Multi_ = false;
        int32_t T3_Kind_ = 0;
        double T3_Attack_ = 0;
        double T3_HP_ = 0;
        float T3_FireRate_ = 0;
        float T3_Speed_ = 0;
        bool T3_Multi_ = false;
        int32_t item01 = 0;
        double item01_cnt = 0;
        int32_t item02 = 0;
        double item02_cnt = 0;
        int32_t item03 = 0;
        double item03_cnt = 0;

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const Boss_Info&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("Level_", s.Level_);
            f("Kind_", s.Kind_);
            f("HP_", s.HP_);
            f("Attack_", s.Attack_);
            f("Exp_", s.Exp_);
            f("Shield_", s.Shield_);
            f("Recovery_", s.Recovery_);
            // Eighteen lines, six for each turret. The T1_, T2_ or T3_ in the string and in the
            // member must agree: a mix-up compiles, as the types are the same, and would store one
            // turret's value under another's name.
            f("T1_Kind_", s.T1_Kind_);
            f("T1_Attack_", s.T1_Attack_);
            f("T1_HP_", s.T1_HP_);
            f("T1_FireRate_", s.T1_FireRate_);
            f("T1_Speed_", s.T1_Speed_);
            f("T1_Multi_", s.T1_Multi_);
            f("T2_Kind_", s.T2_Kind_);
            f("T2_Attack_", s.T2_Attack_);
            f("T2_HP_", s.T2_HP_);
            f("T2_FireRate_", s.T2_FireRate_);
            f("T2_Speed_", s.T2_Speed_);
            f("T2_Multi_", s.T2_Multi_);
            f("T3_Kind_", s.T3_Kind_);
            f("T3_Attack_", s.T3_Attack_);
            f("T3_HP_", s.T3_HP_);
            f("T3_FireRate_", s.T3_FireRate_);
            f("T3_Speed_", s.T3_Speed_);
            f("T3_Multi_", s.T3_Multi_);
            f("item01", s.item01);
            f("item01_cnt", s.item01_cnt);
            f("item02", s.item02);
            f("item02_cnt", s.item02_cnt);
            f("item03", s.item03);
            f("item03_cnt", s.item03_cnt);
        }
    };

    // The boss now fought.
    struct Boss_CurrInfo {
        static constexpr std::string_view TypeName = "ClsData+Boss_CurrInfo";
        // From 0 to 49 with the built-in table. Nothing checks it here, and a loaded file can
        // change the table's length, so compare it with the size of Boss_Info_Default before
        // indexing.
        int32_t Level_ = 0;  // index into Boss_Info_Default
        double HP_ = 0;
        double HPRest_ = 0;
        float MaxTime_ = 0;   // seconds
        float RestTime_ = 0;  // seconds

        // The constructor below would otherwise suppress the implicit default one, which ResetAll
        // needs for its empty-brace assignment.
        Boss_CurrInfo() = default;
        // The full and the remaining hit points come in separately and are stored unchecked, so
        // the caller keeps hpRest within hp and restTime within maxTime. Swapped neighbours of the
        // same type compile without complaint.
        Boss_CurrInfo(int32_t level, double hp, double hpRest, float maxTime, float restTime)
            : Level_(level), HP_(hp), HPRest_(hpRest), MaxTime_(maxTime), RestTime_(restTime) {}

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const Boss_CurrInfo&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("Level_", s.Level_);
            f("HP_", s.HP_);
            f("HPRest_", s.HPRest_);
            f("MaxTime_", s.MaxTime_);
            f("RestTime_", s.RestTime_);
        }
    };

    // One endless-mode record.
    struct EndLessStru {
        static constexpr std::string_view TypeName = "ClsData+EndLessStru";
        int32_t Wave = 0;
        double KillCount = 0;
        // An unused slot has 0 ticks of unspecified kind, so unused slots all compare equal.
        DateTimeValue WDate;

        // Building a table of a given length and the refill in ResetAll both create slots without
        // arguments, so the default constructor has to stay beside the one below.
        EndLessStru() = default;
        EndLessStru(int32_t wave, double killCount, DateTimeValue wDate)
            : Wave(wave), KillCount(killCount), WDate(wDate) {}

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const EndLessStru&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("Wave", s.Wave);
            f("KillCount", s.KillCount);
            // DateTimeValue has no Fields of its own, so f receives the date as a single value and
            // has to handle that type itself.
            f("WDate", s.WDate);
        }
    };

    // One ad-reward slot.
    struct ADInfoStru {
        static constexpr std::string_view TypeName = "ClsData+ADInfoStru";
        // Building the table does not number the slots: all seven elements start with 0 here, and
        // the code that fills them has to write 1 to 6 into the others.
        int32_t Kind_ = 0;  // slot number 0 to 6
        int32_t Ridx_ = 0;
        float timeStd_ = 0;   // standard waiting time, seconds
        // A fresh slot has 0 and so counts as ready; 90 means a wait of another minute and a half.
        float timeRest_ = 0;  // seconds before the slot can be used again
        double Money_ = 0;
        double Res1_ = 0;
        double Dia_ = 0;
        // Fixed at 14 digits with the largest unit first, so comparing two such texts also
        // compares the times. Unlike DateTimeValue it carries no kind, so a reader has to know
        // that it is local time.
        Text SDate;  // element 0 only: local time of the last save, "yyyyMMddHHmmss"

        template <class F>
        void Fields(F&& f) {
            Visit(*this, f);
        }
        template <class F>
        void Fields(F&& f) const {
            Visit(*this, f);
        }
        bool operator==(const ADInfoStru&) const = default;

      private:
        template <class S, class F>
        static void Visit(S& s, F& f) {
            f("Kind_", s.Kind_);
            f("Ridx_", s.Ridx_);
            f("timeStd_", s.timeStd_);
            f("timeRest_", s.timeRest_);
            f("Money_", s.Money_);
            f("Res1_", s.Res1_);
            f("Dia_", s.Dia_);
            f("SDate", s.SDate);
        }
    };

    // Valid star indices run from 0 to 118. G_LangPlanet_S has 125 entries, so a loop over the
    // names must not use its index on city_a unchecked.
    static constexpr int32_t city_cnt = 119;  // stars on the map: length of city_a
    // Sizes road_a, Enemy_Info_Sail_Default and Boss_SailInfo alike, so one road index from 0 to
    // 106 is good for all three at their built-in length.
    static constexpr int32_t road_cnt = 107;  // roads: length of road_a and its per-road tables

    // Paths, screen and logging.
    static inline Text G_RootPAthpersistentDataPath = std::string();  // save folder ".../Data"
    // Both sizes are floats, so their ratio is not cut to an integer: 1440 / 2560 is 0.5625.
    static inline float G_ScreenW = 1440;
    static inline float G_ScreenH = 2560;
    static inline int32_t G_LogLevel = 3;  // highest level that reaches the debug output
    static inline bool IsShowDebug = true;
    // AesEncryptor reads this at each call. Changing it between writing and reading a line makes
    // Decrypt take plain text for Base64, or hand back the cipher text as it stands.
    static inline bool G_EncryptFlag = true;  // item-file lines are enciphered

    // Mode and screen state.
    static inline int32_t G_GameMode = 0;   // 0 none, 1 sail, 2 training, 3 boss, 9 endless 1,
                                            // 11 sail boss, 99 endless 2
    static inline int32_t G_LevelMode = 0;  // the screen or panel shown (100 menu, 700 sail, ...)
    // Separate from G_GameMode, with nothing here to link the two, so code that changes the mode
    // has to set the play flags itself.
    static inline bool G_IsPlay = false;
    static inline bool G_RecoveryStartFlag = false;
    static inline bool G_IsBossPlay = false;
    static inline bool G_SettingSaveFlag = false;
    static inline bool G_PopUpFlag1 = false;
    static inline bool G_PopUpFlag2 = false;
    static inline bool G_PopUpFlag3 = false;
    // Starts as a present, empty text, so a test for has_value alone does not tell whether an ID
    // was set.
    static inline Text G_UserID = std::string();

    // Voyage, sectors and counters.
    static inline int32_t G_SactorCurr = 1;
    // Stored apart from G_SactorCurr though both start at 1, so changing one leaves the other
    // where it was.
    static inline int32_t G_SactorShow = 1;
    // An ordinary variable and not a constant like city_cnt: code may change it, and ResetAll puts
    // it back to 12.
    static inline int32_t G_SactorMax = 12;
    static inline int32_t G_IsGameCompletedCount = 0;
    static inline double G_TotalKillCount = 0;
    static inline double G_EndLessKillCount = 0;
    static inline double G_EndLessNextKillCount = 0;
    static inline double G_EndLess2KillCount = 0;
    static inline double G_EndLess2NextKillCount = 0;
    static inline double G_LB_KillCount = 0;
    static inline float G_GameTotPlayTime = 0;
    static inline float G_GameCurrPlayTime = 0;
    static inline double G_IdleIncome = 0;
    static inline double G_IdleIncome2 = 0;
    static inline float G_PlayerBodyangle = 0;  // degrees, 0 with the nose up the screen
    static inline float BossRestTime = 300;
    static inline float G_AccRate = 2;     // pace factor for speeds
    // The two factors start as reciprocals, 2 * 0.5 = 1. Nothing couples them, so code that
    // changes the pace has to write both to keep speeds and intervals in step.
    static inline float G_AccRate2 = 0.5;  // pace factor for intervals

    // Save guards: the value on disk when the file was last read. -1 means never read, which
    // blocks every save of that record.
    static inline double G_TotalKillCountSave = 0;
    // The mark has to lie outside the real values: 0 is what a default record holds as its level,
    // so only a negative number can stand for an unread file.
    static inline int32_t ShipCurrInfoLevelSave = -1;
    static inline int32_t RoadCurrRIdxSave = -1;
    // The kill-count guards and the training guard start at 0, not at -1, so the never-read mark
    // is not set for them when the process starts.
    static inline double EndLessInfoKillCountSave = 0;
    static inline double EndLessInfo2KillCountSave = 0;
    static inline int32_t Enemy_Info_SailLevelSave = -1;
    static inline int32_t Enemy_Info_TraningLevelSave = 0;

    // Records and tables, defined below the class (their types must be complete first). A
    // loaded save file may replace an array with one of its own length.
    static PlaySettingStru PlaySetting;
    static SoundSettingStru SoundSetting;
    static PlayerInfoS PlayerInfo;
    static TraningInfoS TraningInfo;
    static RoadInfoS RoadCurr;
    static std::vector<city_i> city_a;
    static std::vector<road_i> road_a;
    static std::vector<Enemy_Info> Enemy_Info_Sail_Default;
    static Enemy_Info Enemy_Info_Sail;
    static std::vector<Enemy_Info> Enemy_Info_Traning;
    static ShipLevelUPInfo ShipCurrInfo;
    static std::vector<Boss_Info> Boss_SailInfo;
    static std::vector<Boss_Info> Boss_Info_Default;
    // As long as Boss_Info_Default, 50 entries, but a separate vector. Either may be replaced
    // alone by a load, so check an index against the vector it is used on.
    static std::vector<int32_t> BossSuccessCount;
    static Boss_CurrInfo BossCurrInfo;
    static std::vector<EndLessStru> EndLessInfo;
    static std::vector<EndLessStru> EndLessInfo2;
    static std::vector<ADInfoStru> ADInfo;
    static std::vector<Text> G_Lang_S;        // interface texts
    static std::vector<Text> G_LangPlanet_S;  // star names

    // Puts every field above back to its process-start value (many games in one process).
    static void ResetAll();

    // Calls f(name, field) for every static field above, in the order they are declared.
    template <class F>
    static void StaticFields(F&& f);
};

// The record-typed fields at their process-start values.
inline ClsData::PlaySettingStru ClsData::PlaySetting{};
// inline lets these definitions stand in a header that many sources include and still name one
// object.
inline ClsData::SoundSettingStru ClsData::SoundSetting{};
inline ClsData::PlayerInfoS ClsData::PlayerInfo{};
inline ClsData::TraningInfoS ClsData::TraningInfo{};
inline ClsData::RoadInfoS ClsData::RoadCurr{};
// The tables are built at run time during start-up. A static initialiser in another source can
// count on them only if this header is included ahead of it.
inline std::vector<ClsData::city_i> ClsData::city_a =
    std::vector<ClsData::city_i>(ClsData::city_cnt);
inline std::vector<ClsData::road_i> ClsData::road_a =
    std::vector<ClsData::road_i>(ClsData::road_cnt);
inline std::vector<ClsData::Enemy_Info> ClsData::Enemy_Info_Sail_Default =
    std::vector<ClsData::Enemy_Info>(ClsData::road_cnt);
inline ClsData::Enemy_Info ClsData::Enemy_Info_Sail{};
// This 5 and the literal lengths below (50, 6, 7, 36 and 125) are written again in ResetAll and
// have to be changed in both places; city_cnt and road_cnt carry over by name.
inline std::vector<ClsData::Enemy_Info> ClsData::Enemy_Info_Traning =
    std::vector<ClsData::Enemy_Info>(5);
inline ClsData::ShipLevelUPInfo ClsData::ShipCurrInfo{};
inline std::vector<ClsData::Boss_Info> ClsData::Boss_SailInfo =
    std::vector<ClsData::Boss_Info>(ClsData::road_cnt);
inline std::vector<ClsData::Boss_Info> ClsData::Boss_Info_Default =
    std::vector<ClsData::Boss_Info>(50);
// The elements start at 0, the same as the explicit 0 in ResetAll.
inline std::vector<int32_t> ClsData::BossSuccessCount = std::vector<int32_t>(50);
inline ClsData::Boss_CurrInfo ClsData::BossCurrInfo{};
inline std::vector<ClsData::EndLessStru> ClsData::EndLessInfo =
    std::vector<ClsData::EndLessStru>(6);
inline std::vector<ClsData::EndLessStru> ClsData::EndLessInfo2 =
    std::vector<ClsData::EndLessStru>(6);
inline std::vector<ClsData::ADInfoStru> ClsData::ADInfo = std::vector<ClsData::ADInfoStru>(7);
// The 36 entries exist from the start as absent texts, so an index from 0 to 35 is valid before
// the texts are loaded and yields nullopt, not an empty string.
inline std::vector<Text> ClsData::G_Lang_S = std::vector<Text>(36);
inline std::vector<Text> ClsData::G_LangPlanet_S = std::vector<Text>(125);

// f receives the fields themselves and not copies, so it can write to them as well as read. The
// constants city_cnt and road_cnt are left out. A new field needs its initialiser, a line here and
// one in ResetAll; a line left out here hides the field from whatever uses the walk.
template <class F>
void ClsData::StaticFields(F&& f) {
    f("G_RootPAthpersistentDataPath", G_RootPAthpersistentDataPath);
    f("G_ScreenW", G_ScreenW);
    f("G_ScreenH", G_ScreenH);
    f("G_LogLevel", G_LogLevel);
    f("IsShowDebug", IsShowDebug);
    f("G_EncryptFlag", G_EncryptFlag);
    f("G_GameMode", G_GameMode);
    f("G_LevelMode", G_LevelMode);
    f("G_IsPlay", G_IsPlay);
    f("G_RecoveryStartFlag", G_RecoveryStartFlag);
    f("G_IsBossPlay", G_IsBossPlay);
    f("G_SettingSaveFlag", G_SettingSaveFlag);
    f("G_PopUpFlag1", G_PopUpFlag1);
    f("G_PopUpFlag2", G_PopUpFlag2);
    f("G_PopUpFlag3", G_PopUpFlag3);
    f("G_UserID", G_UserID);
    f("G_SactorCurr", G_SactorCurr);
    f("G_SactorShow", G_SactorShow);
    f("G_SactorMax", G_SactorMax);
    f("G_IsGameCompletedCount", G_IsGameCompletedCount);
    f("G_TotalKillCount", G_TotalKillCount);
    f("G_EndLessKillCount", G_EndLessKillCount);
    f("G_EndLessNextKillCount", G_EndLessNextKillCount);
    f("G_EndLess2KillCount", G_EndLess2KillCount);
    f("G_EndLess2NextKillCount", G_EndLess2NextKillCount);
    f("G_LB_KillCount", G_LB_KillCount);
    f("G_GameTotPlayTime", G_GameTotPlayTime);
    f("G_GameCurrPlayTime", G_GameCurrPlayTime);
    f("G_IdleIncome", G_IdleIncome);
    f("G_IdleIncome2", G_IdleIncome2);
    f("G_PlayerBodyangle", G_PlayerBodyangle);
    f("BossRestTime", BossRestTime);
    f("G_AccRate", G_AccRate);
    f("G_AccRate2", G_AccRate2);
    // The save guards are part of the walk too, so two states that differ only in what was last
    // read from disk do not come out the same.
    f("G_TotalKillCountSave", G_TotalKillCountSave);
    f("ShipCurrInfoLevelSave", ShipCurrInfoLevelSave);
    f("RoadCurrRIdxSave", RoadCurrRIdxSave);
    f("EndLessInfoKillCountSave", EndLessInfoKillCountSave);
    f("EndLessInfo2KillCountSave", EndLessInfo2KillCountSave);
    f("Enemy_Info_SailLevelSave", Enemy_Info_SailLevelSave);
    f("Enemy_Info_TraningLevelSave", Enemy_Info_TraningLevelSave);
    // From here on f receives records, which offer Fields for a further walk, where the calls
    // above passed plain values and texts.
    f("PlaySetting", PlaySetting);
    f("SoundSetting", SoundSetting);
    f("PlayerInfo", PlayerInfo);
    f("TraningInfo", TraningInfo);
    f("RoadCurr", RoadCurr);
    // Tables are passed as whole vectors, so f chooses whether to go into the elements and has to
    // take the length from the vector itself.
    f("city_a", city_a);
    f("road_a", road_a);
    f("Enemy_Info_Sail_Default", Enemy_Info_Sail_Default);
    f("Enemy_Info_Sail", Enemy_Info_Sail);
    f("Enemy_Info_Traning", Enemy_Info_Traning);
    f("ShipCurrInfo", ShipCurrInfo);
    f("Boss_SailInfo", Boss_SailInfo);
    f("Boss_Info_Default", Boss_Info_Default);
    // The elements are plain integers without Fields, so a callable that walks into table elements
    // needs a separate case here, and likewise for the two text tables at the end.
    f("BossSuccessCount", BossSuccessCount);
    f("BossCurrInfo", BossCurrInfo);
    f("EndLessInfo", EndLessInfo);
    f("EndLessInfo2", EndLessInfo2);
    f("ADInfo", ADInfo);
    f("G_Lang_S", G_Lang_S);
    f("G_LangPlanet_S", G_LangPlanet_S);
}

}  // namespace starsail
