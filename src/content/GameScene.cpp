#include "content/GameScene.h"

#include "content/Art.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsStart.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"
#include "ui/ClickMgr.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

template <class T>
T& Manager(Scene& scene, GameObject* root, const char* name) {
    return scene.CreateObject(name, root).AddComponent<T>();
}

GameObject& Picture(Scene& scene, GameObject* parent, const char* name,
                    std::shared_ptr<engine::Sprite> sprite, const Box& box) {
    auto& obj = scene.CreateObject(name, parent);
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchor(box.anchor);
    rt.sizeDelta = box.size;
    rt.SetAnchoredPosition(box.position);
    auto& img = obj.AddComponent<engine::Image>();
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return obj;
}

// A screen that fills the canvas: the starfield behind whatever it holds.
GameObject& Screen(Scene& scene, GameObject* canvas, const char* name,
                   const std::shared_ptr<engine::Sprite>& starfield) {
    auto& obj = UiKit::Backdrop(scene, canvas, name, Palette::kSpaceDeep);
    obj.GetComponent<engine::Image>()->sprite = starfield;
    return obj;
}

// A sub-screen of the menu that later work fills: a panel with its title.
GameObject& SubScreen(Scene& scene, GameObject* canvas, const char* name, const char* title) {
    auto& obj = UiKit::Panel(scene, canvas, name, {kCentre, {0, -60}, {1344, 2200}});
    UiKit::Label(scene, &obj, std::string(name) + "Title", title, {kTop, {0, -100}, {1200, 120}},
                 FontSize::kTitle);
    return obj;
}

void BuildLogo(Scene& scene, GameObject* canvas, ObjectMgr& om,
               const std::shared_ptr<engine::Sprite>& stars) {
    auto& logo = Screen(scene, canvas, "PanLogo", stars);
    Picture(scene, &logo, "ImgLogoEmblem", Art::Emblem(512), {kCentre, {0, 360}, {760, 760}});
    UiKit::Label(scene, &logo, "TxtLogoTitle", "STARSAIL", {kCentre, {0, -160}, {1300, 220}}, 180,
                 engine::TextAlign::MiddleCenter, Palette::kAccent)
        .GetComponent<engine::Text>()
        ->bold = true;
    UiKit::Label(scene, &logo, "TxtLogoSub", "TO ANDROMEDA", {kCentre, {0, -330}, {1200, 100}},
                 FontSize::kButton, engine::TextAlign::MiddleCenter, Palette::kTextDim);
    om.PanLogo = &logo;
}

void BuildStart(Scene& scene, GameObject* canvas, ObjectMgr& om, ClsStart& start,
                const std::shared_ptr<engine::Sprite>& stars) {
    auto& pan = Screen(scene, canvas, "PanStart", stars);
    om.PanStart = &pan;
    auto& intro = UiKit::Label(scene, &pan, "txtIntro", "", {kCentre, {0, ObjectMgr::kIntroStartY}, {1240, 1500}},
                               56, engine::TextAlign::UpperCenter, Palette::kText);
    om.txtIntro = &intro;
    om.BtnGameStart = &UiKit::Button(scene, &pan, "BtnGameStart", "START", {kCentre, {0, -760}, {620, 190}},
                                     [] {
                                         if (ClickMgr::instance) ClickMgr::instance->GameStartClick();
                                     });
    om.IntroClickMsg = &UiKit::Label(scene, &pan, "IntroClickMsg", "Tap START to set sail",
                                     {kCentre, {0, -940}, {1200, 90}}, FontSize::kBody,
                                     engine::TextAlign::MiddleCenter, Palette::kTextDim);
    // The first game's tutorial: how to play, shown on the start screen.
    auto& tm = UiKit::Panel(scene, &pan, "TM", {kTop, {0, -220}, {1300, 260}});
    UiKit::Label(scene, &tm, "TMText",
                 "Drag the joystick to steer. Destroy enemies to finish the mission,\nthen fly to "
                 "the target star.",
                 {kCentre, {0, 0}, {1220, 220}}, FontSize::kBody);
    start.TM = &tm;
}

