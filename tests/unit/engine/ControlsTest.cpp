#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ButtonCallsEveryListenerInOrderOnlyWhenInteractable) {
    GameObject& obj = ui::CreateButton(*scene, canvas, "BtnPlayStart", ui::kCenter, {}, {400, 200},
                                       {0, 0, 1, 1}, "GO");
    auto& b = *obj.GetComponent<Button>();
    std::vector<int> calls;
    b.onClick.AddListener([&] { calls.push_back(1); });
    b.onClick.AddListener([&] {
        calls.push_back(2);
        b.onClick.RemoveAllListeners();  // a listener may clear the list while it runs
    });
    b.onClick.AddListener([&] { calls.push_back(3); });
    ui::Click(obj);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.onClick.listenerCount(), 0u);

    b.onClick.AddListener([&] { calls.push_back(4); });
    b.interactable = false;
    Frame({});
    EXPECT_EQ(obj.GetComponent<Image>()->tint, b.disabledColor)
        << "a disabled button looks disabled";
    ui::Click(obj);
    EXPECT_EQ(calls.size(), 2u);
    b.interactable = true;
    Press(CentreOf(obj));
    EXPECT_EQ(obj.GetComponent<Image>()->tint, b.pressedColor);
    Release(CentreOf(obj));
    EXPECT_EQ(obj.GetComponent<Image>()->tint, b.normalColor);
    EXPECT_EQ(calls.back(), 4);
}

// The tint goes to the graphic the control is given, however often that changes, and to none
// once that graphic's object is gone.
TEST_F(ControlsTest, TheTintFollowsTheTargetGraphicToWhereverItIsSet) {
    GameObject& obj = ui::CreateButton(*scene, canvas, "BtnPlayStart", ui::kCenter, {}, {400, 200},
                                       {0, 0, 1, 1}, "GO");
    auto& b = *obj.GetComponent<Button>();
    Image& own = *obj.GetComponent<Image>();
    GameObject& other = scene->CreateObject("Badge", &obj);
    Image& badge = other.AddComponent<Image>();
    b.interactable = false;
    Frame({});
    EXPECT_EQ(own.tint, b.disabledColor);
    b.SetTargetGraphic(&badge);
    b.interactable = true;
    own.tint = {0, 0, 0, 1};
    Frame({});
    EXPECT_EQ(badge.tint, b.normalColor);
    EXPECT_EQ(own.tint, (Color{0, 0, 0, 1})) << "no longer the target";
    b.SetTargetGraphic(&own);
    b.interactable = false;
    Frame({});
    EXPECT_EQ(own.tint, b.disabledColor);
    EXPECT_EQ(badge.tint, b.normalColor);
    b.SetTargetGraphic(&badge);
    scene->Destroy(&other);
    Frame({});
    EXPECT_EQ(b.targetGraphic(), nullptr);
    Frame({});  // and tints nothing
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndReportsEachChange) {
    GameObject& holder = ui::CreateRect(*scene, canvas, "Speed", ui::kCenter, {}, {1200, 600});
    auto& group = holder.AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        std::string name = "Speed" + std::to_string(i + 1);
        GameObject& obj = ui::CreateToggle(*scene, &holder, name, ui::kCenter,
                                           {-400.0f + 400 * i, 0}, {300, 140}, name, &group);
        t[i] = obj.GetComponent<Toggle>();
        t[i]->onValueChanged.AddListener(
            [&log, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
    }
    EXPECT_FALSE(group.AnyTogglesOn());

    t[1]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Speed2 on"}));
    EXPECT_TRUE(t[1]->gameObject().FindChild("Background")->FindChild("Checkmark")->activeSelf());

    // A click on another: the one that was on goes off first, then the new one reports on.
    log.clear();
    ui::Click(t[2]->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"Speed2 off", "Speed3 on"}));
    EXPECT_EQ(group.ActiveToggle(), t[2]);
    EXPECT_FALSE(t[1]->gameObject().FindChild("Background")->FindChild("Checkmark")->activeSelf());

    // Clicking the one that is on changes nothing and tells nobody.
    log.clear();
    ui::Click(t[2]->gameObject());
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_TRUE(log.empty());
    // Setting the same state again is no change either; a silent set tells nobody.
    t[2]->SetIsOn(true);
    t[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t[2]->isOn());

    // A group that allows switching off lets the last one go.
    group.allowSwitchOff = true;
    ui::Click(t[0]->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"Speed1 off"}));
    EXPECT_FALSE(group.AnyTogglesOn());

    // Without a group a toggle simply flips.
    GameObject& lone = ui::CreateToggle(*scene, canvas, "Alone", ui::kBottom, {0, 300}, {300, 140});
    ui::Click(lone);
    EXPECT_TRUE(lone.GetComponent<Toggle>()->isOn());
    ui::Click(lone);
    EXPECT_FALSE(lone.GetComponent<Toggle>()->isOn());
}

