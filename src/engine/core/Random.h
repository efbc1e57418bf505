// One seedable random source, so that a run with a seed repeats exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random final {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Uniform in [0, 1).
    float value();
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform integer in [min, max): the upper bound is excluded, as for integer ranges in
    // the usual 2D engines; min when max <= min.
    int Range(int min, int max);

    // Process-wide streams: gameplay, and cosmetic effects that must not shift gameplay.
    static Random& Game();
    static Random& Cosmetic();
    // Seeds both streams from one seed.
    static void SeedAll(uint64_t seed);

  private:
    uint64_t s_[2];
};

}  // namespace engine
