/*
 * Holds the rules for raising ship parts and weapons and prepares the texts and pictures of the
 * hangar. A level-up checks energy and price, pays, works out the new entry in a scratch copy,
 * writes it back, saves the list and refreshes panel, tile and player. Parts 0 to 2 are turrets,
 * which answer with the mounted weapon's data instead of their own. SetShipPartsDetail stores the
 * selected part in IntShipPartsIdx, and level-up, weapon list and mounting all act on it. The
 * lists have to be loaded before the views are built from them.
 */
#include "progress/ClsShipMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <utility>

#include "enemies/ClsBoss.h"
#include "engine/core/Scene.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "progress/ClsShip.h"
#include "progress/ClsTraning.h"
#include "progress/ClsWeapon.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {

// A rate that steps down as the level rises: the first step whose upper level bound is not
// below `lvl` gives the rate, and levels above every bound get `top`.
float RateByLevel(int lvl, std::initializer_list<std::pair<int, float>> steps, float top) {
    // The steps must be listed with rising bounds, as the first match wins: with {4, 25}, {9, 20},
    // level 4 gets 25 and level 5 gets 20.
    for (const auto& [upTo, rate] : steps)
        if (lvl <= upTo) return rate;
    return top;
}

// The twelve parts of a new game (kind, level, values, costs, tile position, lock, weapon).
const struShipPartsList kInitialParts[ClsShipMgr::kPartCount] = {
    {0, 0, 0, 1, 1, 1000, 0, 0, 0, 340, true, 0},
    {1, 0, 0, 1, 1, 1000, 0, 0, -420, -190, false, -1},
    {2, 0, 0, 1, 1, 1000, 0, 0, 420, -190, false, -1},
    {3, 0, 0, 30, 1, 5000, 0, 0, 0, -200, false, -1},
    {4, 0, 0, 5, 1, 2000, 0, 0, 0, 70, false, -1},
    {5, 0, 0, 5, 1, 2000, 0, 0, -210, 70, false, -1},
    {6, 0, 0, 5, 1, 2000, 0, 0, 210, 70, false, -1},
    {7, 1, 15, 25, 1, 15000, 0, 0, -210, -200, false, -1},
    {8, 0, 0, 0.1, 1, 15000, 3, 150, 210, -200, false, -1},
    {9, 0, 0, 2, 1, 15000, 3, 100, 0, -470, false, -1},
    {10, 0, 0, 0.0025, 1, 15000, 2, 300, -210, -470, false, -1},
    {11, 0, 0, 500, 2, 100, 0, 0, 210, -470, false, -1},
};

// The eight weapons of a new game (kind, level, values, costs, rate, tile position).
const struWeaponList kInitialWeapons[ClsShipMgr::kWeaponCount] = {
    {0, 1, 20, 21, 1, 1000, 0, 0, 0.5f, -230, 270},  {1, 0, 0, 20, 1, 2000, 0, 0, 0.5f, 0, 270},
    {2, 0, 0, 30, 1, 1500, 0, 0, 0.7f, 230, 270},    {3, 0, 0, 50, 1, 5000, 0, 0, 5.0f, -230, 0},
    {4, 0, 0, 50, 1, 15000, 0, 0, 5.0f, 0, 0},       {5, 0, 0, 10, 1, 15000, 0, 0, 0.1f, 230, 0},
    {6, 0, 0, 30, 1, 15000, 0, 0, 5.0f, -230, -270}, {7, 0, 0, 20, 1, 20000, 0, 0, 2.0f, 0, -270},
};

// The second cost a weapon takes on at level 10: resource and amount, by weapon.
const std::pair<int, double> kWeaponCond2AtTen[ClsShipMgr::kWeaponCount] = {
    {2, 10}, {2, 250}, {2, 250}, {2, 500}, {3, 80}, {3, 100}, {2, 1000}, {3, 150},
};

// Interface text numbers of the part titles, by kind 3..10.
const int kPartTitleText[] = {2, 0, 1, 3, 13, 4, 6, 5};
// Weapon titles follow one another in the language table: weapon 0 uses text 14 and weapon 7 uses
// text 21.
constexpr int kWeaponTitleText = 14;
// The weapon pictures use 0 to 7; this one stands for an empty turret.
constexpr int kNoWeaponPicture = 9;

// The "#,###" pattern: digit groups, no decimals, and nothing at all for 0.
std::string GroupedOrEmpty(double v) {
    std::string s = ClsComFun::WholeText(v, true);
    return s == "0" || s == "-0" ? std::string() : s;
}

// The "#.#" pattern: at most one decimal, halves away from zero, no leading zero, nothing at
// all for 0 (0.5 writes ".5"). Cut to single-precision digits first, as the value is a float.
std::string OneDecimalOrEmpty(float value) {
    char buf[64];
    // Gives seven significant digits in a fixed layout that the steps below can cut by position:
    // 2.25 becomes "2.250000e+00".
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    // buf: [-]d.dddddde[+-]XX
    std::string text(buf);
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t e = text.find('e');
    int exponent = std::stoi(text.substr(e + 1));
    // Skips the point at position 1: "2.250000" gives the digits "2250000".
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 7 significant digits
    // Tenths as a whole number: the digits up to one place after the point, rounded.
    int keep = exponent + 2;  // digits that lie at or above the tenths place
    // For 2.25 the exponent is 0 and keep is 2, so the digits "22" are taken, and the next digit,
    // 5, rounds them up to 23 tenths, written "2.3".
    long long tenths = 0;
    if (keep > 0) {
        // Places beyond the seven known digits count as 0, which lets large values keep their
        // size.
        for (int i = 0; i < keep; ++i)
            tenths = tenths * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
        if (keep < static_cast<int>(digits.size()) && digits[keep] >= '5') ++tenths;
    } else if (keep == 0 && digits[0] >= '5') {
        // Here the first digit lies in the hundredths: 0.05 rounds up to one tenth and is written
        // ".1", while 0.04 stays at 0.
        tenths = 1;
    }
    // Tested after rounding and before the sign is written, so a tiny negative value gives an
    // empty text and not a lone "-".
    if (tenths == 0) return {};
    std::string out = negative ? "-" : "";
    if (tenths / 10 != 0) out += std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out;
}

