#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

namespace fs = std::filesystem;

class HangarSavesTest : public HangarTest {
  protected:
    void SetUp() override {
        HangarTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("starsail-hangar-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ClsData::G_RootPAthpersistentDataPath = folder.string();
    }
    void TearDown() override {
        HangarTest::TearDown();
        fs::remove_all(folder);
    }

    bool Exists(std::string_view file) const {
        return fs::exists(folder / std::string(file.substr(1)));
    }

    // Forgets the lists and reads them back from the files, as a new start does.
    void Restart() {
        SaveFiles::LstShipPartsData.clear();
        SaveFiles::LstWeaponData.clear();
        mgr->FirstStart();
    }

    fs::path folder;
};

TEST_F(HangarSavesTest, FreshInstallStartsFromTheTables) {
    ClsData::BossSuccessCount.assign(50, 4);
    Restart();
    EXPECT_EQ(mgr->LstShipPartsData.size(), 12u);
    EXPECT_EQ(mgr->LstWeaponData.size(), 8u);
    EXPECT_EQ(mgr->LstShipPartsData[7].Value1, 15);
    EXPECT_EQ(mgr->LstWeaponData[0].Level, 1);
    EXPECT_EQ(ClsData::BossSuccessCount, std::vector<int32_t>(50, 0));
    EXPECT_TRUE(logLines.empty());
}

// Levels bought in the hangar are in the files, and a new start reads them back.
TEST_F(HangarSavesTest, LevelUpsAndMountsReachTheFiles) {
    ShipLevel(5);
    ClsData::PlayerInfo.Money = 10000;
    mgr->SetShipPartsDetail(4);
    mgr->ShipPartsLevelUP();
    ASSERT_TRUE(Exists(SaveFiles::kShipPartsFile));
    EXPECT_FALSE(Exists(SaveFiles::kWeaponFile));
    mgr->SetShipPartsDetail(0);
    mgr->ShipPartsLevelUP();
    ASSERT_TRUE(Exists(SaveFiles::kWeaponFile));
    mgr->IntShipPartsIdx = 1;
    mgr->SetWeaponDetailChange(1);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 7000);

    auto parts = mgr->LstShipPartsData;
    auto weapons = mgr->LstWeaponData;
    Restart();
    EXPECT_EQ(mgr->LstShipPartsData, parts);
    EXPECT_EQ(mgr->LstWeaponData, weapons);
    EXPECT_EQ(mgr->LstShipPartsData[4].Level, 1);
    EXPECT_EQ(mgr->LstShipPartsData[1].WeaponIdx, 1);
    EXPECT_EQ(mgr->LstWeaponData[0].Level, 2);
    EXPECT_EQ(SaveFiles::LstShipPartsData4LevelSave, 1);
}

// With every resource spent the files are not written (the wallet guard of the saves).
TEST_F(HangarSavesTest, EmptyWalletWritesNothing) {
    ClsData::PlayerInfo.Money = 2000;
    mgr->SetShipPartsDetail(4);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(mgr->LstShipPartsData[4].Level, 1);
    EXPECT_FALSE(Exists(SaveFiles::kShipPartsFile));
}

// A parts file with fewer parts than the game knows, but enough to load, stays short and the
// hangar keeps working with it.
TEST_F(HangarSavesTest, ShortPartsFileLoadsAndPlays) {
    Rich();
    mgr->LstShipPartsData.resize(7);
    mgr->FileLstShipPartsDataSave();
    Restart();
    ASSERT_EQ(mgr->LstShipPartsData.size(), 7u);
    mgr->SetShipPartsDetail(5);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(mgr->LstShipPartsData[5].Level, 1);
    mgr->SetShipPartsDetail(8);
    mgr->ShipPartsLevelUP();
    EXPECT_GE(ClsData::PlayerInfo.Money, 0);
}

TEST_F(HangarSavesTest, ShipLevelIsSavedBehindItsGuard) {
    ClsData::ShipCurrInfoLevelSave = 0;
    ShipLevel(3);
    ClsShipMgr::FileSetShipDataSave();
    EXPECT_TRUE(Exists(SaveFiles::kShipDataFile));
}

}  // namespace
}  // namespace starsail::test
