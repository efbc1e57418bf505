/*
 * Compares three player balances with the values last written and formats a text when its balance
 * differs; starting from -1 gets even a balance of 0 written.
 */
#include "ui/WalletLine.h"

#include "engine/ui/Text.h"
#include "state/ClsData.h"
#include "ui/HudReadout.h"

namespace starsail {

void WalletLine::LateUpdate() {
    const auto& pi = ClsData::PlayerInfo;
    const double values[3] = {pi.Money, pi.Res1, pi.Dia};
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i] || values[i] == shown_[i]) continue;
        shown_[i] = values[i];
        HudReadout::FormatWhole(values[i], texts[i]->text);
    }
}

}  // namespace starsail
