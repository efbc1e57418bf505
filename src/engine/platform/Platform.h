// What the game asks of the device: folders, language, screen, clock, preferences, assets, quit.
// One instance per process; a backend installs its own, tests install one with fixed answers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Preferences.h"

namespace engine {

class Platform {
  public:
    virtual ~Platform() = default;

    static Platform& Get();
    // Installs `p` as the process's platform and returns the previous one.
    static std::unique_ptr<Platform> Set(std::unique_ptr<Platform> p);

    // The folder for everything the game keeps; created on first use.
    virtual std::string persistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::string path);
    // The device's language, in English words ("Korean", "English", ...).
    virtual std::string systemLanguage() const { return language_; }
    void SetSystemLanguage(std::string lang) { language_ = std::move(lang); }
    // Screen (or window) size in pixels.
    virtual Vector2 screenSize() const { return screen_; }
    void SetScreenSize(Vector2 s) { screen_ = s; }
    virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Local date and time; a fixed clock may be installed for tests.
    virtual DateTime Now() const;
    void SetFixedNow(std::optional<DateTime> t) { fixedNow_ = t; }

    // The bytes of a file of the game's assets (`relPath` such as "data/SpaceMap.xml"), when it
    // is a regular file of at most `maxBytes` bytes; false with the file and the reason in
    // `error` otherwise.
    virtual bool ReadAsset(const std::string& relPath, std::string& out, size_t maxBytes,
                           std::string& error) const;
    void SetAssetsPath(std::string path) { assetsPath_ = std::move(path); }
    const std::string& assetsPath() const { return assetsPath_; }

    Preferences& prefs() { return prefs_; }

    // Opens a web address in the desktop's browser through the opener a backend installed (none:
    // the address is only kept, as in a headless run).
    virtual void OpenURL(const std::string& url) {
        lastOpenedUrl_ = url;
        if (urlOpener_) urlOpener_(url);
    }
    void SetUrlOpener(std::function<void(const std::string&)> opener) {
        urlOpener_ = std::move(opener);
    }
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }
    // Whether the keyboard types into a text field (the backend shows the system's text entry
    // and keys stop acting as keys); on only while a field edits.
    void SetTextInput(bool on) { textInput_ = on; }
    bool textInput() const { return textInput_; }
    virtual void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Asks the host to load a scene again from its start (0 the start screen). The hosts have one
    // scene and do not reload it yet; the request is kept so that a test can see it.
    virtual void LoadScene(int index) { sceneLoadRequested_ = index; }
    int sceneLoadRequested() const { return sceneLoadRequested_; }

  protected:
    std::string dataPath_ = "starsail-data";
    std::string assetsPath_ = "assets";
    std::string language_ = "English";
    Vector2 screen_{540, 960};
    int targetFrameRate_ = 60;
    std::optional<DateTime> fixedNow_;
    Preferences prefs_;
    std::string lastOpenedUrl_;
    std::function<void(const std::string&)> urlOpener_;
    bool quitRequested_ = false;
    bool textInput_ = false;
    int sceneLoadRequested_ = -1;
};

// The user's data folder for starsail: $XDG_DATA_HOME/starsail, else ~/.local/share/starsail.
std::string DefaultDataFolder();
// The device language from the environment (LANG and friends): "Korean" for ko, else "English".
std::string LanguageFromEnvironment();
// The assets folder: beside the binary, else ../share/starsail from it (an installed program),
// else ./assets.
std::string FindAssetsFolder(const std::string& binaryPath);

}  // namespace engine