std::string FloatText(float v) {
    return ClsComFun::GeneralText(v, 7);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would not end.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool IsPercentPart(int kind) {
    // The Energy part lies between the two ranges; its values are points, not percentages.
    return (kind >= ClsShipMgr::kPartShield && kind <= ClsShipMgr::kPartGain) ||
           (kind >= ClsShipMgr::kPartRepair && kind <= ClsShipMgr::kPartAttackSpeed);
}

}  // namespace

void ClsShipMgr::Awake() {
    RegisterInstance();
}

// The hangar's views, built once when the game starts.
void ClsShipMgr::BuildViews() {
    CreateShipParts();
    CreateWeapon();
    // Collects the row scripts that SetTraningListLevel walks, so it has to come first.
    SetTraningScript();
    SetTraningListLevel();
    // Selects the first turret, so the panel and the selection hold a valid part from the start.
    SetShipPartsDetail(0);
}

// Start-up and scene placement.

void ClsShipMgr::FirstStart() {
    // A missing, empty or unreadable file starts its list from the initial table.
    SaveFiles::FileLstWeaponDataLoad();
    SaveFiles::FileLstShipPartsDataLoad();
    FileBossSuccessLoad();
}

void ClsShipMgr::InitLstShipPartsData() {
    LstShipPartsData.clear();
    LstShipPartsData.assign(std::begin(kInitialParts), std::end(kInitialParts));
    PartsChanged(1 + kPartCount);  // emptied, then one addition per part
}

void ClsShipMgr::InitLstWeaponData() {
    LstWeaponData.clear();
    LstWeaponData.assign(std::begin(kInitialWeapons), std::end(kInitialWeapons));
    WeaponsChanged(1 + kWeaponCount);
}

