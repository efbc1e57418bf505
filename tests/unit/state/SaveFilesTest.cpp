// Loads and saves of the save folder: fall-backs, guards, log tags, temporary files and the
// copies kept of unreadable files.
#include "state/SaveFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <map>
#include <tuple>

#include "SavesTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/Files.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsShipMgr.h"
#include "state/Config.h"
#include "state/GameLimits.h"
#include "state/NrbfRecords.h"
#include "state/NrbfWriter.h"
#include "support/AllocationCount.h"

namespace starsail::testing {
namespace {

using Op = void (*)();

// Base of the tests below. SetUp plants marks in the records, a test runs one load or LoadAll, and
// Fallbacks then finds out from the records alone which fall-backs ran. It needs no hook in the
// loads, but it relies on a mark differing from what the fall-back makes, so a record that gains a
// fall-back needs a mark here, a check in Fallbacks and a name in the expected list.
class SaveFilesTest : public SavesTest {
  protected:
    // The base set-up comes first, so whatever it puts into the records is overwritten by the
    // marks and not the other way round.
    void SetUp() override {
        SavesTest::SetUp();
        Mark();
    }

    // Sentinels in every record that a load falls back for: a fall-back replaces its sentinel
    // with the record of a new game.
    static void Mark() {
        // Five plain entries differ from the fall-back's five, whose last one has Level_ 4, so the
        // length alone would not tell them apart.
        ClsData::Enemy_Info_Traning.assign(5, ClsData::Enemy_Info{});
        // One entry in the sail table is what SetEnemyInfoSail(0, 0) needs to work from. It has to
        // be there for the load's fall-back and again when Fallbacks calls it.
        ClsData::Enemy_Info_Sail_Default.assign(1, ClsData::Enemy_Info{});
        ClsData::Enemy_Info_Sail.HP_ = -7;
        ClsData::RoadCurr.GetMoney_ = -7;
        ClsData::ShipCurrInfo.HP_ = -7;
        // For the two lists, being empty is the mark: their fall-backs fill in 8 weapons and 12
        // parts.
        SaveFiles::LstWeaponData.clear();
        SaveFiles::LstShipPartsData.clear();
        // Fifty zeros are exactly what SetBossSuccessCount makes, so the -7 in the first slot is
        // the whole difference between a marked array and one that fell back.
        ClsData::BossSuccessCount.assign(50, 0);
        ClsData::BossSuccessCount[0] = -7;
        ClsData::ADInfo.assign(7, {});
        ClsData::ADInfo[0].Money_ = -7;
        ClsData::PlayerInfo.Money = -7;
    }

    // The fall-backs that ran since the last Mark, in the order of the loads: the records that
    // now hold what their fall-back makes.
    static std::vector<std::string> Fallbacks() {
        std::vector<std::string> out;
        // Copies the records, runs the fall-back on them and compares. If nothing changed, the
        // records already held the fall-back's result, so it had run before. Example: Money marked
        // -7 becomes 10000 and differs, so no name is added; Money already at 10000 with the rest
        // of the new player stays equal, and the name is added. This needs fall-backs that give
        // the same result each time.
        auto check = [&out](const char* name, auto&& init, auto&... records) {
            const auto before = std::make_tuple(records...);
            init();
            if (std::make_tuple(records...) == before) out.push_back(name);
            // Puts the copies back through references, so the next check and the test's later
            // expectations see what the loads left, not what this probe made.
            std::tie(records...) = before;
        };
        check("InitEnemyInfoTraning", ObjectMgr::InitEnemyInfoTraning, ClsData::Enemy_Info_Traning);
        // The sail's fall-back also moves the road, so RIdx is compared and restored with the sail
        // record. Left out, the probe's change to RIdx would leak into the InitRoadInfo check that
        // follows.
        check(
            "SetEnemyInfoSail(0,0)", [] { ObjectMgr::SetEnemyInfoSail(0, 0); },
            ClsData::Enemy_Info_Sail, ClsData::RoadCurr.RIdx);
        check("InitRoadInfo", ObjectMgr::InitRoadInfo, ClsData::RoadCurr);
        check(
            "SetShipData(0,1)", [] { ClsShipMgr::SetShipData(0, true); }, ClsData::ShipCurrInfo);
        // The lists' change counters count every fill, so only the lists themselves are compared.
        const auto weaponsVersion = SaveFiles::LstWeaponDataVersion;
        const auto partsVersion = SaveFiles::LstShipPartsDataVersion;
        check("InitLstWeaponData", ClsShipMgr::InitLstWeaponData, SaveFiles::LstWeaponData);
        check("InitLstShipPartsData", ClsShipMgr::InitLstShipPartsData,
              SaveFiles::LstShipPartsData);
        // Puts back the counters that the two probes above advanced.
        // FixturesLoadIntoTheGameAndSetTheirGuards calls Fallbacks first and afterwards still
        // expects the version 37 that came from the parts file.
        SaveFiles::LstWeaponDataVersion = weaponsVersion;
        SaveFiles::LstShipPartsDataVersion = partsVersion;
        check("SetBossSuccessCount", ClsShipMgr::SetBossSuccessCount, ClsData::BossSuccessCount);
        check("SetADInfoInit", ClsADMgr::SetADInfoInit, ClsData::ADInfo);
        check("InitPlayerInfo", ObjectMgr::InitPlayerInfo, ClsData::PlayerInfo);
        return out;
    }

    // The logo step's loads in their order, then the settings and the game-start loads.
    void LoadAll() {
        // The order shows in the results: the clipping test compares its log lines in exactly this
        // sequence. The sail also goes before the road, because its fall-back touches
        // RoadCurr.RIdx, which the road's load then settles.
        SaveFiles::FileEnemyInfoTraningLoad();
        SaveFiles::FileEnemyInfoSailLoad();
        SaveFiles::FileRoadInfoLoad();
        SaveFiles::FileSetShipDataLoad();
        SaveFiles::FileLstWeaponDataLoad();
        SaveFiles::FileLstShipPartsDataLoad();
        SaveFiles::FileBossSuccessLoad();
        SaveFiles::FileADInfoLoad();
        SaveFiles::FilePlayerInfoLoad();
        SaveFiles::FileKillCountLoad();
        SaveFiles::FileCompleteCountLoad();
        SaveFiles::FileSetEndLessLoad();
        SaveFiles::FileSetEndLess2Load();
        // A braced list is evaluated from left to right, so the play settings are loaded before
        // the sound settings and the pair holds their results in that order.
        settingsLoaded = {SaveFiles::FilePlaySettingLoad(), SaveFiles::FileSoundSettingLoad()};
    }

    // What Fallbacks returns when each load with a checked fall-back took it. The vectors are
    // compared whole, so the names must stand in the order of the check calls above. The kill
    // count, the completion count and the two endless records have no entry, as their loads leave
    // the record alone.
    const std::vector<std::string> fallbacks = {
        "InitEnemyInfoTraning", "SetEnemyInfoSail(0,0)", "InitRoadInfo",
        "SetShipData(0,1)",     "InitLstWeaponData",     "InitLstShipPartsData",
        "SetBossSuccessCount",  "SetADInfoInit",         "InitPlayerInfo"};

