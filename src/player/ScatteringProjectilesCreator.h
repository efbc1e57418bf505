// An enemy scatter bomb: on activation it throws `RoadCurr.BombCnt_` shots round a circle and
// removes itself.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace starsail {

class ScatteringProjectilesCreator final : public engine::Component {
  public:
    int32_t count = 8;
    float speed = 2.5f;
    const engine::Template* projectile = nullptr;
    float angle = 270;
    double damage = 0;
    bool isPooled = true;

    void OnEnable() override;
    void Destruction();

    // The rotations of n scattered shots: 270 first, then whole-degree steps of 360 / n.
    static int StepFor(int n) { return n > 0 ? 360 / n : 0; }
    // Throws n pooled shots of `shot` from `at`, the first turned 270 degrees and each next one
    // `step` more, flying at `finalSpeed`; `damage`, when given, replaces the shot's own.
    // Returns the rotation after the last shot.
    static float Scatter(const engine::Template& shot, const engine::Vector3& at, int n, int step,
                         float finalSpeed, std::optional<double> damage);

  private:
    bool missingSaid_ = false;  // a bomb without its shot template says so once
};

}  // namespace starsail
