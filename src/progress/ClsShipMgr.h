// The hangar: the ship's level stats, its twelve parts and eight weapons, their level-ups and
// costs, the energy budget, the turret rules, and the rows of the training and boss lists.
//
// Scene parts (tiles, panel texts, pictures) are plain fields that the scene builder and the
// ship screen read or fill; any of them may be missing, and then only the data changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "state/Manager.h"
#include "state/SaveFiles.h"
#include "state/ShipRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace starsail {

class ClsBoss;
class ClsShip;
class ClsTraning;
class ClsWeapon;

class ClsShipMgr final : public Manager<ClsShipMgr> {
  public:
    using struShipPartsList = ::starsail::struShipPartsList;
    using struWeaponList = ::starsail::struWeaponList;

    // A picture named by the set it comes from and its index there; the ship screen maps it
    // onto a real sprite. An empty picture shows nothing.
    enum class PictureSet { None, SprshipParts, SprWeapon, SprRes, SprLevelUp, Sicon };
    struct Picture {
        PictureSet set = PictureSet::None;
        int index = -1;
        bool empty() const { return set == PictureSet::None; }
        bool operator==(const Picture&) const = default;
    };

    // Indices of the parts list.
    static constexpr int kPartShield = 3;
    static constexpr int kPartAttack = 4;
    static constexpr int kPartArmor = 5;
    static constexpr int kPartGain = 6;
    static constexpr int kPartEnergy = 7;
    static constexpr int kPartRepair = 8;
    static constexpr int kPartFlightSpeed = 9;
    static constexpr int kPartAttackSpeed = 10;
    static constexpr int kPartCount = 12;
    static constexpr int kWeaponCount = 8;
    static constexpr int kTraningRows = 5;
    // Where parts 8, 9 and 10 stop.
    static constexpr double kRepairMax = 8.0;
    static constexpr double kFlightSpeedMax = 100;
    static constexpr double kAttackSpeedMax = 0.25;
    static constexpr float kMessageSeconds = 1;

    // Lists and selection. The lists are the ones the save files read and write, so a load
    // fills them in place; the levels that guard their files are kept beside them in
    // SaveFiles (LstShipPartsData2LevelSave ... LstWeaponData7LevelSave).
    static inline std::vector<struShipPartsList>& LstShipPartsData = SaveFiles::LstShipPartsData;
    static inline std::vector<struWeaponList>& LstWeaponData = SaveFiles::LstWeaponData;
    int IntShipPartsIdx = -1;
    struShipPartsList TmpstruShipPartsList;
    struWeaponList TmpstruWeaponList;

    // Scene wiring (filled by the scene builder; entries may be null).
    std::vector<ClsShip*> LstShipPartsScript;      // part tiles by kind 0..10
    std::vector<ClsWeapon*> LstWeaponScript;       // weapon tiles by kind 0..7
    std::vector<engine::GameObject*> TraningList;  // the five list rows
    std::vector<ClsTraning*> LstTraningScript = std::vector<ClsTraning*>(kTraningRows);
    // The boss fight's scene: templates by Kind_, the boss's parent, its bar and clock text.
    std::vector<const engine::Template*> m_Boss;
    engine::GameObject* ViewContBoss = nullptr;
    ClsBoss* BossScript = nullptr;  // the boss of the running fight
    engine::Image* BossHPBar = nullptr;
    engine::Text* LblBossHP = nullptr;  // the hull left, beside the bar
    engine::Text* LblBossPlayRestTime = nullptr;

    // Ship summary texts, filled by SetShipInfo.
    std::string txtShipLevel, txtAttack, txtHP, txtShield, txtSpeed, txtAttackSpeed, txtGetMoney,
        txtRecovery, txtEnergy;
    // Detail panel of the selected part, filled by SetShipPartsDetail.
    Picture ImgDetailPartsIcon, ImgDetailCondIcon1, ImgDetailCondIcon2, BtnLevelUP;
    std::string txtDetailTitle, txtDetailLevel, txtDetailValue1, txtDetailValue2, txtDetailCond1,
        txtDetailCond2;

    void Awake() override;

    // The boss fight (ClsShipMgrBoss.cpp): the ship manager places the boss, keeps its hull in
    // ClsData::BossCurrInfo, shows its bar and decides the fight.
    // Places the boss of the running mode's row and starts it at level Level.
    void PlayStartBoss(int Level);
    // A hit on the boss; the win when its hull is gone.
    void BossDamage(double damage, engine::Vector3 Hitpos);
    // Removes the boss (a win, a loss, the menu); nothing without one.
    void PlayBossEnd();
    void SetBossHPBar();
    void SetBossPlayRestTimeColor(engine::Color color);
    // The arrival that follows a won sail boss.
    void SetSailSuccess();
    // Where the boss is; (0, 0, 0) without one.
    engine::Vector3 GetBossPosition() const;
    // The part and weapon tiles, the training rows and the detail of part 0, at game start.
    void BuildViews();

