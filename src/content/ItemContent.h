// Scene content of the item panel: the wallet line and six holders in two columns, each the
// place of one item tile Item0..Item5 that ClsItemCreate makes from the tile template. Also the
// pop-ups of the online services, hidden, each with a close button.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class ClsItemCreate;
class PopUPMgr;
}  // namespace starsail

namespace starsail::content {

class ItemContent final {
  public:
    static void Build(engine::Scene& scene, engine::GameObject* panItem, ClsItemCreate& mgr);
    static void BuildPopUps(engine::Scene& scene, engine::GameObject* canvas, PopUPMgr& mgr);
};

}  // namespace starsail::content
