// The settings screen's name field: it shows the name the player goes by on the leaderboard each
// time the screen opens and after an entry is kept (the content binds the entry to ClickMgr).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TextField;
}  // namespace engine

namespace starsail {

class PlayerNameField final : public engine::Component {
  public:
    engine::TextField* field = nullptr;  // this object's when left empty

    void Awake() override;
    void OnEnable() override;
    // Shows the current name.
    void Refresh();
};

}  // namespace starsail
