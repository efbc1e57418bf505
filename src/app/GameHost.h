// The running game as the script driver sees it: objects by name, their place on the screen,
// their texts, screenshots and the state dump.
#pragma once

#include <string>

#include "app/ScriptDriver.h"
#include "engine/backends/sdl/SdlInput.h"

namespace engine {
class Backend;
class Scene;
}  // namespace engine

namespace starsail::app {

class GameHost final : public ScriptHost {
  public:
    GameHost(engine::Scene& scene, engine::Backend& backend, std::string screenshotDir)
        : scene_(scene), backend_(backend), screenshotDir_(std::move(screenshotDir)) {}

    engine::GameObject* FindObject(const std::string& name) override;
    bool ScreenCentre(engine::GameObject& obj, engine::Vector2& pixels) override;
    float PixelsPerCanvasUnit() override;
    std::optional<std::string> TextOf(engine::GameObject& obj) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool DumpState(const std::string& path, std::string& error) override;
    bool DumpTexts(const std::string& path, std::string& error) override;
    double Realtime() override;
    bool Key(const std::string& name, engine::InputFrame& input, std::string& error) override;
    bool PadButton(const std::string& name, bool down, std::string& error) override;
    bool PadAxis(const std::string& name, float value, std::string& error) override;

    // The game controllers: real ones in a window, a virtual one for scripts. Read each frame.
    engine::SdlPads& pads() { return pads_; }

    // A relative file name goes into the screenshot folder.
    std::string ScreenshotPath(const std::string& name) const;

  private:
    engine::Scene& scene_;
    engine::Backend& backend_;
    std::string screenshotDir_;
    engine::SdlPads pads_;
};

// Writes the state dump to `path`; false with a message when the file cannot be written.
bool WriteStateDump(const std::string& path, std::string& error);
// Every text shown on the scene's canvases as a JSON array of {"name", "text"}.
std::string ShownTextsJson(const engine::Scene& scene);

}  // namespace starsail::app
