// Scene content of the side modes' lists: the five rows of the training and boss list, each a
// button that starts its level, and the endless list's six record rows, its message and its
// start button.
#pragma once

namespace engine {
class Scene;
}

namespace starsail {
class ClsEndLess;
class ClsShipMgr;
class ObjectMgr;
}  // namespace starsail

namespace starsail::content {

class ModeListsContent final {
  public:
    // Fills the flow's PanTraningList and PanEndLessList; the rows go to the ship manager's
    // TraningList, the record texts to the list's ClsEndLess.
    static void Build(engine::Scene& scene, ObjectMgr& om, ClsShipMgr& hangar, ClsEndLess& endless);

    static constexpr int kRows = 5;
    static constexpr float kRowHeight = 220;
    static constexpr float kRowGap = 40;
    static constexpr float kRecordHeight = 190;
};

}  // namespace starsail::content
