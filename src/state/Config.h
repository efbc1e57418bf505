// The game's configuration: online identifiers, the item-file key, the library name written into
// save files, the sail-boss switch and log levels. Read from assets/config/starsail.ini, then
// from a file of the same name in the data folder, whose keys win. Plain `key = value` lines;
// '#' or ';' start a comment line; [sections] are ignored; unknown keys are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace starsail {

class Config final {
  public:
    static constexpr const char* kFileName = "starsail.ini";
    // A configuration file larger than this is refused.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // The process's configuration; it holds the built-in defaults until Load is called.
    static Config& Get();

    // The defaults, then the shipped file read through the platform's assets, then the data
    // folder's file. A file that is missing is skipped; one that is not a regular file or is
    // over kMaxFileBytes is skipped with a line on the error output naming it and why.
    void Load();
    // Back to the built-in defaults.
    void Reset();
    // Applies `key = value` lines over the present values.
    void Apply(std::string_view text);
    // Copies the switches into the game state: the sail-boss switch (ClsData::G_IsBossPlay)
    // and the log levels (ClsData::G_LogLevel, ClsData::IsShowDebug).
    void ApplyToGameState() const;

    // Any value by key; `fallback` when the key is not set.
    std::string Value(std::string_view key, std::string_view fallback = "") const;
    void Set(std::string_view key, std::string_view value);

    // Library display name of the game's record types in save files.
    std::string LibraryName() const { return std::string(LibraryNameView()); }
    // The same without a copy, valid until the configuration changes (saves in play use it).
    std::string_view LibraryNameView() const {
        return NonEmptyView("library_name", kDefaultLibraryName);
    }
    // Key text of the item file's cipher: its first 16 UTF-8 bytes are the AES-128 key.
    std::string ItemKey() const { return NonEmpty("item_key", kDefaultItemKey); }
    // Whether a sail road that ends in a boss starts the boss fight (ClsData::G_IsBossPlay).
    bool SailBoss() const { return Bool("sail_boss", false); }
    // Highest level of log messages that reach the debug output (ClsData::G_LogLevel).
    int32_t LogLevel() const { return Int("log_level", 3); }
    // Whether log messages may reach the debug output at all (ClsData::IsShowDebug).
    bool ShowDebug() const { return Bool("show_debug", true); }

    bool Bool(std::string_view key, bool fallback) const;
    int32_t Int(std::string_view key, int32_t fallback) const;
    // The value, or `fallback` when it is unset or empty.
    std::string NonEmpty(std::string_view key, std::string_view fallback) const;
    std::string_view NonEmptyView(std::string_view key, std::string_view fallback) const;

    static constexpr const char* kDefaultLibraryName =
        "Starsail, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kDefaultItemKey = "Wq3nPz7xLc9vRb2M";

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace starsail
