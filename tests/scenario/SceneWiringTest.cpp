// The whole game scene is wired: every manager the game calls is in it, every control answers,
// and a manager taken away is said once in the error log instead of being skipped in silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "enemies/ClsEndLess.h"
#include "enemies/ClsPlanetMgr.h"
#include "enemies/GameController.h"
#include "enemies/LevelController.h"
#include "enemies/WaveNew.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "flow/ObjectMgr.h"
#include "map/ClsMapMgr.h"
#include "player/Backdrop.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsGameInfo.h"
#include "progress/ClsShipMgr.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/ClsStart.h"
#include "state/LogMgr.h"
#include "ui/ClickMgr.h"
#include "ui/GameGoogleManager.h"
#include "ui/PopUPMgr.h"

namespace starsail::testing {
namespace {

// The table is filled after the harness has built the scene, so each instance pointer shows
// whether that manager registered itself.
TEST(SceneWiring, EveryManagerIsInTheScene) {
    GameHarness g;
    const struct {
        const char* name;
        bool present;
    } managers[] = {
        {"ObjectMgr", ObjectMgr::instance != nullptr},
        {"ClsStart", ClsStart::instance != nullptr},
        {"ClsShipMgr", ClsShipMgr::instance != nullptr},
        {"WaveNew", WaveNew::instance != nullptr},
        {"Player", Player::instance != nullptr},
        {"ClsGameInfo", ClsGameInfo::instance != nullptr},
        {"ClsADMgr", ClsADMgr::instance != nullptr},
        {"ClsMapMgr", ClsMapMgr::instance != nullptr},
        {"ClsPlanetMgr", ClsPlanetMgr::instance != nullptr},
        {"SoundManager", SoundManager::instance != nullptr},
        {"PopUPMgr", PopUPMgr::instance != nullptr},
        {"GameGoogleManager", GameGoogleManager::instance != nullptr},
        {"LogMgr", LogMgr::instance != nullptr},
        {"ClsComFun", ClsComFun::instance != nullptr},
        {"ClickMgr", ClickMgr::instance != nullptr},
        {"GameController", GameController::instance != nullptr},
        {"PoolingController", PoolingController::instance != nullptr},
        {"Backdrop", Backdrop::instance != nullptr},
        {"LevelController", LevelController::instance != nullptr},
        {"ClsEndLess", ClsEndLess::instance != nullptr},
    };
    // EXPECT rather than ASSERT, so one run names all the missing managers instead of stopping at
    // the first.
    for (const auto& m : managers) EXPECT_TRUE(m.present) << m.name << " is missing";
}

// Looks for controls with nothing attached. It proves that a listener exists, not that it does the
// right thing; the tests that click the buttons cover that.
TEST(SceneWiring, EveryButtonToggleAndSliderHasAHandler) {
    GameHarness g;
    std::vector<engine::Button*> buttons;
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::Slider*> sliders;
    for (const char* root : {"Managers", "World", "Canvas"}) {
        auto* obj = g.scene().FindIncludingInactive(root);
        // A missing root must stop the test here, since the next calls go through this pointer.
        ASSERT_NE(obj, nullptr) << root;
        // The true asks for inactive objects too. Panels that are closed at the start hold many of
        // the controls, and these would otherwise go unchecked.
        obj->GetComponentsInChildren(buttons, true);
        obj->GetComponentsInChildren(toggles, true);
        obj->GetComponentsInChildren(sliders, true);
    }
    // Guards the loops below: with an empty list they would pass without checking anything.
    EXPECT_GT(buttons.size(), 30u);
    // The object's name goes into the message because the listener count alone would not say which
    // control is unwired.
    for (auto* b : buttons)
        EXPECT_GT(b->onClick.listenerCount(), 0u) << "button " << b->gameObject().name;
    for (auto* t : toggles)
        EXPECT_GT(t->onValueChanged.listenerCount(), 0u) << "toggle " << t->gameObject().name;
    for (auto* s : sliders)
        EXPECT_GT(s->onValueChanged.listenerCount(), 0u) << "slider " << s->gameObject().name;
}

// Removes one manager from a running game and has it called twice, to see that the loss is
// reported and that the report is not repeated.
TEST(SceneWiring, AMissingManagerIsSaidOnceInTheErrorLog) {
    GameHarness g;
    g.ToMenu();
    g.scene().Destroy(&WaveNew::instance->gameObject());
    // Gives the scene a few frames to carry out the destruction, so that the instance pointer has
    // been cleared by the check that follows.
    g.Run(0.05f);
    // Fatal, because with the manager still present the calls below would log nothing and the
    // count would mislead.
    ASSERT_EQ(WaveNew::instance, nullptr);
    ClsData::G_GameMode = 1;
    ObjectMgr::instance->gameEndSet();  // ends the sail's waves: there are none
    // The second call asks for the same missing manager again and must not add another line.
    ObjectMgr::instance->gameEndSet();
    std::ifstream log(g.dataDir() + "/Data/ErrorLog.log");
    int lines = 0;
    // The comparison yields true or false, which adds 1 or 0, so lines counts the log lines that
    // hold this message. Zero would mean the loss went unnoticed, two that it is repeated with
    // every call.
    for (std::string line; std::getline(log, line);)
        lines += line.find("Manager::Get=the scene has no WaveNew") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace starsail::testing
