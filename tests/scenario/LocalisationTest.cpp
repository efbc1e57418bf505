// Every text a player reads, walked screen by screen in both languages: a switch in the settings
// must redraw each of our own texts at once, both ways; only texts that the tables fix in one
// language (and names, numbers and signs) may stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/ui/UiQuery.h"
#include "state/ClsData.h"
#include "ui/ClickMgr.h"
#include "ui/PopUPMgr.h"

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

// Texts the game's tables give in one language only, the game's name, and the player's. Objects
// whose texts are fixed whole, or fixed words with a number ("WAVE 3 START", "SACTOR 2", "Boss 4"),
// go by name; a name ending in digits stands for its whole family of rows.
bool FixedText(const std::string& name, const std::string& text) {
    static const std::set<std::string> texts = {"STARSAIL", "English", "PAUSE", "FAIL",
                                                "Swiring",  "II",      "SELL",  "BUY"};
    static const std::set<std::string> names = {"txtAttack",           "txtHP",
                                                "txtShield",           "txtSpeed",
                                                "txtAttackSpeed",      "txtGetMoney",
                                                "txtRecovery",         "txtEnergy",
                                                "TxtSatcortitle",      "LblRoadKillCount",
                                                "PanTraningListTitle", "TraningRowTxt",
                                                "EndLessWave",         "EndLessRank",
                                                "PanMapTitle",         "TxtBosstitle",
                                                "BtnPlayerNameTxt"};
    std::string family = name;
    family.erase(
        std::remove_if(family.begin(), family.end(), [](char c) { return c >= '0' && c <= '9'; }),
        family.end());
    return texts.count(text) || names.count(name) || names.count(family);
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
        if (!HasWord(text)) continue;  // clocks and counters run on meanwhile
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

// The menu's other panels and the side modes, each opened as a player opens it.
struct PanelWalk {
    const char* screen;
    std::vector<const char*> open;  // buttons pressed in turn from the menu
    const char* close;              // the button that leads back to the menu
};
const PanelWalk kPanels[] = {
    {"items", {"BtnItem"}, "PanItemClose"},
    {"exchange", {"BtnExch", "Exch22"}, "PanExchClose"},
    {"rewards", {"BtnAD"}, "PanADClose"},
    {"star map", {"BtnMap"}, "PanMapClose"},
    {"training list", {"BtnPlayTraning"}, "PanTraningListClose"},
    {"boss list", {"BtnPlayBoss"}, "PanTraningListClose"},
    {"endless list", {"BtnPlayChannenge"}, "PanEndLessListClose"},
    {"endless 2 list", {"BtnPlayChannenge2"}, "PanEndLessListClose"},
    {"leaderboard", {"BtnSetting", "BtnLeaderboard"}, "BtnLeaderboardClose"},
    {"boss fight", {"BtnPlayBoss", "TraningRow0"}, "BtnPlayPause"},
};

void OpenPanel(testing::GameHarness& game, const PanelWalk& panel) {
    for (const char* button : panel.open) {
        ASSERT_TRUE(game.Click(button)) << button;
        game.Run(std::string(panel.screen) == "boss fight" ? 3 : 0.5);
    }
}

void ClosePanel(testing::GameHarness& game, const PanelWalk& panel) {
    ASSERT_TRUE(game.Click(panel.close)) << panel.close;
    game.Run(0.3);
    if (std::string(panel.close) == "BtnPlayPause") {
        ASSERT_TRUE(game.Click("PanPopUpBtnHome"));
    }
    if (std::string(panel.screen) == "leaderboard") {
        ASSERT_TRUE(game.Click("PanSettingClose"));
    }
    game.Run(0.3);
    ASSERT_TRUE(game.Active("BtnPlayStart")) << "not back on the menu";
}

TEST(Localisation, TheEconomyPanelsListsAndSideModesFollowTheLanguageSwitch) {
    testing::GameHarness game("English");
    game.ToMenu();
    for (const auto& panel : kPanels) {
        OpenPanel(game, panel);
        WalkBothLanguages(game, panel.screen);
        ClosePanel(game, panel);
    }
}

// The pop-ups of the online services and purchases, over the menu.
TEST(Localisation, TheServicePopUpsFollowTheLanguageSwitch) {
    testing::GameHarness game("English");
    game.ToMenu();
    ASSERT_NE(PopUPMgr::instance, nullptr);
    auto& m = *PopUPMgr::instance;
    const std::vector<std::function<void(bool)>> shows = {
        [&m](bool on) { m.SetVersionUP01Select(on); },
        [&m](bool on) { m.SetVersionUP02Select(on); },
        [&m](bool on) { m.SetSprCloudSaveLoadingStart(on); },
        [&m](bool on) { m.SetSprCloudLoadMsgStart(on); },
        [&m](bool on) { m.SetSprInAppNOAdFailStart(on); },
        [&m](bool on) { m.SetSprInAppNOAdSuccessStart(on); }};
    for (size_t i = 0; i < shows.size(); ++i) {
        shows[i](true);
        game.Run(testing::GameHarness::kStep);
        WalkBothLanguages(game, "service pop-up " + std::to_string(i));
        shows[i](false);
    }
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

// The same on the panels and side modes, with the item tiles, the exchange's amounts and the
// rewards' counters filled while Korean is on.
TEST(Localisation, AKoreanDeviceShowsThePanelsAndSideModesInKorean) {
    testing::GameHarness game("Korean");
    game.ToMenu();
    for (const auto& panel : kPanels) {
        SCOPED_TRACE(panel.screen);
        OpenPanel(game, panel);
        for (const auto& [name, text] : Texts(game.scene()))
            if (HasWord(text) && !FixedText(name, text))
                ADD_FAILURE() << name << " shows \"" << text << "\"";
        ClosePanel(game, panel);
    }
}

}  // namespace
}  // namespace starsail
