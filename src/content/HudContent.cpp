/*
 * Creates the labels, bars, buttons and pop-ups seen in play and hands each one to the object that
 * drives it: ObjectMgr for panels and flow texts, ClsGameInfo for counters, GameGoogleManager for
 * the leaderboard, and a returned HudRefs for parts that the player, scenery and boss code need.
 * Nothing here updates a value later; it only sets starting looks and places. Buttons reach
 * ClickMgr or ObjectMgr when pressed, not when built. Build must run before BuildPopups, because
 * the hint line takes the pause button that Build stores, and both rely on children being found by
 * name.
 */
#include "content/HudContent.h"

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "progress/ClsGameInfo.h"
#include "ui/ClickMgr.h"
#include "ui/GameGoogleManager.h"
#include "ui/HintToast.h"
#include "ui/HudReadout.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;

namespace {

// Anchors as fractions of the parent. Offsets are measured from that point to the centre of the
// box, with y growing upwards, so items under kTop use negative y.
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// A handler of the click manager, looked up when pressed (the manager may be replaced).
template <class F>
std::function<void()> Click(F f) {
    return [f] {
        if (ClickMgr::instance) f(*ClickMgr::instance);
    };
}

// Returns the object, which suits the fields that hold a GameObject; TextOf below returns the text
// component for those that hold an engine::Text. Its body size and centred text are the defaults
// of both.
GameObject& Text(Scene& scene, GameObject* parent, const std::string& name, const Box& box,
                 float size = FontSize::kBody, TextAlign align = TextAlign::MiddleCenter,
                 engine::Color colour = Palette::kText, const std::string& text = {}) {
    return UiKit::Label(scene, parent, name, text, box, size, align, colour);
}

// The same label, as the text a manager writes into.
engine::Text* TextOf(Scene& scene, GameObject* parent, const std::string& name, const Box& box,
                     float size = FontSize::kBody, TextAlign align = TextAlign::MiddleCenter,
                     engine::Color colour = Palette::kText, const std::string& text = {}) {
    return Text(scene, parent, name, box, size, align, colour, text).GetComponent<engine::Text>();
}

// A bar: a dark track with a coloured fill child named `name`.
engine::Image& Bar(Scene& scene, GameObject* parent, const std::string& name, const Box& box,
                   engine::Color colour) {
    // The track carries the place and the size, and the fill is its child. The returned image is
    // the fill, so a caller changes fillAmount on it, while hiding that image's object would leave
    // the dark track on screen.
    auto& track = scene.CreateObject(name + "Track", parent);
    auto& trt = track.AddComponent<engine::RectTransform>();
    trt.SetAnchor(box.anchor);
    trt.sizeDelta = box.size;
    trt.SetAnchoredPosition(box.position);
    auto& ti = track.AddComponent<engine::Image>();
    ti.color = engine::Color::Hex(0x000000, 0.55f);
    // Half the height as radius rounds the ends fully; a bar 36 high gets a radius of 18. The fill
    // uses the same value so that both outlines match.
    ti.cornerRadius = box.size.y / 2;
    ti.raycastTarget = false;
    auto& fill = scene.CreateObject(name, &track);
    auto& frt = fill.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size stretch the fill over the whole track, so it
    // follows any change of the track's size.
    frt.anchorMin = {0, 0};
    frt.anchorMax = {1, 1};
    frt.sizeDelta = {0, 0};
    auto& img = fill.AddComponent<engine::Image>();
    img.color = colour;
    img.cornerRadius = box.size.y / 2;
    img.fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty; a horizontal fill of 0.5 covers half of the track. Whoever receives the bar
    // has to write the first real value.
    img.fillAmount = 0;
    img.raycastTarget = false;
    return img;
}

// A text that stays readable over every state of a bar under it: bright, with a dark outline.
void Outlined(engine::Text& t) {
    t.outlineWidth = 4;
    t.outlineColor = engine::Color::Hex(0x000000, 0.9f);
    t.bold = true;
}

// A round coloured dot: the resource mark beside a wallet number.
void Dot(Scene& scene, GameObject* parent, const std::string& name, Vector2 at, engine::Color c) {
    // `at` is measured from the middle of the parent's left edge. The size of 44 with a radius of
    // 22 gives a circle.
    auto& obj = scene.CreateObject(name, parent);
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchor(kLeft);
    rt.sizeDelta = {44, 44};
    rt.SetAnchoredPosition(at);
    auto& img = obj.AddComponent<engine::Image>();
    img.color = c;
    img.cornerRadius = 22;
    img.borderWidth = 3;
    img.borderColor = engine::Color::Hex(0xFFFFFF, 0.7f);
    img.raycastTarget = false;
}

// A modal pop-up: a dimming cover that swallows touches, with a centred panel.
GameObject& Popup(Scene& scene, GameObject* parent, const std::string& name, Vector2 size) {
    // Returns the cover and not the panel, so switching the returned object on or off takes the
    // dimming and the panel together. The panel is named after the pop-up with "Panel" added,
    // which PanelOf relies on.
    auto& cover = UiKit::Backdrop(scene, parent, name, Palette::kDim);
    cover.GetComponent<engine::Image>()->raycastTarget = true;
    UiKit::Panel(scene, &cover, name + "Panel", {kCentre, {0, 0}, size})
        .GetComponent<engine::Image>()
        ->color = Palette::kPopupPanel;
    return cover;
}

// Finds the inner panel by name and dereferences it unchecked, so it is meant just for objects
// made by Popup. Contents go into this panel and not into the cover.
GameObject& PanelOf(GameObject& popup) {
    return *popup.FindChild(popup.name + "Panel");
}

// Needs a caption child named after the button with "Txt" added; a button without one is left as
// it is.
void SmallButtonText(GameObject& button) {
    if (auto* t = button.FindChild(button.name + "Txt"))
        t->GetComponent<engine::Text>()->fontSize = FontSize::kBody;
}

// Builds the first two rows from the right edge inwards: speed, pause, then the wallet in the
// width that remains, with the ship level row beneath. Positions are computed from the margin, so
// changing the margin or the button size moves the neighbours along.
void BuildTopBar(Scene& scene, GameObject* canvas, ObjectMgr& om, ClsGameInfo& info) {
    // Wallet: money, Titanium, Diamonds, kills; pause and speed keep the top right corner.
    const float right = 720 - HudContent::kMargin;
    const float btn = 150;
    // The layout counts from the centre of a width of 1440, so the edges are at -720 and 720. The
    // speed button's centre is half a button inside the right margin, and the pause button's is
    // 150 + 24 = 174 further left.
    const float speedX = right - btn / 2, pauseX = speedX - btn - 24;
    const float barLeft = -720 + HudContent::kMargin, barRight = pauseX - btn / 2 - 24;
    // The wallet ends 24 before the pause button, which puts its right edge 348 inside `right`.
    // Its width is therefore 1092 less twice the margin. The centre is the mean of both edges
    // because boxes are placed by their centre.
    const float barW = barRight - barLeft, barX = (barLeft + barRight) / 2;
    const float topY = -HudContent::kMargin - HudContent::kTopBarHeight / 2;
    auto& wallet = UiKit::Panel(scene, canvas, "PanPlayerInfo",
                                {kTop, {barX, topY}, {barW, HudContent::kTopBarHeight}});
    om.hud.PanPlayerInfo = &wallet;
    const float cell = barW / 4;
    // Each number has its caption above it: the wallet's kills are not the all-time count below.
    struct Cell {
        const char* name;
        const char* caption;
        engine::Color colour;
        // Address of the ClsGameInfo field that receives the label, so one loop can fill four
        // differently named fields.
        GameObject** field;
    };
    Cell cells[] = {{"LblMoney", "MONEY", Palette::kGold, &info.LblMoney},
                    {"LblRes1", "TITANIUM", Palette::kTitanium, &info.LblRes1},
                    {"LblDia", "DIAMONDS", Palette::kDiamond, &info.LblDia},
                    {"LblKillCount", "KILLS", Palette::kEnemy, &info.LblKillCount}};
    for (int i = 0; i < 4; ++i) {
        // Left edge of the cell, measured from the wallet's left edge. The dot's left side and the
        // caption both start 24 inside it; the number starts at 80, which is 12 after the dot.
        // Number and caption both end 16 before the next cell, as 80 + cell - 96 and 24 + cell -
        // 40 are each cell - 16.
        const float x0 = cell * i;
        Dot(scene, &wallet, std::string(cells[i].name) + "Icon", {x0 + 46, -22}, cells[i].colour);
        *cells[i].field = &Text(scene, &wallet, cells[i].name,
                                {kLeft, {x0 + 80 + (cell - 96) / 2, -22}, {cell - 96, 70}},
                                FontSize::kBody, TextAlign::MiddleLeft, cells[i].colour);
        Text(scene, &wallet, std::string(cells[i].name) + "Caption",
             {kLeft, {x0 + 24 + (cell - 40) / 2, 46}, {cell - 40, 44}}, 36, TextAlign::MiddleLeft,
             Palette::kTextDim, cells[i].caption);
    }

    // Ship level and its experience bar, with the total kills.
    const float shipY = topY - HudContent::kTopBarHeight / 2 - 24 - 60;
    // The row's centre lies 24 of gap and 60, half its own height, under the wallet's bottom edge.
    // BuildPlayPanels derives its start from the same gap and height, so they must change
    // together.
    auto& ship = UiKit::Panel(scene, canvas, "PanPlayerInfo1", {kTop, {0, shipY}, {1344, 120}});
    om.hud.PanPlayerInfo1 = &ship;
    Text(scene, &ship, "TxtShipLevelTag", {kLeft, {90, 0}, {120, 80}}, FontSize::kBody,
         TextAlign::MiddleLeft, Palette::kTextDim, "LV");
    om.hud.TxtShipLevel = TextOf(scene, &ship, "TxtShipLevel", {kLeft, {200, 0}, {140, 90}},
                                 FontSize::kButton, TextAlign::MiddleLeft, Palette::kAccent, "0");
    auto& exp =
        Bar(scene, &ship, "ImgShipExpBar", {kCentre, {-70, 0}, {540, 36}}, Palette::kAccent);
    om.hud.ImgShipExpBar = &exp;
    // Same centre as the bar and made after it, so the figures are drawn on top of the fill. That
    // is why the text is outlined.
    om.hud.TxtShipExp = TextOf(scene, &ship, "TxtShipExp", {kCentre, {-70, 0}, {540, 60}}, 40,
                               TextAlign::MiddleCenter, Palette::kText);
    Outlined(*om.hud.TxtShipExp);
    Text(scene, &ship, "TxtTotKillTag", {kRight, {-390, 0}, {240, 80}}, FontSize::kBody,
         TextAlign::MiddleRight, Palette::kTextDim, "ALL-TIME");
    // Two labels count kills: this one is captioned all-time, and the wallet's LblKillCount is
    // separate.
    info.LblTotKillCnt = &Text(scene, &ship, "LblTotKillCnt", {kRight, {-140, 0}, {200, 80}},
                               FontSize::kBody, TextAlign::MiddleLeft, Palette::kEnemy);

    // Pause and speed.
    om.buttons.BtnPlayPause =
        &UiKit::Button(scene, canvas, "BtnPlayPause", "II", {kTop, {pauseX, topY}, {btn, btn}},
                       Click([](ClickMgr& c) { c.PlayerPauseClick(); }));
    auto& speed = UiKit::Button(scene, canvas, "BtnSpeedUp", "", {kTop, {speedX, topY}, {btn, btn}},
                                Click([](ClickMgr& c) { c.SpeedUP(); }));
    om.buttons.BtnSpeedUp = &speed;
    // Starting look of the button: a bar filled to three quarters and the number 2. The objects go
    // to ObjectMgr, so the flow can change them.
    auto& icon = Bar(scene, &speed, "SpeedUpIcon", {kCentre, {0, -44}, {100, 16}}, Palette::kGold);
    icon.fillAmount = 0.75f;
    om.hud.SpeedUpIcon = &icon;
    om.hud.SpeedUpTxt = speed.FindChild("BtnSpeedUpTxt")->GetComponent<engine::Text>();
    om.hud.SpeedUpTxt->text = "2";
    // The number alone says little: a caption names the button.
    auto& speedTxtRt = *speed.FindChild("BtnSpeedUpTxt")->GetComponent<engine::RectTransform>();
    // Stacks three things in a button 150 high: the caption 26 below the top edge, which is 49
    // above the centre, the number at 4 and the bar at -44.
    speedTxtRt.SetAnchoredPosition({0, 4});
    Text(scene, &speed, "BtnSpeedUpCaption", {kTop, {0, -26}, {150, 40}}, 36,
         TextAlign::MiddleCenter, Palette::kTextDim, "SPEED");
    // Placeholders the flow switches but nothing shows: the resume and home buttons live in the
    // pause pop-up.
    om.buttons.BtnPlayPauseStart = &UiKit::Group(scene, canvas, "BtnPlayPauseStart");
    // Empty groups keep both fields set, so flow code that switches them has an object to work on.
    om.buttons.BtnGoHome = &UiKit::Group(scene, canvas, "BtnGoHome");
}

// Builds the rest of the play display from top to bottom and then the bottom corners. The road,
// training and boss panels are centred on the same y, so the flow is expected to show one of them
// at a time. Parts that neither `om` nor `info` holds are returned in `refs`.
HudRefs BuildPlayPanels(Scene& scene, GameObject* canvas, ObjectMgr& om, ClsGameInfo& info) {
    HudRefs refs;
    // Under the ship bar: the hull and shield strip, then the road panel.
    const float shipBottom = -HudContent::kMargin - HudContent::kTopBarHeight - 24 - 120;
    // Going down from the ship row's bottom edge: a gap of 16, then 14 as half of the strip's
    // height of 28.
    const float hullY = shipBottom - 16 - 14;
    // From the strip's centre: 14 to its lower edge, a gap of 20, and 130 as half of the road
    // panel's height of 260. The lower panels use this same centre, so y is not a top edge.
    const float y = hullY - 14 - 20 - 130;
    auto& hull = UiKit::Panel(scene, canvas, "PanPlayerInfo2", {kTop, {0, hullY}, {1344, 28}});
    // The panel's own fill and border are made invisible, leaving just the two bars. It remains a
    // panel so that the strip can be switched as one object.
    hull.GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    hull.GetComponent<engine::Image>()->borderWidth = 0;
    om.hud.PanPlayerInfo2 = &hull;
    refs.HPBar = &Bar(scene, &hull, "ImgHPBar", {kCentre, {-340, 0}, {600, 24}},
                      engine::Color::Hex(0x7CFF9A));
    refs.shieldBar =
        &Bar(scene, &hull, "ImgShieldBar", {kCentre, {340, 0}, {600, 24}}, Palette::kAccent);
    // HudReadout sits on the strip and gets the two number texts. They lie over the bars at the
    // same centres, -340 and 340, and are outlined for the same reason as the experience figures.
    auto& readout = hull.AddComponent<HudReadout>();
    readout.hullText = TextOf(scene, &hull, "TxtHullValue", {kCentre, {-340, 0}, {600, 50}}, 36);
    readout.shieldText = TextOf(scene, &hull, "TxtShieldValue", {kCentre, {340, 0}, {600, 50}}, 36);
    Outlined(*readout.hullText);
    Outlined(*readout.shieldText);

    // Road progress: the sector, the two stars, the mission counter and the ship's place.
    auto& road = UiKit::Panel(scene, canvas, "PanRoadInfo", {kTop, {0, y}, {1344, 260}});
    om.hud.PanRoadInfo = &road;
    om.hud.TxtSatcortitle = TextOf(scene, &road, "TxtSatcortitle", {kTop, {0, -40}, {1200, 60}},
                                   FontSize::kBody, TextAlign::MiddleCenter, Palette::kTextDim);
    // Builds one end of the route: the picture, its name below and its position above. The results
    // go out through references to pointers, because picture and name belong to `refs` while the
    // position label belongs to ObjectMgr.
    auto star = [&](const char* img, const char* name, const char* pos, float x,
                    engine::Image*& imgOut, engine::Text*& nameOut, engine::Text*& posOut) {
        auto& pic = scene.CreateObject(img, &road);
        auto& rt = pic.AddComponent<engine::RectTransform>();
        rt.SetAnchor(kCentre);
        rt.sizeDelta = {110, 110};
        rt.SetAnchoredPosition({x, -20});
        auto& im = pic.AddComponent<engine::Image>();
        im.color = Palette::kTitanium;
        // Half of 110, which turns the square into a disc. The Titanium colour is the starting
        // look of both stars.
        im.cornerRadius = 55;
        im.preserveAspect = true;
        im.raycastTarget = false;
        imgOut = &im;
        nameOut = Text(scene, &road, name, {kCentre, {x, -100}, {420, 56}}, 40)
                      .GetComponent<engine::Text>();
        posOut = TextOf(scene, &road, pos, {kCentre, {x, 60}, {420, 40}}, 36,
                        TextAlign::MiddleCenter, Palette::kTextDim);
    };
    // The two stars mirror each other at -480 and 480, which leaves the middle for the mission
    // counter, the ship's place and the completed count.
    star("ImgPlanet1", "LblPlanet1Name", "LblP1Pos", -480, refs.ImgPlanet1, refs.LblPlanet1Name,
         om.hud.LblP1Pos);
    star("ImgPlanet2", "LblPlanet2Name", "LblP2Pos", 480, refs.ImgPlanet2, refs.LblPlanet2Name,
         om.hud.LblP2Pos);
    info.LblRoadKillCount = &Text(scene, &road, "LblRoadKillCount", {kCentre, {0, -10}, {560, 80}},
                                  FontSize::kButton, TextAlign::MiddleCenter, Palette::kGold);
    info.LblCurrPos = &Text(scene, &road, "LblCurrPos", {kCentre, {0, -80}, {560, 50}}, 36,
                            TextAlign::MiddleCenter, Palette::kTextDim);
    om.hud.LblCompleteCount =
        TextOf(scene, &road, "LblCompleteCount", {kCentre, {0, 60}, {300, 40}}, 36,
               TextAlign::MiddleCenter, Palette::kDiamond);

    // Training, endless and boss counters share the place of the road panel.
    auto& tr = UiKit::Panel(scene, canvas, "PanTraningInfo", {kTop, {0, y}, {1344, 200}});
    // This panel is 200 high against the road panel's 260 with the same centre, so its top edge
    // sits 30 lower.
    om.hud.PanTraningInfo = &tr;
    om.hud.TxtTraningtitle = TextOf(scene, &tr, "TxtTraningtitle", {kTop, {0, -40}, {1200, 60}},
                                    FontSize::kBody, TextAlign::MiddleCenter, Palette::kTextDim);
    // The two counters hug the slash: this box spans -380 to -20 and is right-aligned, the slash
    // takes -20 to 20, and the maximum starts at 20 and is left-aligned. Numbers of any length
    // thus grow away from the middle.
    info.LblTraningKillCount =
        &Text(scene, &tr, "LblTraningKillCount", {kCentre, {-200, -20}, {360, 80}},
              FontSize::kButton, TextAlign::MiddleRight, Palette::kGold);
    Text(scene, &tr, "TxtTraningSlash", {kCentre, {0, -20}, {40, 80}}, FontSize::kButton,
         TextAlign::MiddleCenter, Palette::kTextDim, "/");
    info.LblTraningMaxKillCount =
        &Text(scene, &tr, "LblTraningMaxKillCount", {kCentre, {200, -20}, {360, 80}},
              FontSize::kButton, TextAlign::MiddleLeft, Palette::kText);
    // The field takes the object of the fill and not of the track, so the image to change is on
    // that object itself.
    info.TraningEnemyCountBar =
        &Bar(scene, &tr, "TraningEnemyCountBar", {kCentre, {0, -75}, {900, 16}}, Palette::kGold)
             .gameObject();
    // The best record of the endless mode, just under its counters.
    auto& best =
        UiKit::Panel(scene, canvas, "PanChallengeBest", {kTop, {0, y - 100 - 24 - 45}, {640, 90}});
    // Its centre is y less 100 for half of the training panel, 24 of gap and 45 for half of its
    // own height of 90.
    om.hud.PanChallengeBest = &best;
    Text(scene, &best, "TxtChallengeBestTag", {kLeft, {150, 0}, {260, 70}}, FontSize::kBody,
         TextAlign::MiddleLeft, Palette::kTextDim, "BEST");
    om.hud.TxtChallengeBest =
        TextOf(scene, &best, "TxtChallengeBest", {kRight, {-190, 0}, {340, 70}}, FontSize::kBody,
               TextAlign::MiddleRight, Palette::kGold, "0");
    // Hidden from the start; code that shows the endless mode has to switch it on through
    // ObjectMgr.
    best.SetActive(false);
    // The boss fight: its title and clock on top, its hull as a wide bar with the number on it.
    auto& boss = UiKit::Panel(scene, canvas, "PanBossInfo", {kTop, {0, y}, {1344, 200}});
    om.hud.PanBossInfo = &boss;
    om.hud.TxtBosstitle = TextOf(scene, &boss, "TxtBosstitle", {kLeft, {340, 45}, {600, 70}},
                                 FontSize::kButton, TextAlign::MiddleLeft, Palette::kEnemy);
    info.LblBossPlayRestTime =
        &Text(scene, &boss, "LblBossPlayRestTime", {kRight, {-200, 45}, {320, 90}},
              FontSize::kButton, TextAlign::MiddleRight, engine::Color(1, 1, 1, 1));
    // The clock is held twice: ClsGameInfo has the object and `refs` has its text, which GameScene
    // passes to ClsShipMgr. Both refer to the same label, so a write through either one shows.
    refs.LblBossPlayRestTime = info.LblBossPlayRestTime->GetComponent<engine::Text>();
    refs.BossHPBar =
        &Bar(scene, &boss, "BossHPBar", {kCentre, {0, -45}, {1240, 56}}, Palette::kEnemy);
    // Made after the hull bar and centred on it, so the number is drawn over the fill.
    refs.LblBossHP = TextOf(scene, &boss, "LblBossHP", {kCentre, {0, -45}, {1200, 56}},
                            FontSize::kBody, TextAlign::MiddleCenter, Palette::kText);
    // Turns the ship at the boss; under the boss panel's right end, as on the road panel.
    SmallButtonText(UiKit::Button(scene, &boss, "BtnBossArrow", "AIM",
                                  {{1, 0}, {-75, -99}, {150, 150}},
                                  Click([](ClickMgr& c) { c.SetPlayerArrow(); })));

    // The diagnostic labels of the test button, low on the screen.
    om.hud.LblPlayerMsg = TextOf(scene, canvas, "LblPlayerMsg", {{0.5f, 0}, {0, 640}, {1344, 50}},
                                 36, TextAlign::MiddleCenter, Palette::kTextDim);
    om.hud.LblRoadMsg = TextOf(scene, canvas, "LblRoadMsg", {{0.5f, 0}, {0, 590}, {1344, 50}}, 36,
                               TextAlign::MiddleCenter, Palette::kTextDim);

    // Bottom corners, and the two corner panels they place.
    auto corner = [&](const char* name, Vector2 anchor) {
        // A marker without size, pinned to a corner of the canvas. It draws nothing and just gives
        // a point that follows the canvas edge.
        auto& obj = scene.CreateObject(name, canvas);
        auto& rt = obj.AddComponent<engine::RectTransform>();
        rt.SetAnchor(anchor);
        rt.sizeDelta = {0, 0};
        return &rt;
    };
    om.hud.tfBL = corner("tfBL", {0, 0});
    om.hud.tfBR = corner("tfBR", {1, 0});
    // Anchor and pivot are both at the lower left, so the anchored position is the panel's own
    // lower left corner and not its centre. Both panels start at the same spot and have to be
    // moved to their corners afterwards.
    auto cornerPanel = [&](const char* name, float size) -> GameObject& {
        auto& obj = scene.CreateObject(name, canvas);
        auto& rt = obj.AddComponent<engine::RectTransform>();
        rt.SetAnchor({0, 0});
        rt.pivot = {0, 0};
        rt.sizeDelta = {size, size};
        rt.SetAnchoredPosition({0, 0});
        return obj;
    };
    auto& joy = cornerPanel("PanJoyStick", HudContent::kJoyStickSize);
    om.hud.PanJoyStick = &joy;
    // The joystick panel goes to two places: ObjectMgr holds it as a panel, and `refs` carries it
    // to the player content as its steering area.
    refs.JoyStickArea = &joy;
    auto& mini = cornerPanel("PanMiniMap", HudContent::kMiniMapSize);
    om.hud.PanMiniMap = &mini;
    auto& view =
        UiKit::Panel(scene, &mini, "MiniMapView",
                     {kCentre, {0, 0}, {HudContent::kMiniMapSize, HudContent::kMiniMapSize}});
    view.GetComponent<engine::Image>()->color = engine::Color::Hex(0x05081E, 0.8f);
    // The minimap view covers the whole corner panel. SceneryContent receives this object through
    // HudRefs, together with the step label.
    refs.MiniMapView = &view;
    // Zoom buttons and the step label above the minimap.
    const float zy = HudContent::kMiniMapSize / 2 + 24 + 70;
    // Plus shows less of the map, larger: the buttons say in and out, the number is the range.
    auto& minus =
        UiKit::Button(scene, &mini, "BtnMiniMapMinus", "OUT", {kCentre, {-80, zy}, {140, 140}},
                      Click([](ClickMgr& c) { c.MiniMapMinusClick(); }));
    // The buttons sit above the panel: zy is half the map, a gap of 24 and 70 for half a button.
    // At x -80 and 80 with a width of 140 they leave 20 between them.
    auto& plus =
        UiKit::Button(scene, &mini, "BtnMiniMapPlus", "IN", {kCentre, {80, zy}, {140, 140}},
                      Click([](ClickMgr& c) { c.MiniMapPlusClick(); }));
    SmallButtonText(minus);
    SmallButtonText(plus);
    Text(scene, &mini, "LblMiniMapStepTag", {kCentre, {0, zy + 150}, {300, 50}}, 36,
         TextAlign::MiddleCenter, Palette::kTextDim, "RANGE");
    // Stacked over the buttons, whose tops are at zy + 70: the number takes 75 to 125 and the
    // caption above it 125 to 175.
    refs.MiniMapStepLabel =
        &Text(scene, &mini, "LblMiniMapStep", {kCentre, {0, zy + 100}, {300, 50}}, 36,
              TextAlign::MiddleCenter, Palette::kText);
    // Turns the ship at the target star; under the road panel's right end, shown with it.
    auto& arrow = UiKit::Button(scene, &road, "BtnPlayerArrow", "AIM",
                                {{1, 0}, {-75, -99}, {150, 150}}, Click([](ClickMgr& c) {
                                    c.SetPlayerArrow();
                                    HintToast::Show("Turned towards the target star");
                                }));
    // The button is a child of the road panel but hangs below it. With its centre 99 under the
    // panel's bottom edge and a half height of 75 it leaves a gap of 24, and it disappears
    // together with the panel.
    SmallButtonText(arrow);
    (void)arrow;
    // The road's mission shown again for a moment; under the road panel's left end.
    auto& mission =
        UiKit::Button(scene, &road, "BtnSailMission", "MISSION", {{0, 0}, {110, -99}, {220, 150}},
                      Click([](ClickMgr& c) { c.SailMissionShow(); }));
    // Placed like the AIM button, but from the lower left corner: half its width is 110, so its
    // left side is flush with the panel.
    SmallButtonText(mission);
    return refs;
}

// Creates the pop-ups under PanPopup and stores them with their changing parts in `om.popups`.
// Texts that stay fixed and buttons that need no switching are not stored. PanPopup must be set
// before the call, since it is the parent of them all.
void BuildPopupSet(Scene& scene, ObjectMgr& om) {
    GameObject* root = om.screens.PanPopup;

    // Pause and failure: one pop-up, its title and buttons switched by the flow.
    auto& pause = Popup(scene, root, "PanPopUpPause", {960, 1100});
    om.popups.PanPopUpPause = &pause;
    auto& pp = PanelOf(pause);
    // Kept as a text because this pop-up also serves for failure; PAUSE is just the starting
    // title.
    om.popups.PanPopUpPauseTitle =
        TextOf(scene, &pp, "PanPopUpPauseTitle", {kTop, {0, -130}, {880, 130}}, FontSize::kTitle,
               TextAlign::MiddleCenter, Palette::kAccent, "PAUSE");
    // Why the run failed and what helps, under the title; shown with the restart button.
    TextOf(scene, &pp, "PanPopUpPauseReason", {kTop, {0, -290}, {880, 200}}, FontSize::kBody,
           TextAlign::MiddleCenter, Palette::kText)
        ->gameObject()
        .SetActive(false);
    om.popups.PanPopUpBtnResume =
        &UiKit::Button(scene, &pp, "PanPopUpBtnResume", "RESUME", {kCentre, {0, -20}, {640, 170}},
                       Click([](ClickMgr& c) { c.PlayerPauseStartClick(); }));
    // Occupies exactly the box of RESUME, so the flow has to keep one of the two switched off. The
    // HOME button below is common to both cases and is not stored.
    om.popups.PanPopUpBtnRestart =
        &UiKit::Button(scene, &pp, "PanPopUpBtnRestart", "RESTART", {kCentre, {0, -20}, {640, 170}},
                       Click([](ClickMgr& c) { c.PlayRestart(); }));
    UiKit::Button(scene, &pp, "PanPopUpBtnHome", "HOME", {kCentre, {0, -240}, {640, 170}},
                  Click([](ClickMgr& c) { c.GoToMenu(); }));

    // Result of a road: title, message, three rewards, next.
    auto& next = Popup(scene, root, "PanPopupNextWave", {1100, 1100});
    om.popups.PanPopupNextWave = &next;
    auto& np = PanelOf(next);
    om.popups.PanPopupNextWaveTitle =
        TextOf(scene, &np, "PanPopupNextWaveTitle", {kTop, {0, -130}, {1040, 130}},
               FontSize::kTitle, TextAlign::MiddleCenter, Palette::kAccent);
    om.popups.PanPopupNextWaveMsg =
        TextOf(scene, &np, "PanPopupNextWaveMsg", {kTop, {0, -260}, {1040, 80}}, FontSize::kBody,
               TextAlign::MiddleCenter, Palette::kTextDim);
    // The same order as RewardColors in GameScene: money, Titanium, Diamonds.
    const engine::Color rewardColours[3] = {Palette::kGold, Palette::kTitanium, Palette::kDiamond};
    for (int i = 0; i < 3; ++i) {
        // Columns at -340, 0 and 340; the text boxes are 320 wide, which leaves 20 between
        // neighbours.
        const float x = -340.f + 340.f * i;
        // Object names count from 1 while the arrays count from 0, so PanPopupNextWaveImg1 is
        // stored at index 0.
        const std::string n = std::to_string(i + 1);
        auto& img = scene.CreateObject("PanPopupNextWaveImg" + n, &np);
        auto& rt = img.AddComponent<engine::RectTransform>();
        rt.SetAnchor(kCentre);
        rt.sizeDelta = {160, 160};
        rt.SetAnchoredPosition({x, 40});
        auto& im = img.AddComponent<engine::Image>();
        im.color = rewardColours[i];
        im.cornerRadius = 80;
        im.preserveAspect = true;
        im.raycastTarget = false;
        om.popups.PanPopupNextWaveImg[i] = &im;
        om.popups.PanPopupNextWaveTxt[i] =
            TextOf(scene, &np, "PanPopupNextWaveTxt" + n, {kCentre, {x, -100}, {320, 80}},
                   FontSize::kButton, TextAlign::MiddleCenter, rewardColours[i]);
    }
    // The button is made for the road result but reports through TraningNextWave, so that call has
    // to deal with whatever mode opened the pop-up.
    UiKit::Button(scene, &np, "BtnPopupNextWave", "NEXT", {{0.5f, 0}, {0, 170}, {640, 170}},
                  Click([](ClickMgr& c) { c.TraningNextWave(); }));

    // Mission of a new road.
    auto& mission = Popup(scene, root, "PanPopupSailStart", {1200, 1000});
    om.popups.PanPopupSailStart = &mission;
    // The cover's image is kept besides the object, so its dimming and touch blocking can be
    // changed without hiding the pop-up.
    om.popups.PanPopupSailStartCover = mission.GetComponent<engine::Image>();
    auto& mp = PanelOf(mission);
    om.popups.PanPopupSailStartTitle =
        TextOf(scene, &mp, "PanPopupSailStartTitle", {kTop, {0, -120}, {1140, 110}},
               FontSize::kButton, TextAlign::MiddleCenter, Palette::kAccent);
    // Three mission lines at 270, 390 and 510 below the top. The step of 120 less the height of
    // 110 leaves 10 between them; the texts stay empty until the flow writes them.
    for (int i = 0; i < 3; ++i)
        om.popups.PanPopupSailStartM[i] =
            TextOf(scene, &mp, "PanPopupSailStartM" + std::to_string(i + 1),
                   {kTop, {0, -270.f - 120.f * i}, {1080, 110}}, FontSize::kBody,
                   TextAlign::MiddleLeft, Palette::kText);
    om.popups.BtnPanPopupSailStart = &UiKit::Button(
        scene, &mp, "BtnPanPopupSailStart", "START", {{0.5f, 0}, {-170, 160}, {480, 170}},
        Click([](ClickMgr& c) { c.PlayerSailStart2(); }));
    UiKit::Button(scene, &mp, "BtnPanPopupSailClose", "CLOSE", {{0.5f, 0}, {330, 160}, {380, 170}},
                  [] {
                      // Closing goes straight to ObjectMgr, unlike START, which goes through
                      // ClickMgr. The argument 0 is the value passed for closing.
                      if (auto* om = ObjectMgr::Get()) om->SetPanPopupSailStart(0);
                  });

    // A short message; a tap closes it early.
    // Light dimming: it also comes up during play (where the flow lets touches through).
    auto& msg = Popup(scene, root, "PanPopupMessage", {1100, 420});
    // Replaces the dimming colour that Popup gave the cover, so play stays visible behind the
    // message.
    msg.GetComponent<engine::Image>()->color = {0, 0, 0, 0.25f};
    om.popups.PanPopupMessage = &msg;
    om.popups.PanPopupMessageCover = msg.GetComponent<engine::Image>();
    auto& mpn = PanelOf(msg);
    om.popups.PanPopupMessageTxt =
        TextOf(scene, &mpn, "PanPopupMessageTxt", {kCentre, {0, 40}, {1020, 200}}, FontSize::kBody);
    UiKit::Button(scene, &mpn, "BtnPopupMessageClose", "OK", {{0.5f, 0}, {0, 100}, {300, 140}},
                  Click([](ClickMgr& c) { c.PopupMessageCloseClick(); }));

    // Quit confirmation.
    auto& quit = Popup(scene, root, "PanPopupGameEnd", {1000, 640});
    om.popups.PanPopupGameEnd = &quit;
    auto& qp = PanelOf(quit);
    Text(scene, &qp, "PanPopupGameEndTxt", {kTop, {0, -160}, {900, 140}}, FontSize::kButton,
         TextAlign::MiddleCenter, Palette::kText, "QUIT STARSAIL?");
    UiKit::Button(scene, &qp, "BtnGameEndYes", "QUIT", {{0.5f, 0}, {-230, 150}, {400, 170}},
                  Click([](ClickMgr& c) { c.GameEnd(); }));
    UiKit::Button(scene, &qp, "BtnGameEndNo", "STAY", {{0.5f, 0}, {230, 150}, {400, 170}}, [] {
        // The press may come long after the build, so both the manager and its field are checked
        // again. Staying just hides the pop-up and changes nothing else.
        if (ObjectMgr::instance && ObjectMgr::instance->popups.PanPopupGameEnd)
            ObjectMgr::instance->popups.PanPopupGameEnd->SetActive(false);
    });

    // Version updates.
    for (int v = 1; v <= 2; ++v) {
        // The number ends every name in this block, so the two pop-ups and their children can be
        // told apart. Number 1 announces the new version and number 2 also asks for the update;
        // both offer the same two buttons.
        const std::string name = "PanPopupVersionUP" + std::to_string(v);
        auto& up = Popup(scene, root, name, {1100, 700});
        (v == 1 ? om.popups.PanPopupVersionUP1 : om.popups.PanPopupVersionUP2) = &up;
        auto& upp = PanelOf(up);
        Text(scene, &upp, name + "Txt", {kTop, {0, -180}, {1000, 200}}, FontSize::kBody,
             TextAlign::MiddleCenter, Palette::kText,
             v == 1 ? "A new version is ready." : "A new version is ready. Please update.");
        UiKit::Button(scene, &upp, name + "Ok", "UPDATE", {{0.5f, 0}, {-250, 160}, {440, 170}},
                      Click([](ClickMgr& c) { c.GoToVersionUP(); }));
        UiKit::Button(scene, &upp, name + "Later", "LATER", {{0.5f, 0}, {250, 160}, {440, 170}},
                      Click([](ClickMgr& c) { c.GoToVersionUPCancel(); }));
    }

    // The end of the voyage.
    auto& done = Popup(scene, root, "PanPopupGameComplete", {1100, 800});
    om.popups.PanPopupGameComplete = &done;
    auto& dp = PanelOf(done);
    Text(scene, &dp, "PanPopupGameCompleteTitle", {kTop, {0, -160}, {1000, 140}}, FontSize::kTitle,
         TextAlign::MiddleCenter, Palette::kGold, "ANDROMEDA");
    Text(scene, &dp, "PanPopupGameCompleteTxt", {kCentre, {0, 20}, {1000, 200}}, FontSize::kBody,
         TextAlign::MiddleCenter, Palette::kText,
         "The voyage is complete. Humankind has found its new home.");
    UiKit::Button(scene, &dp, "BtnGameCompleteOk", "OK", {{0.5f, 0}, {0, 150}, {400, 170}}, [] {
        // Hides the pop-up with the same checks as the STAY button; no manager call follows.
        if (ObjectMgr::instance && ObjectMgr::instance->popups.PanPopupGameComplete)
            ObjectMgr::instance->popups.PanPopupGameComplete->SetActive(false);
    });
}

}  // namespace