// Stops at the shorter of the two lists and skips null tiles, so a scene may lay out fewer tiles
// than there are parts.
void ClsShipMgr::CreateShipParts() {
    try {
        for (size_t i = 0; i < LstShipPartsScript.size() && i < LstShipPartsData.size(); ++i) {
            if (i > static_cast<size_t>(kPartAttackSpeed)) break;  // part 11 has no tile
            const auto& p = LstShipPartsData.at(i);
            if (ClsShip* tile = LstShipPartsScript[i])
                tile->SetShipPartsPosition(static_cast<int>(i), p.PosX, p.PosY);
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsShipMgr::CreateShipParts=") + e.what(), true, 1);
    }
}

void ClsShipMgr::CreateWeapon() {
    try {
        for (size_t i = 0; i < LstWeaponScript.size() && i < LstWeaponData.size(); ++i) {
            const auto& w = LstWeaponData.at(i);
            if (ClsWeapon* tile = LstWeaponScript[i])
                tile->SetWeaponPosition(static_cast<int>(i), w.PosX, w.PosY);
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsShipMgr::CreateWeapon=") + e.what(), true, 1);
    }
}

void ClsShipMgr::SetBossSuccessCount() {
    // One counter per entry of the default boss table, each set back to 0.
    ClsData::BossSuccessCount.assign(ClsData::Boss_Info_Default.size(), 0);
}

// Ship level.

void ClsShipMgr::SetShipData(int Lvl, bool /*FirstFlag*/) {
    // From level 1 on, each value grows out of the one already stored, so levels have to be
    // applied one by one from 0. A direct call with level 20 would add a single growth step to
    // whatever is there.
    auto& s = ClsData::ShipCurrInfo;
    s.Level_ = Lvl;
    // Level 0 sets fixed values and does not read the old ones, which makes it the reset for a new
    // run through the levels.
    if (Lvl == 0) {
        s.Attack_ = 10;
        s.HP_ = 200;
        s.Shield_ = 0;
        s.Score_ = 50;
        s.Speed_ = 2.0f;
        s.FireRate_ = 0.0025f;
        s.Recovery_ = 0.1f;
        s.MoneyRate_ = 2.0;
        s.Energy_ = 15;
        return;
    }
    s.Attack_ = GetShipAttack_(Lvl, s.Attack_);
    s.HP_ = GetShipHP_(Lvl, s.HP_);
    s.Shield_ = GetShipShield_(Lvl, s.Shield_);
    s.Score_ = GetShipScore_(Lvl, s.Score_);
    s.Speed_ = GetShipSpeed(Lvl, s.Speed_);
    s.FireRate_ = GetShipFireRate(Lvl, s.FireRate_);
    s.Recovery_ = GetShipRecovery(Lvl, s.Recovery_);
    s.MoneyRate_ = GetShipMoneyRate(Lvl, s.MoneyRate_);
    s.Energy_ = GetShipEnergy(Lvl, s.Energy_);
}

namespace {
// Growth of attack and hit points by the new ship level.
float ShipBodyRate(int lvl) {
    // Levels 1 to 4 grow at rate 25, levels 5 to 9 at 20, and from level 120 on at 2.5.
    return RateByLevel(lvl,
                       {{4, 25},
                        {9, 20},
                        {14, 15},
                        {19, 10},
                        {29, 9},
                        {39, 8},
                        {49, 7},
                        {59, 6},
                        {79, 5},
                        {99, 4},
                        {119, 3}},
                       2.5f);
}
}  // namespace

double ClsShipMgr::GetShipAttack_(int Lvl, double Val) {
    return ClsComFun::GetValueRate(Val, ShipBodyRate(Lvl));
}

double ClsShipMgr::GetShipHP_(int Lvl, double Val) {
    return ClsComFun::GetValueRate(Val, ShipBodyRate(Lvl));
}

double ClsShipMgr::GetShipShield_(int Lvl, double Val) {
    // The shield arrives at level 6 and grows from there.
    if (Lvl <= 5) return 0;
    // Level 6 sets the starting shield outright, because the levels before it leave the value at
    // 0. The first step of the table below therefore serves levels 7 to 9.
    if (Lvl == 6) return 60;
    float rate = RateByLevel(Lvl,
                             {{9, 25},
                              {14, 20},
                              {19, 15},
                              {29, 10},
                              {39, 9},
                              {49, 8},
                              {59, 7},
                              {79, 6},
                              {99, 5},
                              {119, 4}},
                             3);
    return ClsComFun::GetValueRate(Val, rate);
}

double ClsShipMgr::GetShipScore_(int Lvl, double Val) {
    // The score has its own steps, from rate 50 for levels 1 to 4 down to 2.5 from level 120 on.
    float rate = RateByLevel(Lvl,
                             {{4, 50},
                              {9, 30},
                              {14, 20},
                              {19, 15},
                              {29, 12},
                              {39, 10},
                              {49, 8},
                              {59, 7},
                              {69, 6},
                              {79, 5},
                              {99, 4},
                              {119, 3}},
                             2.5f);
    return ClsComFun::GetValueRate(Val, rate);
}

float ClsShipMgr::GetShipSpeed(int, float Val) {
    // Starting from 2.0, the cap of 3.0 is reached after about 100 levels.
    return std::min(Val + 0.01f, 3.0f);
}
float ClsShipMgr::GetShipFireRate(int, float Val) {
    // Starting from 0.0025, the cap of 0.25 is reached at about level 99.
    return std::min(Val + 0.0025f, 0.25f);
}
float ClsShipMgr::GetShipRecovery(int, float Val) {
    // Starting from 0.1, the cap of 8.0 is reached at about level 79.
    return std::min(Val + 0.1f, 8.0f);
}
double ClsShipMgr::GetShipMoneyRate(int, double Val) {
    // Grows by a fixed amount without a cap: 2 at level 0, 22 at level 10.
    return Val + 2.0;
}
int ClsShipMgr::GetShipEnergy(int, int Val) {
    // One more point per ship level, so 15 at level 0 becomes 25 at level 10.
    return Val + 1;
}

// Panels.

void ClsShipMgr::SetShipInfo() {
    try {
        const auto& pi = ClsData::PlayerInfo;
        txtShipLevel = std::to_string(ClsData::ShipCurrInfo.Level_);
        // A share of 0 is written as nothing but its plus sign stays: shares of 10, 0 and 0 read
        // "Attack=10++".
        txtAttack = "Attack=" + GroupedOrEmpty(pi.A1_) + "+" + GroupedOrEmpty(pi.A2_) + "+" +
                    GroupedOrEmpty(pi.A3_);
        txtHP = "HP=" + GroupedOrEmpty(pi.HP_);
        txtShield = "Sheild=" + GroupedOrEmpty(pi.Shield_);
        txtSpeed = "Speed= " + FloatText(pi.Speed_);
        txtAttackSpeed = "FireRate=" + OneDecimalOrEmpty(pi.AFireRate1_) + "+" +
                         OneDecimalOrEmpty(pi.AFireRate2_) + "+" +
                         OneDecimalOrEmpty(pi.AFireRate3_);
        txtGetMoney = "GetMoney=" + FloatText(pi.MoneyRate) + "%";
        txtRecovery = "Recovery=" + FloatText(pi.Recovery) + "%";
        // Points in use over points owned, the same two figures that ShipPartsLevelUP compares.
        txtEnergy = "Energy=" + std::to_string(GetUseEnergy()) + "/" + std::to_string(pi.Energy);
    } catch (const std::exception&) {
    }
}

void ClsShipMgr::SetShipPartsDetail(int kind) {
    // Stored before the reads below, so the selection changes even when one of them throws.
    IntShipPartsIdx = kind;
    try {
        ImgDetailPartsIcon = GetShipPartSprite(kind);
        txtDetailTitle = GetShipPartsTitle(kind);
        txtDetailLevel = std::to_string(GetShipPartsLevel(kind));
        // Value1 is the effect of the current level and Value2 that of the next one.
        double v1 = GetShipPartsValue1(kind);
        double v2 = GetShipPartsValue2(kind);
        if (IsPercentPart(kind)) {
            txtDetailValue1 = ClsComFun::GeneralText(v1) + " %";
            txtDetailValue2 = ClsComFun::GeneralText(v2) + " %";
        } else {
            txtDetailValue1 = ClsComFun::WholeText(v1, true);
            txtDetailValue2 = ClsComFun::WholeText(v2, true);
        }
        txtDetailCond1 = ClsComFun::DoubleDisplay(GetShipPartsCond1(kind));
        txtDetailCond2 = ClsComFun::DoubleDisplay(GetShipPartsCond2(kind));
        ImgDetailCondIcon1 = GetResourceSprite(GetResource1Idx(kind));
        ImgDetailCondIcon2 = GetResourceSprite(GetResource2Idx(kind));
        // Picture 1 marks a part that has reached its maximum. Turrets and parts without a cap get
        // picture 0 at any level.
        BtnLevelUP = {PictureSet::SprLevelUp, IsPartsMax(kind, v1) ? 1 : 0};
    } catch (const std::exception&) {
    }
}

// Part level-up.

void ClsShipMgr::ShipPartsLevelUP() {
    try {
        const int idx = IntShipPartsIdx;
        if (idx < 0) return;
        // Every level but the Energy part's takes one point of free energy.
        if (idx != kPartEnergy && ClsData::PlayerInfo.Energy < GetUseEnergy() + 1) {
            // With 15 points of energy, 14 in use still let one more level through, while 15 in
            // use end here.
            ShowMessage(LangText(28));
            return;
        }
        Player* player = Player::instance;
        // A turret has no level of its own, so the weapon mounted on it is raised and only the
        // attack is worked out again.
        if (idx <= 2) {
            ShipPartsLevelUPSub1(idx);
            if (player) player->PlayerInfoSetAttack();
            SetShipInfo();
            return;
        }
        if (idx >= kPartRepair && idx <= kPartAttackSpeed) {
            // Tested before the price, so a part at its maximum costs nothing more.
            if (IsPartsMax(idx, LstShipPartsData.at(idx).Value1)) return;
            ShipPartsLevelUPSub2(idx);
            if (player) {
                if (idx == kPartRepair) player->PlayerInfoSetAutoRecovery();
                if (idx == kPartFlightSpeed) player->PlayerInfoSetSpeed();
                if (idx == kPartAttackSpeed) player->PlayerInfoSetAttackSpeed();
            }
            SetShipInfo();
            return;
        }
        // These parts have no maximum. Part 11 lies outside this range and the one above, so it is
        // not raised here.
        if (idx >= kPartShield && idx <= kPartEnergy) {
            ShipPartsLevelUPSub2(idx);
            if (player) {
                switch (idx) {
                    case kPartShield:
                        player->PlayerInfoSetShield(false, 1);
                        break;
                    case kPartAttack:
                        player->PlayerInfoSetAttack();
                        break;
                    case kPartArmor:
                        player->PlayerInfoSetHP(false, 1);
                        break;
                    case kPartGain:
                        player->PlayerInfoSetMoneyRate();
                        break;
                    case kPartEnergy:
                        player->PlayerInfoSetEnergy();
                        break;
                    default:
                        break;
                }
            }
            // Comes after the player calls, because the panel reads its figures from PlayerInfo.
            SetShipInfo();
        }
    } catch (const std::exception&) {
    }
}

void ClsShipMgr::ShipPartsLevelUPSub1(int PartsIdx) {
    try {
        int widx = LstShipPartsData.at(PartsIdx).WeaponIdx;
        if (widx < 0) return;  // an empty turret has nothing to raise
        // This test has to pass first, because WeaponLevelUPSub1_DataChange pays without looking
        // at the balance.
        if (WeaponLevelUPSub1_DataCheck(widx) != 1) return;
        WeaponLevelUPSub1_DataChange(widx);
        FileLstWeaponDataSave();
        SetShipPartsDetail(PartsIdx);
        // The tile list is filled apart from the data, so it may be shorter or hold null. The
        // level comes from the weapon list, as the turret's own entry does not carry it.
        if (static_cast<size_t>(PartsIdx) < LstShipPartsScript.size())
            if (ClsShip* tile = LstShipPartsScript[PartsIdx])
                tile->SetShipPartsLevel(LstWeaponData.at(widx).Level);
    } catch (const std::exception&) {
    }
}

// The same path as for a turret, but on the part's own entry: check, pay and raise, save, then
// redraw the panel and the tile.
void ClsShipMgr::ShipPartsLevelUPSub2(int PartsIdx) {
    try {
        if (ShipPartsLevelUPSub2_DataCheck(PartsIdx) != 1) return;
        ShipPartsLevelUPSub2_DataChange(PartsIdx);
        FileLstShipPartsDataSave();
        SetShipPartsDetail(PartsIdx);
        if (static_cast<size_t>(PartsIdx) < LstShipPartsScript.size())
            if (ClsShip* tile = LstShipPartsScript[PartsIdx])
                tile->SetShipPartsLevel(LstShipPartsData.at(PartsIdx).Level);
    } catch (const std::exception&) {
    }
}

int ClsShipMgr::ShipPartsLevelUPSub2_DataCheck(int PartsIdx) {
    try {
        const auto& p = LstShipPartsData.at(PartsIdx);
        return CanPay(p.CondKind1, p.Cond1, p.CondKind2, p.Cond2) ? 1 : 0;
    } catch (const std::exception&) {
        // An index outside the list counts as not payable, so nothing is changed for it.
        return 0;
    }
}

void ClsShipMgr::ShipPartsLevelUPSub2_DataChange(int PartsIdx) {
    try {
        const auto& p = LstShipPartsData.at(PartsIdx);
        // Pays before the entry is raised: PartsDataChange4 overwrites these costs with those of
        // the next level, and the player would then be charged the higher price.
        Pay(p.CondKind1, p.Cond1, p.CondKind2, p.Cond2);
        PartsDataChange4(PartsIdx);
    } catch (const std::exception&) {
    }
}

namespace {
// The second cost of Armor and Gain Increase (and Attack below level 10): Titanium from level 6.
void SecondCostFromSix(struShipPartsList& p, int N, int kindAtSix, double amountAtSix,
                       bool setKindAfter) {
    // N is the new level. For Armor, level 6 brings in 30 of resource 2, and from level 7 on that
    // amount grows at the rate of the level, which is 20 for levels 7 to 9.
    if (N == 6) {
        p.CondKind2 = kindAtSix;
        p.Cond2 = amountAtSix;
    } else if (N >= 7) {
        if (setKindAfter) p.CondKind2 = kindAtSix;
        p.Cond2 = ClsShipMgr::GetWeaponCond2Add(N, p.Cond2);
    } else {
        // Below level 6 there is no second amount; the kind is left as the entry had it.
        p.Cond2 = 0;
    }
}
}  // namespace

void ClsShipMgr::PartsDataChange4(int Idx) {
    // Works on a scratch copy, so a throw on the way leaves the list entry as it was. An index
    // outside the list throws here, before any change.
    TmpstruShipPartsList = LstShipPartsData.at(Idx);
    auto& p = TmpstruShipPartsList;
    const int N = p.Level + 1;
    const double oldValue2 = p.Value2;
    // The effect promised for this level becomes the current one.
    p.Level = N;
    // For the first Shield level, the promised 30 becomes the current value and the next promise
    // is 60.
    p.Value1 = oldValue2;
    switch (Idx) {
        case kPartShield:
            p.Value2 = oldValue2 + 30;
            SecondCostFromSix(p, N, 3, 50, true);
            break;
        case kPartAttack: {
            // The step shrinks as the level rises: after nine levels Value2 is 5 + 9 x 5 = 50, and
            // the tenth adds 4 to give 54.
            double step = N <= 9 ? 5 : N <= 19 ? 4 : N <= 29 ? 3 : N <= 39 ? 2 : 1;
            p.Value2 = oldValue2 + step;
            if (N <= 9)
                SecondCostFromSix(p, N, 2, 30, false);
            else
                p.Cond2 = GetWeaponCond2Add(N, p.Cond2);
            break;
        }
        case kPartArmor:
            p.Value2 = oldValue2 + 10;
            SecondCostFromSix(p, N, 2, 30, false);
            break;
        case kPartGain:
            p.Value2 = oldValue2 + 5;
            SecondCostFromSix(p, N, 2, 30, false);
            break;
        case kPartEnergy:
            p.Value2 = oldValue2 + 10;
            SecondCostFromSix(p, N, 3, 50, false);
            break;
        case kPartRepair:
            // Kept at two decimals so that the steps of 0.1 stay exact and reach 8.0.
            p.Value2 = std::nearbyint((oldValue2 + 0.1) * 100) / 100;
            p.CondKind2 = 3;
            p.Cond2 = GetWeaponCond2Add(N, p.Cond2);
            break;
        case kPartFlightSpeed:
            p.Value2 = oldValue2 + 2;
            p.Cond2 = GetWeaponCond2Add(N, p.Cond2);
            break;
        case kPartAttackSpeed:
            p.Value2 = oldValue2 + 0.0025;
            p.Cond2 = GetWeaponCond2Add(N, p.Cond2);
            break;
        default:
            break;
    }
    // Only parts 3 to 10 get a dearer first cost; the rate is that of the new level.
    if (Idx >= kPartShield && Idx <= kPartAttackSpeed) p.Cond1 = GetWeaponCond1Add(N, p.Cond1);
    LstShipPartsData.at(Idx) = TmpstruShipPartsList;
    PartsChanged();
}

// Judged by the effect already reached, not by the promised one, so the level that brings a part
// to its cap can still be bought.
bool ClsShipMgr::IsPartsMax(int kind, double value1) {
    switch (kind) {
        case kPartRepair:
            return value1 >= kRepairMax;
        case kPartFlightSpeed:
            return value1 >= kFlightSpeedMax;
        case kPartAttackSpeed:
            return value1 >= kAttackSpeedMax;
        default:
            return false;
    }
}

namespace {
// One table serves both costs of parts and weapons: rate 25 up to level 4, 20 up to level 9,
// falling to 3 from level 120 on.
float CostRate(int lev) {
    return RateByLevel(lev,
                       {{4, 25},
                        {9, 20},
                        {19, 15},
                        {29, 13},
                        {39, 12},
                        {49, 11},
                        {59, 10},
                        {69, 9},
                        {79, 8},
                        {89, 7},
                        {99, 6},
                        {109, 5},
                        {119, 4}},
                       3);
}
}  // namespace

double ClsShipMgr::GetWeaponCond1Add(int Lev, double Value) {
    return ClsComFun::GetValueRate(Value, CostRate(Lev));
}

double ClsShipMgr::GetWeaponCond2Add(int Lev, double Value) {
    return ClsComFun::GetValueRate(Value, CostRate(Lev));
}

// Energy.

int ClsShipMgr::GetUseEnergy() {
    try {
        // On the initial tables the total is 1: the first turret carries weapon 0 at level 1, the
        // other turrets are empty and the counted parts stand at level 0.
        int used = GetUseEnergyW(0) + GetUseEnergyW(1) + GetUseEnergyW(2);
        // The Energy part (7) and part 11 use none.
        for (int k : {kPartShield, kPartAttack, kPartArmor, kPartGain, kPartRepair,
                      kPartFlightSpeed, kPartAttackSpeed})
            used += LstShipPartsData.at(k).Level;
        return used;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsShipMgr::GetUseEnergy Error=") + e.what(), true, 1);
        return 0;
    }
}

// Only a mounted weapon uses energy, so taking one off a turret frees as many points as it has
// levels.
int ClsShipMgr::GetUseEnergyW(int PartsIdx) {
    int widx = LstShipPartsData.at(PartsIdx).WeaponIdx;
    if (widx < 0) return 0;
    return LstWeaponData.at(widx).Level;
}

int ClsShipMgr::CheckEnargyUse(int) {
    return 1;
}

// Part fields; a turret answers with the weapon mounted on it.

ClsShipMgr::Picture ClsShipMgr::GetShipPartSprite(int Kind) {
    // An empty turret passes on -1, for which GetWeaponSprite returns the picture for no weapon.
    if (Kind >= 0 && Kind <= 2) return GetWeaponSprite(GetWeaponIdx(Kind));
    if (Kind < 0) return {};
    return {PictureSet::SprshipParts, Kind};
}

std::string ClsShipMgr::GetShipPartsTitle(int Kind) {
    if (Kind >= 0 && Kind <= 2) return GetWeaponTitle(GetWeaponIdx(Kind));
    // The table starts at kind 3: kind 3 reads its first entry, text 2, and kind 10 its last, text
    // 5. Part 11 has no title.
    if (Kind >= kPartShield && Kind <= kPartAttackSpeed)
        return LangText(kPartTitleText[Kind - kPartShield]);
    return {};
}

namespace {
// The weapon on a turret, or null when it carries none.
const struWeaponList* TurretWeapon(const ClsShipMgr& m, int turret) {
    // The pointer leads into the weapon list itself, so it must not be kept across a refill of
    // that list.
    int widx = m.LstShipPartsData.at(turret).WeaponIdx;
    if (widx < 0) return nullptr;
    return &m.LstWeaponData.at(widx);
}
}  // namespace

int ClsShipMgr::GetShipPartsLevel(int Kind) {
    // An empty turret answers 0. The value, cost and resource getters below split turrets from
    // parts in the same way, and a kind outside the list throws from at().
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        return w ? w->Level : 0;
    }
    return LstShipPartsData.at(Kind).Level;
}

double ClsShipMgr::GetShipPartsValue1(int Kind) {
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        return w ? w->Value1 : 0;
    }
    return LstShipPartsData.at(Kind).Value1;
}

