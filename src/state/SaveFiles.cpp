/*
 * Moves the game's progress between the globals in ClsData, the lists held here and a set of files
 * in the save folder. A binary load goes through LoadBinary: the bytes are read, parsed, clipped
 * to the game's limits and then put in place. Many loads also note a level, index or count as a
 * guard, and the matching save refuses to write a lower one, so loads belong before saves. Saves
 * go through SaveBinary to the DurableWriter, whose later failures reach the log and the player's
 * notice through ReportWriteFailures. The item upgrades are the exception, being kept as text
 * through ItemFile.
 */
#include "state/SaveFiles.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "engine/platform/DurableWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsShipMgr.h"
#include "state/Config.h"
#include "state/GameLimits.h"
#include "state/ItemFile.h"
#include "state/LogMgr.h"
#include "state/NrbfReader.h"
#include "state/NrbfRecords.h"
#include "state/NrbfWriter.h"

namespace starsail {

std::vector<struItemList> SaveFiles::LstItemData = SaveFiles::InitialItems();

namespace {

namespace fs = std::filesystem;

// Missing also stands for an unset save folder and an empty file. The sail and road loads treat
// Missing and Failed differently, so the two must stay apart.
enum class Load { Missing, Loaded, Failed };

void Log(std::string_view tag, const char* what) {
    LogMgr::ShowLog(std::string(tag) + what, true, 1);
}

// ReportSaveFailure recognises a failed kill count by comparing this text, so FileKillCountSave
// must hand the writer this same tag.
constexpr std::string_view kKillCountSaveTag = "ClsGameInfo::FileKillCountSave=";
constexpr std::string_view kItemSaveTag = "ClsItem::WriteFileFileItem=";

// A file that exists but cannot be read is kept beside itself before anything replaces it: a
// copy when it is small, the file itself moved aside when it is over the cap. Anything that is
// not a regular file (a FIFO, a device, a folder) is left where it is.
void KeepUnreadable(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) return;
    const std::string beside = path + ".unreadable";
    // When the size cannot be read, file_size gives the largest value and sets the error, so the
    // file takes the rename branch. Errors from the copy or the rename stay in `ec` and do not
    // stop the load. An earlier kept file is replaced.
    if (fs::file_size(path, ec) <= SaveFiles::kMaxSaveBytes && !ec)
        fs::copy_file(path, beside, fs::copy_options::overwrite_existing, ec);
    else
        fs::rename(path, beside, ec);
}

// Reads a save file whole: Missing when there is none; Failed (kept and logged) when it is not
// a regular file, is over `cap` or is empty.
Load ReadSave(const std::string& path, size_t cap, std::string_view tag, std::string& bytes) {
    std::string why;
    switch (engine::Files::ReadRegular(path, cap, bytes, why)) {
        case engine::Files::Read::Missing:
            return Load::Missing;
        case engine::Files::Read::Refused:
            KeepUnreadable(path);
            Log(tag, why.c_str());
            return Load::Failed;
        case engine::Files::Read::Ok:
            break;
    }
    if (bytes.empty()) {
        // What a write cut short by a crash used to leave: told and kept like any unreadable
        // file, though it holds nothing, then treated as missing (guards included).
        KeepUnreadable(path);
        Log(tag, (path + ": the file is empty").c_str());
        return Load::Missing;
    }
    return Load::Loaded;
}

// Steps 1 to 3 of every binary load, then `apply`, which reads the document and puts its values
// in place (it throws before changing anything when the document is not what it expects).
template <class Apply>
Load LoadBinary(std::string_view file, std::string_view tag, Apply&& apply) {
    const std::string folder = ClsData::G_RootPAthpersistentDataPath.value_or("");
    // With no folder set there is nothing to keep or log, and the caller falls back as if the file
    // did not exist.
    if (folder.empty()) return Load::Missing;
    const std::string path = folder + std::string(file);
    std::string bytes;
    const Load read = ReadSave(path, SaveFiles::kMaxSaveBytes, tag, bytes);
    if (read != Load::Loaded) return read;
    // Errors from the parser and from `apply` end the same way, so an `apply` can refuse a
    // document simply by throwing, provided it does so before its first assignment.
    try {
        const NrbfDocument d = NrbfReader::Read(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        apply(d);
        return Load::Loaded;
    } catch (const std::exception& e) {
        KeepUnreadable(path);
        Log(tag, e.what());
        return Load::Failed;
    }
}

// A save whose guards have passed: the document `make` builds, handed to the writer whole. The
// bytes and the path are built in buffers kept from one save to the next. False when the save
// failed at once (a document that cannot be made, a write that failed in the foreground).
template <class Make>
bool SaveBinary(std::string_view file, std::string_view tag, Make&& make) {
    // A static in a template exists once for each type of `make`, so different saves do not share
    // these buffers. They have no lock, so the same save must not run on two threads at once.
    static std::vector<uint8_t> bytes;
    static std::string path;
    try {
        // The document is turned into bytes before the path is built or the writer called, so one
        // that cannot be written leaves the file on disk as it was.
        NrbfWriter::Write(make(), bytes);
        SaveFiles::PathInto(path, file);
        engine::DurableWriter::Get().Write(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), tag);
        // True means the writer took the bytes, not that they are on disk. A failure after this
        // point arrives through ReportWriteFailures.
        return true;
    } catch (const std::exception& e) {
        SaveFiles::ReportSaveFailure(tag, e.what());
        return false;
    }
}

std::string Library() {
    return Config::Get().LibraryName();
}

// One record saved whole. Its document is kept and refilled in place, so that a save in play
// (the ship's level-up after a kill) allocates nothing once the first has been written.
template <class R>
bool SaveRecord(std::string_view file, std::string_view tag, const R& r) {
    // There is one document for each record type, since each type makes its own copy of this
    // function.
    static NrbfDocument doc;
    return SaveBinary(file, tag, [&r]() -> const NrbfDocument& {
        const std::string_view library = Config::Get().LibraryNameView();
        // When the kept document cannot be refilled, a new one is built and takes its place for
        // the next save.
        if (!NrbfRecords::RefillRecord(doc, r, library)) doc = NrbfRecords::WriteRecord(r, library);
        return doc;
    });
}

// A list longer than the game's, or with more storage than such a list grows to, is cut back.
template <class R>
void ClipList(NrbfRecords::List<R>& list, size_t most, std::string_view where) {
    // `size` counts the entries in use and `items` is the whole storage, so they have separate
    // limits. With `most` at 10, the limits are 10 entries in use and 16 slots, because
    // GrownCapacity(10) is 16.
    const auto size = size_t(GameLimits::Clip(list.size, 0, int32_t(most), where, "_size"));
    list.size = int32_t(size);
    GameLimits::ClipLength(list.items, size_t(SaveFiles::GrownCapacity(most)), where);
}

template <class R>
NrbfRecords::List<R> Storage(const std::vector<R>& items, int32_t capacity, int32_t version) {
    NrbfRecords::List<R> list;
    list.items = items;
    // Pads the copy with default entries up to the capacity the list was loaded with, or to the
    // grown size if that is larger. Nine entries with capacity 0 give 16 slots; with a loaded
    // capacity of 32 they give 32.
    list.items.resize(size_t(std::max(capacity, SaveFiles::GrownCapacity(items.size()))));
    list.size = int32_t(items.size());
    list.version = version;
    return list;
}

}  // namespace