    // Results of the play and sound settings loads. These two answer with a bool, so they are
    // followed here and not in Fallbacks. Both start as true, so a pair of false values must have
    // come from the loads.
    std::pair<bool, bool> settingsLoaded{true, true};
};

// A missing file is the normal state of a first start, so it takes the fall-back without a word in
// the log.
TEST_F(SaveFilesTest, FreshInstallFallsBackEverywhereAndLogsNothing) {
    LoadAll();
    EXPECT_EQ(Fallbacks(), fallbacks);
    EXPECT_EQ(settingsLoaded, std::make_pair(false, false));
    // LogLines is not enough here: the log file itself must not have been created.
    EXPECT_FALSE(fs::exists(save() / "ErrorLog.log"));
    // A guard holds the level of the file on disk, and a save is written when the current level is
    // not below it. After a missing file it becomes 0, so a new player at level 0 can already
    // save; the closed value is -1, as the road and sail test further down shows.
    EXPECT_EQ(ClsData::RoadCurrRIdxSave, 0);
    EXPECT_EQ(ClsData::ShipCurrInfoLevelSave, 0);
    EXPECT_EQ(ClsData::Enemy_Info_SailLevelSave, 0);
    EXPECT_EQ(ClsData::Enemy_Info_TraningLevelSave, 0);
    EXPECT_EQ(ClsData::G_TotalKillCountSave, 0);
}

// An empty file is what a write cut short leaves: it is told and kept like an unreadable one,
// then falls back as a missing one does (guards included, so the next save replaces it).
TEST_F(SaveFilesTest, EmptyFilesAreLoggedAndKeptThenFallBackLikeMissingOnes) {
    for (const FixtureFile& f : BinaryFixtures()) WriteBytes(save() / f.file, "");
    LoadAll();
    EXPECT_EQ(Fallbacks(), fallbacks);
    EXPECT_EQ(settingsLoaded, std::make_pair(false, false));
    const auto lines = LogLines();
    // Exactly one line per file: no load stays silent about an empty file, and none reports it
    // twice.
    EXPECT_EQ(lines.size(), BinaryFixtures().size());
    for (const std::string& line : lines)
        EXPECT_NE(line.find(": the file is empty"), std::string::npos) << line;
    // The guards open to 0 just as for missing files, although the files exist. For the road this
    // differs from an unreadable file, which keeps the guard at -1.
    EXPECT_EQ(ClsData::RoadCurrRIdxSave, 0);
    EXPECT_EQ(ClsData::Enemy_Info_SailLevelSave, 0);
    for (const FixtureFile& f : BinaryFixtures())
        EXPECT_TRUE(fs::exists(save() / (f.file + ".unreadable"))) << f.file;
}

TEST_F(SaveFilesTest, TheFallBacksAreTheRecordsOfANewGame) {
    LoadAll();
    EXPECT_EQ(ClsData::PlayerInfo.Money, 10000);
    EXPECT_EQ(ClsData::PlayerInfo.Dia, 10);
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 0);
    EXPECT_EQ(ClsData::RoadCurr.GetMoney_, 10);
    EXPECT_EQ(ClsData::ShipCurrInfo.Level_, 0);
    EXPECT_EQ(ClsData::ShipCurrInfo.HP_, 200);
    // Equality with fifty zeros covers the length and also proves that the -7 planted in the first
    // slot is gone.
    EXPECT_EQ(ClsData::BossSuccessCount, std::vector<int32_t>(50));
    // Every slot its number and waiting time, every reward ready, the video 1200 s away.
    ASSERT_EQ(ClsData::ADInfo.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ClsData::ADInfo[i].Kind_, i);
        // Slot 0 waits 86400 s, which is 24 hours, slot 1 waits 36000 s, which is 10 hours, and
        // slots 2 to 6 wait 1200 s, which is 20 minutes.
        EXPECT_EQ(ClsData::ADInfo[i].timeStd_, i == 0 ? 86400 : (i == 1 ? 36000 : 1200)) << i;
        // A rest of 0 means the reward is ready. Slot 6 alone starts with its full waiting time
        // still to run.
        EXPECT_EQ(ClsData::ADInfo[i].timeRest_, i == 6 ? 1200 : 0) << i;
    }
    ASSERT_EQ(ClsData::Enemy_Info_Traning.size(), 5u);
    EXPECT_EQ(ClsData::Enemy_Info_Traning[4].Level_, 4);
    EXPECT_EQ(SaveFiles::LstShipPartsData.size(), 12u);
    EXPECT_EQ(SaveFiles::LstWeaponData.size(), 8u);
}

// The opposite of the fresh install: with a good file for each load, no mark may be replaced by a
// fall-back, and the values below must be the ones in the fixtures.
TEST_F(SaveFilesTest, FixturesLoadIntoTheGameAndSetTheirGuards) {
    for (const FixtureFile& f : BinaryFixtures()) PutFixture(f.file);
    LoadAll();
    // Every file was read: no record fell back (the ship and the ad slots, not in this scene,
    // take nothing).
    EXPECT_EQ(Fallbacks(), std::vector<std::string>{});
    EXPECT_EQ(settingsLoaded, std::make_pair(true, true));
    EXPECT_FALSE(fs::exists(save() / "ErrorLog.log"));

    EXPECT_EQ(ClsData::PlaySetting.JoyPos, -1);
    // The expected value has to be the float 0.1f. The double 0.1 is a different number and would
    // not compare equal.
    EXPECT_EQ(ClsData::SoundSetting.SoundVolume, 0.1f);
    // The fraction .125 is a power of two, so a double holds this amount exactly and plain
    // equality is right.
    EXPECT_EQ(ClsData::PlayerInfo.Money, 123456789.125);
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 17);
    EXPECT_EQ(ClsData::RoadCurr.IsBos_, "Y");
    EXPECT_EQ(ClsData::RoadCurrRIdxSave, 17);
    EXPECT_EQ(ClsData::ShipCurrInfoLevelSave, 23);
    // A null text in the file stays a null and does not turn into an empty string. The two must be
    // told apart, or writing the record back would change its bytes.
    EXPECT_EQ(ClsData::Enemy_Info_Sail.PlayerAutoTarget_, std::nullopt);
    EXPECT_EQ(ClsData::Enemy_Info_SailLevelSave, 17);
    ASSERT_EQ(ClsData::Enemy_Info_Traning.size(), 3u);  // a loaded array keeps its length
    EXPECT_EQ(ClsData::Enemy_Info_Traning[2].IsBos_, "Y");
    // The guard is a level, not a length: the array has three entries, yet the guard is 4. The
    // save compares it with the level of the first entry, as the training rows of WriteGuards
    // show.
    EXPECT_EQ(ClsData::Enemy_Info_TraningLevelSave, 4);
    // This is 2 to the power of 52, plus 1. A double still holds it exactly, while a float would
    // lose the last digits, so the test notices a count that was narrowed on its way.
    EXPECT_EQ(ClsData::G_TotalKillCount, 4503599627370497.0);
    // The guard equals the count after a load. The kill save needs a count above its guard, so
    // nothing is written until there is another kill.
    EXPECT_EQ(ClsData::G_TotalKillCountSave, 4503599627370497.0);
    EXPECT_EQ(ClsData::G_IsGameCompletedCount, 3);
    EXPECT_EQ(ClsData::BossSuccessCount.size(), 12u);
    // The largest 32-bit signed value, to show that a count at the very edge of the type comes
    // through.
    EXPECT_EQ(ClsData::BossSuccessCount[11], 2147483647);
    EXPECT_EQ(ClsData::EndLessInfoKillCountSave, 480);
    // The tick count is above 2 to the power of 53 and odd, so a detour through a double would
    // change it. The second number is the kind of the time, which has to survive as well.
    EXPECT_EQ(ClsData::EndLessInfo[0].WDate, (DateTimeValue{639316701031234567, 2}));
    EXPECT_EQ(ClsData::EndLessInfo2.size(), 4u);
    EXPECT_EQ(ClsData::EndLessInfo2KillCountSave, 96.5);
    EXPECT_EQ(ClsData::ADInfo[0].SDate, "20261223081530");
    EXPECT_EQ(ClsData::ADInfo[1].SDate, std::nullopt);

    EXPECT_EQ(SaveFiles::LstShipPartsData.size(), 12u);  // the size, not the storage
    // The storage of 16 is kept apart from the size of 12, because the file records both and a
    // save has to write both back.
    EXPECT_EQ(SaveFiles::LstShipPartsDataCapacity, 16);
    EXPECT_EQ(SaveFiles::LstShipPartsDataVersion, 37);
    EXPECT_EQ(SaveFiles::LstShipPartsData[8].Value2, 1e15);
    // Five of the twelve parts carry a guard, filled from the levels in the file. Others, such as
    // index 7, have none and may drop without blocking the save.
    EXPECT_EQ((std::vector<int32_t>{
                  SaveFiles::LstShipPartsData2LevelSave, SaveFiles::LstShipPartsData3LevelSave,
                  SaveFiles::LstShipPartsData4LevelSave, SaveFiles::LstShipPartsData5LevelSave,
                  SaveFiles::LstShipPartsData6LevelSave}),
              (std::vector<int32_t>{0, 7, 5, 3, 1}));
    EXPECT_EQ(SaveFiles::LstWeaponData.size(), 8u);
    // The guarded weapons are 1, 2, 4, 6 and 7. Index 3 is among those without a guard, which
    // WriteGuards uses for its last row.
    EXPECT_EQ((std::vector<int32_t>{
                  SaveFiles::LstWeaponData1LevelSave, SaveFiles::LstWeaponData2LevelSave,
                  SaveFiles::LstWeaponData4LevelSave, SaveFiles::LstWeaponData6LevelSave,
                  SaveFiles::LstWeaponData7LevelSave}),
              (std::vector<int32_t>{1, 0, 0, 0, 0}));
}

