// Calls from the enemies, waves and route stars into parts that sit beside them (the endless
// records, the boss start, the training flow). The scene builder fills them; an empty one is
// skipped.
#pragma once

#include <functional>

namespace starsail {

struct EnemyLinks final {
    // An endless kill counted by the endless director.
    static inline std::function<void()> EnemyKill;
    static inline std::function<void()> EnemyKill2;
    // The endless pickup amounts (kind 1, 2, 3), already added to the wallet.
    static inline std::function<double(int kind)> GetBonusEndLess;
    static inline std::function<double(int kind)> GetBonusEndLess2;
    // The sail-boss fight after an arrival.
    static inline std::function<void()> PlanetArrivedBossStart;
    static inline std::function<void(int level)> PlayBossSailSet;
    // Training: the next-wave pop-up, the next window of levels, the level flag.
    static inline std::function<void()> LevelControllerPlayEnd;
    static inline std::function<void()> SetEnemyInfoTraning;
    // The endless list's start button.
    static inline std::function<void()> PlayerEndLessStart;
    static inline std::function<void()> PlayerEndLess2Start;
    // The start screen (scene reload).
    static inline std::function<void()> OpenStartScreen;

    static void Reset() {
        EnemyKill = {};
        EnemyKill2 = {};
        GetBonusEndLess = {};
        GetBonusEndLess2 = {};
        PlanetArrivedBossStart = {};
        PlayBossSailSet = {};
        LevelControllerPlayEnd = {};
        SetEnemyInfoTraning = {};
        OpenStartScreen = {};
        PlayerEndLessStart = {};
        PlayerEndLess2Start = {};
    }
};

}  // namespace starsail