// ReadFileItem uses an item's Kind as an index into this list, so these six entries are what makes
// kinds 0 to 5 acceptable. A new kind needs its entry here first.
std::vector<struItemList> SaveFiles::InitialItems() {
    return {
        {0, 0, 0, 2, 100, -1},  {1, 0, 0, 3, 100, -1},  {2, 0, 0, 2, 200, -1},
        {3, 0, 0, 3, 200, 120}, {4, 0, 0, 2, 100, 120}, {5, 0, 0, 3, 100, 120},
    };
}

void SaveFiles::ResetAll() {
    LstShipPartsData.clear();
    LstShipPartsDataCapacity = 0;
    LstShipPartsDataVersion = 0;
    LstWeaponData.clear();
    LstWeaponDataCapacity = 0;
    LstWeaponDataVersion = 0;
    // At 0 the guards let through a list whose levels are 0 or more, as for a player with no file.
    LstShipPartsData2LevelSave = LstShipPartsData3LevelSave = LstShipPartsData4LevelSave = 0;
    LstShipPartsData5LevelSave = LstShipPartsData6LevelSave = 0;
    LstWeaponData1LevelSave = LstWeaponData2LevelSave = LstWeaponData4LevelSave = 0;
    LstWeaponData6LevelSave = LstWeaponData7LevelSave = 0;
    ADInfoRead = false;
    LstItemData = InitialItems();
    // The flush has to come before the failures are taken and dropped. A write still under way
    // could otherwise fail afterwards and raise a notice in the fresh state.
    engine::DurableWriter::Get().Flush();
    std::vector<engine::DurableWriter::Failure> stale;
    engine::DurableWriter::Get().TakeFailures(stale);
    failedSaves_ = 0;
    noticePending_ = false;
}

