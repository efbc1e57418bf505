// A scripted wave: releases `count` enemies one after another along a path of anchors, then
// removes itself; it also goes when play stops. Its enemies keep their template's strength.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace starsail {

class Wave final : public engine::Component {
  public:
    const engine::Template* enemy = nullptr;  // an enemy that also carries a FollowThePath
    bool enemyIsPooled = true;
    int32_t count = 0;
    float speed = 0;
    float timeBetween = 0;  // seconds between releases
    std::vector<engine::GameObject*> pathPoints;
    bool rotationByPath = false;
    bool Loop = false;

    static constexpr float kWatchInterval = 1;

    void Start() override;

    engine::Routine CreateEnemyWave();
    engine::Routine CheckPlay();
};

}  // namespace starsail
