// The training level's one flag: set by the mode starts, cleared by the mode ends and by PlayEnd.
// Nothing in the game reads it; it is kept because the mode flow sets it.
#pragma once

#include "state/Manager.h"

namespace starsail {

class LevelController final : public Manager<LevelController> {
  public:
    bool isTrue = false;

    void Awake() override { RegisterInstance(); }
    void PlayEnd() { isTrue = false; }
};

}  // namespace starsail