TEST_F(ControlsTest, SliderFollowsPressAndDragWithinItsRange) {
    GameObject& obj =
        ui::CreateSlider(*scene, canvas, "SliderExch", ui::kCenter, {}, {1000, 100}, 0, 1, 0.1f);
    auto& s = *obj.GetComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    EXPECT_FLOAT_EQ(s.value(), 0.1f);
    EXPECT_TRUE(heard.empty()) << "the starting value is set silently";

    // The slide area is the slider less half a handle at each end: 900 units.
    GameObject* area = obj.FindChild("Handle Slide Area");
    Rect ar;
    ASSERT_TRUE(ui::ScreenRect(*area, ar));
    EXPECT_NEAR(ar.width, 900 * 0.375f, 0.01f);
    float y = ar.center().y;
    Press({ar.x + ar.width * 0.25f, y});
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    MoveTo({ar.x + ar.width * 0.75f, y + 40});  // off the track vertically still slides
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    MoveTo({ar.xMax() + 200, y});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    Release({ar.xMax() + 200, y});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 1.0f);

    // The handle and fill show the value through their anchors.
    auto* handle = area->FindChild("Handle")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 1.0f);
    s.SetValue(0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);
    auto* fill = obj.FindChild("Fill Area")->FindChild("Fill")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);

    // Whole numbers round; a value outside the range is clamped.
    s.maxValue = 10;
    s.wholeNumbers = true;
    s.SetValue(3.6f);
    EXPECT_FLOAT_EQ(s.value(), 4);
    s.SetValue(25);
    EXPECT_FLOAT_EQ(s.value(), 10);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);

    // Not interactable: presses leave it alone.
    s.interactable = false;
    Press({ar.x + 1, y});
    Release({ar.x + 1, y});
    EXPECT_FLOAT_EQ(s.value(), 10);
}

TEST_F(ControlsTest, ScrollViewKeepsItsContentOverTheViewport) {
    GameObject& obj =
        ui::CreateScrollView(*scene, canvas, "PanTraningList", ui::kCenter, {}, {1000, 800});
    auto& sv = *obj.GetComponent<ScrollView>();
    GameObject* content = sv.content();
    content->GetComponent<RectTransform>()->sizeDelta = {0, 2000};
    Vector2 c = CentreOf(obj);
    auto y = [&] { return content->transform().localPosition.y; };
    auto dragBy = [&](float units) {
        Press(c);
        MoveTo(c + Vector2{0, -units * 0.375f});
        Release(c + Vector2{0, -units * 0.375f});
    };

    dragBy(500);
    EXPECT_NEAR(y(), 500, 0.01f);
    dragBy(1000);  // past the end: at most content − viewport = 1200
    EXPECT_NEAR(y(), 1200, 0.01f);
    EXPECT_NEAR(sv.verticalNormalizedPosition(), 0, 1e-4f);
    dragBy(-5000);  // back past the top
    EXPECT_NEAR(y(), 0, 0.01f);
    EXPECT_NEAR(sv.verticalNormalizedPosition(), 1, 1e-4f);
    sv.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 600, 0.01f);

    // A list shorter than its viewport stays pinned to the top, even when moved by code.
    content->GetComponent<RectTransform>()->sizeDelta = {0, 300};
    content->transform().localPosition.y = 250;
    Frame({});
    EXPECT_NEAR(y(), 0, 0.01f);
    dragBy(300);
    EXPECT_NEAR(y(), 0, 0.01f);

    // A scaled map content scrolls both ways, within its scaled size.
    sv.horizontal = true;
    content->GetComponent<RectTransform>()->sizeDelta = {1000, 1000};  // 2000 × 1000 at scale 1
    content->transform().localScale = {1.5f, 1.5f, 1};                 // 3000 × 1500
    Press(c);
    MoveTo(c + Vector2{-3000 * 0.375f, -3000 * 0.375f});
    Release(c + Vector2{-3000 * 0.375f, -3000 * 0.375f});
    Rect bounds;
    ASSERT_TRUE(ui::ScreenRect(*content, bounds));
    Rect view;
    ui::ScreenRect(*sv.viewport(), view);
    EXPECT_NEAR(bounds.xMax(), view.xMax(), 0.01f);
    EXPECT_NEAR(bounds.yMax(), view.yMax(), 0.01f)
        << "screen y grows downwards: the bottom edges meet";
}