// A full round trip: load the fixtures, delete them, save, and compare bytes. It covers the parts
// that the values alone do not show, such as storage sizes, versions and null texts.
TEST_F(SaveFilesTest, SavingWhatWasLoadedWritesTheSerializersBytes) {
    for (const FixtureFile& f : BinaryFixtures()) PutFixture(f.file);
    LoadAll();
    // The ad-slot save stamps the local time; this clock matches the fixture's stamp.
    engine::Platform::Get().SetFixedNow(engine::DateTime{2026, 12, 23, 8, 15, 30});
    // With the fixtures gone, a file found below must have been written by the saves. Left in
    // place, they would pass the comparison even if a save had done nothing.
    for (const FixtureFile& f : BinaryFixtures()) fs::remove(save() / f.file);
    // These saves pass their guards because the loads set the guards to the very levels now in
    // memory, and a level equal to its guard may be written. The player fixture's money satisfies
    // the saves that want a wallet that is not empty, and the ad slots were read in this run.
    SaveFiles::FilePlaySettingSave();
    SaveFiles::FileSoundSettingSave();
    SaveFiles::FilePlayerInfoSave();
    SaveFiles::FileRoadInfoSave();
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
    SaveFiles::FileEnemyInfoTraningSave();
    ClsData::G_TotalKillCountSave = 0;  // the count has to have grown to be written
    SaveFiles::FileKillCountSave();
    SaveFiles::FileCompleteCountSave();
    SaveFiles::FileBossSuccessSave();
    SaveFiles::FileSetEndLessSave();
    SaveFiles::FileSetEndLess2Save();
    SaveFiles::FileADInfoSave();
    SaveFiles::FileLstShipPartsDataSave();
    SaveFiles::FileLstWeaponDataSave();
    EXPECT_FALSE(fs::exists(save() / "ErrorLog.log"));
    for (const FixtureFile& f : BinaryFixtures()) {
        ASSERT_TRUE(fs::exists(save() / f.file)) << f.file;
        // A save goes through a temporary file that replaces the real one, so a leftover .tmp
        // would mean the last step did not happen.
        EXPECT_FALSE(fs::exists(save() / (f.file + ".tmp"))) << f.file;
        // Files flagged sharedTexts are checked for being there and for leaving no .tmp, but not
        // byte for byte.
        if (!f.sharedTexts) {
            EXPECT_EQ(ReadBytes(save() / f.file), ReadBytes(FixturesDir() / f.file)) << f.file;
        }
    }
}

// One row per file: a stream that is not a save file is logged with the load's tag, kept as
// NAME.unreadable, and replaced by the fall-back of its table row.
struct Unreadable {
    std::string file;
    // A plain function pointer. The two settings rows use lambdas without captures, which convert
    // to it, so that they can also check the returned bool.
    Op load;
    // The text right after the time stamp. Some tags end in " Error=" and others in "=" alone, and
    // they have to match exactly.
    std::string tag;
    // Names as Fallbacks returns them. Empty for a load that leaves its record as it was.
    std::vector<std::string> fallbacks;
};