// The top bar comes first, and the play panels are then placed beneath it from the same constants.
// The HudRefs returned here must be kept by the caller, because some of its parts are stored
// nowhere else.
HudRefs HudContent::Build(Scene& scene, GameObject* canvas, ObjectMgr& om, ClsGameInfo& info) {
    BuildTopBar(scene, canvas, om, info);
    return BuildPlayPanels(scene, canvas, om, info);
}

// Builds the layers above play in order: pop-ups, leaderboard, hint line, and the skip cover on
// the start screen. It reads buttons and screens out of `om`, so the menu, the HUD and the start
// screen have to exist already.
void HudContent::BuildPopups(Scene& scene, GameObject* canvas, ObjectMgr& om,
                             GameGoogleManager& online) {
    auto& popups = UiKit::Group(scene, canvas, "PanPopup");
    // Must be set before BuildPopupSet, which takes its parent from this field.
    om.screens.PanPopup = &popups;
    BuildPopupSet(scene, om);

    // The kill-count leaderboard: the best results with their dates.
    auto& board = Popup(scene, &popups, "PanLeaderboard", {1200, 1500});
    online.PanLeaderboard = &board;
    auto& bp = PanelOf(board);
    Text(scene, &bp, "PanLeaderboardTitle", {kTop, {0, -110}, {1100, 120}}, FontSize::kTitle,
         TextAlign::MiddleCenter, Palette::kGold, "LEADERBOARD");
    // One text for the whole list, aligned to the upper left so that the rows run down from the
    // top. GameGoogleManager receives it and fills it.
    online.TxtLeaderboardList =
        TextOf(scene, &bp, "TxtLeaderboardList", {kCentre, {0, 20}, {1100, 1060}}, FontSize::kBody,
               TextAlign::UpperLeft, Palette::kText);
    UiKit::Button(scene, &bp, "BtnLeaderboardClose", "OK", {{0.5f, 0}, {0, 130}, {400, 170}},
                  Click([](ClickMgr& c) { c.CloseLeaderboardUI(); }));
    // Switched off while building, so it stays away until the manager opens it.
    board.SetActive(false);
    // Feedback lines sit over everything, low on the screen clear of the joystick and minimap.
    auto& hints = UiKit::Group(scene, canvas, "HintToast");
    // The group is created after PanPopup and so lies above the pop-ups. Its panel's centre is 760
    // above the bottom of the screen.
    auto& toast = UiKit::Panel(scene, &hints, "PanHintToast", {{0.5f, 0}, {0, 760}, {1200, 120}});
    toast.GetComponent<engine::Image>()->color = Palette::kPopupPanel;
    // The hint must not take touches, or it would block play and buttons beneath it while shown.
    toast.GetComponent<engine::Image>()->raycastTarget = false;
    // The component sits on the group and not on the panel, so the panel can be switched off
    // without switching off the component that has to show it again.
    auto& hint = hints.AddComponent<HintToast>();
    // BuildPopupSet keeps no pointer to the failure text, so it is looked up here by the names of
    // the panel and the label. If either is missing the field is left unset; renaming them would
    // silently cut this link.
    if (auto* reason = om.popups.PanPopUpPause
                           ? om.popups.PanPopUpPause->FindChild("PanPopUpPausePanel")
                           : nullptr)
        if (auto* r = reason->FindChild("PanPopUpPauseReason"))
            hint.failReason = r->GetComponent<engine::Text>();
    hint.panel = &toast;
    // These are copies of pointers stored by BuildMenu and BuildTopBar, so a button created after
    // this call would not reach the hint.
    hint.shipButton = om.buttons.BtnShip;
    hint.playMarker = om.buttons.BtnPlayPause;
    hint.pausePopup = om.popups.PanPopUpPause;
    hint.text =
        TextOf(scene, &toast, "TxtHintToast", {kCentre, {0, 0}, {1160, 100}}, FontSize::kBody);
    // The first-launch story: a tap anywhere on it goes on to the start screen.
    if (om.screens.PanStart) {
        // Fully transparent and created as the last child of PanStart, so it lies over the START
        // button and takes the taps until it is switched off. HintToast gets it below for that
        // reason.
        auto& skip = UiKit::Backdrop(scene, om.screens.PanStart, "BtnIntroSkip", {0, 0, 0, 0});
        skip.AddComponent<engine::Button>().onClick.AddListener([] {
            // Looked up at the tap, as the other handlers do, so no pointer to the flow is kept in
            // the button.
            if (auto* flow = ObjectMgr::Get()) flow->SkipIntro();
        });
        Text(scene, &skip, "TxtIntroSkip", {{0.5f, 0}, {0, 120}, {1200, 80}}, FontSize::kBody,
             TextAlign::MiddleCenter, Palette::kTextDim, "Tap to skip");
        hint.introSkip = &skip;
    }
}

}  // namespace starsail::content
