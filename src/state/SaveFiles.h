// Every load and save of the sixteen save files in the save folder
// (ClsData::G_RootPAthpersistentDataPath), under the names their owners call them by.
//
// Loading: a missing file falls back without a word. A file that cannot be read (an empty one,
// one that is not a regular file or is larger than kMaxSaveBytes, one whose stream is not what
// it should be) is kept beside itself as NAME.unreadable, logged with the operation's tag, and
// falls back; an empty one takes the fall-back of a missing one, guards included. A file that
// reads is copied into its field, its counts clipped to what the game can show (GameLimits), and
// sets its save guard. Saving: the write guards are checked first (a refused save does
// nothing), then the file is replaced durably through engine::DurableWriter (a unique
// temporary file, flushed, renamed, the folder flushed), on its thread while the game runs.
// A failed save is told once on the error output and in the error log with the operation's
// tag, and counted (FailedSaves), so that the window can say so and a run can end non-zero.
//
// The fall-backs that belong to managers written elsewhere are hooks the scene builder sets;
// unset, they leave the record all-zero. The hangar lists and the item list live here until
// their managers take them over: a manager may keep a reference to these vectors as its own.
#pragma once

#include <cstddef>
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
    // The largest save file read, and the largest item file: far above what the game writes.
    static constexpr size_t kMaxSaveBytes = 256 * 1024;
    static constexpr size_t kMaxItemFileBytes = 64 * 1024;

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
    // Whether this run has read the ad-reward slots; before that there is nothing of the
    // player's to save in them, only defaults that would overwrite the file.
    static inline bool ADInfoRead = false;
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

    // The voyage's progress: player record, total kills, current road and ad-reward slots, each
    // behind its own guard. Called at each road's end and each mode's result, so that a run cut
    // short (a crash, a kill) keeps every completed road.
    static void SaveProgress();
    // The saved progress, read at the logo step in its fixed order: tables' state, road, ship,
    // hangar, boss wins, items, ad slots, player record and counts.
    static void LoadProgress();

    // Saves that failed: told on the error output and in the error log as they are found. The
    // main thread takes the failures of background writes each frame (ReportWriteFailures);
    // FinishWrites waits for every queued write first (at quit).
    static void ReportWriteFailures();
    static void FinishWrites();
    // Saves that failed in this run.
    static int32_t FailedSaves() { return failedSaves_; }
    // True once after the first failure of the run, for the window's message.
    static bool TakeFailureNotice();
    // Tells and counts one failed save: "<tag><message>".
    static void ReportSaveFailure(std::string_view tag, std::string_view message);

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
    // Writes `bytes` to `path` durably, at once (engine::Files::WriteDurable).
    static void WriteFileAtomic(const std::string& path, std::string_view bytes);
    // The capacity a growable list reaches when its elements are added one by one.
    static int32_t GrownCapacity(size_t size);

  private:
    static inline int32_t failedSaves_ = 0;
    static inline bool noticePending_ = false;
};

}  // namespace starsail
