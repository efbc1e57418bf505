// One route star in the play area with its minimap dot; the ship touching the road's
// destination is the arrival.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace starsail {

class ClsPlanet final : public engine::Component {
  public:
    engine::SpriteRenderer* PlanetIcon = nullptr;
    engine::SpriteRenderer* PlanetMiniMap = nullptr;
    engine::GameObject* TargetMark = nullptr;  // shown on the road's destination only
    int32_t PlanetKind = 0;                    // 99 ends a sector, 999 ends the voyage
    int32_t PlanetKind2 = 0;  // on this road: 0 start, 9 destination, 3 behind the start, 5 other
    int32_t CityIdx = -1;

    // Role kinds on the current road.
    static constexpr int32_t kStart = 0, kDestination = 9, kBehind = 3, kOther = 5;
    static constexpr int32_t kSectorEnd = 99, kVoyageEnd = 999;

    void Awake() override;

    // Makes this marker the star city_a[idx].
    void SetPlanet(int32_t idx);
    void SetPlanetPos(float x, float y);
    void SetPlanetActive(bool Flag);
    // The voyage completed.
    void GameCompleted();
    void PlayBossSailSet();
    // The arrival rules, run when the ship touches this marker.
    void Arrived();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The role of star idx on the road from city_1 to city_2.
    static int32_t RoleOf(int32_t idx, int32_t city_1, int32_t city_2);
};

}  // namespace starsail