TEST_F(SaveFilesTest, UnreadableFilesAreLoggedKeptAndFallBack) {
    // clang-format off
    const std::vector<Unreadable> rows = {
        {"Er3rDenmJ69ghxDz0odRb1g.icfg", SaveFiles::FileEnemyInfoTraningLoad,
         "ClsGameInfo::FileEnemyInfoTraningLoad=", {"InitEnemyInfoTraning"}},
        {"Sw2rTxC5h7vFBioAg8Ves3W.icfg", SaveFiles::FileEnemyInfoSailLoad,
         "ObjectMgr::FileEnemyInfoSailLoad=", {"SetEnemyInfoSail(0,0)"}},
        {"wAIDtd9Bnfws6qGc3sePgp4.icfg", SaveFiles::FileRoadInfoLoad,
         "ClsGameInfo::FileRoadInfoLoad Error=", {}},
        {"Ux4fGYb7Mz9s2wAVwui8Mk6.icfg", SaveFiles::FileSetShipDataLoad,
         "ObjectMgr::FileSetShipDataLoad=", {"SetShipData(0,1)"}},
        {"SaZwe3BQG6KlivMw1fgT9ng.icfg", SaveFiles::FileLstWeaponDataLoad,
         "ClsWeaponMgr::FileLstWeaponDataLoad=", {"InitLstWeaponData"}},
        {"AewWs2hJt4nM6Lpd82EsxTc.icfg", SaveFiles::FileLstShipPartsDataLoad,
         "ClsWeaponMgr::FileLstShipPartsDataLoad=", {"InitLstShipPartsData"}},
        {"Qzg4Vfd8Huw4NkDsw9Gre6H.icfg", SaveFiles::FileBossSuccessLoad,
         "ObjectMgr::FileBossSuccessLoad=", {"SetBossSuccessCount"}},
        {"Had4XmgW7klG9zpuv5Bes.icfg", SaveFiles::FileADInfoLoad, "ClsADMgr::FileADInfoLoad=",
         {"SetADInfoInit"}},
        {"Id4Ebnwsf8esqhc3srgp2Ws.icfg", SaveFiles::FilePlayerInfoLoad,
         "ObjectMgr::FilePlayerInfoLoad=", {"InitPlayerInfo"}},
        {"Rts3Klr7nND9fHaW46EewPx3.icfg", SaveFiles::FileKillCountLoad,
         "ObjectMgr::FileKillCountLoad=", {}},
        {"BsD4Rght7hYmSs9fRwpx4UaQ.icfg", SaveFiles::FileCompleteCountLoad,
         "ObjectMgr::FileCompleteCountLoad=", {}},
        {"Pcr2BvmW0Xx4pGeSLzq8f.icfg", SaveFiles::FileSetEndLessLoad,
         "ObjectMgr::FileSetEndLessLoad=", {}},
        {"FvwA2Lpj8VcE5mxEsuR.icfg", SaveFiles::FileSetEndLess2Load,
         "ObjectMgr::FileSetEndLess2Load=", {}},
        {"Cdsz4d17jugbmp0y7u8dazq.icfg", [] { EXPECT_FALSE(SaveFiles::FilePlaySettingLoad()); },
         "ClsStart::FilePlaySettingLoad=", {}},
        {"Xdwe3atYbked17ju9zSp8.icfg", [] { EXPECT_FALSE(SaveFiles::FileSoundSettingLoad()); },
         "ClsStart::FileSoundSettingLoad=", {}},
    };
    // clang-format on
    // Any other game file is a save file of the wrong type for every row.
    const std::string wrong = ReadBytes(FixturesDir() / "BsD4Rght7hYmSs9fRwpx4UaQ.icfg");
    // The completion count's file cannot serve as the wrong content for its own load, since it
    // would be read without complaint. That one row gets the kill count's file instead.
    const std::string other = ReadBytes(FixturesDir() / "Rts3Klr7nND9fHaW46EewPx3.icfg");
    for (const Unreadable& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string content = row.file == "BsD4Rght7hYmSs9fRwpx4UaQ.icfg" ? other : wrong;
        // The log grows from row to row, so it is removed to let "exactly one line" hold for this
        // row alone.
        fs::remove(save() / "ErrorLog.log");
        // The reset has to come first. The marks, the save path and the levels are set after it,
        // so that it cannot undo them.
        ClsData::ResetAll();
        Mark();
        ClsData::G_RootPAthpersistentDataPath = save().string();
        // A road index other than 0 makes a move by the sail's fall-back visible, and shows for
        // the road's own row that its record was left alone.
        ClsData::RoadCurr.RIdx = 9;
        ClsData::EndLessInfo[0].KillCount = 5;
        WriteBytes(save() / row.file, content);
        row.load();
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match at the start only, so this is a test for a prefix. The
        // reason that follows the tag is left open.
        EXPECT_EQ(lines[0].rfind("2026-12-23 09:30:05::" + row.tag, 0), 0u) << lines[0];
        EXPECT_EQ(ReadBytes(save() / (row.file + ".unreadable")), content);
        // Comparing the whole list also proves that no other record fell back along with this one.
        EXPECT_EQ(Fallbacks(), row.fallbacks);
    }
}

// For the road and the sail, an unreadable file must not be overwritten by later progress. The
// loads leave the guards closed, and the saves have to respect that.
TEST_F(SaveFilesTest, UnreadableRoadAndSailFilesKeepTheirGuardsClosed) {
    // The file constants begin with a separator. Appending such a path with the / operator would
    // drop the save folder, so the first character is cut off.
    WriteBytes(save() / SaveFiles::kRoadInfoFile.substr(1), "garbage");
    WriteBytes(save() / SaveFiles::kEnemyInfoSailFile.substr(1), "garbage");
    // Without a sail table the sail's fall-back has no level to put the road on.
    ClsData::Enemy_Info_Sail_Default.clear();
    ClsData::RoadCurr.RIdx = 9;
    SaveFiles::FileRoadInfoLoad();
    SaveFiles::FileEnemyInfoSailLoad();
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 9);  // no fall-back: the road stays as it was
    // The value -1 means closed, not "lower than any level". Below, the level 50 is above -1 and
    // the save still writes nothing.
    EXPECT_EQ(ClsData::RoadCurrRIdxSave, -1);
    EXPECT_EQ(ClsData::Enemy_Info_SailLevelSave, -1);
    // So neither file is overwritten in this run, however far the player gets.
    ClsData::PlayerInfo.Money = 1000;
    ClsData::RoadCurr.RIdx = 50;
    ClsData::Enemy_Info_Sail.Level_ = 50;
    SaveFiles::FileRoadInfoSave();
    SaveFiles::FileEnemyInfoSailSave();
    EXPECT_EQ(ReadBytes(save() / SaveFiles::kRoadInfoFile.substr(1)), "garbage");
    EXPECT_EQ(ReadBytes(save() / SaveFiles::kEnemyInfoSailFile.substr(1)), "garbage");
}

// Files that are well formed but hold too little: lists that are too short and arrays without
// entries. Each is logged and refused like a damaged one.
TEST_F(SaveFilesTest, ShortListsAndEmptyArraysFallBack) {
    const std::string lib = Config::Get().LibraryName();
    auto put = [&](std::string_view file, const NrbfDocument& d) {
        // Builds the file with the real writer, so the stream itself is valid and only its content
        // can be the reason for the refusal.
        const auto bytes = NrbfWriter::Write(d);
        WriteBytes(SavePath(file), std::string(bytes.begin(), bytes.end()));
    };
    // The three values are the storage, the size and the version. The size decides: 6 parts are
    // short of 12, and 7 weapons are short of 8 although their storage has room for 8.
    NrbfRecords::List<struShipPartsList> parts{std::vector<struShipPartsList>(8), 6, 1};
    NrbfRecords::List<struWeaponList> weapons{std::vector<struWeaponList>(8), 7, 1};
    put(SaveFiles::kShipPartsFile, NrbfRecords::WriteList(parts, lib));
    put(SaveFiles::kWeaponFile, NrbfRecords::WriteList(weapons, lib));
    put(SaveFiles::kEnemyInfoTraningFile,
        NrbfRecords::WriteRecordArray(std::vector<ClsData::Enemy_Info>{}, lib));
    put(SaveFiles::kEndLessFile,
        NrbfRecords::WriteRecordArray(std::vector<ClsData::EndLessStru>{}, lib));
    SaveFiles::FileLstShipPartsDataLoad();
    SaveFiles::FileLstWeaponDataLoad();
    SaveFiles::FileEnemyInfoTraningLoad();
    SaveFiles::FileSetEndLessLoad();
    // The names stand in the order of the checks in Fallbacks, not in the order of the loads
    // above. The endless record has no fall-back in that list, so its length is checked instead.
    EXPECT_EQ(Fallbacks(), (std::vector<std::string>{"InitEnemyInfoTraning", "InitLstWeaponData",
                                                     "InitLstShipPartsData"}));
    // The empty array was not taken over: the record keeps its six entries, so code that uses the
    // first one still finds it.
    EXPECT_EQ(ClsData::EndLessInfo.size(), 6u);
    EXPECT_EQ(LogLines().size(), 4u);
}

// The player's load has a second stage: with a ship in the scene it turns the record into the
// ship's values. A failure there must fall back too, even though the file was read well.
TEST_F(SaveFilesTest, AFailingShipSetUpAfterThePlayerLoadFallsBack) {
    PutFixture("Id4Ebnwsf8esqhc3srgp2Ws.icfg");
    // A ship without a parts list cannot turn the record into its values.
    engine::Scene scene;
    // The Player component is what brings the second stage into play. The other tests here have no
    // player in a scene, so their loads stop at the record.
    scene.CreateObject("Player").AddComponent<Player>();
    SaveFiles::LstShipPartsData.clear();
    SaveFiles::FilePlayerInfoLoad();
    const auto lines = LogLines();
    // The set-up may log lines of its own before it gives up, so the load's line is looked for at
    // the end and the number of lines is left open.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        lines.back(),
        "2026-12-23 09:30:05::ObjectMgr::FilePlayerInfoLoad=the ship's values could not be set");
    EXPECT_EQ(Fallbacks(), std::vector<std::string>{"InitPlayerInfo"});
    // No copy is kept, because the file itself was readable and nothing in it needs to be
    // preserved.
    EXPECT_FALSE(fs::exists(save() / "Id4Ebnwsf8esqhc3srgp2Ws.icfg.unreadable"));
}

