// A headless game for scenario tests: a fresh data folder, fresh global state, the real scene,
// and fixed 1/60 s frames. Saves go to the writer's thread, as in the game: a test that looks
// at the files calls FinishWrites first.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail::testing {

class GameHarness {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    // `dataDir` empty: a new temporary folder, removed afterwards.
    explicit GameHarness(std::string language = "English", std::string dataDir = {}) {
        ownsDir_ = dataDir.empty();
        if (ownsDir_) {
            dataDir =
                (std::filesystem::temp_directory_path() /
                 ("starsail-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)))
                    .string();
            std::filesystem::remove_all(dataDir);
        }
        dir_ = dataDir;
        auto platform = std::make_unique<engine::Platform>();
        platform->SetPersistentDataPath(dir_);
        platform->SetSystemLanguage(language);
        platform->SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
        platform->SetScreenSize({1080, 1920});
        previous_ = engine::Platform::Set(std::move(platform));
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        engine::DurableWriter::Get().SetBackground(true);
        scene_ = std::make_unique<engine::Scene>();
        content::GameScene::Build(*scene_);
    }

    ~GameHarness() {
        scene_.reset();
        FinishWrites();
        engine::DurableWriter::Get().SetBackground(false);
        engine::Platform::Set(std::move(previous_));
        if (ownsDir_) std::filesystem::remove_all(dir_);
    }

    engine::Scene& scene() { return *scene_; }
    // Returns once every save queued so far is on the disk.
    static void FinishWrites() { SaveFiles::FinishWrites(); }
    const std::string& dataDir() const { return dir_; }

    // Steps whole frames until `seconds` of unscaled time have passed.
    void Run(double seconds, const engine::InputFrame& input = {}) {
        int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) scene_->Step(kStep, input);
    }

    engine::GameObject& Object(const std::string& name) {
        auto* obj = scene_->FindIncludingInactive(name);
        if (!obj) throw std::runtime_error("no object named " + name);
        return *obj;
    }
    bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }

    // Presses a button as a player would: only a button on screen can be pressed.
    bool Click(const std::string& name) {
        auto& obj = Object(name);
        auto* button = obj.GetComponent<engine::Button>();
        if (!button || !obj.activeInHierarchy()) return false;
        button->onClick.Invoke();
        return true;
    }

    // From a fresh folder to the main menu: logo, intro, start button.
    void ToMenu() {
        Run(12.5);
        if (!Click("BtnGameStart")) throw std::runtime_error("the start button is not on screen");
        Run(0.1);
    }

  private:
    static inline int counter_ = 0;
    bool ownsDir_ = false;
    std::string dir_;
    std::unique_ptr<engine::Platform> previous_;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace starsail::testing