// Throws when the save folder is not set, as PathInto does.
std::string SaveFiles::PathOf(std::string_view file) {
    std::string path;
    PathInto(path, file);
    return path;
}

void SaveFiles::PathInto(std::string& out, std::string_view file) {
    const auto& folder = ClsData::G_RootPAthpersistentDataPath;
    // Without a save folder the name would land at the root of the file system.
    if (!folder || folder->empty()) throw std::runtime_error("the save folder is not set");
    // No separator is put in here or in LoadBinary, so the folder and the file name must bring it
    // between them.
    out.assign(*folder).append(file);
}

// Goes around the DurableWriter and catches nothing, so a failure here reaches the caller and not
// the failure count or the notice.
void SaveFiles::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    engine::Files::WriteDurable(path, bytes);
}

void SaveFiles::ReportSaveFailure(std::string_view tag, std::string_view message) {
    LogMgr::ShowError(std::string(tag) + std::string(message));
    // The first failure since ResetAll raises the notice; later ones are logged and counted but do
    // not raise it again.
    if (failedSaves_++ == 0) noticePending_ = true;
    // A kill count that did not reach the disk is written again at the next save.
    if (tag == kKillCountSaveTag) ClsData::G_TotalKillCountSave = 0;
}

// Brings failures the writer met after SaveBinary had returned back to the calling thread. Until
// this runs, they are neither logged nor shown, and a lost kill count is not marked for rewriting.
void SaveFiles::ReportWriteFailures() {
    static std::vector<engine::DurableWriter::Failure> failures;
    failures.clear();
    if (!engine::DurableWriter::Get().TakeFailures(failures)) return;
    for (const auto& f : failures) ReportSaveFailure(f.tag, f.message);
}

// The flush comes first so that failures of the last writes are already there to be reported.
void SaveFiles::FinishWrites() {
    engine::DurableWriter::Get().Flush();
    ReportWriteFailures();
}

// Reading the notice clears it, so three failed saves in a row give true once and then false.
bool SaveFiles::TakeFailureNotice() {
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}

// Each load handles its own missing or unreadable file, so one bad file does not keep the rest
// from loading. The two settings files and the two endless files are not part of this set and have
// to be loaded by their own calls.
void SaveFiles::LoadProgress() {
    FileEnemyInfoTraningLoad();
    FileEnemyInfoSailLoad();
    FileRoadInfoLoad();
    FileSetShipDataLoad();
    // The hangar's first start: weapons, ship parts, boss wins.
    FileLstWeaponDataLoad();
    FileLstShipPartsDataLoad();
    FileBossSuccessLoad();
    // The item upgrades would otherwise be lost at every launch: the file is read over the
    // item defaults here.
    ReadFileItem();
    FileADInfoLoad();
    FilePlayerInfoLoad();
    FileKillCountLoad();
    FileCompleteCountLoad();
}

// Each save applies its own guards, so some of the four may write nothing. Ship, weapon, ship
// part, boss and endless data are not covered here.
void SaveFiles::SaveProgress() {
    FilePlayerInfoSave();
    FileKillCountSave();
    FileRoadInfoSave();
    FileADInfoSave();
}

// Doubles from 4 until the size fits: 0 stays 0, 3 gives 4, 5 gives 8 and 9 gives 16. Storage and
// ClipList both rely on it, so that saved and loaded lists follow the same growth.
int32_t SaveFiles::GrownCapacity(size_t size) {
    if (size == 0) return 0;
    size_t c = 4;
    while (c < size) c *= 2;
    return int32_t(c);
}

// True when none of the three amounts is above zero; a single positive one makes it false. While
// it is true, the saves of player, road, kill count, completion count, weapons and ship parts are
// skipped, so a record that was not filled does not replace a real one.
bool SaveFiles::WalletEmpty() {
    const auto& p = ClsData::PlayerInfo;
    return p.Dia <= 0 && p.Res1 <= 0 && p.Money <= 0;
}

// Clears the counts in the rows that exist. The number of rows, their other fields and the save
// guard stay as they are.
void SaveFiles::SetEndLessInfo() {
    for (auto& e : ClsData::EndLessInfo) e.KillCount = 0;
}

void SaveFiles::SetEndLess2Info() {
    for (auto& e : ClsData::EndLessInfo2) e.KillCount = 0;
}

