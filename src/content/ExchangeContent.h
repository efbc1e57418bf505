// Scene content of the exchange panel: the four exchange tiles Exch12, Exch13, Exch22, Exch23
// (by their kind), the detail of the selected exchange with its amount and price, the slider
// SliderExch, the quick buttons BtnExch10, BtnExch100, BtnExch1000 and the trade button BtnExch1.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

namespace starsail {
class ClsExchMgr;
}

namespace starsail::content {

class ExchangeContent final {
  public:
    // `resources`: the icons of Money, Titanium and Diamonds.
    static void Build(engine::Scene& scene, engine::GameObject* panExch, ClsExchMgr& mgr,
                      const std::vector<std::shared_ptr<engine::Sprite>>& resources);
};

}  // namespace starsail::content
