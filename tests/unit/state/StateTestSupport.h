// Shared set-up for the state tests: a fresh platform with a private data folder and a clock
// that does not move, a captured debug output, and game state reset around every test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"

namespace starsail::testing {

class StateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("starsail-state-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
                info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto p = std::make_unique<engine::Platform>();
        p->SetPersistentDataPath(dir_.string());
        p->SetFixedNow(engine::DateTime{2026, 12, 23, 9, 30, 5});
        oldPlatform_ = engine::Platform::Set(std::move(p));
        oldSink_ = engine::Debug::SetSink(
            [this](std::string_view text, bool) { debugLines.emplace_back(text); });
    }

    void TearDown() override {
        engine::Debug::SetSink(std::move(oldSink_));
        engine::Platform::Set(std::move(oldPlatform_));
        std::filesystem::remove_all(dir_);
        ClsData::ResetAll();
    }

    const std::filesystem::path& dir() const { return dir_; }

    std::vector<std::string> debugLines;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Platform> oldPlatform_;
    engine::Debug::Sink oldSink_;
};

}  // namespace starsail::testing
