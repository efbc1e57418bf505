/*
 * Lays out the settings rows from top to bottom, gives the sound manager pointers to its sliders
 * and toggles, and wires each control to its handler. Row makes the frame and title, while
 * VolumeSlider and Choices put the controls under it. Volume, language, speed and steering changes
 * go through ToClick to the current ClickMgr, whereas the joystick side goes to a ClsJoyPos on its
 * own row. The last row turns a button into a text field whose entry is passed to ClickMgr.
 */
#include "content/SettingsContent.h"

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "player/ClsJoyPos.h"
#include "progress/SoundManager.h"
#include "services/LocalGamesServices.h"
#include "state/LocalText.h"
#include "ui/ClickMgr.h"
#include "ui/PlayerNameField.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;

namespace {

constexpr float kRowWidth = 1160;
// The 70 high title spans 27 to 97 above the row's centre. The tallest control, the 100 high name
// box at -40, reaches up to 10, so the two do not touch.
constexpr float kLabelY = 62;      // a row's title above its controls
constexpr float kFirstRowY = 720;  // from the panel's centre
// Leaves 30 units between rows 220 high. Rows 0 to 6 have centres from 720 down to -780, and the
// last ends at -890, inside the body's half height of 950; an eighth row would not fit.
constexpr float kRowStep = 250;

// A handler of the click manager, looked up when it fires (the manager may be replaced).
template <class Arg, class F>
std::function<void(Arg)> ToClick(F f) {
    // The function is copied into the handler, so the temporary lambdas passed in need not live
    // on. Arg has to be named by the caller because only F can be deduced.
    return [f](Arg v) {
        // Without a click manager the change is dropped, not kept for later.
        if (ClickMgr::instance) f(*ClickMgr::instance, v);
    };
}

GameObject& Row(Scene& scene, GameObject* panel, const std::string& name, const std::string& title,
                int index) {
    auto& row = engine::ui::CreateRect(scene, panel, name, engine::ui::kCenter,
                                       {0, kFirstRowY - kRowStep * static_cast<float>(index)},
                                       {kRowWidth, 220});
    UiKit::Label(scene, &row, name + "Title", title, {{0.5f, 0.5f}, {0, kLabelY}, {kRowWidth, 70}},
                 FontSize::kBody, engine::TextAlign::MiddleLeft, Palette::kTextDim);
    return row;
}

engine::Slider& VolumeSlider(Scene& scene, GameObject& row, const std::string& name) {
    // Starts without the stored volume; the sound manager brings it in line through the pointer it
    // is given.
    auto& obj = engine::ui::CreateSlider(scene, &row, name, engine::ui::kCenter, {0, -40},
                                         {kRowWidth, 80}, 0, 1, 0);
    return *obj.GetComponent<engine::Slider>();
}

// Toggles side by side in one group, so that one of them is always on.
std::vector<engine::Toggle*> Choices(
    Scene& scene, GameObject& row, const std::vector<std::pair<std::string, std::string>>& items) {
    // The group sits on the row itself, so call this once per row. The toggles come back in the
    // order of the items, and the callers index them by that order.
    auto& group = row.AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> out;
    const float w = kRowWidth / static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Splits the row into equal cells and takes each cell's centre: two items give w = 580 and
        // x = -290 and 290. Each toggle is 40 narrower than its cell, which leaves a gap.
        const float x = -kRowWidth / 2 + w * (static_cast<float>(i) + 0.5f);
        auto& obj = engine::ui::CreateToggle(scene, &row, items[i].first, engine::ui::kCenter,
                                             {x, -40}, {w - 40, 90}, items[i].second, &group);
        if (auto* label = obj.FindChild("Label")) {
            auto* text = label->GetComponent<engine::Text>();
            text->fontSize = FontSize::kBody;
            text->color = Palette::kText;
            // Attached to each choice's label so that it can follow the language setting like the
            // other texts.
            LocalText::Attach(*text);
        }
        out.push_back(obj.GetComponent<engine::Toggle>());
    }
    return out;
}

}  // namespace