// One row per guarded save: the state set before it, and whether the file gets written.
struct Guarded {
    std::string name;
    Op save;
    std::string_view file;
    // Runs after the resets, so a row states just what differs from a fresh state. An empty body
    // means the fresh state is the case under test.
    std::function<void()> setup;
    // True when the guard lets the save through, judged by whether the file exists afterwards.
    bool written;
};

// Sets the three amounts that the wallet guards look at, together, so that none is left over from
// before. A save with this guard needs something in the wallet: 0.5 of Res1 alone is enough, while
// 0, -5 and 0 count as empty.
void Wallet(double money, double res1, double dia) {
    ClsData::PlayerInfo.Money = money;
    ClsData::PlayerInfo.Res1 = res1;
    ClsData::PlayerInfo.Dia = dia;
}

// Default entries in the numbers a load accepts, 12 parts and 8 weapons, so a list save is decided
// by the wallet and the level guards and not by a short list.
void FullLists() {
    SaveFiles::LstShipPartsData = std::vector<struShipPartsList>(12);
    SaveFiles::LstWeaponData = std::vector<struWeaponList>(8);
}

// One table for the rules on when a save may write. Most compare a level with its guard and let an
// equal level pass; the kill count has to be strictly higher. Some also want a wallet that is not
// empty, and the boss wins and the settings have no condition.
TEST_F(SaveFilesTest, WriteGuards) {
    using S = SaveFiles;
    using D = ClsData;
    // clang-format off
    const std::vector<Guarded> rows = {
        {"player: empty wallet", S::FilePlayerInfoSave, S::kPlayerInfoFile,
         [] { Wallet(0, -5, 0); }, false},
        {"player: Diamonds only", S::FilePlayerInfoSave, S::kPlayerInfoFile,
         [] { Wallet(0, 0, 1); }, true},
        {"player: Titanium only", S::FilePlayerInfoSave, S::kPlayerInfoFile,
         [] { Wallet(0, 0.5, 0); }, true},
        {"road: never read", S::FileRoadInfoSave, S::kRoadInfoFile,
         [] { Wallet(9, 0, 0); D::RoadCurr.RIdx = 40; }, false},
        {"road: behind the file", S::FileRoadInfoSave, S::kRoadInfoFile,
         [] { Wallet(9, 0, 0); D::RoadCurrRIdxSave = 5; D::RoadCurr.RIdx = 4; }, false},
        {"road: at the file", S::FileRoadInfoSave, S::kRoadInfoFile,
         [] { Wallet(9, 0, 0); D::RoadCurrRIdxSave = 5; D::RoadCurr.RIdx = 5; }, true},
        {"road: empty wallet", S::FileRoadInfoSave, S::kRoadInfoFile,
         [] { D::RoadCurrRIdxSave = 5; D::RoadCurr.RIdx = 6; }, false},
        {"ship: never read", S::FileSetShipDataSave, S::kShipDataFile,
         [] { D::ShipCurrInfo.Level_ = 30; }, false},
        {"ship: lower than read", S::FileSetShipDataSave, S::kShipDataFile,
         [] { D::ShipCurrInfoLevelSave = 7; D::ShipCurrInfo.Level_ = 6; }, false},
        {"ship: no wallet needed", S::FileSetShipDataSave, S::kShipDataFile,
         [] { D::ShipCurrInfoLevelSave = 7; D::ShipCurrInfo.Level_ = 7; }, true},
        {"sail: never read", S::FileEnemyInfoSailSave, S::kEnemyInfoSailFile,
         [] { D::Enemy_Info_Sail.Level_ = 3; }, false},
        {"sail: lower than read", S::FileEnemyInfoSailSave, S::kEnemyInfoSailFile,
         [] { D::Enemy_Info_SailLevelSave = 3; D::Enemy_Info_Sail.Level_ = 2; }, false},
        {"sail: higher", S::FileEnemyInfoSailSave, S::kEnemyInfoSailFile,
         [] { D::Enemy_Info_SailLevelSave = 3; D::Enemy_Info_Sail.Level_ = 4; }, true},
        {"training: lower", S::FileEnemyInfoTraningSave, S::kEnemyInfoTraningFile,
         [] { D::Enemy_Info_TraningLevelSave = 2; D::Enemy_Info_Traning[0].Level_ = 1; },
         false},
        {"training: same", S::FileEnemyInfoTraningSave, S::kEnemyInfoTraningFile, [] {}, true},
        {"kills: not grown", S::FileKillCountSave, S::kKillCountFile,
         [] { Wallet(1, 0, 0); D::G_TotalKillCount = 8; D::G_TotalKillCountSave = 8; }, false},
        {"kills: grown", S::FileKillCountSave, S::kKillCountFile,
         [] { Wallet(1, 0, 0); D::G_TotalKillCount = 9; D::G_TotalKillCountSave = 8; }, true},
        {"kills: empty wallet", S::FileKillCountSave, S::kKillCountFile,
         [] { D::G_TotalKillCount = 9; }, false},
        {"completions: empty wallet", S::FileCompleteCountSave, S::kCompleteCountFile, [] {},
         false},
        {"completions", S::FileCompleteCountSave, S::kCompleteCountFile, [] { Wallet(1, 0, 0); },
         true},
        {"boss wins: unguarded", S::FileBossSuccessSave, S::kBossSuccessFile, [] {}, true},
        {"endless 1: lower", S::FileSetEndLessSave, S::kEndLessFile,
         [] { D::EndLessInfoKillCountSave = 10; D::EndLessInfo[0].KillCount = 9; }, false},
        {"endless 1: same", S::FileSetEndLessSave, S::kEndLessFile,
         [] { D::EndLessInfoKillCountSave = 10; D::EndLessInfo[0].KillCount = 10; }, true},
        {"endless 2: lower", S::FileSetEndLess2Save, S::kEndLess2File,
         [] { D::EndLessInfo2KillCountSave = 10; D::EndLessInfo2[0].KillCount = 9; }, false},
        {"endless 2: higher", S::FileSetEndLess2Save, S::kEndLess2File,
         [] { D::EndLessInfo2KillCountSave = 10; D::EndLessInfo2[0].KillCount = 11; }, true},
        {"ad slots: not read in this run", S::FileADInfoSave, S::kADInfoFile, [] {}, false},
        {"ad slots: read", S::FileADInfoSave, S::kADInfoFile, [] { S::ADInfoRead = true; },
         true},
        {"settings: unguarded", S::FilePlaySettingSave, S::kPlaySettingFile, [] {}, true},
        {"sound: unguarded", S::FileSoundSettingSave, S::kSoundSettingFile, [] {}, true},
        {"parts: empty wallet", S::FileLstShipPartsDataSave, S::kShipPartsFile, FullLists,
         false},
        {"parts: a part below its file", S::FileLstShipPartsDataSave, S::kShipPartsFile,
         [] { FullLists(); Wallet(1, 0, 0); S::LstShipPartsData5LevelSave = 1; }, false},
        {"parts: only unguarded parts lower", S::FileLstShipPartsDataSave, S::kShipPartsFile,
         [] { FullLists(); Wallet(1, 0, 0); S::LstShipPartsData[7].Level = -3; }, true},
        {"weapons: a weapon below its file", S::FileLstWeaponDataSave, S::kWeaponFile,
         [] { FullLists(); Wallet(1, 0, 0); S::LstWeaponData7LevelSave = 1; }, false},
        {"weapons: only unguarded weapons lower", S::FileLstWeaponDataSave, S::kWeaponFile,
         [] { FullLists(); Wallet(1, 0, 0); S::LstWeaponData[3].Level = -3; }, true},
    };
    // clang-format on
    for (const Guarded& row : rows) {
        SCOPED_TRACE(row.name);
        ClsData::ResetAll();
        // The guards live in both classes: RoadCurrRIdxSave is in ClsData, while ADInfoRead and
        // the list levels are in SaveFiles. Resetting just one would carry an open guard into the
        // next row.
        SaveFiles::ResetAll();
        ClsData::G_RootPAthpersistentDataPath = save().string();
        // Several rows share a file, so the one written by an earlier row has to go before
        // existence can say anything about this row.
        fs::remove(SavePath(row.file));
        row.setup();
        row.save();
        EXPECT_EQ(fs::exists(SavePath(row.file)), row.written);
        // A save held back by its guard is normal and must not appear in the log as a failure.
        EXPECT_FALSE(fs::exists(save() / "ErrorLog.log"));
    }
}