double ClsShipMgr::GetShipPartsValue2(int Kind) {
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        return w ? w->Value2 : 0;
    }
    return LstShipPartsData.at(Kind).Value2;
}

double ClsShipMgr::GetShipPartsCond1(int Kind) {
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        return w ? w->Cond1 : 0;
    }
    return LstShipPartsData.at(Kind).Cond1;
}

double ClsShipMgr::GetShipPartsCond2(int Kind) {
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        return w ? w->Cond2 : 0;
    }
    return LstShipPartsData.at(Kind).Cond2;
}

int ClsShipMgr::GetResource1Idx(int Kind) {
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        // Resource 0 stands for no cost, for which GetResourceSprite returns an empty picture.
        return w ? w->CondKind1 : 0;
    }
    return LstShipPartsData.at(Kind).CondKind1;
}

int ClsShipMgr::GetResource2Idx(int Kind) {
    if (Kind >= 0 && Kind <= 2) {
        const auto* w = TurretWeapon(*this, Kind);
        return w ? w->CondKind2 : 0;
    }
    return LstShipPartsData.at(Kind).CondKind2;
}

ClsShipMgr::Picture ClsShipMgr::GetResourceSprite(int MKind) {
    // Resources count from 1 and their pictures from 0, so Money, resource 1, uses picture 0.
    if (MKind >= 1 && MKind <= 3) return {PictureSet::SprRes, MKind - 1};
    return {};
}