void SettingsContent::Build(Scene& scene, GameObject* panSetting, SoundManager& sm) {
    if (!panSetting) return;
    auto& body = engine::ui::CreateRect(scene, panSetting, "SettingControls", engine::ui::kCenter,
                                        {0, -40}, {kRowWidth, 1900});

    auto& music = Row(scene, &body, "RowMusic", "MUSIC", 0);
    // The pointers belong to the scene; the sound manager only refers to them.
    sm.SliderBGM = &VolumeSlider(scene, music, "SliderBGM");
    sm.SliderBGM->onValueChanged.AddListener(
        ToClick<float>([](ClickMgr& c, float v) { c.BgmChange(v); }));

    auto& fx = Row(scene, &body, "RowEffects", "EFFECTS", 1);
    sm.SliderFX = &VolumeSlider(scene, fx, "SliderFX");
    sm.SliderFX->onValueChanged.AddListener(
        ToClick<float>([](ClickMgr& c, float v) { c.SoundChange(v); }));

    auto& lang = Row(scene, &body, "RowLanguage", "LANGUAGE", 2);
    auto langs = Choices(scene, lang,
                         {{"LangK", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"}, {"LangE", "English"}});
    sm.LangK = langs[0];
    sm.LangE = langs[1];
    // The flag is the toggle's new state, so a handler is also told when its choice is switched
    // off and must tell the two cases apart. The speed and steering toggles work the same way.
    sm.LangK->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.LangChangeK(on); }));
    sm.LangE->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.LangChangeE(on); }));

    auto& speed = Row(scene, &body, "RowSpeed", "GAME SPEED", 3);
    auto speeds = Choices(scene, speed,
                          {{"Speed1", "1 (x0.5)"}, {"Speed2", "2 (x1)"}, {"Speed3", "3 (x1.5)"}});
    sm.Speed1 = speeds[0];
    sm.Speed2 = speeds[1];
    sm.Speed3 = speeds[2];
    sm.Speed1->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.SpeedUP1(on); }));
    sm.Speed2->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.SpeedUP2(on); }));
    sm.Speed3->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.SpeedUP3(on); }));

    auto& steer = Row(scene, &body, "RowSteering", "STEERING", 4);
    auto steers =
        Choices(scene, steer, {{"TurningForceTrue", "Turn"}, {"TurningForceFalse", "Direct"}});
    sm.TurningForceTrue = steers[0];
    sm.TurningForceFalse = steers[1];
    sm.TurningForceTrue->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.TurningForceUse(on); }));
    sm.TurningForceFalse->onValueChanged.AddListener(
        ToClick<bool>([](ClickMgr& c, bool on) { c.TurningForceNotUse(on); }));

    auto& joy = Row(scene, &body, "RowJoystick", "JOYSTICK", 5);
    // Lives on the same row as its toggles, so the references captured below last as long as they
    // do. No ClickMgr is involved, hence no null check.
    auto& joyPos = joy.AddComponent<ClsJoyPos>();
    auto sides = Choices(scene, joy, {{"JoyLeft", "Left"}, {"JoyRight", "Right"}});
    sm.JoyLeft = sides[0];
    sm.JoyRight = sides[1];
    sm.JoyLeft->onValueChanged.AddListener([&joyPos](bool on) { joyPos.JoyPosLeft(on); });
    sm.JoyRight->onValueChanged.AddListener([&joyPos](bool on) { joyPos.JoyPosRight(on); });

    // The name on the leaderboard: a click starts typing, Enter or another click keeps it.
    auto& name = Row(scene, &body, "RowPlayerName", "PLAYER NAME", 6);
    // The button gets no click handler of its own, since the TextField added to the same object
    // takes the click.
    auto& box = UiKit::Button(scene, &name, "BtnPlayerName", "",
                              {{0.5f, 0.5f}, {0, -40}, {kRowWidth, 100}}, {});
    auto& field = box.AddComponent<engine::TextField>();
    // The child's name is the button's name plus "Txt", and the result is used without a check, so
    // rename both together.
    field.label = box.FindChild("BtnPlayerNameTxt")->GetComponent<engine::Text>();
    field.label->bold = false;
    // The limit counts bytes, not letters: in UTF-8 a letter outside ASCII takes two to four, so
    // fewer of them fit.
    field.maxBytes = services::LocalGamesServices::kMaxNameBytes;
    auto& shown = box.AddComponent<PlayerNameField>();
    // The name is passed on first and Refresh follows, so the display is renewed after the manager
    // has dealt with the entry. Refresh also runs without a manager.
    field.onSubmit.AddListener([&shown](const std::string& entry) {
        if (ClickMgr::instance) ClickMgr::instance->PlayerNameChange(entry);
        shown.Refresh();
    });
}

}  // namespace starsail::content
