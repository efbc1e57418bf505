// Every load and save of the sixteen save files in the save folder
// (ClsData::G_RootPAthpersistentDataPath), under the names their owners call them by.
//
// Loading: a missing or empty file falls back without a word; a file that cannot be read is
// copied beside itself as NAME.unreadable, logged with the operation's tag, and falls back; a
// file that reads is copied into its field and sets its save guard. Saving: the write guards are
// checked first (a refused save does nothing), then the file is written to NAME.tmp in the same
// folder, flushed and renamed over the old one, so a crash never leaves a short file; a failure
// is logged with the operation's tag.
//
// The fall-backs that belong to managers written elsewhere are hooks the scene builder sets;
// unset, they leave the record all-zero. The hangar lists and the item list live here until
// their managers take them over: a manager may keep a reference to these vectors as its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/ClsData.h"
#include "state/ShipRecords.h"

namespace starsail {

class SaveFiles final {
  public:
    // File names, each directly inside the save folder.
    static constexpr std::string_view kPlaySettingFile = "/Cdsz4d17jugbmp0y7u8dazq.icfg";
    static constexpr std::string_view kSoundSettingFile = "/Xdwe3atYbked17ju9zSp8.icfg";
    static constexpr std::string_view kPlayerInfoFile = "/Id4Ebnwsf8esqhc3srgp2Ws.icfg";
    static constexpr std::string_view kRoadInfoFile = "/wAIDtd9Bnfws6qGc3sePgp4.icfg";
    static constexpr std::string_view kShipDataFile = "/Ux4fGYb7Mz9s2wAVwui8Mk6.icfg";
    static constexpr std::string_view kEnemyInfoSailFile = "/Sw2rTxC5h7vFBioAg8Ves3W.icfg";
    static constexpr std::string_view kEnemyInfoTraningFile = "/Er3rDenmJ69ghxDz0odRb1g.icfg";
    static constexpr std::string_view kKillCountFile = "/Rts3Klr7nND9fHaW46EewPx3.icfg";
    static constexpr std::string_view kCompleteCountFile = "/BsD4Rght7hYmSs9fRwpx4UaQ.icfg";
    static constexpr std::string_view kBossSuccessFile = "/Qzg4Vfd8Huw4NkDsw9Gre6H.icfg";
    static constexpr std::string_view kEndLessFile = "/Pcr2BvmW0Xx4pGeSLzq8f.icfg";
    static constexpr std::string_view kEndLess2File = "/FvwA2Lpj8VcE5mxEsuR.icfg";
    static constexpr std::string_view kADInfoFile = "/Had4XmgW7klG9zpuv5Bes.icfg";
    static constexpr std::string_view kShipPartsFile = "/AewWs2hJt4nM6Lpd82EsxTc.icfg";
    static constexpr std::string_view kWeaponFile = "/SaZwe3BQG6KlivMw1fgT9ng.icfg";
    static constexpr std::string_view kItemFile = "/idflighngekep78fpslkv4eff9h.nam";

    // The hangar lists (ClsShipMgr's), with the storage size and change counter their files
    // carry, and the levels read from their files that guard them.
    static inline std::vector<struShipPartsList> LstShipPartsData;
    static inline int32_t LstShipPartsDataCapacity = 0;
    static inline int32_t LstShipPartsDataVersion = 0;
    static inline std::vector<struWeaponList> LstWeaponData;
    static inline int32_t LstWeaponDataCapacity = 0;
    static inline int32_t LstWeaponDataVersion = 0;
    static inline int32_t LstShipPartsData2LevelSave = 0;
    static inline int32_t LstShipPartsData3LevelSave = 0;
    static inline int32_t LstShipPartsData4LevelSave = 0;
    static inline int32_t LstShipPartsData5LevelSave = 0;
    static inline int32_t LstShipPartsData6LevelSave = 0;
    static inline int32_t LstWeaponData1LevelSave = 0;
    static inline int32_t LstWeaponData2LevelSave = 0;
    static inline int32_t LstWeaponData4LevelSave = 0;
    static inline int32_t LstWeaponData6LevelSave = 0;
    static inline int32_t LstWeaponData7LevelSave = 0;
    // The item list (ClsItemCreate's), built with its six initial items.
    static std::vector<struItemList> LstItemData;

    // The six initial items.
    static std::vector<struItemList> InitialItems();
    // Lists, list guards and hooks back to their process-start state.
    static void ResetAll();

    // Settings (ClsStart at creation; ObjectMgr on changes). A load answers false when the
    // caller is to set the defaults (missing, empty or unreadable file).
    static bool FilePlaySettingLoad();
    static bool FileSoundSettingLoad();
    static void FilePlaySettingSave();
    static void FileSoundSettingSave();

    // Logo step, in this order: training levels, sail enemy level, current road, ship level,
    // weapons, ship parts, boss wins, ad-reward slots, player, total kills, completions.
    static void FileEnemyInfoTraningLoad();
    static void FileEnemyInfoSailLoad();
    static void FileRoadInfoLoad();
    static void FileSetShipDataLoad();
    static void FileLstWeaponDataLoad();
    static void FileLstShipPartsDataLoad();
    static void FileBossSuccessLoad();
    static void FileADInfoLoad();
    static void FilePlayerInfoLoad();
    static void FileKillCountLoad();
    static void FileCompleteCountLoad();
    // Game start.
    static void FileSetEndLessLoad();
    static void FileSetEndLess2Load();
    // The item file, over the item list's present values, line by line.
    static void ReadFileItem();

    // Saves, each behind its write guard.
    static void FilePlayerInfoSave();
    static void FileRoadInfoSave();
    static void FileSetShipDataSave();
    static void FileEnemyInfoSailSave();
    static void FileEnemyInfoTraningSave();
    static void FileKillCountSave();
    static void FileCompleteCountSave();
    static void FileBossSuccessSave();
    static void FileSetEndLessSave();
    static void FileSetEndLess2Save();
    static void FileADInfoSave();
    static void FileLstShipPartsDataSave();
    static void FileLstWeaponDataSave();
    static void WriteFileFileItem();

    // Fall-backs of the endless records: KillCount 0 in every element.
    static void SetEndLessInfo();
    static void SetEndLess2Info();

    // The guard shared by the player, road, kill-count, completion and hangar saves: true
    // while Money, Titanium and Diamonds are all 0 or less.
    static bool WalletEmpty();

    // Helpers shared with the save inspector.
    // The save folder's path of `file`; throws when the save folder is not set.
    static std::string PathOf(std::string_view file);
    // The same into `out`, keeping its storage.
    static void PathInto(std::string& out, std::string_view file);
    // Writes `bytes` to `path` through a temporary file in the same folder and a rename.
    static void WriteFileAtomic(const std::string& path, std::string_view bytes);
    // The capacity a growable list reaches when its elements are added one by one.
    static int32_t GrownCapacity(size_t size);
};

}  // namespace starsail
