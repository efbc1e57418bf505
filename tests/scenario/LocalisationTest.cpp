// Every text a player reads, walked screen by screen in both languages: a switch in the settings
// must redraw each of our own texts at once, both ways; only texts that the tables fix in one
// language (and names, numbers and signs) may stay as they were.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/ui/UiQuery.h"
#include "state/ClsData.h"
#include "ui/ClickMgr.h"

namespace starsail {
namespace {

using Shown = std::map<std::string, std::string>;  // object name -> text

Shown Texts(engine::Scene& scene) {
    Shown out;
    for (const auto& t : engine::ui::ShownTexts(scene)) out[t.name] = t.text;
    return out;
}

// Two Latin letters in a row: a word a Korean player would not read as a name or a number.
bool HasWord(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        if (letter(s[i]) && letter(s[i + 1])) return true;
    }
    return false;
}

// Texts the game's tables give in one language only, the game's name, and the player's.
bool FixedText(const std::string& name, const std::string& text) {
    static const std::set<std::string> texts = {"STARSAIL", "English", "PAUSE",
                                                "FAIL",     "Swiring", "II"};
    static const std::set<std::string> names = {
        "txtAttack",       "txtHP",       "txtShield", "txtSpeed",       "txtAttackSpeed",
        "txtGetMoney",     "txtRecovery", "txtEnergy", "TxtSatcortitle", "LblRoadKillCount",
        "BtnPlayerNameTxt"};
    return texts.count(text) || names.count(name);
}

// The switch of the settings panel, then the one frame that draws its result.
void SwitchLanguage(testing::GameHarness& game, bool korean) {
    ASSERT_NE(ClickMgr::instance, nullptr);
    if (korean)
        ClickMgr::instance->LangChangeK(true);
    else
        ClickMgr::instance->LangChangeE(true);
    game.Run(testing::GameHarness::kStep);
}

// English on screen, then Korean, then English again: each of our words changes and comes back.
void WalkBothLanguages(testing::GameHarness& game, const std::string& screen) {
    SCOPED_TRACE(screen);
    const Shown english = Texts(game.scene());
    ASSERT_FALSE(english.empty());
    SwitchLanguage(game, true);
    const Shown korean = Texts(game.scene());
    for (const auto& [name, text] : english) {
        if (!HasWord(text) || FixedText(name, text)) continue;
        auto k = korean.find(name);
        ASSERT_NE(k, korean.end()) << name << " disappeared when the language changed";
        EXPECT_NE(k->second, text) << name << " stayed English: \"" << text << "\"";
    }
    SwitchLanguage(game, false);
    const Shown back = Texts(game.scene());
    for (const auto& [name, text] : english) {
        auto e = back.find(name);
        ASSERT_NE(e, back.end()) << name;
        EXPECT_EQ(e->second, text) << name << " did not come back to English";
    }
}

TEST(Localisation, EveryShownTextFollowsTheLanguageSwitchOnEveryScreen) {
    testing::GameHarness game("English");
    game.Run(12.5);
    WalkBothLanguages(game, "start screen");
    ASSERT_TRUE(game.Click("BtnGameStart"));
    game.Run(0.5);
    WalkBothLanguages(game, "menu");
    ASSERT_TRUE(game.Click("BtnSetting"));
    game.Run(0.5);
    WalkBothLanguages(game, "settings");
    ASSERT_TRUE(game.Click("PanSettingClose"));
    ASSERT_TRUE(game.Click("BtnShip"));
    game.Run(0.5);
    WalkBothLanguages(game, "ship screen");
    ASSERT_TRUE(game.Click("PanShipClose"));
    ASSERT_TRUE(game.Click("BtnPlayStart"));
    game.Run(0.5);
    WalkBothLanguages(game, "mission pop-up");
    ASSERT_TRUE(game.Click("BtnPanPopupSailStart"));
    game.Run(3);
    WalkBothLanguages(game, "sail");
    ASSERT_TRUE(game.Click("BtnPlayPause"));
    game.Run(0.5);
    WalkBothLanguages(game, "pause");
}

// A Korean device starts in Korean: none of our own words are left in English anywhere on the
// first screens.
TEST(Localisation, AKoreanDeviceShowsOurTextsInKoreanFromTheStart) {
    testing::GameHarness game("Korean");
    game.Run(12.5);
    ASSERT_TRUE(game.Click("BtnGameStart"));
    game.Run(0.5);
    for (const char* screen : {"menu", "sail"}) {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "sail") {
            ASSERT_TRUE(game.Click("BtnPlayStart"));
            game.Run(0.5);
            ASSERT_TRUE(game.Click("BtnPanPopupSailStart"));
            game.Run(3);
        }
        for (const auto& [name, text] : Texts(game.scene()))
            if (HasWord(text) && !FixedText(name, text))
                ADD_FAILURE() << name << " shows \"" << text << "\"";
    }
}

}  // namespace
}  // namespace starsail
