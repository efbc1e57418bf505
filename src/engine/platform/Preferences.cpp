#include "engine/platform/Preferences.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {

void Preferences::Open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        values_[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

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

// Written to a temporary file and renamed, so a crash never leaves half a file.
void Preferences::Save() const {
    if (path_.empty()) return;
    std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return;
        for (auto& [k, v] : values_) out << k << '=' << v << '\n';
        out.flush();
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path_, ec);
}

}  // namespace engine