    // Start-up and scene placement.
    // Loads the weapon list, the parts list and the boss wins from their files.
    void FirstStart();
    // The twelve parts of a new game, in order.
    static void InitLstShipPartsData();
    // The eight weapons of a new game, in order.
    static void InitLstWeaponData();
    // Places part tiles 0..10 at their parts' positions and fills them.
    void CreateShipParts();
    // Places weapon tiles 0..7 at their weapons' positions and fills them.
    void CreateWeapon();
    // All boss-challenge win counts back to 0 (no file yet).
    static void SetBossSuccessCount();

    // Ship level. SetShipData makes level Lvl from the stats held (those of the level below).
    static void SetShipData(int Lvl, bool FirstFlag = true);
    static double GetShipAttack_(int Lvl, double Val);
    static double GetShipHP_(int Lvl, double Val);
    static double GetShipShield_(int Lvl, double Val);
    static double GetShipScore_(int Lvl, double Val);
    static float GetShipSpeed(int Lvl, float Val);
    static float GetShipFireRate(int Lvl, float Val);
    static float GetShipRecovery(int Lvl, float Val);
    static double GetShipMoneyRate(int Lvl, double Val);
    static int GetShipEnergy(int Lvl, int Val);

    // Panels.
    void SetShipInfo();
    void SetShipPartsDetail(int kind);

    // Part level-up (the level-up button).
    void ShipPartsLevelUP();
    void ShipPartsLevelUPSub1(int PartsIdx);
    void ShipPartsLevelUPSub2(int PartsIdx);
    int ShipPartsLevelUPSub2_DataCheck(int PartsIdx);
    void ShipPartsLevelUPSub2_DataChange(int PartsIdx);
    void PartsDataChange4(int Idx);
    // True when part kind has reached its maximum (only parts 8, 9 and 10 have one).
    static bool IsPartsMax(int kind, double value1);
    // The next cost from the present one; both costs grow by the same rule.
    static double GetWeaponCond1Add(int Lev, double Value);
    static double GetWeaponCond2Add(int Lev, double Value);

    // Energy.
    int GetUseEnergy();
    int GetUseEnergyW(int PartsIdx);
    int CheckEnargyUse(int kind);

    // Part fields for tiles and the detail panel; turrets answer with their weapon's fields.
    Picture GetShipPartSprite(int Kind);
    std::string GetShipPartsTitle(int Kind);
    int GetShipPartsLevel(int Kind);
    double GetShipPartsValue1(int Kind);
    double GetShipPartsValue2(int Kind);
    double GetShipPartsCond1(int Kind);
    double GetShipPartsCond2(int Kind);
    int GetResource1Idx(int Kind);
    int GetResource2Idx(int Kind);
    static Picture GetResourceSprite(int MKind);

    // Weapons and turrets.
    void OpenWeaponList();
    int TurretzUse();
    int WeaponUseCheckPrev(int kind);
    int CheckShipLevel(int kind);
    void SetWeaponDetailChange(int kind);
    void PartsDataChangeWeaponIdx(int PartsIdx, int WeaponIdx);
    int WeaponLevelUPSub1_DataCheck(int WeaponIdx);
    void WeaponLevelUPSub1_DataChange(int WeaponIdx);
    void WeaponDataChange4(int Idx);
    static double GetWeaponValueAdd(int Lev, double Value);
    int GetWeaponIdx(int Kind);
    static std::string GetWeaponTitle(int Kind);
    static Picture GetWeaponSprite(int Kind);
    int GetWeaponLevel(int Kind);
    // Ship level a weapon needs before its first mount (0: none).
    static int WeaponFirstMountLevel(int kind);

    // Training and boss list rows.
    void SetTraningScript();
    void SetTraningListLevel();
    // The boss list: five boss levels from five below the boss now fought.
    void SetBossListLevel();
    void StartTraning(int Level, bool Firstflag);

    // Save files.
    static void FileLstShipPartsDataSave();
    static void FileLstWeaponDataSave();
    static void FileSetShipDataSave();
    static void FileBossSuccessLoad();

  private:
    // A list's change counter, stored in its file, counts every write to the list.
    static void PartsChanged(int writes = 1);
    static void WeaponsChanged(int writes = 1);
    // The wallet field of a resource kind (1 Money, 2 Titanium, 3 Diamonds); null otherwise.
    static double* Wallet(int kind);
    // Both costs can be paid from the wallet.
    static bool CanPay(int kind1, double cond1, int kind2, double cond2);
    static void Pay(int kind1, double cond1, int kind2, double cond2);
    void ShowMessage(const std::string& text);
    // Interface text `index` with "###" and "$$$" filled in.
    static std::string LangText(size_t index, const std::string& hash = {},
                                const std::string& dollar = {});
};

}  // namespace starsail