// False covers both a missing and an unreadable file. The settings in memory are then unchanged,
// because the record is read in full before it is assigned.
bool SaveFiles::FilePlaySettingLoad() {
    return LoadBinary(
               kPlaySettingFile, "ClsStart::FilePlaySettingLoad=", [](const NrbfDocument& d) {
                   ClsData::PlaySetting = NrbfRecords::ReadRecord<ClsData::PlaySettingStru>(d);
               }) == Load::Loaded;
}

bool SaveFiles::FileSoundSettingLoad() {
    return LoadBinary(
               kSoundSettingFile, "ClsStart::FileSoundSettingLoad=", [](const NrbfDocument& d) {
                   ClsData::SoundSetting = NrbfRecords::ReadRecord<ClsData::SoundSettingStru>(d);
               }) == Load::Loaded;
}

void SaveFiles::FilePlaySettingSave() {
    SaveRecord(kPlaySettingFile, "ObjectMgr::FilePlaySettingSave Error=", ClsData::PlaySetting);
}

void SaveFiles::FileSoundSettingSave() {
    SaveRecord(kSoundSettingFile, "ObjectMgr::FileSoundSettingSave Error=", ClsData::SoundSetting);
}

void SaveFiles::FileEnemyInfoTraningLoad() {
    const Load r = LoadBinary(
        kEnemyInfoTraningFile, "ClsGameInfo::FileEnemyInfoTraningLoad=", [](const NrbfDocument& d) {
            auto levels = NrbfRecords::ReadRecordArray<ClsData::Enemy_Info>(d);
            // The first level supplies the guard below, so an empty array has to be refused before
            // the live levels are replaced.
            if (levels.empty()) throw std::runtime_error("no training level in the file");
            constexpr std::string_view where = "ClsGameInfo::FileEnemyInfoTraningLoad";
            GameLimits::ClipLength(levels, GameLimits::kTraningLevels, where);
            for (auto& e : levels) GameLimits::ClipEnemyCounts(e, where);
            ClsData::Enemy_Info_Traning = std::move(levels);
            ClsData::Enemy_Info_TraningLevelSave = ClsData::Enemy_Info_Traning[0].Level_;
        });
    if (r != Load::Loaded) {
        ObjectMgr::InitEnemyInfoTraning();
    }
}

void SaveFiles::FileEnemyInfoSailLoad() {
    const Load r = LoadBinary(
        kEnemyInfoSailFile, "ObjectMgr::FileEnemyInfoSailLoad=", [](const NrbfDocument& d) {
            auto e = NrbfRecords::ReadRecord<ClsData::Enemy_Info>(d);
            // The counts are clipped on a local copy, which is moved into place once nothing
            // before the assignment can throw any more.
            GameLimits::ClipEnemyCounts(e, "ObjectMgr::FileEnemyInfoSailLoad");
            ClsData::Enemy_Info_Sail = std::move(e);
            ClsData::Enemy_Info_SailLevelSave = ClsData::Enemy_Info_Sail.Level_;
        });
    if (r == Load::Loaded) return;
    ObjectMgr::SetEnemyInfoSail(0, 0);
    // An unreadable file keeps its guard at -1, so it is not overwritten in this run.
    if (r == Load::Missing) ClsData::Enemy_Info_SailLevelSave = 0;
}

void SaveFiles::FileRoadInfoLoad() {
    const Load r = LoadBinary(
        kRoadInfoFile, "ClsGameInfo::FileRoadInfoLoad Error=", [](const NrbfDocument& d) {
            auto road = NrbfRecords::ReadRecord<ClsData::RoadInfoS>(d);
            // Of the road's fields the bomb count is the one held to a limit here; the others are
            // taken as the file has them.
            road.BombCnt_ = GameLimits::Clip(road.BombCnt_, 0, GameLimits::kMaxBombCnt,
                                             "ClsGameInfo::FileRoadInfoLoad", "BombCnt");
            ClsData::RoadCurr = std::move(road);
            ClsData::RoadCurrRIdxSave = ClsData::RoadCurr.RIdx;
        });
    // An unreadable file leaves the road and its guard as they were.
    if (r == Load::Missing) {
        ObjectMgr::InitRoadInfo();
        ClsData::RoadCurrRIdxSave = 0;
    }
}

void SaveFiles::FileSetShipDataLoad() {
    const Load r =
        LoadBinary(kShipDataFile, "ObjectMgr::FileSetShipDataLoad=", [](const NrbfDocument& d) {
            ClsData::ShipCurrInfo = NrbfRecords::ReadRecord<ClsData::ShipLevelUPInfo>(d);
            ClsData::ShipCurrInfoLevelSave = ClsData::ShipCurrInfo.Level_;
        });
    // A missing and an unreadable file end alike here, with the guard at 0, so a later save may
    // replace the file. KeepUnreadable has by then tried to put the bad one aside.
    if (r != Load::Loaded) {
        ClsShipMgr::SetShipData(0, true);
        ClsData::ShipCurrInfoLevelSave = 0;
    }
}

