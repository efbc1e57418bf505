// The exchange panel: Titanium and Diamonds sold for Money or bought with it at fixed prices. A
// tile (ClsExch) picks one of four exchanges, the slider picks a share of what the balance
// allows, the quick buttons pick 10, 100 or 1000 units, and the trade button trades the amount
// shown. The amount is read back from its text, as the player sees it; the trade checks the
// wallet again, so a balance that changed since cannot go below zero.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

#include "state/Manager.h"

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace starsail {

class ClsExch;

class ClsExchMgr final : public Manager<ClsExchMgr> {
  public:
    // Exchange kinds: 12 sells Titanium, 13 sells Diamonds, 22 buys Titanium, 23 buys Diamonds.
    static constexpr int32_t kSellRes1 = 12, kSellDia = 13, kBuyRes1 = 22, kBuyDia = 23;
    // Money per unit.
    static constexpr double kSellRes1Price = 85, kSellDiaPrice = 8500;
    static constexpr double kBuyRes1Price = 100, kBuyDiaPrice = 10000;
    static constexpr float kStartShare = 0.1f;  // the slider after every selection and trade

    struct ResSkins {
        std::shared_ptr<engine::Sprite> Res1, Dia;
    };

    // Scene content, set by the builder.
    ResSkins resSkins;
    engine::Text* TxtKindName_ = nullptr;
    engine::Text* TxtBtnKindName_ = nullptr;
    engine::Text* TxtResCount_ = nullptr;
    engine::Text* TxtResPrice_ = nullptr;
    engine::Text* TxtMinCount_ = nullptr;
    engine::Text* TxtMaxCount_ = nullptr;
    engine::Slider* SliderExch = nullptr;
    engine::Image* ImgResIcon1 = nullptr;
    std::vector<ClsExch*> LstExch;  // the tiles, lit by the selection
    engine::Color tileColour, selectedColour;
    double MoneyValue_ = 0, ResValue_ = 0;  // not used
    int32_t ExchKind_ = -1;                 // -1 until the first selection

    void Awake() override;

    // The panel opens: selling Titanium, unless an exchange was selected before.
    void ExchSelectShowFirst();
    // Selects and draws exchange `kind`, the slider back at kStartShare.
    void ExchSelectShow(int32_t kind);
    // The slider moved to `volume` (a share, 0 to 1; outside that, its nearest end).
    void ExchangeValueChange(float volume);
    void ExchangeValueChangeSell(float volume);
    void ExchangeValueChangeBuy(float volume);
    // The trade of the amount shown, when the wallet still pays it; the panel is drawn again.
    void BtnClick();
    // The quick buttons: `units` of the resource, or as many as the balance allows.
    void ExchSetCount(double units);

    // Money per unit of an exchange kind; 0 for another kind.
    static double UnitPrice(int32_t kind);
    static bool Sells(int32_t kind) { return kind == kSellRes1 || kind == kSellDia; }

  private:
    void ShowAmount(double amount, double price);
};

}  // namespace starsail