// Weapons and turrets.

void ClsShipMgr::OpenWeaponList() {
    try {
        if (IntShipPartsIdx < 0 || IntShipPartsIdx > 2) return;
        // TurretzUse shows its own message when the turret is still closed, so nothing is said
        // here.
        if (TurretzUse() == 0) return;
        // Weapon levels may have risen since the list was last open, so the tiles are brought up
        // to date first.
        for (ClsWeapon* tile : LstWeaponScript)
            if (tile) tile->SetWeaponLevel();
        // Without an ObjectMgr only the mode is set to 210, the mode in which the back key closes
        // the weapon list.
        if (auto* om = ObjectMgr::Get())
            om->OpenWeaponList();
        else
            ClsData::G_LevelMode = 210;
    } catch (const std::exception&) {
    }
}

int ClsShipMgr::TurretzUse() {
    try {
        const int level = ClsData::ShipCurrInfo.Level_;
        // The selection counts turrets from 0 and the message from 1, so index 1 is named "2". It
        // needs ship level 5, index 2 needs 15, and index 0 is open from the start.
        if (IntShipPartsIdx == 1 && level < 5) {
            ShowMessage(LangText(27, "2", "5"));
            return 0;
        }
        if (IntShipPartsIdx == 2 && level < 15) {
            ShowMessage(LangText(27, "3", "15"));
            return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int ClsShipMgr::WeaponFirstMountLevel(int kind) {
    // The ship level needed by weapon kind; kind 3, for example, needs 15. A kind outside the
    // table gets 0, which any ship level meets.
    static const int kLevels[kWeaponCount] = {0, 5, 10, 15, 30, 40, 20, 50};
    return kind >= 0 && kind < kWeaponCount ? kLevels[kind] : 0;
}

int ClsShipMgr::WeaponUseCheckPrev(int kind) {
    try {
        int need = WeaponFirstMountLevel(kind);
        if (ClsData::ShipCurrInfo.Level_ < need) {
            ShowMessage(LangText(26, std::to_string(need)));
            return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

int ClsShipMgr::CheckShipLevel(int kind) {
    try {
        // The beam is built into the first turret only; this is checked first.
        if (kind == 5 && IntShipPartsIdx != 0) {
            ShowMessage(LangText(23, GetWeaponTitle(5), "1"));
            return 0;
        }
        // Has to stand before the test for all turrets, which would also match this weapon and
        // show the other message.
        if (kind == GetWeaponIdx(IntShipPartsIdx)) {
            ShowMessage(LangText(24));
            return 0;
        }
        // A weapon can sit on one turret at a time, so one that another turret carries is refused
        // and not moved.
        if (kind == GetWeaponIdx(0) || kind == GetWeaponIdx(1) || kind == GetWeaponIdx(2)) {
            ShowMessage(LangText(25));
            return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void ClsShipMgr::SetWeaponDetailChange(int kind) {
    try {
        // Weapons go on turrets only; the list is never open for another part.
        if (IntShipPartsIdx < 0 || IntShipPartsIdx > 2) return;
        // The ship level matters only for a weapon still at level 0; one that has been raised can
        // be mounted again without this test. A kind outside the list throws here, before anything
        // changes.
        if (LstWeaponData.at(kind).Level == 0 && WeaponUseCheckPrev(kind) != 1) return;
        if (CheckShipLevel(kind) != 1) return;
        const int turret = IntShipPartsIdx;
        PartsDataChangeWeaponIdx(turret, kind);
        FileLstShipPartsDataSave();
        // The player's figures are worked out again before SetShipInfo below, which reads them.
        if (auto* ship = Player::Get()) ship->PlayerInfoSet(false);
        if (static_cast<size_t>(turret) < LstShipPartsScript.size())
            if (ClsShip* tile = LstShipPartsScript[turret]) tile->SetShipParts(turret);
        SetShipPartsDetail(turret);
        SetShipInfo();
        if (auto* om = ObjectMgr::Get())
            om->CloseWeaponList();
        else
            ClsData::G_LevelMode = 200;
    } catch (const std::exception&) {
    }
}

void ClsShipMgr::PartsDataChangeWeaponIdx(int PartsIdx, int WeaponIdx) {
    try {
        TmpstruShipPartsList = LstShipPartsData.at(PartsIdx);
        // Only the link changes. The weapon that leaves the turret keeps its level and costs in
        // the weapon list.
        TmpstruShipPartsList.WeaponIdx = WeaponIdx;
        LstShipPartsData.at(PartsIdx) = TmpstruShipPartsList;
        PartsChanged();
    } catch (const std::exception&) {
    }
}

int ClsShipMgr::WeaponLevelUPSub1_DataCheck(int WeaponIdx) {
    try {
        const auto& w = LstWeaponData.at(WeaponIdx);
        return CanPay(w.CondKind1, w.Cond1, w.CondKind2, w.Cond2) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void ClsShipMgr::WeaponLevelUPSub1_DataChange(int WeaponIdx) {
    try {
        const auto& w = LstWeaponData.at(WeaponIdx);
        // Takes the present price before WeaponDataChange4 replaces it with the next one.
        Pay(w.CondKind1, w.Cond1, w.CondKind2, w.Cond2);
        WeaponDataChange4(WeaponIdx);
    } catch (const std::exception&) {
    }
}

void ClsShipMgr::WeaponDataChange4(int Idx) {
    TmpstruWeaponList = LstWeaponData.at(Idx);
    auto& w = TmpstruWeaponList;
    const int N = w.Level + 1;
    const double oldValue2 = w.Value2;
    w.Level = N;
    w.Value1 = oldValue2;
    // Weapon 0 going from level 1 to 2 makes its promised 21 the current value, and the new
    // promise grows from 21 at rate 25.
    w.Value2 = GetWeaponValueAdd(N, oldValue2);
    // From level 10 on, a weapon also costs Titanium or Diamonds.
    if (N == 10) {
        // Level 10 brings in the second cost from the table; weapon 3, for example, then also asks
        // for 500 of resource 2.
        if (Idx >= 0 && Idx < kWeaponCount) {
            w.CondKind2 = kWeaponCond2AtTen[Idx].first;
            w.Cond2 = kWeaponCond2AtTen[Idx].second;
        }
    } else if (N > 10) {
        // From level 11 on the amount grows out of the previous one, at rate 15 up to level 19.
        w.Cond2 = GetWeaponCond2Add(N, w.Cond2);
    } else {
        w.Cond2 = 0;
    }
    w.Cond1 = GetWeaponCond1Add(N, w.Cond1);
    LstWeaponData.at(Idx) = TmpstruWeaponList;
    WeaponsChanged();
}

double ClsShipMgr::GetWeaponValueAdd(int Lev, double Value) {
    // The bounds differ from those of the costs: a weapon's value still grows at 25 for level 5,
    // where the cost rate has already dropped to 20.
    float rate = RateByLevel(Lev,
                             {{5, 25},
                              {10, 20},
                              {15, 15},
                              {19, 13},
                              {29, 11},
                              {39, 10},
                              {49, 9},
                              {59, 8},
                              {69, 7},
                              {79, 6},
                              {99, 5},
                              {119, 4},
                              {149, 3}},
                             2.5f);
    return ClsComFun::GetValueRate(Value, rate);
}

int ClsShipMgr::GetWeaponIdx(int Kind) {
    return LstShipPartsData.at(Kind).WeaponIdx;
}

std::string ClsShipMgr::GetWeaponTitle(int Kind) {
    if (Kind < 0 || Kind >= kWeaponCount) return {};
    return LangText(kWeaponTitleText + Kind);
}

ClsShipMgr::Picture ClsShipMgr::GetWeaponSprite(int Kind) {
    // Also catches -1, the index of an empty turret.
    if (Kind < 0 || Kind >= kWeaponCount) return {PictureSet::SprWeapon, kNoWeaponPicture};
    return {PictureSet::SprWeapon, Kind};
}

int ClsShipMgr::GetWeaponLevel(int Kind) {
    return LstWeaponData.at(Kind).Level;
}

// Training and boss list rows.

void ClsShipMgr::SetTraningScript() {
    // The list has kTraningRows places whatever the scene offers; a row without an object or
    // without a ClsTraning stays null and is skipped later.
    LstTraningScript.assign(kTraningRows, nullptr);
    for (size_t i = 0; i < LstTraningScript.size() && i < TraningList.size(); ++i)
        if (TraningList[i]) LstTraningScript[i] = TraningList[i]->GetComponent<ClsTraning>();
}

void ClsShipMgr::SetTraningListLevel() {
    try {
        // Row i shows entry i of the training table. If the table is shorter than the rows, at()
        // throws and the remaining rows keep what they show.
        for (size_t i = 0; i < LstTraningScript.size(); ++i)
            if (ClsTraning* row = LstTraningScript[i])
                row->SetTraningInit(1, ClsData::Enemy_Info_Traning.at(i).Level_);
    } catch (const std::exception&) {
    }
}

void ClsShipMgr::SetBossListLevel() {
    // The list starts five levels below the current boss but not below 0: level 12 starts at 7,
    // level 3 at 0.
    const int first = std::max(0, ClsData::BossCurrInfo.Level_ - 5);
    for (size_t i = 0; i < LstTraningScript.size(); ++i)
        if (ClsTraning* row = LstTraningScript[i])
            row->SetTraningInit(ClsTraning::kKindBoss, first + static_cast<int>(i));
}

void ClsShipMgr::StartTraning(int Level, bool Firstflag) {
    if (auto* om = ObjectMgr::Get()) om->PlayerTraningStart(Level, Firstflag);
}

// Save files.

void ClsShipMgr::FileLstShipPartsDataSave() {
    SaveFiles::FileLstShipPartsDataSave();
}

void ClsShipMgr::FileLstWeaponDataSave() {
    SaveFiles::FileLstWeaponDataSave();
}

void ClsShipMgr::FileSetShipDataSave() {
    SaveFiles::FileSetShipDataSave();
}

void ClsShipMgr::FileBossSuccessLoad() {
    SaveFiles::FileBossSuccessLoad();
}

// Any change made to the part list here has to be counted: 1 for an edited entry, 13 for a refill
// from the initial table.
void ClsShipMgr::PartsChanged(int writes) {
    SaveFiles::LstShipPartsDataVersion += writes;
}

void ClsShipMgr::WeaponsChanged(int writes) {
    SaveFiles::LstWeaponDataVersion += writes;
}

// Wallet and messages.

double* ClsShipMgr::Wallet(int kind) {
    // Returns the live balance, so Pay can subtract through the pointer. Kinds outside 1 to 3 give
    // null, which CanPay and Pay treat as nothing to pay.
    switch (kind) {
        case 1:
            return &ClsData::PlayerInfo.Money;
        case 2:
            return &ClsData::PlayerInfo.Res1;
        case 3:
            return &ClsData::PlayerInfo.Dia;
        default:
            return nullptr;
    }
}

bool ClsShipMgr::CanPay(int kind1, double cond1, int kind2, double cond2) {
    // A price that is not a number of at least 0 (a damaged file) is never paid.
    auto price = [](double c) { return std::isfinite(c) && c >= 0; };
    double* first = kind1 > 0 ? Wallet(kind1) : nullptr;
    if (first && (!price(cond1) || *first < cond1)) return false;
    if (kind2 < 1) return true;
    double* second = Wallet(kind2);
    if (!second) return true;
    if (!price(cond2)) return false;
    // Two costs in the same resource are paid from one balance, so it must cover both.
    double need = cond2 + (second == first ? cond1 : 0);
    // With costs of 100 and 50 both in Money, a balance of 120 passes the first test but fails
    // here, as 150 are needed.
    return *second >= need;
}

void ClsShipMgr::Pay(int kind1, double cond1, int kind2, double cond2) {
    // Subtracts without a test, so CanPay must have agreed to the same costs just before, or a
    // balance could fall below 0.
    if (double* w = kind1 > 0 ? Wallet(kind1) : nullptr) *w -= cond1;
    if (double* w = kind2 > 0 ? Wallet(kind2) : nullptr) *w -= cond2;
}

void ClsShipMgr::ShowMessage(const std::string& text) {
    if (auto* om = ObjectMgr::Get()) om->PopupMessageRun(text, kMessageSeconds);
}

std::string ClsShipMgr::LangText(size_t index, const std::string& hash, const std::string& dollar) {
    // An index past the table throws, while an entry without a text gives an empty string.
    std::string text = ClsData::G_Lang_S.at(index).value_or(std::string());
    // "###" takes the first argument and "$$$" the second: for a closed second turret these are
    // "2" and "5".
    ReplaceAll(text, "###", hash);
    ReplaceAll(text, "$$$", dollar);
    return text;
}

}  // namespace starsail
