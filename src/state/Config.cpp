/*
 * Keeps the settings as text in one map and turns them into numbers and switches only when they
 * are asked for. Load empties the map and runs Apply over the shipped asset, then over the file in
 * the data folder; both go through Set, so later text overwrites earlier text key by key. The
 * built-in defaults are not stored: they are the fallbacks that the lookups return for an absent
 * key. ApplyToGameState copies values out, so it has to run again before ClsData sees a change.
 */
#include "state/Config.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"

namespace starsail {

namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

}  // namespace

Config& Config::Get() {
    static Config config;
    return config;
}

void Config::Reset() {
    values_.clear();
}

void Config::Load() {
    Reset();
    // The save folder is not set yet: a file that is refused is told on the error output.
    std::string text, error;
    auto& platform = engine::Platform::Get();
    // A missing asset is told from a refused one only by the phrase "no such file" in the error
    // text, so that wording matters here.
    if (platform.ReadAsset(std::string("config/") + kFileName, text, kMaxFileBytes, error))
        Apply(text);
    else if (error.find("no such file") == std::string::npos)
        engine::Debug::LogError("Config::Load=" + error);
    const std::string own = platform.persistentDataPath() + "/" + kFileName;
    switch (engine::Files::ReadRegular(own, kMaxFileBytes, text, error)) {
        case engine::Files::Read::Ok:
            Apply(text);
            break;
        case engine::Files::Read::Missing:
            break;
        case engine::Files::Read::Refused:
            engine::Debug::LogError("Config::Load=" + error);
            break;
    }
}

void Config::Apply(std::string_view text) {
    // A byte order mark left in place would become part of the first line's key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a further line feed `end` is npos and substr takes all that is left, so an
        // unended last line still counts. Trim also drops the '\r' of a CRLF ending.
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        // The first '=' splits the line, so "a = b=c" stores "b=c" under "a".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        Set(key, Trim(line.substr(eq + 1)));
    }
}

void Config::ApplyToGameState() const {
    ClsData::G_IsBossPlay = SailBoss();
    ClsData::G_LogLevel = LogLevel();
    ClsData::IsShowDebug = ShowDebug();
}

std::string Config::Value(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::string Config::NonEmpty(std::string_view key, std::string_view fallback) const {
    return std::string(NonEmptyView(key, fallback));
}

// The view points into the map or at the caller's fallback and must not outlive either; Reset or a
// Set of the same key invalidates it.
std::string_view Config::NonEmptyView(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() || it->second.empty() ? fallback : std::string_view(it->second);
}

void Config::Set(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

bool Config::Bool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    // The match is exact and case-sensitive: "True" yields the fallback.
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    return fallback;
}

int32_t Config::Int(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int32_t v = 0;
    const std::string& s = it->second;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number in range: "3x" and "99999999999" both yield the fallback.
    return res.ec == std::errc() && res.ptr == s.data() + s.size() ? v : fallback;
}

}  // namespace starsail
