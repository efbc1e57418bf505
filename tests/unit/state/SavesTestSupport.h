// Shared set-up for the save-file tests: a private save folder with a clock that does not move,
// captured debug output, the fixtures folder, and game state, lists and configuration reset
// around every test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/Config.h"
#include "state/SaveFiles.h"

namespace starsail::testing {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> AsVector(std::string_view s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The fixture save folder; fails the test when it is missing.
inline fs::path FixturesDir() {
    const fs::path p = fs::path(STARSAIL_FIXTURES_DIR) / "saves";
    if (!fs::is_directory(p)) ADD_FAILURE() << "save fixtures missing at " << p;
    return p;
}

// The fifteen binary fixtures: file name (without the leading '/') and shape name.
struct FixtureFile {
    std::string file;
    std::string shape;
    bool sharedTexts;
};
inline std::vector<FixtureFile> BinaryFixtures() {
    return {
        {"Cdsz4d17jugbmp0y7u8dazq.icfg", "PlaySetting", false},
        {"Xdwe3atYbked17ju9zSp8.icfg", "SoundSetting", false},
        {"Id4Ebnwsf8esqhc3srgp2Ws.icfg", "PlayerInfo", false},
        {"wAIDtd9Bnfws6qGc3sePgp4.icfg", "RoadCurr", true},
        {"Ux4fGYb7Mz9s2wAVwui8Mk6.icfg", "ShipCurrInfo", false},
        {"Sw2rTxC5h7vFBioAg8Ves3W.icfg", "EnemyInfoSail", false},
        {"Er3rDenmJ69ghxDz0odRb1g.icfg", "EnemyInfoTraning", true},
        {"Rts3Klr7nND9fHaW46EewPx3.icfg", "TotalKillCount", false},
        {"BsD4Rght7hYmSs9fRwpx4UaQ.icfg", "CompletedCount", false},
        {"Qzg4Vfd8Huw4NkDsw9Gre6H.icfg", "BossSuccessCount", false},
        {"Pcr2BvmW0Xx4pGeSLzq8f.icfg", "EndLessInfo", false},
        {"FvwA2Lpj8VcE5mxEsuR.icfg", "EndLessInfo2", false},
        {"Had4XmgW7klG9zpuv5Bes.icfg", "ADInfo", false},
        {"AewWs2hJt4nM6Lpd82EsxTc.icfg", "ShipParts", false},
        {"SaZwe3BQG6KlivMw1fgT9ng.icfg", "Weapons", false},
    };
}

class SavesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        Config::Get().Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("starsail-saves-" + std::to_string(getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
        auto p = std::make_unique<engine::Platform>();
        p->SetPersistentDataPath(dir_.string());
        p->SetFixedNow(engine::DateTime{2026, 12, 23, 9, 30, 5});
        oldPlatform_ = engine::Platform::Set(std::move(p));
        oldSink_ = engine::Debug::SetSink([](std::string_view, bool) {});
        ClsData::G_RootPAthpersistentDataPath = save().string();
    }

    void TearDown() override {
        engine::Debug::SetSink(std::move(oldSink_));
        engine::Platform::Set(std::move(oldPlatform_));
        fs::remove_all(dir_);
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        Config::Get().Reset();
    }

    // The data folder and the save folder inside it.
    const fs::path& dir() const { return dir_; }
    fs::path save() const { return dir_ / "Data"; }
    fs::path SavePath(std::string_view file) const {
        return save() / std::string(file.substr(file[0] == '/' ? 1 : 0));
    }

    // The lines of the error log so far.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(save() / "ErrorLog.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Copies a fixture into the save folder under its own name.
    void PutFixture(const std::string& file) {
        fs::copy_file(FixturesDir() / file, save() / file, fs::copy_options::overwrite_existing);
    }

  private:
    fs::path dir_;
    std::unique_ptr<engine::Platform> oldPlatform_;
    engine::Debug::Sink oldSink_;
};

}  // namespace starsail::testing
