/*
 * Produces repeatable pseudo-random numbers from two 64-bit words of state. Seeding fills both
 * words, and the float and integer draws all go through NextU32, so the number and order of draws
 * decide what follows.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
// SplitMix64 spreads a small seed over the whole state.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    s_[0] = SplitMix(seed);
    // The first call advanced seed through its reference, so this word differs from the first.
    s_[1] = SplitMix(seed);
}

// xoroshiro128+: small, fast, good enough for play.
uint32_t Random::NextU32() {
    uint64_t s0 = s_[0], s1 = s_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<uint32_t>(result >> 32);
}

float Random::value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return (NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // Returns without a draw, so the stream does not advance.
    if (max <= min) return min;
    // The 64-bit difference can't overflow, even from INT_MIN to INT_MAX. For Range(3, 7) the span
    // is 4, and a draw of 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

Random& Random::Game() {
    static Random r(1);
    return r;
}

Random& Random::Cosmetic() {
    static Random r(0x5EED);
    return r;
}

void Random::SeedAll(uint64_t seed) {
    Game().Seed(seed);
    // The XOR gives this stream a different seed, so it does not mirror the gameplay stream.
    Cosmetic().Seed(seed ^ 0xC05E71Cull);
}

}  // namespace engine