// A successful write raises the guard to the count just written. With 12 kills the first save
// writes and sets the guard to 12; the second finds 12 not above 12 and leaves the file missing.
TEST_F(SaveFilesTest, TheKillGuardFollowsEachWrite) {
    Wallet(1, 0, 0);
    ClsData::G_TotalKillCount = 12;
    SaveFiles::FileKillCountSave();
    EXPECT_EQ(ClsData::G_TotalKillCountSave, 12);
    fs::remove(SavePath(SaveFiles::kKillCountFile));
    SaveFiles::FileKillCountSave();  // not grown since the last write
    EXPECT_FALSE(fs::exists(SavePath(SaveFiles::kKillCountFile)));
}

TEST_F(SaveFilesTest, TheAdSaveStampsTheLocalTime) {
    SaveFiles::ADInfoRead = true;
    SaveFiles::FileADInfoSave();
    // Fourteen digits for year, month, day, hour, minute and second, taken from the fixed clock
    // that also stamps the log lines with 2026-12-23 09:30:05.
    EXPECT_EQ(ClsData::ADInfo[0].SDate, "20261223093005");
    // Clears the stamp in memory, so that the value expected next can only have come from the
    // file.
    ClsData::ADInfo[0].SDate.reset();
    SaveFiles::FileADInfoLoad();
    EXPECT_EQ(ClsData::ADInfo[0].SDate, "20261223093005");
}

TEST_F(SaveFilesTest, ListsKeepTheirStorageAndGrowLikeAList) {
    FullLists();
    Wallet(1, 0, 0);
    SaveFiles::FileLstShipPartsDataSave();
    SaveFiles::FileLstWeaponDataSave();
    SaveFiles::LstShipPartsData.clear();
    SaveFiles::FileLstShipPartsDataLoad();
    SaveFiles::FileLstWeaponDataLoad();
    EXPECT_EQ(SaveFiles::LstShipPartsData.size(), 12u);
    EXPECT_EQ(SaveFiles::LstShipPartsDataCapacity, 16);  // 4, 8, 16 as elements were added
    // Eight weapons fit the storage exactly after growing from 4 to 8, so no further step is
    // taken.
    EXPECT_EQ(SaveFiles::LstWeaponDataCapacity, 8);
    // The growth rule on its own: nothing for an empty list, then 4, then doubling until the size
    // fits. Nine entries do not fit in 8, so they get 16.
    EXPECT_EQ(SaveFiles::GrownCapacity(0), 0);
    EXPECT_EQ(SaveFiles::GrownCapacity(1), 4);
    EXPECT_EQ(SaveFiles::GrownCapacity(9), 16);
}

// Every save whose guards pass, with its failure tag. A folder standing where the file should go
// makes the write fail: one line on the error output, the same in the error log, the failure
// counted, and no temporary file left behind.
TEST_F(SaveFilesTest, AFailedSaveIsToldWithItsTagAndLeavesNothingBehind) {
    using S = SaveFiles;
    // clang-format off
    const std::vector<std::tuple<Op, std::string_view, std::string>> rows = {
        {S::FilePlaySettingSave, S::kPlaySettingFile, "ObjectMgr::FilePlaySettingSave Error="},
        {S::FileSoundSettingSave, S::kSoundSettingFile, "ObjectMgr::FileSoundSettingSave Error="},
        {S::FilePlayerInfoSave, S::kPlayerInfoFile, "ClsGameInfo::FilePlayerInfoSave="},
        {S::FileRoadInfoSave, S::kRoadInfoFile, "ClsGameInfo::FileRoadInfoSave Error="},
        {S::FileSetShipDataSave, S::kShipDataFile, "ClsShipMgr::FileSetShipDataSave Error="},
        {S::FileEnemyInfoSailSave, S::kEnemyInfoSailFile, "ObjectMgr::FileEnemyInfoSailSave="},
        {S::FileEnemyInfoTraningSave, S::kEnemyInfoTraningFile,
         "ClsGameInfo::FileEnemyInfoTraningSave="},
        {S::FileKillCountSave, S::kKillCountFile, "ClsGameInfo::FileKillCountSave="},
        {S::FileCompleteCountSave, S::kCompleteCountFile, "ClsGameInfo::FileCompleteCountSave="},
        {S::FileBossSuccessSave, S::kBossSuccessFile, "ObjectMgr::FileBossSuccessSave="},
        {S::FileSetEndLessSave, S::kEndLessFile, "WaveNew::FileSetEndLessSave Error="},
        {S::FileSetEndLess2Save, S::kEndLess2File, "WaveNew::FileSetEndLess2Save Error="},
        {S::FileADInfoSave, S::kADInfoFile, "ClsADMgr::FileADInfoSave="},
        {S::FileLstShipPartsDataSave, S::kShipPartsFile,
         "ClsWeaponMgr::FileLstShipPartsDataSave="},
        {S::FileLstWeaponDataSave, S::kWeaponFile, "ClsWeaponMgr::FileLstWeaponDataSave="},
    };
    // Opens the guards for the whole table: a wallet that is not empty, levels of 0 in place of
    // the closed ones, a kill count above its guard, ad slots counted as read, and full lists.
    // Each save then gets as far as the write, which is where it has to fail.
    Wallet(1, 0, 0);
    ClsData::RoadCurrRIdxSave = ClsData::ShipCurrInfoLevelSave = 0;
    ClsData::Enemy_Info_SailLevelSave = 0;
    ClsData::G_TotalKillCount = 1;
    SaveFiles::ADInfoRead = true;
    FullLists();
    std::vector<std::string> errors;
    // The sink keeps a reference to the local vector, so it must not be called once this test has
    // returned.
    engine::Debug::SetSink([&errors](std::string_view text, bool isError) {
        if (isError) errors.emplace_back(text);
    });
    int32_t failed = 0;
    // The name save bound here hides the fixture's method of the same name. Inside the loop save()
    // runs the row's operation, and the folder has to be asked for with this->save().
    for (const auto& [save, file, tag] : rows) {
        SCOPED_TRACE(tag);
        fs::remove(this->save() / "ErrorLog.log");
        errors.clear();
        // The entry inside matters: a folder that is not empty cannot be replaced by renaming a
        // file over it, so the write fails in its last step, after the temporary file was made.
        fs::create_directories(SavePath(file) / "in-the-way");
        save();
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("2026-12-23 09:30:05::" + tag, 0), 0u) << lines[0];
        ASSERT_EQ(errors.size(), 1u);
        // The error output has the same tag and reason as the log line but no time stamp, so the
        // tag stands at the very start.
        EXPECT_EQ(errors[0].rfind(tag + "cannot replace " + SavePath(file).string(), 0), 0u)
            << errors[0];
        // The counter runs on through the rows: 1 after the first failure, 2 after the second. A
        // save that counted twice or not at all would show at once.
        EXPECT_EQ(SaveFiles::FailedSaves(), ++failed);
        // The failed save must also leave alone what stood in its way.
        EXPECT_TRUE(fs::exists(SavePath(file) / "in-the-way"));
        fs::remove_all(SavePath(file));
    }
    for (const auto& e : fs::directory_iterator(save()))
        EXPECT_FALSE(engine::Files::IsTemporaryName(e.path().filename().string())) << e.path();
    // The window says so once a run, however many saves fail.
    EXPECT_TRUE(SaveFiles::TakeFailureNotice());
    EXPECT_FALSE(SaveFiles::TakeFailureNotice());
}

