/*
 * Assembles the scene in one pass between BeginBuild and EndBuild. Managers are created first,
 * then the World and Canvas roots, then the screens, whose pointers are collected in ObjectMgr and
 * in the managers that drive them. Later steps read what earlier ones stored there: the HUD
 * returns a HudRefs for the play objects, and the content builders fill panels that BuildMenu and
 * BuildLists made. The order of the calls therefore matters twice, once for these pointers and
 * once because canvas children made later are drawn over earlier ones.
 */
#include "content/GameScene.h"

#include "content/BossContent.h"
#include "content/EnemyContent.h"
#include "content/ExchangeContent.h"
#include "content/HudContent.h"
#include "content/ItemContent.h"
#include "content/MapContent.h"
#include "content/ModeListsContent.h"
#include "content/Palette.h"
#include "content/PlayerContent.h"
#include "content/RewardsContent.h"
#include "content/SceneryContent.h"
#include "content/SettingsContent.h"
#include "content/ShipScreenContent.h"
#include "content/SoundContent.h"
#include "content/UiKit.h"
#include "content/art/HangarPainter.h"
#include "content/art/ShipPainter.h"
#include "content/art/SkyPainter.h"
#include "enemies/ClsEndLess.h"
#include "enemies/ClsPlanetMgr.h"
#include "enemies/LevelController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/ObjectMgr.h"
#include "map/ClsMapMgr.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsExchMgr.h"
#include "progress/ClsGameInfo.h"
#include "progress/ClsItemCreate.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsVideoAD.h"
#include "progress/SoundManager.h"
#include "services/HouseAdCard.h"
#include "state/ClsComFun.h"
#include "state/ClsStart.h"
#include "state/Config.h"
#include "state/LogMgr.h"
#include "state/Manager.h"
#include "state/SaveFiles.h"
#include "ui/ClickMgr.h"
#include "ui/GameGoogleManager.h"
#include "ui/PopUPMgr.h"
#include "ui/Services.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

namespace {

// Anchors as fractions of the parent, with y growing upwards: 1 is the top edge and 0 the bottom.
// Positions under kTop are therefore negative to go down, and positions under kBottom positive to
// go up.
constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

// Puts one component on a new child object of `root` and returns a reference to it, so that Build
// can go on setting its fields before the build ends.
template <class T>
T& AddManager(Scene& scene, GameObject* root, const char* name) {
    return scene.CreateObject(name, root).AddComponent<T>();
}

// A passive picture: it keeps the sprite's proportions inside the box and takes no touches, so it
// cannot block a button behind it. The sprite is taken by value and moved, which lets a caller
// keep its own shared pointer for another use.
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
    // The starfield is shared, not copied; the logo, the start screen and the advertising card all
    // use the one picture.
    obj.GetComponent<engine::Image>()->sprite = starfield;
    return obj;
}

// A sub-screen of the menu that later work fills: a panel with its title.
GameObject& SubScreen(Scene& scene, GameObject* canvas, const char* name, const char* title) {
    // The title object is named after the panel with "Title" added, and its text is fixed here. A
    // panel whose title must change later has to keep the text itself, as PanTraningList does in
    // BuildLists.
    auto& obj = UiKit::Panel(scene, canvas, name, {kCentre, {0, -60}, {1344, 2200}});
    UiKit::Label(scene, &obj, std::string(name) + "Title", title, {kTop, {0, -100}, {1200, 120}},
                 FontSize::kTitle);
    return obj;
}

void BuildLogo(Scene& scene, GameObject* canvas, ObjectMgr& om,
               const std::shared_ptr<engine::Sprite>& stars,
               const std::shared_ptr<engine::Sprite>& emblem) {
    auto& logo = Screen(scene, canvas, "PanLogo", stars);
    Picture(scene, &logo, "ImgLogoEmblem", emblem, {kCentre, {0, 360}, {760, 760}});
    UiKit::Label(scene, &logo, "TxtLogoTitle", "STARSAIL", {kCentre, {0, -160}, {1300, 220}}, 180,
                 engine::TextAlign::MiddleCenter, Palette::kAccent)
        .GetComponent<engine::Text>()
        ->bold = true;
    UiKit::Label(scene, &logo, "TxtLogoSub", "TO ANDROMEDA", {kCentre, {0, -330}, {1200, 100}},
                 FontSize::kButton, engine::TextAlign::MiddleCenter, Palette::kTextDim);
    om.screens.PanLogo = &logo;
}