void SaveFiles::FileLstWeaponDataLoad() {
    const Load r =
        LoadBinary(kWeaponFile, "ClsWeaponMgr::FileLstWeaponDataLoad=", [](const NrbfDocument& d) {
            auto list = NrbfRecords::ReadList<struWeaponList>(d);
            // The guards below read entries up to index 7, so fewer than 8 would run past the end.
            // For the same reason GameLimits::kWeapons must not drop below 8.
            if (list.size < 8) throw std::runtime_error("fewer than 8 weapons in the file");
            ClipList(list, GameLimits::kWeapons, "ClsWeaponMgr::FileLstWeaponDataLoad");
            // The capacity has to be noted before the unused slots are cut off. A list with 10
            // weapons in 16 slots becomes a vector of 10 with 16 remembered, and Storage puts the
            // empty slots back at the next save.
            const int32_t capacity = int32_t(list.items.size());
            list.items.resize(size_t(list.size));
            LstWeaponData = std::move(list.items);
            LstWeaponDataCapacity = capacity;
            LstWeaponDataVersion = list.version;
            LstWeaponData1LevelSave = LstWeaponData[1].Level;
            LstWeaponData2LevelSave = LstWeaponData[2].Level;
            LstWeaponData4LevelSave = LstWeaponData[4].Level;
            LstWeaponData6LevelSave = LstWeaponData[6].Level;
            LstWeaponData7LevelSave = LstWeaponData[7].Level;
        });
    if (r != Load::Loaded) {
        ClsShipMgr::InitLstWeaponData();
    }
}

void SaveFiles::FileLstShipPartsDataLoad() {
    const Load r = LoadBinary(
        kShipPartsFile, "ClsWeaponMgr::FileLstShipPartsDataLoad=", [](const NrbfDocument& d) {
            auto list = NrbfRecords::ReadList<struShipPartsList>(d);
            // Index 6 is the highest read below, hence 7 entries; GameLimits::kShipParts has to
            // allow as many. Parts 0 and 1 have no guard.
            if (list.size < 7) throw std::runtime_error("fewer than 7 ship parts in the file");
            ClipList(list, GameLimits::kShipParts, "ClsWeaponMgr::FileLstShipPartsDataLoad");
            const int32_t capacity = int32_t(list.items.size());
            list.items.resize(size_t(list.size));
            LstShipPartsData = std::move(list.items);
            LstShipPartsDataCapacity = capacity;
            LstShipPartsDataVersion = list.version;
            LstShipPartsData2LevelSave = LstShipPartsData[2].Level;
            LstShipPartsData3LevelSave = LstShipPartsData[3].Level;
            LstShipPartsData4LevelSave = LstShipPartsData[4].Level;
            LstShipPartsData5LevelSave = LstShipPartsData[5].Level;
            LstShipPartsData6LevelSave = LstShipPartsData[6].Level;
        });
    if (r != Load::Loaded) {
        ClsShipMgr::InitLstShipPartsData();
    }
}

void SaveFiles::FileBossSuccessLoad() {
    const Load r =
        LoadBinary(kBossSuccessFile, "ObjectMgr::FileBossSuccessLoad=", [](const NrbfDocument& d) {
            // Wins carry no guard, and an empty array is accepted as it is.
            auto wins = NrbfRecords::ReadInt32Array(d);
            GameLimits::ClipLength(wins, GameLimits::kBossCount, "ObjectMgr::FileBossSuccessLoad");
            ClsData::BossSuccessCount = std::move(wins);
        });
    if (r != Load::Loaded) {
        ClsShipMgr::SetBossSuccessCount();
    }
}

void SaveFiles::FileADInfoLoad() {
    const Load r = LoadBinary(kADInfoFile, "ClsADMgr::FileADInfoLoad=", [](const NrbfDocument& d) {
        auto slots = NrbfRecords::ReadRecordArray<ClsData::ADInfoStru>(d);
        GameLimits::ClipLength(slots, GameLimits::kADSlots, "ClsADMgr::FileADInfoLoad");
        ClsData::ADInfo = std::move(slots);
    });
    if (r == Load::Loaded) {
        // The manager may not exist yet when progress is loaded; the slots are then in place
        // without this refresh.
        if (auto* ads = ClsADMgr::Get()) {
            ads->SetAdInfoStd();
            ads->CallADRestTime();
        }
    } else {
        ClsADMgr::SetADInfoInit();
    }
    // Set whatever the outcome, since the slots now hold either the file's values or the defaults.
    // Until then FileADInfoSave refuses to write.
    ADInfoRead = true;
}

