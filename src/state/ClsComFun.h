// The growth arithmetic behind every level table, and the short number and duration texts of
// the interface. The operations are static so that tables and tests can use them without a
// scene; the component only gives the scene its single registered instance.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "state/Manager.h"

namespace starsail {

class ClsComFun final : public Manager<ClsComFun> {
  public:
    // Value_ raised by Rate_ percent, rounded half to even, and at least Value_ + 1 when the
    // rounding lands back on Value_. The factor is computed in single precision.
    static double GetValueRate(double Value_, float Rate_);
    // Rate_ percent of Value_, rounded half to even; never below 1.
    static double GetValueRateOnly(double Value_, float Rate_);
    // Short amount text: "999,999", "1,234 K", "1,234 M", ... The unit follows the length of
    // the general number text, not the size of the number. Empty text when the cut fails.
    static std::string DoubleDisplay(double D_);
    // Duration text: "59S", "1M 30S", "1H 0M", "1D 1H", "0".
    static std::string Timedisplay(float time);

    // Number texts as the interface prints them, shared with the rest of the game.
    // General form with up to `precision` significant digits (15 for doubles, 7 for floats):
    // "1234.56", "0.3", "1E+15", "1E-05".
    static std::string GeneralText(double v, int precision = 15);
    // Rounded to a whole number, halves away from zero, after cutting to `precision`
    // significant digits; with grouping "#,##0" ("1,235"), without it "0" ("1235").
    static std::string WholeText(double v, bool grouping, int precision = 15);
    // Reads a number the way the general text writes it: sign, digits, point, exponent.
    static std::optional<double> ParseNumber(std::string_view text);

    void Awake() override;
};

}  // namespace starsail