// Fills PanStart with the intro text, the START button with its hint line, and the tutorial panel,
// which goes to ClsStart. HudContent::BuildPopups later lays the intro's tap-to-skip cover over
// this screen, so PanStart must be set before that call.
void BuildStart(Scene& scene, GameObject* canvas, ObjectMgr& om, ClsStart& start,
                const std::shared_ptr<engine::Sprite>& stars) {
    auto& pan = Screen(scene, canvas, "PanStart", stars);
    om.screens.PanStart = &pan;
    // Starts empty and at the flow's own start height, so that the layout here and the code that
    // moves the text share one constant. The upper alignment makes a long text grow downwards from
    // the top of its box.
    auto& intro = UiKit::Label(scene, &pan, "txtIntro", "",
                               {kCentre, {0, ObjectMgr::kIntroStartY}, {1240, 1100}}, 56,
                               engine::TextAlign::UpperCenter, Palette::kText);
    om.screens.txtIntro = intro.GetComponent<engine::Text>();
    om.buttons.BtnGameStart =
        &UiKit::Button(scene, &pan, "BtnGameStart", "START", {kCentre, {0, -760}, {620, 190}}, [] {
            if (auto* clicks = ClickMgr::Get()) clicks->GameStartClick();
        });
    om.screens.IntroClickMsg = &UiKit::Label(scene, &pan, "IntroClickMsg", "Tap START to set sail",
                                             {kCentre, {0, -940}, {1200, 90}}, FontSize::kBody,
                                             engine::TextAlign::MiddleCenter, Palette::kTextDim);
    // The first game's tutorial: how to play, shown on the start screen.
    auto& tm = UiKit::Panel(scene, &pan, "TM", {kTop, {0, -220}, {1300, 260}});
    UiKit::Label(
        scene, &tm, "TMText",
        "Steer with the joystick in play. Destroy enemies to finish the mission, then fly to the "
        "target star.",
        {kCentre, {0, 0}, {1220, 220}}, FontSize::kBody);
    start.TM = &tm;
}

// Wraps a call on ClickMgr as a button handler. The manager is looked up at the press and not
// captured, so a press with no manager does nothing and no stale pointer is kept.
template <class F>
std::function<void()> Click(F f) {
    return [f] {
        if (ClickMgr::instance) f(*ClickMgr::instance);
    };
}

// A close button at the top right of a sub-screen or list: back to the menu.
void CloseButton(Scene& scene, GameObject& panel, std::function<void()> onClick) {
    // Anchored to the panel's top right corner. The centre is 110 in from both edges and half the
    // button is 75, which leaves a margin of 35. The name comes from the panel, so close buttons
    // of different panels stay distinct.
    auto& b = UiKit::Button(scene, &panel, panel.name + "Close", "X",
                            {{1, 1}, {-110, -110}, {150, 150}}, std::move(onClick));
    (void)b;
}