// The ship's level is saved after a kill in play: once the first save is written, the next
// allocates nothing and still writes the serializer's bytes for the new values; a changed
// library name is not missed by the kept document.
TEST_F(SaveFilesTest, ARepeatedRecordSaveAllocatesNothingAndWritesTheNewValues) {
    // The reference bytes come from a document built from scratch, so they do not depend on the
    // one the save keeps. It is called after the measurement, as it allocates itself.
    auto expected = [] {
        const auto bytes = NrbfWriter::Write(
            NrbfRecords::WriteRecord(ClsData::ShipCurrInfo, Config::Get().LibraryName()));
        return std::string(bytes.begin(), bytes.end());
    };
    ClsData::ShipCurrInfoLevelSave = 0;
    ClsData::ShipCurrInfo.Level_ = 3;
    // The first save may allocate: it builds the document and the buffers that the next one uses
    // again.
    SaveFiles::FileSetShipDataSave();
    // Both values change, so a save that wrote its kept document without refilling it would
    // produce the old bytes and fail the comparison.
    ClsData::ShipCurrInfo.Level_ = 4;
    ClsData::ShipCurrInfo.GetScore_ = 12.5;
    // The two readings enclose nothing but the save, so whatever else the test allocates does not
    // count.
    const long before = testsupport::AllocationCount();
    SaveFiles::FileSetShipDataSave();
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    EXPECT_EQ(ReadBytes(SavePath(SaveFiles::kShipDataFile)), expected());

    Config::Get().Set("library_name", "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    SaveFiles::FileSetShipDataSave();
    EXPECT_EQ(ReadBytes(SavePath(SaveFiles::kShipDataFile)), expected());
    // The configuration is shared by the whole program, so the changed name must not stay behind
    // for other tests.
    Config::Get().Reset();
}

// RefillRecord answers true when it could put new values into an existing document, and false when
// the caller has to build a new one. The cases cover another library, another record type and a
// document with nothing in it.
TEST_F(SaveFilesTest, ARecordDocumentIsRefilledOnlyWhenItHasTheRecordsShape) {
    const std::string lib = Config::Get().LibraryName();
    NrbfDocument ship = NrbfRecords::WriteRecord(ClsData::ShipCurrInfo, lib);
    EXPECT_TRUE(NrbfRecords::RefillRecord(ship, ClsData::ShipCurrInfo, lib));
    EXPECT_FALSE(NrbfRecords::RefillRecord(ship, ClsData::ShipCurrInfo, "Another"));
    EXPECT_FALSE(NrbfRecords::RefillRecord(ship, ClsData::PlayerInfo, lib));
    NrbfDocument empty;
    EXPECT_FALSE(NrbfRecords::RefillRecord(empty, ClsData::ShipCurrInfo, lib));
    // A record with texts is written anew each time: its texts are objects of their own.
    NrbfDocument road = NrbfRecords::WriteRecord(ClsData::RoadCurr, lib);
    // Refused although type and library both match: the road record contains texts, and that alone
    // rules out a refill.
    EXPECT_FALSE(NrbfRecords::RefillRecord(road, ClsData::RoadCurr, lib));
}

TEST_F(SaveFilesTest, WithoutASaveFolderNothingIsReadOrWrittenAtTheRoot) {
    // With an empty folder name, joining it to a file constant would give a path directly under
    // the root of the file system. Loads have to treat this as a missing file, and saves have to
    // do nothing.
    ClsData::G_RootPAthpersistentDataPath = std::string();
    ClsData::PlayerInfo.Money = 5;
    SaveFiles::FilePlayerInfoLoad();  // missing: falls back
    EXPECT_EQ(ClsData::PlayerInfo.Money, 10000);
    // Money above 0 opens the wallet guard, so the missing folder is the one thing left that can
    // stop the save.
    ClsData::PlayerInfo.Money = 5;
    SaveFiles::FilePlayerInfoSave();
    EXPECT_FALSE(fs::exists(std::string(SaveFiles::kPlayerInfoFile)));
}

// A save file that is not a small regular file is refused without being waited on or read
// without end: logged with the load's tag, the file and the reason, and the fall-back taken. An
// oversized file is moved aside (a copy would be as large); anything else stays where it is.
TEST_F(SaveFilesTest, SavesThatAreNotSmallRegularFilesAreRefusedNamingTheFile) {
    const fs::path player = SavePath(SaveFiles::kPlayerInfoFile);
    const fs::path road = SavePath(SaveFiles::kRoadInfoFile);
    const fs::path ship = SavePath(SaveFiles::kShipDataFile);
    const fs::path items = SavePath(SaveFiles::kItemFile);
    // Opening a FIFO to read normally waits until someone writes to it, so the load has to look at
    // the kind of file before it opens it.
    ASSERT_EQ(::mkfifo(player.c_str(), 0644), 0);
    // Reading /dev/zero never comes to an end. It is reached through a link, so the check has to
    // look at the target and not at the link.
    fs::create_symlink("/dev/zero", road);
    // One byte over the limit, the smallest size that has to be refused.
    WriteBytes(ship, std::string(SaveFiles::kMaxSaveBytes + 1, '\0'));
    fs::create_directories(items);
    const auto start = std::chrono::steady_clock::now();
    SaveFiles::FilePlayerInfoLoad();
    SaveFiles::FileRoadInfoLoad();
    SaveFiles::FileSetShipDataLoad();
    SaveFiles::ReadFileItem();
    // A generous bound for four refusals. It fails if one of the loads reads on for long before
    // giving up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Four loads were refused but two names appear: the road's load leaves its record alone, and
    // ReadFileItem has no check in Fallbacks.
    EXPECT_EQ(Fallbacks(), (std::vector<std::string>{"SetShipData(0,1)", "InitPlayerInfo"}));
    const auto lines = LogLines();
    // The start of each message, up to the file's path, and a part of its reason. The lines are
    // compared in the order of the loads above. The limit of 262144 bytes is 256 KiB.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ObjectMgr::FilePlayerInfoLoad=" + player.string(), "a FIFO, not a regular file"},
        {"ClsGameInfo::FileRoadInfoLoad Error=" + road.string(), "a device, not a regular file"},
        {"ObjectMgr::FileSetShipDataLoad=" + ship.string(), "bytes, more than the 262144"},
        {"ClsItemCreate::ReadFileItem=" + items.string(), "a folder, not a regular file"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find("::" + expected[i].first + ": "), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(expected[i].second), std::string::npos) << lines[i];
    }
    // The oversized file was moved, not copied: the old name is gone and the kept file has the
    // full size. The FIFO, in contrast, stays in place and gets no .unreadable beside it.
    EXPECT_FALSE(fs::exists(ship));
    EXPECT_EQ(fs::file_size(ship.string() + ".unreadable"), SaveFiles::kMaxSaveBytes + 1);
    EXPECT_TRUE(fs::is_fifo(player));
    EXPECT_FALSE(fs::exists(player.string() + ".unreadable"));
}

