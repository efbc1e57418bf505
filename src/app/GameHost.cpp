/*
 * Carries out the requests of the script driver on the live scene, the backend and the virtual
 * controller. Objects are looked up by name, and their rectangles are taken through their canvas
 * to screen pixels, where pointer events are placed. Requests that can fail with a reason return
 * false and put it in error, and the script driver adds the script line to it.
 */
#include "app/GameHost.h"

#include <filesystem>
#include <fstream>

#include "engine/backends/Backend.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "state/JsonWriter.h"
#include "state/StateDump.h"

namespace starsail::app {

engine::GameObject* GameHost::FindObject(const std::string& name) {
    // An active object of that name wins over an inactive one of the same name.
    if (auto* active = scene_.Find(name)) return active;
    return scene_.FindIncludingInactive(name);
}

// Goes in two steps, from the object's own rectangle to its canvas and from the canvas to the
// screen. An object outside a canvas has no such place, and pixels is then left untouched.
bool GameHost::ScreenCentre(engine::GameObject& obj, engine::Vector2& pixels) {
    auto placed = engine::RectTransform::Resolve(obj);
    if (!placed.canvas) return false;
    engine::Vector2 canvasPoint = placed.toCanvas.Apply(placed.rect.center());
    pixels = placed.canvas->canvasToScreen().Apply(canvasPoint);
    return true;
}

// Looks for the object named "Canvas" and falls back to 1 without it. With a factor of 0.5, a drag
// of 100 canvas units covers 50 pixels.
float GameHost::PixelsPerCanvasUnit() {
    auto* canvasObj = scene_.Find("Canvas");
    auto* canvas = canvasObj ? canvasObj->GetComponent<engine::Canvas>() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.f;
}

std::optional<std::string> GameHost::TextOf(engine::GameObject& obj) {
    auto* text = obj.GetComponent<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

// With the folder "shots", "a.png" becomes "shots/a.png"; without a folder the name is used as
// given.
std::string GameHost::ScreenshotPath(const std::string& name) const {
    std::filesystem::path p(name);
    if (p.is_absolute() || screenshotDir_.empty()) return name;
    return (std::filesystem::path(screenshotDir_) / p).string();
}

bool GameHost::Screenshot(const std::string& name, std::string& error) {
    if (!backend_.drawsFrames()) {
        error = "screenshot needs a drawn frame: run with --offscreen or in a window";
        return false;
    }
    std::string path = ScreenshotPath(name);
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code keeps a failure here from throwing; it is not examined, and the save below
    // decides the result.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!backend_.SaveScreenshot(path)) {
        error = "could not write the screenshot " + path;
        return false;
    }
    return true;
}

bool GameHost::DumpState(const std::string& path, std::string& error) {
    return WriteStateDump(path, error);
}

bool GameHost::DumpTexts(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A file that did not open skips the writing and ends in the same message below.
    if (out) out << ShownTextsJson(scene_);
    if (!out) {
        error = "could not write the text dump " + path;
        return false;
    }
    return true;
}

// An array of objects, not a map by name, so several shown texts with the same name all keep their
// entry.
std::string ShownTextsJson(const engine::Scene& scene) {
    JsonWriter w;
    w.BeginArray();
    for (const auto& shown : engine::ui::ShownTexts(scene)) {
        w.BeginObject();
        w.Key("name");
        w.Value(shown.name);
        w.Key("text");
        w.Value(shown.text);
        w.EndObject();
    }
    w.EndArray();
    return w.Finish();
}

double GameHost::Realtime() {
    return scene_.time().realtime;
}

bool WriteStateDump(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << DumpStateJson();
    if (!out) {
        error = "could not write the state dump " + path;
        return false;
    }
    return true;
}

bool GameHost::Key(const std::string& name, engine::InputFrame& input, std::string& error) {
    // The back key by its own word, as older scripts write it.
    if (name == "back") {
        input.back = true;
        return true;
    }
    if (engine::SdlKeys::ApplyNamed(name, input)) return true;
    error = "the game has no use for the key '" + name + "'";
    return false;
}

// The virtual controller is asked for before each use, so a script needs no command of its own to
// plug it in.
bool GameHost::PadButton(const std::string& name, bool down, std::string& error) {
    if (!pads_.AttachVirtual(error)) return false;
    if (pads_.SetVirtualButton(name, down)) return true;
    error = "no controller button '" + name + "'";
    return false;
}

bool GameHost::PadAxis(const std::string& name, float value, std::string& error) {
    if (!pads_.AttachVirtual(error)) return false;
    if (pads_.SetVirtualAxis(name, value)) return true;
    error = "no controller axis '" + name + "'";
    return false;
}

}  // namespace starsail::app
