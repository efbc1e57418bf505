// Firing makes no heap allocations once the pool has grown to the heaviest load: every shot,
// rocket, mine and barrage is taken from the pool and stepped without building anything.
#include "support/AllocationCount.h"
#include "unit/player/PlayerFixture.h"

namespace starsail::test {
namespace {

TEST_F(PlayerTest, HeavyFiringAllocatesNothingOnceThePoolIsWarm) {
    ClsData::SoundSetting.SoundEffect = false;  // what the sounds cost is the audio's own test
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
    const long before = testsupport::AllocationCount();
    for (int f = 900; f < 1500; ++f) {
        turn(f);
        Step();
    }

    if (!testsupport::kSanitizerAllocator) {
        EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    }
    EXPECT_GT(scene->activeObjectCount(), 150u);
}

}  // namespace
}  // namespace starsail::test
