// Prepares the process before anything is shown: frame rate, save folder, the two settings
// files (or their defaults), the tutorial switch, and the interface and star-name texts in
// English and Korean.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "state/Manager.h"

namespace engine {
class GameObject;
}

namespace starsail {

class ClsStart final : public Manager<ClsStart> {
  public:
    // The story shown by the intro.
    static constexpr const char* IntroText_E =
        "In 2099, the earth was no longer a place for humankind to live on as a result of the "
        "nuclear war.Human beings begin endless space travel in search of a planet in an "
        "environment similar to Earth... .Human beings are attacked by aliens that prevent "
        "navigation.Humans can safely go to Andromeda, a planet where humans can live safely.The "
        "journey begins now.";
    static constexpr const char* IntroText_K =
        "2099년 지구는 핵전쟁의 잿더미로 더 이상 인류가 살기 힘든 곳이되었다.. 인류는 지구와 "
        "비슷한 환경의 행성을 찾아 끝없는 우주여행을 시작하게된다….인류는 항해를 막는 외계인들의 "
        "공격을 받게된다.인류는 무사히 인간이 살 수있는 행성이 있는 안드로메다에 무사히 찾아 갈수 "
        "있는지..  지금부터 그 여정이 시작된다..";

    // Scene settings, filled by the scene builder.
    engine::GameObject* TM =
        nullptr;  // the start screen's tutorial; switched off after a first game

    // Set on creation for a first game: the tutorial plays when it starts.
    bool tutorialPlayOnStart = false;

    // The text tables of both languages, built on the first frame.
    std::vector<std::string> Lang_K, Lang_E;              // 36 interface texts
    std::vector<std::string> LangPlanet_K, LangPlanet_E;  // 125 star names

    // Our own interface texts: whether the tables know `english`, and its text in the chosen
    // language (the English text itself when they do not).
    static bool HasOwnText(std::string_view english);
    static std::string OwnText(std::string_view english);
    // OwnText of a pattern, its "{}" places filled in order with `args`.
    static std::string OwnFormat(std::string_view english, const std::vector<std::string>& args);

    // Creation: register, then CreationStep. A second copy destroys itself.
    void Awake() override;
    // First frame: FirstFrameStep.
    void Start() override;

    // 60 frames per second, the save folder, the settings, the tutorial switch.
    void CreationStep();
    // Screen size, panel fit, text tables, version check; a failure skips the rest and is logged.
    void FirstFrameStep();

    // A first game plays the tutorial when it starts; a later one switches TM off.
    void TutorialSet();

    // Reads the play settings file into ClsData::PlaySetting, or sets the defaults.
    void FilePlaySettingLoad();
    // Reads the sound settings file into ClsData::SoundSetting, or sets the defaults.
    void FileSoundSettingLoad();
    // Play-setting defaults; the language follows the device (Korean or else English).
    void InitPlaySetting();
    // Sound-setting defaults: both on, volumes 50, game speed 2.
    void InitSoundSetting();

    // Builds both interface-text tables and the chosen language's copy, ClsData::G_Lang_S.
    void LoadLangData();
    // Builds both star-name tables and the chosen language's copy, ClsData::G_LangPlanet_S.
    void LoadItemLangData();
    // Copies the interface texts of the chosen language into ClsData::G_Lang_S.
    void SetL();
    // Copies the star names of the chosen language into ClsData::G_LangPlanet_S.
    void SetPlanetL();
};

}  // namespace starsail
