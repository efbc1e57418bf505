// The handlers behind the interface's controls: each button calls one of these.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class ClickMgr final : public engine::Component {
public:
    static inline ClickMgr* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The start screen's start button: menu music, then the game starts.
    void GameStartClick();
};

}  // namespace starsail
