/*
 * Gives every process-wide field its start value again, so that a new game in the same process
 * finds nothing left over from the last one. The order of the assignments does not matter, since
 * none reads another field.
 */
#include "state/ClsData.h"

namespace starsail {

// Keep these values in step with the initialisers in ClsData.h; the state tests compare a
// reset against the state the process started with.
void ClsData::ResetAll() {
    // Present but empty, like G_UserID below, whereas the language tables go back to absent
    // entries.
    G_RootPAthpersistentDataPath = std::string();
    G_ScreenW = 1440;
    G_ScreenH = 2560;
    G_LogLevel = 3;
    IsShowDebug = true;
    G_EncryptFlag = true;

    G_GameMode = 0;
    G_LevelMode = 0;
    G_IsPlay = false;
    G_RecoveryStartFlag = false;
    G_IsBossPlay = false;
    G_SettingSaveFlag = false;
    G_PopUpFlag1 = false;
    G_PopUpFlag2 = false;
    G_PopUpFlag3 = false;
    G_UserID = std::string();

    G_SactorCurr = 1;
    G_SactorShow = 1;
    G_SactorMax = 12;
    G_IsGameCompletedCount = 0;
    G_TotalKillCount = 0;
    G_EndLessKillCount = 0;
    G_EndLessNextKillCount = 0;
    G_EndLess2KillCount = 0;
    G_EndLess2NextKillCount = 0;
    G_LB_KillCount = 0;
    G_GameTotPlayTime = 0;
    G_GameCurrPlayTime = 0;
    G_IdleIncome = 0;
    G_IdleIncome2 = 0;
    G_PlayerBodyangle = 0;
    BossRestTime = 300;
    G_AccRate = 2;
    G_AccRate2 = 0.5;

    G_TotalKillCountSave = 0;
    // Back to never read: saves of this record stay blocked until its file has been read again.
    ShipCurrInfoLevelSave = -1;
    RoadCurrRIdxSave = -1;
    EndLessInfoKillCountSave = 0;
    EndLessInfo2KillCountSave = 0;
    Enemy_Info_SailLevelSave = -1;
    Enemy_Info_TraningLevelSave = 0;

    // An empty brace pair brings back the member initialisers of the record.
    PlaySetting = {};
    SoundSetting = {};
    PlayerInfo = {};
    TraningInfo = {};
    RoadCurr = {};
    // assign restores the length as well as the contents, because a loaded file may have left an
    // array of another size.
    city_a.assign(city_cnt, {});
    road_a.assign(road_cnt, {});
    Enemy_Info_Sail_Default.assign(road_cnt, {});
    Enemy_Info_Sail = {};
    Enemy_Info_Traning.assign(5, {});
    ShipCurrInfo = {};
    Boss_SailInfo.assign(road_cnt, {});
    Boss_Info_Default.assign(50, {});
    BossSuccessCount.assign(50, 0);
    BossCurrInfo = {};
    EndLessInfo.assign(6, {});
    EndLessInfo2.assign(6, {});
    ADInfo.assign(7, {});
    G_Lang_S.assign(36, std::nullopt);
    G_LangPlanet_S.assign(125, std::nullopt);
}

}  // namespace starsail