// Creates the menu's buttons and its six sub-screens and stores them in ObjectMgr. The sub-screens
// are made after the buttons, so an open one is drawn over them. Their contents come later from
// the other content builders, which take these panels as parents.
void BuildMenu(Scene& scene, GameObject* canvas, ObjectMgr& om) {
    om.screens.PanInfo = &UiKit::Group(scene, canvas, "PanInfo");
    om.screens.PanInfo2 = &UiKit::Group(scene, canvas, "PanInfo2");
    om.screens.PanInfo3 = &UiKit::Group(scene, canvas, "PanInfo3");

    // The sail button large in the centre, the other modes in a row under it, the sub-screens
    // as a bottom row.
    om.buttons.BtnPlayStart =
        &UiKit::Button(scene, canvas, "BtnPlayStart", "SAIL", {kCentre, {0, 120}, {760, 300}},
                       Click([](ClickMgr& c) { c.PlayerSailStart1(); }));
    // This table, modeClicks and the field assignments below are tied by index: entry 0 is
    // training, 1 boss, 2 endless and 3 the second endless mode. A reordering must be made in all
    // three places, or a button gets another mode's handler or field.
    const char* modes[][2] = {{"BtnPlayTraning", "TRAINING"},
                              {"BtnPlayBoss", "BOSS"},
                              {"BtnPlayChannenge", "ENDLESS"},
                              {"BtnPlayChannenge2", "ENDLESS 2"}};
    const std::function<void()> modeClicks[4] = {Click([](ClickMgr& c) { c.OpenTraningList(); }),
                                                 Click([](ClickMgr& c) { c.OpenBossList(); }),
                                                 Click([](ClickMgr& c) { c.OpenEndLessList(); }),
                                                 Click([](ClickMgr& c) { c.OpenEndLessList2(); })};
    GameObject* modeButtons[4];
    // The centres are -501, -167, 167 and 501, symmetric about the middle. The step of 334 less
    // the width of 310 leaves a gap of 24; a fifth mode would need a new start value and step.
    for (int i = 0; i < 4; ++i)
        modeButtons[i] =
            &UiKit::Button(scene, canvas, modes[i][0], modes[i][1],
                           {kCentre, {-501.f + 334.f * i, -250}, {310, 170}}, modeClicks[i]);
    // The caption is a child named after the button with "Txt" added, and it is used without a
    // check. The body size lets the longer words fit the narrow buttons.
    for (int i = 0; i < 4; ++i)
        modeButtons[i]
            ->FindChild(std::string(modes[i][0]) + "Txt")
            ->GetComponent<engine::Text>()
            ->fontSize = FontSize::kBody;
    om.buttons.BtnPlayTraning = modeButtons[0];
    om.buttons.BtnPlayBoss = modeButtons[1];
    om.buttons.BtnPlayChannenge = modeButtons[2];
    om.buttons.BtnPlayChannenge2 = modeButtons[3];
    // The ship button stays on in play, so it sits in the middle of the row, clear of the
    // minimap and the joystick in the bottom corners.
    const char* subs[][2] = {{"BtnMap", "MAP"},   {"BtnExch", "EXCH"}, {"BtnItem", "ITEM"},
                             {"BtnShip", "SHIP"}, {"BtnAD", "GIFT"},   {"BtnSetting", "SET"}};
    // Same index order as `subs` and as the assignments after the loop: map, exchange, items,
    // ship, gift, settings.
    const std::function<void()> subClicks[6] = {Click([](ClickMgr& c) { c.MenuMapClick(); }),
                                                Click([](ClickMgr& c) { c.MenuExchClick(); }),
                                                Click([](ClickMgr& c) { c.MenuItemClick(); }),
                                                Click([](ClickMgr& c) { c.MenuShipClick(); }),
                                                Click([](ClickMgr& c) { c.MenuAdClick(); }),
                                                Click([](ClickMgr& c) { c.MenuSettingClick(); })};
    GameObject* subButtons[6];
    for (int i = 0; i < 6; ++i) {
        // The centres run from -555 to 555 in steps of 222, and the width of 206 leaves gaps of
        // 16. The ship button, index 3, lands at -555 + 666 = 111, just right of the centre.
        subButtons[i] =
            &UiKit::Button(scene, canvas, subs[i][0], subs[i][1],
                           {kBottom, {-555.f + 222.f * i, 180}, {206, 200}}, subClicks[i]);
        subButtons[i]
            ->FindChild(std::string(subs[i][0]) + "Txt")
            ->GetComponent<engine::Text>()
            ->fontSize = FontSize::kBody;
    }
    om.buttons.BtnMap = subButtons[0];
    om.buttons.BtnExch = subButtons[1];
    om.buttons.BtnItem = subButtons[2];
    om.buttons.BtnShip = subButtons[3];
    om.buttons.BtnAD = subButtons[4];
    om.buttons.BtnSetting = subButtons[5];

    om.screens.PanShip = &SubScreen(scene, canvas, "PanShip", "SHIP");
    om.screens.PanMap = &SubScreen(scene, canvas, "PanMap", "STAR MAP");
    om.screens.PanExch = &SubScreen(scene, canvas, "PanExch", "EXCHANGE");
    om.screens.PanSetting = &SubScreen(scene, canvas, "PanSetting", "SETTINGS");
    om.screens.PanAD = &SubScreen(scene, canvas, "PanAD", "REWARDS");
    om.screens.PanItem = &SubScreen(scene, canvas, "PanItem", "ITEMS");
    // All six sub-screens close the same way, through GoToMenu. The loop reads the fields set just
    // above, so a new sub-screen has to be stored first and then added to this list.
    for (auto* panel : {om.screens.PanShip, om.screens.PanMap, om.screens.PanExch,
                        om.screens.PanSetting, om.screens.PanAD, om.screens.PanItem})
        CloseButton(scene, *panel, Click([](ClickMgr& c) { c.GoToMenu(); }));
    // The leaderboard, from the settings screen.
    UiKit::Button(scene, om.screens.PanSetting, "BtnLeaderboard", "LEADERBOARD",
                  {{0.5f, 0}, {0, 80}, {560, 130}},
                  Click([](ClickMgr& c) { c.ShowLeaderboardUI(); }));
}

