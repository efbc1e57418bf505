// Scene content of the ad-reward panel: six reward tiles AD0..AD5 (by slot) in two columns, each
// with its title, waiting time, the amounts it pays and the time left, handed to the ad manager.
// Also the full-screen card of the shipped advertising service, above everything else.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

namespace starsail {
class ClsADMgr;
class HouseAdCard;
}  // namespace starsail

namespace starsail::content {

class RewardsContent final {
  public:
    // `resources`: the icons of Money, Titanium and Diamonds.
    static void Build(engine::Scene& scene, engine::GameObject* panAD, ClsADMgr& mgr,
                      const std::vector<std::shared_ptr<engine::Sprite>>& resources);
    // The advert card, on top of the canvas; `starfield` is its backdrop.
    static void BuildAdCard(engine::Scene& scene, engine::GameObject* canvas, HouseAdCard& card,
                            const std::shared_ptr<engine::Sprite>& starfield,
                            const std::shared_ptr<engine::Sprite>& emblem);
};

}  // namespace starsail::content
