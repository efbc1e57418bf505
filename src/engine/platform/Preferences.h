// Key-value preferences kept in a small text file ("key=value" lines) in the data folder.
#pragma once

#include <map>
#include <string>

namespace engine {

class Preferences final {
public:
    // Reads `path` if it exists; every Set writes the file again.
    void Open(std::string path);

    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

private:
    void Save() const;

    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