void BuildMenu(Scene& scene, GameObject* canvas, ObjectMgr& om) {
    // Wallet and ship at the top.
    auto& wallet = UiKit::Panel(scene, canvas, "PanPlayerInfo", {kTop, {0, -120}, {1344, 168}});
    UiKit::Label(scene, &wallet, "TxtWallet", "", {kCentre, {0, 0}, {1280, 120}}, FontSize::kBody);
    om.PanPlayerInfo = &wallet;
    om.PanPlayerInfo1 = &UiKit::Panel(scene, canvas, "PanPlayerInfo1", {kTop, {0, -300}, {1344, 150}});
    om.PanPlayerInfo2 = &UiKit::Panel(scene, canvas, "PanPlayerInfo2", {kTop, {0, -470}, {1344, 150}});
    om.PanInfo = &UiKit::Group(scene, canvas, "PanInfo");
    om.PanInfo2 = &UiKit::Group(scene, canvas, "PanInfo2");
    om.PanInfo3 = &UiKit::Group(scene, canvas, "PanInfo3");

    // The sail button large in the centre, the other modes in a row under it, the sub-screens
    // as a bottom row.
    om.BtnPlayStart = &UiKit::Button(scene, canvas, "BtnPlayStart", "SAIL", {kCentre, {0, 120}, {760, 300}}, {});
    const char* modes[][2] = {{"BtnPlayTraning", "TRAINING"}, {"BtnPlayBoss", "BOSS"},
                              {"BtnPlayChannenge", "ENDLESS"}, {"BtnPlayChannenge2", "ENDLESS 2"}};
    GameObject* modeButtons[4];
    for (int i = 0; i < 4; ++i)
        modeButtons[i] = &UiKit::Button(scene, canvas, modes[i][0], modes[i][1],
                                        {kCentre, {-501.f + 334.f * i, -250}, {310, 170}}, {});
    for (int i = 0; i < 4; ++i)
        modeButtons[i]->FindChild(std::string(modes[i][0]) + "Txt")->GetComponent<engine::Text>()->fontSize = FontSize::kBody;
    om.BtnPlayTraning = modeButtons[0];
    om.BtnPlayBoss = modeButtons[1];
    om.BtnPlayChannenge2 = modeButtons[3];
    const char* subs[][2] = {{"BtnShip", "SHIP"}, {"BtnMap", "MAP"}, {"BtnExch", "EXCH"},
                             {"BtnAD", "GIFT"}, {"BtnSetting", "SET"}};
    GameObject* subButtons[5];
    for (int i = 0; i < 5; ++i) {
        subButtons[i] = &UiKit::Button(scene, canvas, subs[i][0], subs[i][1],
                                       {kBottom, {-536.f + 268.f * i, 180}, {244, 200}}, {});
        subButtons[i]->FindChild(std::string(subs[i][0]) + "Txt")->GetComponent<engine::Text>()->fontSize = FontSize::kBody;
    }
    om.BtnShip = subButtons[0];
    om.BtnMap = subButtons[1];
    om.BtnExch = subButtons[2];
    om.BtnAD = subButtons[3];
    om.BtnSetting = subButtons[4];

    om.PanShip = &SubScreen(scene, canvas, "PanShip", "SHIP");
    om.PanMap = &SubScreen(scene, canvas, "PanMap", "STAR MAP");
    om.PanExch = &SubScreen(scene, canvas, "PanExch", "EXCHANGE");
    om.PanSetting = &SubScreen(scene, canvas, "PanSetting", "SETTINGS");
    om.PanAD = &SubScreen(scene, canvas, "PanAD", "REWARDS");
}