// Works in two stages: the file fills ClsData::PlayerInfo, then the ship, if there is one, takes
// its values from there. A failure in the second stage also starts a new player, but the file is
// not copied aside, because LoadBinary has already finished with it.
void SaveFiles::FilePlayerInfoLoad() {
    constexpr std::string_view tag = "ObjectMgr::FilePlayerInfoLoad=";
    auto init = [] { ObjectMgr::InitPlayerInfo(); };
    const Load r = LoadBinary(kPlayerInfoFile, tag, [](const NrbfDocument& d) {
        ClsData::PlayerInfo = NrbfRecords::ReadRecord<ClsData::PlayerInfoS>(d);
    });
    if (r != Load::Loaded) {
        init();
        return;
    }
    try {
        // The loaded record becomes the ship's play values at once; a ship that cannot take them
        // makes the load fall back to a new player.
        if (auto* ship = Player::Get(); ship && !ship->PlayerInfoSet(true))
            throw std::runtime_error("the ship's values could not be set");
    } catch (const std::exception& e) {
        init();
        Log(tag, e.what());
    }
}

// The result is ignored on purpose of the flow: without a readable file the total and its mark
// keep their values. After a load the two are equal, so nothing is saved until the total grows.
void SaveFiles::FileKillCountLoad() {
    LoadBinary(kKillCountFile, "ObjectMgr::FileKillCountLoad=", [](const NrbfDocument& d) {
        ClsData::G_TotalKillCount = NrbfRecords::ReadBoxedDouble(d);
        ClsData::G_TotalKillCountSave = ClsData::G_TotalKillCount;
    });
}

// Has no fallback either; the count in memory stands when the file cannot be used.
void SaveFiles::FileCompleteCountLoad() {
    LoadBinary(kCompleteCountFile, "ObjectMgr::FileCompleteCountLoad=", [](const NrbfDocument& d) {
        ClsData::G_IsGameCompletedCount = NrbfRecords::ReadBoxedInt32(d);
    });
}

void SaveFiles::FileSetEndLessLoad() {
    const Load r =
        LoadBinary(kEndLessFile, "ObjectMgr::FileSetEndLessLoad=", [](const NrbfDocument& d) {
            auto records = NrbfRecords::ReadRecordArray<ClsData::EndLessStru>(d);
            // The guard is taken from row 0, so at least one row is needed. When the load fails,
            // the counts are zeroed but the guard keeps its value.
            if (records.empty()) throw std::runtime_error("no endless record in the file");
            GameLimits::ClipLength(records, GameLimits::kEndLessRows,
                                   "ObjectMgr::FileSetEndLessLoad");
            ClsData::EndLessInfo = std::move(records);
            ClsData::EndLessInfoKillCountSave = ClsData::EndLessInfo[0].KillCount;
        });
    if (r != Load::Loaded) SetEndLessInfo();
}

void SaveFiles::FileSetEndLess2Load() {
    const Load r =
        LoadBinary(kEndLess2File, "ObjectMgr::FileSetEndLess2Load=", [](const NrbfDocument& d) {
            auto records = NrbfRecords::ReadRecordArray<ClsData::EndLessStru>(d);
            if (records.empty()) throw std::runtime_error("no endless record in the file");
            GameLimits::ClipLength(records, GameLimits::kEndLessRows,
                                   "ObjectMgr::FileSetEndLess2Load");
            ClsData::EndLessInfo2 = std::move(records);
            ClsData::EndLessInfo2KillCountSave = ClsData::EndLessInfo2[0].KillCount;
        });
    if (r != Load::Loaded) SetEndLess2Info();
}

void SaveFiles::ReadFileItem() {
    constexpr std::string_view tag = "ClsItemCreate::ReadFileItem=";
    const std::string folder = ClsData::G_RootPAthpersistentDataPath.value_or("");
    if (folder.empty()) return;
    const std::string path = folder + std::string(kItemFile);
    std::string text;
    // Without a readable file the upgrades already in memory stay, so no defaults are set here.
    if (ReadSave(path, kMaxItemFileBytes, tag, text) != Load::Loaded) return;
    // A bad line stops the reading; the lines before it stay applied.
    try {
        // Lines go straight into the live list, unlike the binary loads, which finish reading
        // before they change anything. Two lines of the same kind leave the later one in place.
        ItemFile::Parse(text, [](const struItemList& item) {
            if (item.Kind < 0 || size_t(item.Kind) >= LstItemData.size())
                throw std::runtime_error("item kind out of range");
            LstItemData[size_t(item.Kind)] = item;
        });
    } catch (const std::exception& e) {
        KeepUnreadable(path);
        Log(tag, e.what());
    }
}

