/*
 * Writes the hull and shield numbers as grouped whole numbers. Each frame LateUpdate rounds the
 * player's values and compares them with those last written, so a text is rebuilt only when a
 * visible number or the language changes.
 */
#include "ui/HudReadout.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"

namespace starsail {

namespace {

// Negative, infinite and NaN values all become 0, so a result is never negative: 79.6 gives 80 and
// -3 gives 0.
int64_t Whole(double v) {
    return std::isfinite(v) ? static_cast<int64_t>(std::llround(std::max(v, 0.0))) : 0;
}

// Digits are collected from the lowest up and written back in reverse, with a comma wherever a
// multiple of three remains: 1234567 becomes 1,234,567. The do loop makes 0 print as one digit.
void AppendGrouped(int64_t v, std::string& out) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 20);
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        if (i > 0 && i % 3 == 0) out.push_back(',');
    }
}

}  // namespace

void HudReadout::FormatWhole(double v, std::string& out) {
    out.clear();
    AppendGrouped(Whole(v), out);
}

void HudReadout::FormatPair(double got, double of, std::string& out) {
    out.clear();
    AppendGrouped(Whole(got), out);
    out.push_back('/');
    AppendGrouped(Whole(of), out);
}

void HudReadout::LateUpdate() {
    const auto& pi = ClsData::PlayerInfo;
    const int32_t lang = ClsData::PlaySetting.LangSelect;
    const bool relabel = lang != lang_;
    lang_ = lang;
    // The remembered values start at -1, which Whole cannot return, so the first frame with a text
    // always writes it.
    const int64_t hull = Whole(pi.HPrest_), hullMax = Whole(pi.HP_);
    if (hullText && (relabel || hull != hull_ || hullMax != hullMax_)) {
        hull_ = hull;
        hullMax_ = hullMax;
        auto& t = hullText->text;
        const std::string tag = ClsStart::OwnText("HULL");
        FormatPair(pi.HPrest_, pi.HP_, scratch_);
        t.assign(tag).append("  ").append(scratch_);
    }
    const int64_t shield = Whole(pi.Srest_), shieldMax = Whole(pi.Shield_);
    if (shieldText && (relabel || shield != shield_ || shieldMax != shieldMax_)) {
        shield_ = shield;
        shieldMax_ = shieldMax;
        auto& t = shieldText->text;
        // Tested after rounding, so a maximum below 0.5 also counts as no shield.
        if (shieldMax <= 0) {
            t = ClsStart::OwnText("SHIELD: none yet (hangar)");
        } else {
            FormatPair(pi.Srest_, pi.Shield_, scratch_);
            t.assign(ClsStart::OwnText("SHIELD")).append("  ").append(scratch_);
        }
    }
}

}  // namespace starsail
