/*
 * Answers the game's questions about its surroundings: the clock, the assets, the data folder and
 * the language. One Platform sits behind Instance, and Get and Set both go through it, so a
 * replacement is seen from the next Get on. The free functions at the end only work out start
 * values from the environment and the binary's place; they change no Platform.
 */
#include "engine/platform/Platform.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {

namespace {
std::unique_ptr<Platform>& Instance() {
    // Built on the first call, so Get works however early it is used.
    static std::unique_ptr<Platform> p = std::make_unique<Platform>();
    return p;
}
}  // namespace

Platform& Platform::Get() {
    return *Instance();
}

std::unique_ptr<Platform> Platform::Set(std::unique_ptr<Platform> p) {
    auto old = std::move(Instance());
    // `p` must not be null, since Get dereferences it unchecked. References taken from Get before
    // this belong to the returned object and last only as long as the caller keeps it.
    Instance() = std::move(p);
    return old;
}

void Platform::SetPersistentDataPath(std::string path) {
    dataPath_ = std::move(path);
    std::error_code ec;
    // The folder has to be there before prefs_ saves, because the temporary file is made beside
    // prefs.ini. With `ec` passed, a failure here does not throw.
    std::filesystem::create_directories(dataPath_, ec);
    prefs_.Open(dataPath_ + "/prefs.ini");
}

DateTime Platform::Now() const {
    if (fixedNow_) return *fixedNow_;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto sub =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) % 1000000;
    DateTime d;
    // tm counts years from 1900 and months from 0: 126 and 11 become December 2026.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    // A microsecond is ten ticks of 100 ns, so a quarter of a second, 250000 microseconds, gives
    // 2500000.
    d.subTicks = sub.count() * 10;
    return d;
}

bool Platform::ReadAsset(const std::string& relPath, std::string& out, size_t maxBytes,
                         std::string& error) const {
    // Asset names never climb out of the assets folder.
    if (relPath.find("..") != std::string::npos) {
        error = relPath + ": not a name inside the assets folder";
        return false;
    }
    const std::string path = assetsPath_ + "/" + relPath;
    switch (Files::ReadRegular(path, maxBytes, out, error)) {
        case Files::Read::Ok:
            return true;
        case Files::Read::Missing:
            // ReadRegular leaves `error` empty for a missing file, so the message is made here;
            // for a refused one it is already filled in.
            error = path + ": no such file";
            return false;
        case Files::Read::Refused:
            return false;
    }
    return false;
}

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/starsail";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/starsail";
    return "starsail-data";
}

std::string LanguageFromEnvironment() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // The first variable with a value decides alone: LANGUAGE=en with LANG=ko_KR.UTF-8 gives
        // English.
        return s.rfind("ko", 0) == 0 ? "Korean" : "English";
    }
    return "English";
}

std::string FindAssetsFolder(const std::string& binaryPath) {
    std::error_code ec;
    // The running program's own file: a program found through PATH has no folder in argv[0].
    std::vector<std::filesystem::path> binaries;
    if (auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !ec)
        binaries.push_back(self);
    binaries.push_back(std::filesystem::path(binaryPath));
    for (const auto& binary : binaries) {
        const auto dir = binary.parent_path();
        // A bare program name has no folder to search from.
        if (dir.empty()) continue;
        // Beside the binary (the build folder), or where an installed program keeps them.
        for (const auto& candidate : {dir / "assets", dir / ".." / "share" / "starsail"})
            if (std::filesystem::is_regular_file(candidate / "data" / "SpaceMap.xml", ec))
                return candidate.lexically_normal().string();
    }
    // Reached when no candidate holds data/SpaceMap.xml. For "/usr/bin/starsail" those tried are
    // "/usr/bin/assets" and then "/usr/share/starsail".
    return "assets";
}

}  // namespace engine