// The lists of the later modes: panels with their titles and a way back.
void BuildLists(Scene& scene, GameObject* canvas, GameObject* world, ObjectMgr& om) {
    // Empty parents in the world for the route stars and the bosses. BuildPlay hands them on to
    // EnemyContent and BossContent, so this function has to run before it.
    om.screens.GOPlanet = &scene.CreateObject("GOPlanet", world);
    om.screens.GOBoss = &scene.CreateObject("GOBoss", world);
    om.screens.PanWeaponList = &SubScreen(scene, canvas, "PanWeaponList", "WEAPONS");
    // Closes with its own call instead of GoToMenu, unlike the sub-screens of the menu.
    CloseButton(scene, *om.screens.PanWeaponList, Click([](ClickMgr& c) { c.CloseWeaponList(); }));
    // Built by hand and not with SubScreen, because the title starts empty and its text is kept in
    // ObjectMgr for the flow to write. Size and place repeat those of SubScreen, so a change there
    // belongs here too.
    auto& tl = UiKit::Panel(scene, canvas, "PanTraningList", {kCentre, {0, -60}, {1344, 2200}});
    om.screens.PanTraningList = &tl;
    om.screens.PanTraningListTitle = UiKit::Label(scene, &tl, "PanTraningListTitle", "",
                                                  {kTop, {0, -100}, {1200, 120}}, FontSize::kTitle)
                                         .GetComponent<engine::Text>();
    // Opening a list hides the menu buttons and closing it only hides the list, so the close
    // button also brings the menu back; otherwise the player is left on a menu without buttons.
    CloseButton(scene, tl, Click([](ClickMgr& c) {
                    c.CloseTraningList();
                    if (auto* om = ObjectMgr::Get()) om->GoToMenuClick();
                }));
    om.screens.PanEndLessList = &SubScreen(scene, canvas, "PanEndLessList", "ENDLESS");
    // The component sits on the panel itself; Build fetches it from there again to pass it to
    // ModeListsContent.
    om.screens.PanEndLessList->AddComponent<ClsEndLess>();
    CloseButton(scene, *om.screens.PanEndLessList, Click([](ClickMgr& c) { c.GoToMenu(); }));
}

