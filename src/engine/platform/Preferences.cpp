/*
 * Keeps settings as text in a map, backed by a file of key=value lines. Open loads the file once,
 * the getters read only the map, and each SetString or successful DeleteKey rewrites the whole
 * file through Save.
 */
#include "engine/platform/Preferences.h"

#include <exception>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"

namespace engine {

void Preferences::Open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    std::string text, error;
    // A missing file is normal on a first run and is not logged. In both cases `text` stays empty
    // and the map starts with no keys.
    if (Files::ReadRegular(path_, kMaxFileBytes, text, error) == Files::Read::Refused)
        Debug::LogError("Preferences::Open=" + error);
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t eq = line.find('=');
        // Lines with no '=' or no key are skipped. The first '=' splits the line, so "a=b=c" gives
        // the key "a" and the value "b=c".
        if (eq == std::string_view::npos || eq == 0) continue;
        values_[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        // stoi throws on text without a leading number and on one too large for an int; both give
        // the fallback. "12abc" gives 12.
        return std::stoi(it->second);
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    SetString(key, std::to_string(value));
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    // A line break in a value would split the line; keep the file one key a line.
    std::string clean;
    for (char ch : value) clean += (ch == '\n' || ch == '\r') ? ' ' : ch;
    values_[key] = clean;
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

void Preferences::Save() {
    // Before Open has given a path, values live in memory only.
    if (path_.empty()) return;
    std::string text;
    for (auto& [k, v] : values_) text.append(k).append("=").append(v).append("\n");
    try {
        Files::WriteDurable(path_, text);
    } catch (const std::exception& e) {
        // The map keeps the new value after a failed write, so the next Save tries it again.
        ++failedWrites_;
        Debug::LogError(std::string("Preferences::Save=") + e.what());
    }
}

}  // namespace engine
