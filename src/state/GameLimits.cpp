/*
 * Clamps counts to their limits and reports each change through LogMgr; a value already in range
 * builds no log text.
 */
#include "state/GameLimits.h"

#include <string>

#include "state/LogMgr.h"

namespace starsail {

int32_t GameLimits::Clip(int32_t value, int32_t lo, int32_t hi, std::string_view where,
                         std::string_view name) {
    const int32_t clipped = value < lo ? lo : (value > hi ? hi : value);
    if (clipped != value) LogClip(where, name, value, clipped);
    return clipped;
}

// The 64-bit parameters let Clip's counts and ClipLength's container sizes share one message.
void GameLimits::LogClip(std::string_view where, std::string_view name, int64_t from, int64_t to) {
    LogMgr::ShowLog(std::string(where) + ": " + std::string(name) + " " + std::to_string(from) +
                        " clipped to " + std::to_string(to),
                    true, 1);
}

}  // namespace starsail
