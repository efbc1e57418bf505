// The destruction of a boss: a chain of blasts over its hull and one large burst, played where
// the boss was; the object goes when the last blast has been set off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace starsail {

class BossWreck final : public engine::Component {
  public:
    const engine::Template* blast = nullptr;     // the small bursts, from the pool
    const engine::Template* bigBlast = nullptr;  // the one large burst at the centre
    float radius = 1.4f;                         // the bursts land this far round the centre

    static constexpr int kBlasts = 8;
    static constexpr float kBlastStep = 0.12f;

    void Start() override;

  private:
    engine::Routine Play();
    void Burst(const engine::Template& tmpl, engine::Vector3 at);
};

}  // namespace starsail
