// Key-value preferences kept in a small text file ("key=value" lines) in the data folder, replaced
// durably on every change (Files::WriteDurable). A write that fails is told on the error output
// and counted.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Preferences final {
  public:
    // A preferences file larger than this is not read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // Reads `path` if it exists (a file that is not a regular one or is too large is told on
    // the error output and left out); every Set writes the file again.
    void Open(std::string path);

    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Writes of the file that failed since the process started.
    int failedWrites() const { return failedWrites_; }

  private:
    void Save();

    std::string path_;
    std::map<std::string, std::string> values_;
    int failedWrites_ = 0;
};

}  // namespace engine
