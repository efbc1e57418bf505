// Calls from the screen flow into the ship, the waves, the route planets, the backdrop, the
// hangar and sound. The scene builder fills them; an empty one is skipped, so the flow also runs
// in a scene that lacks those parts (the start-up tests, a menu-only build).
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace starsail {

struct FlowLinks final {
    // The ship: flight and firing on or off; re-applying the player record; its place on the map.
    static inline std::function<void()> PlayStart;
    static inline std::function<void()> PlayEnd;
    static inline std::function<void(bool fistFlag)> PlayerInfoSet;
    static inline std::function<void()> SetPlayerPosition;
    // The road panel's two stars: their pictures and names.
    static inline std::function<void()> RoadInfoSet;
    static inline std::function<void()> SetPlayerArrow;
    static inline std::function<void()> MiniMapPlusClick;
    static inline std::function<void()> MiniMapMinusClick;
    // A floating repair number over the ship.
    static inline std::function<void(double amount)> ShowRepair;
    // The sail waves.
    static inline std::function<void()> CreateEnemyWaveSail;
    static inline std::function<void()> SailEnd;
    static inline std::function<void()> TraningEnd;
    static inline std::function<void()> EndLessEnd;
    static inline std::function<void()> EndLess2End;
    static inline std::function<void()> EndLessDataCheck;
    static inline std::function<std::string()> SailAttackText;
    static inline std::function<std::string()> SailHPText;
    // Route planets of a sector laid out along the roads.
    static inline std::function<void(int sector)> SetPlanetSactor;
    // The backdrop planets set up at game start.
    static inline std::function<void()> BackdropInit;
    // The hangar: a new ship level, stats refreshed, its views built.
    static inline std::function<void(int level)> SetShipLevel;
    static inline std::function<void()> ShipStatsRefresh;
    // The part and weapon views, the training list and the detail of part 0, at game start.
    static inline std::function<void()> ShipViewsBuild;
    static inline std::function<void()> BossEnd;
    // The hangar fills the rows of the training list and of the boss list.
    static inline std::function<void()> FillTraningRows;
    static inline std::function<void()> FillBossRows;
    // The ad manager's check for a due forced video.
    static inline std::function<void()> CheckForcedAd;
    // Selects a game speed on the settings panel's switches; the switch applies it. False when
    // there is no such switch (the flow then applies the speed itself).
    static inline std::function<bool(int speed)> SelectSpeedSwitch;
    // Music and effects.
    static inline std::function<void(int kind)> StartMusic;
    static inline std::function<void()> StopMusic;
    // The settings panel's controls filled from the stored settings.
    static inline std::function<void()> MenuSetting;
    // The picture of a reward kind (1 Money, 2 Titanium, 3 Diamonds) on an interface image.
    static inline std::function<void(engine::GameObject* image, int kind)> SetRewardIcon;
    // The app's store page (the version-update pop-ups).
    static inline std::function<void()> OpenStorePage;
    // Quitting the application.
    static inline std::function<void()> Quit;

    static void Reset() {
        PlayStart = {};
        PlayEnd = {};
        PlayerInfoSet = {};
        SetPlayerPosition = {};
        RoadInfoSet = {};
        SetPlayerArrow = {};
        MiniMapPlusClick = {};
        MiniMapMinusClick = {};
        ShowRepair = {};
        CreateEnemyWaveSail = {};
        SailEnd = {};
        TraningEnd = {};
        EndLessEnd = {};
        EndLess2End = {};
        EndLessDataCheck = {};
        SailAttackText = {};
        SailHPText = {};
        SetPlanetSactor = {};
        BackdropInit = {};
        SetShipLevel = {};
        ShipStatsRefresh = {};
        ShipViewsBuild = {};
        BossEnd = {};
        FillTraningRows = {};
        FillBossRows = {};
        CheckForcedAd = {};
        SelectSpeedSwitch = {};
        StartMusic = {};
        StopMusic = {};
        MenuSetting = {};
        SetRewardIcon = {};
        OpenStorePage = {};
        Quit = {};
    }
};

}  // namespace starsail
