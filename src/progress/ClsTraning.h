// One row of the menu's level list. The same five rows serve the training levels and the boss
// challenges; a row keeps the kind it was last filled with.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "progress/ClsShipMgr.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace starsail {

class ClsTraning final : public engine::Component {
  public:
    static constexpr int kKindTraning = 1;
    static constexpr int kKindBoss = 2;

    std::string TraningName_;
    ClsShipMgr::Picture Icon;  // Sicon_ 0 for a training row, 1 for a boss row
    int Level = 0;             // the level the row starts
    int Kind = 0;              // 1 training, 2 boss; anything else does nothing
    // The row as drawn: its text, its icon and the icon's two pictures (training, boss).
    engine::Text* label = nullptr;
    engine::Image* iconImage = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 2> Sicon_{};

    // Stores the kind and level and draws the row.
    void SetTraningInit(int kind, int level);
    // A tap starts the row's training level or boss fight; a tap while a game runs or is about
    // to start is ignored.
    void OnClick();
};

}  // namespace starsail