// Counts in a save that drive a loop or an allocation are clipped to what the game can show,
// each clip logged; counts within bounds (the fixtures') are left alone.
TEST_F(SaveFilesTest, CountsFromTheSavesAreClippedToWhatTheGameShows) {
    const std::string lib = Config::Get().LibraryName();
    auto put = [&](std::string_view file, const NrbfDocument& d) {
        const auto bytes = NrbfWriter::Write(d);
        WriteBytes(SavePath(file), std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                    bytes.size()));
    };
    ClsData::Enemy_Info sail;
    sail.ResponCnt_ = 100000000;
    sail.BombCnt_ = 2147483647;
    put(SaveFiles::kEnemyInfoSailFile, NrbfRecords::WriteRecord(sail, lib));
    // Nine entries against a limit of five. The negative count sits in the first entry, which
    // survives the cut, so both clips happen on the same file.
    std::vector<ClsData::Enemy_Info> window(9);
    window[0].ResponCnt_ = -4;
    put(SaveFiles::kEnemyInfoTraningFile, NrbfRecords::WriteRecordArray(window, lib));
    ClsData::RoadInfoS road;
    road.BombCnt_ = 1000;
    put(SaveFiles::kRoadInfoFile, NrbfRecords::WriteRecord(road, lib));
    put(SaveFiles::kADInfoFile,
        NrbfRecords::WriteRecordArray(std::vector<ClsData::ADInfoStru>(20), lib));
    put(SaveFiles::kBossSuccessFile, NrbfRecords::WriteInt32Array(std::vector<int32_t>(70, 1)));
    // Size and storage are both too large and are clipped separately, 40 to 8 and 64 to 8, which
    // gives two log lines. Clipping the size alone would still leave the large storage to be
    // allocated.
    NrbfRecords::List<struWeaponList> weapons;
    weapons.items.resize(64);
    weapons.size = 40;
    put(SaveFiles::kWeaponFile, NrbfRecords::WriteList(weapons, lib));
    LoadAll();
    EXPECT_EQ(ClsData::Enemy_Info_Sail.ResponCnt_, GameLimits::kMaxResponCnt);
    EXPECT_EQ(ClsData::Enemy_Info_Sail.BombCnt_, GameLimits::kMaxBombCnt);
    ASSERT_EQ(ClsData::Enemy_Info_Traning.size(), GameLimits::kTraningLevels);
    // The lower bound: a negative count becomes 0 and is not raised to the maximum.
    EXPECT_EQ(ClsData::Enemy_Info_Traning[0].ResponCnt_, 0);
    EXPECT_EQ(ClsData::RoadCurr.BombCnt_, GameLimits::kMaxBombCnt);
    EXPECT_EQ(ClsData::ADInfo.size(), GameLimits::kADSlots);
    EXPECT_EQ(ClsData::BossSuccessCount.size(), GameLimits::kBossCount);
    EXPECT_EQ(SaveFiles::LstWeaponData.size(), GameLimits::kWeapons);
    EXPECT_EQ(SaveFiles::LstWeaponDataCapacity, 8);
    std::vector<std::string> clips;
    // Cuts off the time stamp. The time has single colons, so the first "::" is the one behind it,
    // and the "::" inside the tag is kept.
    for (const std::string& line : LogLines())
        clips.push_back(line.substr(line.find("::") + 2));
    // The order is that of LoadAll, and within one file the order of its checks. Files that were
    // not put there are missing and add no line.
    EXPECT_EQ(clips, (std::vector<std::string>{
                         "ClsGameInfo::FileEnemyInfoTraningLoad: length 9 clipped to 5",
                         "ClsGameInfo::FileEnemyInfoTraningLoad: ResponCnt -4 clipped to 0",
                         "ObjectMgr::FileEnemyInfoSailLoad: ResponCnt 100000000 clipped to 10",
                         "ObjectMgr::FileEnemyInfoSailLoad: BombCnt 2147483647 clipped to 36",
                         "ClsGameInfo::FileRoadInfoLoad: BombCnt 1000 clipped to 36",
                         "ClsWeaponMgr::FileLstWeaponDataLoad: _size 40 clipped to 8",
                         "ClsWeaponMgr::FileLstWeaponDataLoad: length 64 clipped to 8",
                         "ObjectMgr::FileBossSuccessLoad: length 70 clipped to 50",
                         "ClsADMgr::FileADInfoLoad: length 20 clipped to 7"}));
}

// While the game runs, saves go to the writer's thread: the file is there once the writes are
// finished, and a failure comes back on the game's thread with its tag, told and counted.
TEST_F(SaveFilesTest, InTheBackgroundSavesAreQueuedAndTheirFailuresToldOnTheGamesThread) {
    std::vector<std::string> errors;
    engine::Debug::SetSink([&errors](std::string_view text, bool isError) {
        if (isError) errors.emplace_back(text);
    });
    // From here on a save only hands its bytes to the writer, so neither the file nor a failure
    // can be expected right after the call.
    engine::DurableWriter::Get().SetBackground(true);
    Wallet(7, 0, 0);
    ClsData::RoadCurrRIdxSave = 0;
    ClsData::RoadCurr.RIdx = 3;
    ClsData::G_TotalKillCount = 5;
    SaveFiles::ADInfoRead = true;
    // Blocks the kill count alone, so one failure among several queued writes has to be matched to
    // its own tag while the others succeed.
    fs::create_directories(SavePath(SaveFiles::kKillCountFile) / "in-the-way");
    SaveFiles::SaveProgress();
    // Waits for the queued writes and brings their failures back to this thread. The checks below
    // depend on it; without it they would race with the writer.
    SaveFiles::FinishWrites();
    // The writer is shared, so it is set back before the checks: a failed ASSERT returns early and
    // would leave it in the background for later tests. It also makes the last save below a direct
    // one.
    engine::DurableWriter::Get().SetBackground(false);
    for (std::string_view file :
         {SaveFiles::kPlayerInfoFile, SaveFiles::kRoadInfoFile, SaveFiles::kADInfoFile})
        EXPECT_TRUE(fs::is_regular_file(SavePath(file))) << file;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ClsGameInfo::FileKillCountSave=cannot replace ", 0), 0u)
        << errors[0];
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(SaveFiles::FailedSaves(), 1);
    // The kill count that did not reach the disk is tried again at the next save.
    EXPECT_EQ(ClsData::G_TotalKillCountSave, 0);
    fs::remove_all(SavePath(SaveFiles::kKillCountFile));
    SaveFiles::FileKillCountSave();
    EXPECT_TRUE(fs::is_regular_file(SavePath(SaveFiles::kKillCountFile)));
}

}  // namespace
}  // namespace starsail::testing
