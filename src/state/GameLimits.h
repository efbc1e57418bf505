// The most of each thing the game can show or use, for the counts that come from the tables and
// the save files: a count beyond them would drive a loop or an allocation past anything on
// screen (a wave of a hundred million enemies, a scatter of two billion shots). Readers clip to
// these and say so in the error log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace starsail {

class GameLimits final {
  public:
    static constexpr int32_t kMaxResponCnt = 10;  // enemies sent at once by one wave step
    static constexpr int32_t kMaxBombCnt = 36;    // shots of one scatter bomb, 10 degrees apart

    // Array lengths of the save files: the rows and slots the game has.
    static constexpr size_t kTraningLevels = 5;  // the training window
    static constexpr size_t kBossCount = 50;     // boss-challenge levels
    static constexpr size_t kEndLessRows = 6;    // best results of an endless mode
    static constexpr size_t kADSlots = 7;        // ad-reward slots
    static constexpr size_t kShipParts = 12;
    static constexpr size_t kWeapons = 8;

    // `value` clipped into [lo, hi]; a clip is logged as "<where>: <name> <value> clipped to
    // <result>".
    static int32_t Clip(int32_t value, int32_t lo, int32_t hi, std::string_view where,
                        std::string_view name);
    // The wave and bomb counts of an enemy level, clipped.
    template <class EnemyInfo>
    static void ClipEnemyCounts(EnemyInfo& e, std::string_view where) {
        e.ResponCnt_ = Clip(e.ResponCnt_, 0, kMaxResponCnt, where, "ResponCnt");
        e.BombCnt_ = Clip(e.BombCnt_, 0, kMaxBombCnt, where, "BombCnt");
    }
    // Shortens `items` to `most` elements; logged like Clip.
    template <class Vector>
    static void ClipLength(Vector& items, size_t most, std::string_view where) {
        if (items.size() <= most) return;
        LogClip(where, "length", int64_t(items.size()), int64_t(most));
        items.resize(most);
    }

  private:
    static void LogClip(std::string_view where, std::string_view name, int64_t from, int64_t to);
};

}  // namespace starsail
