// The side modes' sheets: the training window, the endless waves and starts, the boss reward,
// the pickup amounts and the experience per kill, computed by the functions the game plays
// with and printed as CSV (see BalanceSheets.h for the number format).
#pragma once

#include <cstdint>
#include <iosfwd>

namespace starsail {

// The window reached from a fresh one by clearing every level up to t, one by one.
void GrowTraningWindowTo(int32_t t);

// The five rows of the training window once level `level` has been reached.
void PrintTrainingWindow(int level, std::ostream& out);
// Endless mode `mode` (1 or 2) from its start on a fresh record table up to wave `to`.
void PrintEndlessWaves(int mode, int to, std::ostream& out);
// The start of endless 1 for a best record of wave `bestWave`.
void PrintEndlessStart(int bestWave, std::ostream& out);
// The rate of a boss win counted `count` times and what it pays of `exp` and `itemCnt`.
void PrintBossReward(double exp, int count, double itemCnt, std::ostream& out);
// What a pickup of kinds 1, 2, 3 pays in `mode` ("sail", "training", "endless", "endless2")
// on the base `base` (on road `road` for sail).
void PrintPickup(const char* mode, double base, int road, std::ostream& out);
// The experience per kill of the voyage and of training for indexes 0..to.
void PrintExpTables(int to, std::ostream& out);

}  // namespace starsail
