// Firing makes no heap allocations once the pool has grown to the heaviest load: every shot,
// rocket, mine and barrage is taken from the pool and stepped without building anything.
#include <atomic>
#include <cstdlib>
#include <new>

#include "unit/player/PlayerFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The sanitizers bring their own allocator: there the firing runs without the count.
#if defined(__SANITIZE_ADDRESS__)
#define STARSAIL_COUNT_ALLOCATIONS 0
#else
#define STARSAIL_COUNT_ALLOCATIONS 1
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace starsail::test {
namespace {

TEST_F(PlayerTest, HeavyFiringAllocatesNothingOnceThePoolIsWarm) {
    PlayerLinks::PlaySound = {};
    Turrets(Player::Laser3, Player::Barrage, Player::Missile3, 0.04f);
    ClsData::PlayerInfo.Speed_ = 4.4f;
    ClsData::SoundSetting.GameSpeed = 2;
    player->moveSpeed = 4.4f;
    player->shootingIsActive = true;
    // Turning all the while, as the pilot does.
    auto turn = [&](int frame) {
        ClsData::G_PlayerBodyangle = static_cast<float>((frame * 3) % 360) - 270;
    };
    for (int f = 0; f < 900; ++f) {
        turn(f);
        Step();
    }
    const long before = gAllocations.load();
    for (int f = 900; f < 1500; ++f) {
        turn(f);
        Step();
    }

    if (STARSAIL_COUNT_ALLOCATIONS) {
        EXPECT_EQ(gAllocations.load() - before, 0);
    }
    EXPECT_GT(scene->activeObjectCount(), 150u);
}

}  // namespace
}  // namespace starsail::test