// The ship, the enemies, the bosses and the route planets.
void BuildPlay(Scene& scene, GameObject* world, GameObject* canvas, ObjectMgr& om,
               const HudRefs& hud, ClsShipMgr& shipMgr) {
    // Order matters in this function: the player is built first, because the enemies look the ship
    // up under `world`, and the scenery before the enemies, because its templates supply their
    // drops, meteor and floating number.
    PlayerSlots slots;
    slots.HPBar = hud.HPBar;
    slots.shieldBar = hud.shieldBar;
    slots.ImgPlanet1 = hud.ImgPlanet1;
    slots.ImgPlanet2 = hud.ImgPlanet2;
    slots.LblPlanet1Name = hud.LblPlanet1Name;
    slots.LblPlanet2Name = hud.LblPlanet2Name;
    slots.joystickPanel = hud.JoyStickArea;
    PlayerContent::Build(scene, world, slots);
    SceneryRefs scenery;
    scenery.miniMapView = hud.MiniMapView;
    scenery.miniMapStepLabel = hud.MiniMapStepLabel;
    SceneryContent::Build(scene, world, canvas, scenery);
    // `ship` stays null on purpose: EnemyContent then finds the Player object under `world`
    // itself.
    EnemySlots enemies;
    enemies.planetParent = om.screens.GOPlanet;
    const auto& sceneryTemplates = SceneryContent::Templates();
    // The slots hold pointers to these templates, not copies. Index i must mean the same resource
    // on both sides: 0 money, 1 Titanium, 2 Diamonds.
    for (int i = 0; i < 3; ++i) enemies.drops[i] = &sceneryTemplates.drop[i];
    enemies.meteor = &sceneryTemplates.meteor;
    enemies.rewardNumber = &sceneryTemplates.rewardNumber;
    enemies.rewardParent = SceneryContent::RewardShowParent();
    enemies.miniMapLayer = SceneryContent::kMiniMapLayer;
    EnemyContent::Build(scene, world, enemies);
    BossContent::Build(scene, world, om.screens.GOBoss, shipMgr);
    // The boss panel is made by the HUD but driven by ClsShipMgr, so its bar, hull number and
    // clock are passed over here.
    shipMgr.BossHPBar = hud.BossHPBar;
    shipMgr.LblBossHP = hud.LblBossHP;
    shipMgr.LblBossPlayRestTime = hud.LblBossPlayRestTime;
}

}  // namespace

