// Balance sheets: the hangar's level curves printed as CSV, one header line and one row per
// level, computed by the same functions the game plays with, so that designers can tune the
// curves and tests can check them.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace starsail {

// `starsail tables NAME [ARGS]`: ship-levels, part-levels, weapon-levels, play-values,
// ad-rewards.
// Returns 0 on success, 2 on a bad command line (with a message on err).
int TablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Ship levels 0..to, each made from the one before.
void PrintShipLevels(int to, std::ostream& out);
// Part `part` (3..10) from its initial row, one row per level-up up to level `to` or the
// part's maximum.
void PrintPartLevels(int part, int to, std::ostream& out);
// Weapon `weapon` (0..7) from its initial row, one row per level-up up to level `to`.
void PrintWeaponLevels(int weapon, int to, std::ostream& out);
// The ship's play values at ship level `shipLevel` with parts 3..10 raised to `partLevels`
// (parts stop at their maximum), weapon 0 at level 1 on turret 1 and the other turrets empty.
void PrintPlayValues(int shipLevel, const std::array<int, 8>& partLevels, std::ostream& out);

// What the six reward tiles pay on road index `road`, with the training results of the progress
// bonus (Money, Titanium, Diamonds of the first training row) and the first endless record.
void PrintAdRewards(int road, const std::array<double, 3>& training, double endless,
                    std::ostream& out);

// Number texts of the sheets: a whole value without a decimal point ("12"), any other value in
// the shortest form that reads back to the same double, or to the same float.
std::string SheetNumber(double v);
std::string SheetNumber(float v);

}  // namespace starsail