void SaveFiles::FilePlayerInfoSave() {
    if (WalletEmpty()) return;
    SaveRecord(kPlayerInfoFile, "ClsGameInfo::FilePlayerInfoSave=", ClsData::PlayerInfo);
}

void SaveFiles::FileRoadInfoSave() {
    if (WalletEmpty()) return;
    // -1 blocks the save altogether. Otherwise the index is compared with the one last loaded:
    // after loading 7, a road at 6 is skipped, while 7 and 8 are written. Saving does not move the
    // guard.
    if (ClsData::RoadCurrRIdxSave == -1 || ClsData::RoadCurr.RIdx < ClsData::RoadCurrRIdxSave)
        return;
    SaveRecord(kRoadInfoFile, "ClsGameInfo::FileRoadInfoSave Error=", ClsData::RoadCurr);
}

void SaveFiles::FileSetShipDataSave() {
    // The same kind of guard on the ship's level. The wallet is not asked here, so a ship can be
    // saved while the player has nothing to spend.
    if (ClsData::ShipCurrInfoLevelSave == -1 ||
        ClsData::ShipCurrInfo.Level_ < ClsData::ShipCurrInfoLevelSave)
        return;
    SaveRecord(kShipDataFile, "ClsShipMgr::FileSetShipDataSave Error=", ClsData::ShipCurrInfo);
}

void SaveFiles::FileEnemyInfoSailSave() {
    // FileEnemyInfoSailLoad leaves the guard alone after an unreadable file, and -1 is the value
    // that keeps this save from replacing it.
    if (ClsData::Enemy_Info_SailLevelSave == -1 ||
        ClsData::Enemy_Info_Sail.Level_ < ClsData::Enemy_Info_SailLevelSave)
        return;
    SaveRecord(kEnemyInfoSailFile, "ObjectMgr::FileEnemyInfoSailSave=", ClsData::Enemy_Info_Sail);
}

void SaveFiles::FileEnemyInfoTraningSave() {
    constexpr std::string_view tag = "ClsGameInfo::FileEnemyInfoTraningSave=";
    if (ClsData::Enemy_Info_Traning.empty()) {
        Log(tag, "no training level to save");
        return;
    }
    // Level 0 of the array speaks for the whole file. An equal level passes, so changes that do
    // not raise it are still saved.
    if (ClsData::Enemy_Info_Traning[0].Level_ < ClsData::Enemy_Info_TraningLevelSave) return;
    SaveBinary(kEnemyInfoTraningFile, tag, [] {
        return NrbfRecords::WriteRecordArray(ClsData::Enemy_Info_Traning, Library());
    });
}

void SaveFiles::FileKillCountSave() {
    // Written as a negated "greater" so that a total that is not a number is also held back. An
    // equal total has nothing new to write.
    if (WalletEmpty() || !(ClsData::G_TotalKillCount > ClsData::G_TotalKillCountSave)) return;
    const double saved = ClsData::G_TotalKillCount;
    // The mark moves up once the writer has taken the bytes, to the same value that went into the
    // document. If the save fails at once, ReportSaveFailure has set the mark to 0 and it stays
    // there; a later failure sets it back to 0.
    if (SaveBinary(kKillCountFile, kKillCountSaveTag,
                   [saved] { return NrbfRecords::WriteBoxedDouble(saved); }))
        ClsData::G_TotalKillCountSave = saved;
}

void SaveFiles::FileCompleteCountSave() {
    // The wallet is the one condition; the count is written again even when it has not changed.
    if (WalletEmpty()) return;
    SaveBinary(kCompleteCountFile, "ClsGameInfo::FileCompleteCountSave=", [] {
        return NrbfRecords::WriteBoxedInt32(ClsData::G_IsGameCompletedCount);
    });
}

// Written without conditions, so the counts should be loaded or initialised before this is called.
void SaveFiles::FileBossSuccessSave() {
    SaveBinary(kBossSuccessFile, "ObjectMgr::FileBossSuccessSave=", [] {
        return NrbfRecords::WriteInt32Array(ClsData::BossSuccessCount);
    });
}