void GameScene::Build(Scene& scene, const GameSceneOptions& options) {
    scene.BeginBuild();
    // Every manager below is in this scene: a call that finds one missing is a fault to report.
    ExpectEveryManager();

    // Managers first: they register before any screen object wakes.
    auto& managers = scene.CreateObject("Managers");
    AddManager<LogMgr>(scene, &managers, "LogMgr");
    AddManager<ClsComFun>(scene, &managers, "ClsComFun");
    // References are kept for the managers that later steps have to fill or pass on; the others
    // are just created.
    auto& start = AddManager<ClsStart>(scene, &managers, "ClsStart");
    auto& om = AddManager<ObjectMgr>(scene, &managers, "ObjectMgr");
    AddManager<ClickMgr>(scene, &managers, "ClickMgr");
    auto& gameInfo = AddManager<ClsGameInfo>(scene, &managers, "ClsGameInfo");
    auto& shipMgr = AddManager<ClsShipMgr>(scene, &managers, "ClsShipMgr");
    auto& adMgr = AddManager<ClsADMgr>(scene, &managers, "ClsADMgr");
    auto& video = AddManager<ClsVideoAD>(scene, &managers, "ClsVideoAD");
    // The advertising service of this build: our own card.
    auto& adCard = scene.CreateObject("AdService", &managers).AddComponent<HouseAdCard>();
    adCard.closesItself = options.adsCloseThemselves;
    // ClsVideoAD works through this pointer, so it has to be set inside the build. The visible
    // part of the card comes at the end, in BuildAdCard, which receives the same component.
    video.service = &adCard;
    auto& exchMgr = AddManager<ClsExchMgr>(scene, &managers, "ClsExchMgr");
    AddManager<LevelController>(scene, &managers, "LevelController");
    auto& online = AddManager<GameGoogleManager>(scene, &managers, "GameGoogleManager");
    auto& mapMgr = AddManager<ClsMapMgr>(scene, &managers, "ClsMapMgr");
    auto& popUps = AddManager<PopUPMgr>(scene, &managers, "PopUPMgr");
    auto& items = AddManager<ClsItemCreate>(scene, &managers, "ClsItemCreate");
    AddManager<ApplicationManager>(scene, &managers, "ApplicationManager");
    AddManager<Services>(scene, &managers, "Services");
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    // Two separate roots: play objects go under World, interface objects under Canvas. Children of
    // Canvas are drawn in the order they are made, which fixes the layering of the calls below.
    auto& world = scene.CreateObject("World");
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();

    // Generated once per build and shared by three screens. The same art seed is meant to give the
    // same stars, so only the look depends on it.
    auto stars = SkyPainter::Starfield(720, 1280, options.artSeed);
    // The logo's and the advertising card's emblem: one picture.
    auto emblem = ShipPainter::Emblem(512);
    // BuildMenu and BuildLists come first, since the calls below read the panels they store in
    // `om`. The HUD follows, then the logo and start screens, which thereby cover both the menu
    // and the HUD.
    BuildMenu(scene, &canvas, om);
    BuildLists(scene, &canvas, &world, om);
    const HudRefs hud = HudContent::Build(scene, &canvas, om, gameInfo);
    BuildLogo(scene, &canvas, om, stars, emblem);
    BuildStart(scene, &canvas, om, start, stars);
    // Has to follow BuildStart and the HUD: it adds the skip cover to PanStart and takes the ship
    // and pause buttons out of `om`.
    HudContent::BuildPopups(scene, &canvas, om, online);
    BuildPlay(scene, &world, &canvas, om, hud, shipMgr);
    // Dereferenced unchecked: BuildLists must already have made PanEndLessList and put ClsEndLess
    // on it.
    ModeListsContent::Build(scene, om, shipMgr,
                            *om.screens.PanEndLessList->GetComponent<ClsEndLess>());
    // Kept in a reference because the settings screen is bound to this same object on the next
    // line.
    auto& sound = SoundContent::Build(scene, &managers);
    SettingsContent::Build(scene, om.screens.PanSetting, sound);
    ShipScreenContent::Build(scene, om.screens.PanShip, om.screens.PanWeaponList, shipMgr);
    // One list for the rewards and the exchange, which relies on the order Money, Titanium,
    // Diamonds.
    const auto resourceIcons = HangarPainter::ResourceIcons();
    RewardsContent::Build(scene, om.screens.PanAD, adMgr, resourceIcons);
    ExchangeContent::Build(scene, om.screens.PanExch, exchMgr, resourceIcons);
    MapContent::Build(scene, om.screens.PanMap, mapMgr);
    ItemContent::Build(scene, om.screens.PanItem, items);
    ItemContent::BuildPopUps(scene, &canvas, popUps);
    // Last, so that it covers everything, pop-ups included.
    RewardsContent::BuildAdCard(scene, &canvas, adCard, stars, emblem);

    // Copies of pointers already stored in `om`, so this block stays after BuildMenu, BuildLogo
    // and BuildStart; filled earlier it would miss panels made later.
    om.screens.ScreenFitPanels[0] = om.screens.PanLogo;
    om.screens.ScreenFitPanels[1] = om.screens.PanStart;
    om.screens.ScreenFitPanels[2] = om.screens.PanShip;
    om.screens.ScreenFitPanels[3] = om.screens.PanMap;
    om.screens.ScreenFitPanels[4] = om.screens.PanSetting;
    om.screens.ScreenFitPanels[5] = om.screens.PanAD;
    om.screens.ScreenFitPanels[6] = om.screens.PanExch;

    // A reward icon takes the colour of its resource: gold money, silver-blue Titanium, pale pink
    // Diamonds.
    om.popups.RewardColors[0] = Palette::kGold;
    // The indexes follow the reward slots of the road result pop-up, which HudContent builds with
    // the same three colours in the same order.
    om.popups.RewardColors[1] = Palette::kTitanium;
    om.popups.RewardColors[2] = Palette::kDiamond;

    // Ends the build: up to this point objects are created and linked, and the managers wake with
    // the references set above. New bindings belong before this line.
    scene.EndBuild();
}

}  // namespace starsail::content