// Play panels and lists that the voyage fills; present now so the screen flow can switch them.
void BuildPlaceholders(Scene& scene, GameObject* canvas, GameObject* world, ObjectMgr& om) {
    om.GOPlanet = &scene.CreateObject("GOPlanet", world);
    om.GOBoss = &scene.CreateObject("GOBoss", world);
    for (auto [field, name] : {std::pair{&om.PanRoadInfo, "PanRoadInfo"}, {&om.PanTraningInfo, "PanTraningInfo"},
                               {&om.PanBossInfo, "PanBossInfo"}, {&om.PanJoyStick, "PanJoyStick"},
                               {&om.PanMiniMap, "PanMiniMap"}, {&om.PanWeaponList, "PanWeaponList"},
                               {&om.PanTraningList, "PanTraningList"}, {&om.PanEndLessList, "PanEndLessList"},
                               {&om.BtnPlayPause, "BtnPlayPause"}, {&om.BtnPlayPauseStart, "BtnPlayPauseStart"},
                               {&om.BtnGoHome, "BtnGoHome"}, {&om.BtnSpeedUp, "BtnSpeedUp"}})
        *field = &UiKit::Group(scene, canvas, name);
    auto& popups = UiKit::Group(scene, canvas, "PanPopup");
    om.PanPopup = &popups;
    for (auto [field, name] : {std::pair{&om.PanPopUpPause, "PanPopUpPause"}, {&om.PanPopupNextWave, "PanPopupNextWave"},
                               {&om.PanPopupSailStart, "PanPopupSailStart"}, {&om.PanPopupMessage, "PanPopupMessage"},
                               {&om.PanPopupGameEnd, "PanPopupGameEnd"}, {&om.PanPopupVersionUP1, "PanPopupVersionUP1"},
                               {&om.PanPopupVersionUP2, "PanPopupVersionUP2"},
                               {&om.PanPopupGameComplete, "PanPopupGameComplete"}})
        *field = &UiKit::Group(scene, &popups, name);
}

}  // namespace

void GameScene::Build(Scene& scene, const GameSceneOptions& options) {
    scene.BeginBuild();

    // Managers first: they register before any screen object wakes.
    auto& managers = scene.CreateObject("Managers");
    Manager<LogMgr>(scene, &managers, "LogMgr");
    Manager<ClsComFun>(scene, &managers, "ClsComFun");
    auto& start = Manager<ClsStart>(scene, &managers, "ClsStart");
    auto& om = Manager<ObjectMgr>(scene, &managers, "ObjectMgr");
    Manager<ClickMgr>(scene, &managers, "ClickMgr");
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    auto& world = scene.CreateObject("World");
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();

    auto stars = Art::Starfield(720, 1280, options.artSeed);
    BuildMenu(scene, &canvas, om);
    BuildPlaceholders(scene, &canvas, &world, om);
    BuildLogo(scene, &canvas, om, stars);
    BuildStart(scene, &canvas, om, start, stars);

    om.ScreenFitPanels[0] = om.PanLogo;
    om.ScreenFitPanels[1] = om.PanStart;
    om.ScreenFitPanels[2] = om.PanShip;
    om.ScreenFitPanels[3] = om.PanMap;
    om.ScreenFitPanels[4] = om.PanSetting;
    om.ScreenFitPanels[5] = om.PanAD;
    om.ScreenFitPanels[6] = om.PanExch;

    start.screenSet = [](float wh) {
        if (ObjectMgr::instance) ObjectMgr::instance->ScreenSet(wh);
    };
    auto& hooks = SaveFiles::hooks;
    hooks.InitPlayerInfo = [] { if (ObjectMgr::instance) ObjectMgr::instance->InitPlayerInfo(); };
    hooks.InitRoadInfo = [] { if (ObjectMgr::instance) ObjectMgr::instance->InitRoadInfo(); };
    hooks.SetEnemyInfoSail = [](int32_t level, int32_t first) {
        if (ObjectMgr::instance) ObjectMgr::instance->SetEnemyInfoSail(level, first);
    };
    hooks.InitEnemyInfoTraning = [] { if (ObjectMgr::instance) ObjectMgr::instance->InitEnemyInfoTraning(); };

    scene.EndBuild();
}

}  // namespace starsail::content
