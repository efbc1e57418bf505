/*
 * Builds ready-wired interface objects out of smaller makers: a rect gains an Image to become a
 * panel, and a panel gains a border or a sprite. Buttons, toggles, sliders and scroll views are
 * small trees of these, with the control component on the outer object. Child parts are made
 * before they are handed to the control that drives them. Proportions inside toggles and sliders
 * derive from the control's height, so size.y must be its real height, not an amount added to
 * stretched anchors. Each maker returns the outer object.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

// The result is dereferenced unchecked, so the object must already have a RectTransform;
// everything made through CreateRect does.
RectTransform& Rt(GameObject& obj) {
    return *obj.GetComponent<RectTransform>();
}

// Makes the object fill its parent less an inset on each side. sizeDelta is added to the anchors'
// span, so the insets go in negated, and the centre moves by half their difference. In a parent
// 200 wide, a left inset of 68 gives a width of 132 and an x of 34, which covers 68 to 200.
void SetStretch(GameObject& obj, Vector2 insetMin = {}, Vector2 insetMax = {}) {
    RectTransform& rt = Rt(obj);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
    obj.transform().localPosition = {(insetMin.x - insetMax.x) * 0.5f,
                                     (insetMin.y - insetMax.y) * 0.5f, 0};
}

}  // namespace

GameObject& CreateCanvas(Scene& scene, std::string name) {
    GameObject& obj = scene.CreateObject(std::move(name));
    obj.AddComponent<Canvas>();
    // The event system sits on the canvas object itself, so further canvases in the same scene
    // share the first one found.
    if (!EventSystem::Of(scene)) obj.AddComponent<EventSystem>();
    return obj;
}

// The base of every maker here except CreateCanvas. With point anchors, size is the full size:
// kTop with pos {0, -50} and size {200, 60} covers 20 to 80 units below the parent's top edge.
// With kStretch, a size of {0, 0} fills the parent exactly.
GameObject& CreateRect(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                       Vector2 pos, Vector2 size) {
    GameObject& obj = scene.CreateObject(std::move(name), parent);
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = anchors.min;
    rt.anchorMax = anchors.max;
    rt.sizeDelta = size;
    obj.transform().localPosition = {pos.x, pos.y, 0};
    return obj;
}

GameObject& CreatePanel(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                        Vector2 pos, Vector2 size, Color color) {
    GameObject& obj = CreateRect(scene, parent, std::move(name), anchors, pos, size);
    obj.AddComponent<Image>().color = color;
    return obj;
}

GameObject& CreateRoundedPanel(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                               Vector2 pos, Vector2 size, Color color, float cornerRadius,
                               float borderWidth, Color borderColor) {
    GameObject& obj = CreatePanel(scene, parent, std::move(name), anchors, pos, size, color);
    // CreatePanel has just added this Image, so the lookup cannot come back empty.
    auto& img = *obj.GetComponent<Image>();
    img.cornerRadius = cornerRadius;
    img.borderWidth = borderWidth;
    img.borderColor = borderColor;
    return obj;
}

GameObject& CreateImage(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                        Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite, Color color) {
    GameObject& obj = CreatePanel(scene, parent, std::move(name), anchors, pos, size, color);
    obj.GetComponent<Image>()->sprite = std::move(sprite);
    return obj;
}

GameObject& CreateText(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                       Vector2 pos, Vector2 size, std::string text, float fontSize, Color color,
                       TextAlign align) {
    GameObject& obj = CreateRect(scene, parent, std::move(name), anchors, pos, size);
    auto& t = obj.AddComponent<Text>(std::move(text), fontSize);
    t.color = color;
    t.alignment = align;
    return obj;
}

GameObject& CreateButton(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                         Vector2 pos, Vector2 size, Color color, std::string label, float fontSize,
                         Color labelColor) {
    GameObject& obj = CreateRoundedPanel(scene, parent, std::move(name), anchors, pos, size, color,
                                         24, 4, {1, 1, 1, 0.5f});
    obj.AddComponent<Button>();
    // Stretched with zero size, the label's rectangle matches the button's and follows it when the
    // button is resized.
    GameObject& text = CreateText(scene, &obj, "Text", kStretch, {}, {}, std::move(label), fontSize,
                                  labelColor, TextAlign::MiddleCenter);
    text.GetComponent<Text>()->wrap = true;
    return obj;
}

GameObject& CreateToggle(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                         Vector2 pos, Vector2 size, std::string label, ToggleGroup* group) {
    GameObject& obj = CreateRect(scene, parent, std::move(name), anchors, pos, size);
    // The box is a square as tall as the row. For a size of {300, 60} the box is 60 wide with its
    // centre 30 from the left edge, the check mark is 36, and the label starts at 84 (box plus a
    // gap of 24) and is 216 wide.
    float box = size.y;
    GameObject& bg =
        CreateRoundedPanel(scene, &obj, "Background", kLeft, {box * 0.5f, 0}, {box, box},
                           Color::Hex(0x1A2250, 0.9f), box * 0.2f, 4, {1, 1, 1, 0.6f});
    GameObject& mark =
        CreateRoundedPanel(scene, &bg, "Checkmark", kCenter, {}, {box * 0.6f, box * 0.6f},
                           Color::Hex(0x4FE3FF), box * 0.12f, 0);
    // The mark lies over the box and must not take presses meant for the row.
    mark.GetComponent<Image>()->raycastTarget = false;
    GameObject& text = CreateText(scene, &obj, "Label", kStretch, {}, {}, std::move(label), 44,
                                  {1, 1, 1, 1}, TextAlign::MiddleLeft);
    SetStretch(text, {box + 24, 0}, {0, 0});
    // The whole row takes the press: a transparent catcher under the box and label.
    obj.AddComponent<Image>().color = {0, 0, 0, 0};
    auto& toggle = obj.AddComponent<Toggle>();
    // The target graphic is the visible box, not the transparent Image on the row.
    toggle.SetTargetGraphic(bg.GetComponent<Image>());
    toggle.SetCheckmark(&mark);
    if (group) toggle.SetGroup(group);
    return obj;
}

GameObject& CreateSlider(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                         Vector2 pos, Vector2 size, float minValue, float maxValue, float value) {
    GameObject& obj = CreateRect(scene, parent, std::move(name), anchors, pos, size);
    // For a height of 40, the track is inset by 10 above and below, which leaves it 20 tall. Fill
    // and handle areas are inset by 20, half a handle, at each end.
    float h = size.y;
    GameObject& track =
        CreateRoundedPanel(scene, &obj, "Background", kStretch, {}, {}, Color::Hex(0x1A2250, 0.9f),
                           h * 0.25f, 4, {1, 1, 1, 0.4f});
    SetStretch(track, {0, h * 0.25f}, {0, h * 0.25f});
    GameObject& fillArea = CreateRect(scene, &obj, "Fill Area", kStretch, {}, {});
    SetStretch(fillArea, {h * 0.5f, h * 0.25f}, {h * 0.5f, h * 0.25f});
    GameObject& fill = CreateRoundedPanel(scene, &fillArea, "Fill", kStretch, {}, {},
                                          Color::Hex(0x4FE3FF), h * 0.2f, 0);
    fill.GetComponent<Image>()->raycastTarget = false;
    // The fill is wider than its anchors' span by half the height: for a height of 40 it reaches
    // 10 past each end, where the wider handle can cover it.
    Rt(fill).sizeDelta = {h * 0.5f, 0};
    GameObject& slideArea = CreateRect(scene, &obj, "Handle Slide Area", kStretch, {}, {});
    // The inset lets a handle centred on either end of this area stop flush with the control's
    // edge instead of sticking out.
    SetStretch(slideArea, {h * 0.5f, 0}, {h * 0.5f, 0});
    GameObject& handle =
        CreateRoundedPanel(scene, &slideArea, "Handle", kCenter, {}, {h, h}, Color::Hex(0xFFFFFF),
                           h * 0.5f, 4, Color::Hex(0x4FE3FF));
    // With no vertical sizeDelta, the handle's height comes only from the vertical span of its
    // anchors.
    Rt(handle).sizeDelta = {h, 0};
    // The slider's own catcher spans the whole control, handle included.
    obj.AddComponent<Image>().color = {0, 0, 0, 0};
    auto& slider = obj.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.SetTargetGraphic(handle.GetComponent<Image>());
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The value goes in last, once the range and both moving parts are set; placing the starting
    // value is not reported as a change.
    slider.SetValueWithoutNotify(value);
    return obj;
}

GameObject& CreateScrollView(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                             Vector2 pos, Vector2 size, Color color) {
    GameObject& obj = CreatePanel(scene, parent, std::move(name), anchors, pos, size, color);
    GameObject& viewport = CreateRect(scene, &obj, "Viewport", kStretch, {}, {});
    viewport.AddComponent<RectMask>();
    // Both anchors lie on the viewport's top edge, so the zero width means exactly as wide as the
    // viewport. The height starts at size.y until the caller sets another.
    GameObject& content =
        CreateRect(scene, &viewport, "Content", {{0, 1}, {1, 1}}, {}, {0, size.y});
    // With the pivot on the top edge, a change of height extends the content downwards; a centred
    // pivot would push it out both ways.
    Rt(content).pivot = {0.5f, 1};
    auto& sv = obj.AddComponent<ScrollView>();
    sv.SetViewport(&viewport);
    sv.SetContent(&content);
    return obj;
}

GameObject& CreateCameraView(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                             Vector2 pos, Vector2 size, Camera* camera) {
    GameObject& obj = CreateRect(scene, parent, std::move(name), anchors, pos, size);
    obj.AddComponent<CameraView>().SetCamera(camera);
    return obj;
}

}  // namespace engine::ui