void SaveFiles::FileSetEndLessSave() {
    constexpr std::string_view tag = "WaveNew::FileSetEndLessSave Error=";
    if (ClsData::EndLessInfo.empty()) {
        Log(tag, "no endless record to save");
        return;
    }
    // Row 0 decides for the whole table: with 40 kills loaded, a count of 39 stops the save and 40
    // lets it through, even if other rows differ.
    if (ClsData::EndLessInfo[0].KillCount < ClsData::EndLessInfoKillCountSave) return;
    SaveBinary(kEndLessFile, tag,
               [] { return NrbfRecords::WriteRecordArray(ClsData::EndLessInfo, Library()); });
}

void SaveFiles::FileSetEndLess2Save() {
    constexpr std::string_view tag = "WaveNew::FileSetEndLess2Save Error=";
    if (ClsData::EndLessInfo2.empty()) {
        Log(tag, "no endless record to save");
        return;
    }
    // Uses its own guard, so the two endless files do not hold each other back.
    if (ClsData::EndLessInfo2[0].KillCount < ClsData::EndLessInfo2KillCountSave) return;
    SaveBinary(kEndLess2File, tag,
               [] { return NrbfRecords::WriteRecordArray(ClsData::EndLessInfo2, Library()); });
}

void SaveFiles::FileADInfoSave() {
    constexpr std::string_view tag = "ClsADMgr::FileADInfoSave=";
    // Before the load, the slots in memory do not come from the file, and saving them would
    // replace what the player has stored.
    if (!ADInfoRead) return;
    if (ClsData::ADInfo.empty()) {
        Log(tag, "no ad-reward slot to save");
        return;
    }
    // The time goes into the live slot before the document is built from it. It stays there even
    // if the save then fails.
    ClsData::ADInfo[0].SDate = engine::Platform::Get().Now().Format("yyyyMMddHHmmss");
    SaveBinary(kADInfoFile, tag,
               [] { return NrbfRecords::WriteRecordArray(ClsData::ADInfo, Library()); });
}

void SaveFiles::FileLstShipPartsDataSave() {
    constexpr std::string_view tag = "ClsWeaponMgr::FileLstShipPartsDataSave=";
    if (WalletEmpty()) return;
    const auto& l = LstShipPartsData;
    // The comparisons below read up to index 6. The length is tested before them, and a short list
    // is logged instead of passing unnoticed.
    if (l.size() < 7) {
        Log(tag, "fewer than 7 ship parts");
        return;
    }
    // One part below its loaded level stops the whole file: if part 4 was loaded at level 3 and is
    // now 2, gains in the other parts are not written either.
    if (l[2].Level < LstShipPartsData2LevelSave || l[3].Level < LstShipPartsData3LevelSave ||
        l[4].Level < LstShipPartsData4LevelSave || l[5].Level < LstShipPartsData5LevelSave ||
        l[6].Level < LstShipPartsData6LevelSave)
        return;
    // Storage works on a copy, so the live list keeps its used length while the file gets the
    // empty slots as well.
    SaveBinary(kShipPartsFile, tag, [] {
        return NrbfRecords::WriteList(
            Storage(LstShipPartsData, LstShipPartsDataCapacity, LstShipPartsDataVersion),
            Library());
    });
}

void SaveFiles::FileLstWeaponDataSave() {
    constexpr std::string_view tag = "ClsWeaponMgr::FileLstWeaponDataSave=";
    if (WalletEmpty()) return;
    const auto& l = LstWeaponData;
    if (l.size() < 8) {
        Log(tag, "fewer than 8 weapons");
        return;
    }
    // Weapons 0, 3 and 5 are not compared, so a lower level there does not stop the save.
    if (l[1].Level < LstWeaponData1LevelSave || l[2].Level < LstWeaponData2LevelSave ||
        l[4].Level < LstWeaponData4LevelSave || l[6].Level < LstWeaponData6LevelSave ||
        l[7].Level < LstWeaponData7LevelSave)
        return;
    SaveBinary(kWeaponFile, tag, [] {
        return NrbfRecords::WriteList(
            Storage(LstWeaponData, LstWeaponDataCapacity, LstWeaponDataVersion), Library());
    });
}

// This file is text and does not pass through SaveBinary, so it needs its own path buffer and its
// own catch to report an unset folder or a failed write. It has no guard: the list is written as
// it stands, which is why ReadFileItem should have run first.
void SaveFiles::WriteFileFileItem() {
    static std::string path;
    try {
        PathInto(path, kItemFile);
        engine::DurableWriter::Get().Write(path, ItemFile::Compose(LstItemData), kItemSaveTag);
    } catch (const std::exception& e) {
        ReportSaveFailure(kItemSaveTag, e.what());
    }
}

}  // namespace starsail
