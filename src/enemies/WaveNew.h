// The wave director of the play scene: loads the enemy strength of the running mode's level,
// then releases a few enemies around the ship every few seconds, cycling through the enemy
// kinds, and sends a meteor across the backdrop every few seconds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "state/ClsData.h"
#include "state/Manager.h"

namespace starsail {

class WaveNew final : public Manager<WaveNew> {
  public:
    // Scene settings: kinds 0-2 path enemies, 3 the follower; which of them the pool serves.
    std::array<const engine::Template*, 4> enemy{};
    std::array<bool, 4> enemyIsPooled{true, true, true, true};
    std::array<engine::GameObject*, 9> SPos{};  // spawn anchors around the ship; 1-8 are used
    engine::GameObject* TransPlayer = nullptr;
    const engine::Template* mBGUnit = nullptr;  // the meteor

    // Strength of the enemies now spawned.
    double EAttack_ = 0;
    double EHP_ = 0;
    float EFireRate_ = 0;
    float ESpeed = 0;
    float EResponTime_ = 0;
    int32_t EResponCnt_ = 0;

    // Endless state.
    int32_t EndLessWave = 0;
    double EndLessGetMoney = 0;
    double EndLessGetExp = 0;
    int32_t EndLess2Wave = 0;
    double EndLess2GetMoney = 0;
    double EndLess2GetExp = 0;

    static constexpr float kMeteorInterval = 5;
    // Followers are faster and hit harder than the path enemies of the same level.
    static constexpr float kSailFollowerAttack = 2;
    static constexpr float kSailFollowerSpeed = 1.35f;
    static constexpr float kTraningFollowerAttack = 1;
    static constexpr float kTraningFollowerSpeed = 1.3f;

    void Awake() override;

    // Sail: strength of the road's level, then the spawn and meteor routines; and their end.
    void PlaySailStart();
    void PlaySailEnd();
    // Training: the same for the training level; the end of a won wave.
    void TraningStart();
    void TraningEnd();
    void TraningnextWave();

    // The endless modes: a run starts its waves (endless 1 a few waves in, after the best
    // record), each wave grows the enemies and the rewards, and the run's end records the result
    // among the mode's six best.
    void EndLessStart();
    void EndLess2Start();
    // The values a run starts with, without its routines (also the sheets' start); endless 1
    // returns the wave it skips to.
    int32_t EndLessStartValues();
    void EndLess2StartValues();
    // Stops the run's routines and records its result.
    void EndLessEnd();
    void EndLess2End();
    // One wave on: strength, spawns, kills to the next wave and the rewards of a kill.
    void EndLessnextWave();
    void EndLess2nextWave();
    // Records the run among the six best when it has more than kRecordKills kills.
    void EndLessDataCheck();
    void EndLess2DataCheck();
    void EnemyKill();
    void EnemyKill2();
    // The endless pickup amount of a kind (1 Money, 2 Titanium, 3 Diamonds), added to the wallet.
    double GetBonusEndLess(int32_t BKind);
    double GetBonusEndLess2(int32_t BKind);
    // The wave endless 1 starts after for a best record of wave `bestWave`.
    static int32_t StartEndLessWave(int32_t bestWave);
    // The slot a run of `kills` takes in `records` (best first), or -1 when it takes none.
    static int32_t RecordSlot(const std::vector<ClsData::EndLessStru>& records, double kills);

    static constexpr double kRecordKills = 10;
    static constexpr int32_t kRecordSlots = 6;
    static constexpr float kEndLessFollowerSpeed = 1.35f;

    // Attack and hit points now spawned, as text for the debug read-out.
    std::string GetSailAttack() const;
    std::string GetSailHP() const;

    void GetSailEAttack();
    void GetTraningEAttack();

    engine::Routine CreateEnemyWaveSail();
    engine::Routine CreateEnemyWaveTraning();
    engine::Routine CreateEnemyWaveEndLess();
    engine::Routine CreateEnemyWaveEndLess2();
    engine::Routine CreateBGUnit();

    // One release of kind k at a random anchor; false when the kind is not pooled or its
    // template is missing or makes no enemy of its kind (logged once, the object left unused).
    bool CreateEnemy(int32_t k, double followerAttack, float followerSpeed);
    // Index of the last kind a sail road releases (2 leaves the follower out).
    static int32_t SailLastTemplateIndex(int32_t rIdx);
    static int32_t TraningLastTemplateIndex(int32_t traningIdx);
    // The kind cursor of the running spawn routine.
    int32_t cursor() const { return k_; }

  private:
    // The strength and spawn columns of endless wave w (steps 2-5 of a wave).
    void EndLessWaveStrength(int32_t w);
    // A run's result into its mode's six best, saved when it goes in.
    static void DataCheck(std::vector<ClsData::EndLessStru>& records, double& kills, int32_t wave,
                          void (*save)());
    // A kind that cannot be released is said once, not on every tick.
    void SkipKind(int32_t k, const std::string& why);
    int32_t k_ = 0;
    std::array<bool, 4> skipLogged_{};
    bool meteorLogged_ = false;
};

}  // namespace starsail
