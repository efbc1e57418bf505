/*
 * Builds interface objects by creating them under a parent, giving them a rectangle and then
 * adding a picture or text. Place pins a rectangle of fixed size to a point, while Fill stretches
 * one over the parent. Backdrop extends Group, and Button uses Label for its caption.
 */
#include "content/UiKit.h"

#include "content/Palette.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/LocalText.h"

namespace starsail::content {

// Adds the RectTransform itself, so pass an object that has none yet.
engine::RectTransform& UiKit::Place(engine::GameObject& obj, const Box& box) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchor(box.anchor);
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = box.size;
    rt.SetAnchoredPosition(box.position);
    return rt;
}

namespace {

// With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero keeps the
// two equal even when the parent changes. In Place the anchors coincide and sizeDelta is the size
// itself.
void Fill(engine::GameObject& obj) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
}

}  // namespace

engine::GameObject& UiKit::Group(engine::Scene& scene, engine::GameObject* parent,
                                 const std::string& name) {
    auto& obj = scene.CreateObject(name, parent);
    Fill(obj);
    return obj;
}

engine::GameObject& UiKit::Backdrop(engine::Scene& scene, engine::GameObject* parent,
                                    const std::string& name, engine::Color colour) {
    auto& obj = Group(scene, parent, name);
    obj.AddComponent<engine::Image>().color = colour;
    return obj;
}

engine::GameObject& UiKit::Panel(engine::Scene& scene, engine::GameObject* parent,
                                 const std::string& name, const Box& box) {
    auto& obj = scene.CreateObject(name, parent);
    Place(obj, box);
    auto& img = obj.AddComponent<engine::Image>();
    img.color = Palette::kPanel;
    img.cornerRadius = 36;
    img.borderWidth = 4;
    img.borderColor = Palette::kPanelBorder;
    return obj;
}

engine::GameObject& UiKit::Label(engine::Scene& scene, engine::GameObject* parent,
                                 const std::string& name, const std::string& text, const Box& box,
                                 float fontSize, engine::TextAlign align, engine::Color colour) {
    auto& obj = scene.CreateObject(name, parent);
    Place(obj, box);
    auto& t = obj.AddComponent<engine::Text>(text, fontSize);
    t.alignment = align;
    t.color = colour;
    // Runs for button captions too, since Button creates them through Label.
    LocalText::Attach(t);
    return obj;
}

engine::GameObject& UiKit::Button(engine::Scene& scene, engine::GameObject* parent,
                                  const std::string& name, const std::string& label, const Box& box,
                                  std::function<void()> onClick) {
    auto& obj = scene.CreateObject(name, parent);
    Place(obj, box);
    auto& img = obj.AddComponent<engine::Image>();
    img.color = Palette::kButton;
    img.cornerRadius = 40;
    img.borderWidth = 4;
    img.borderColor = Palette::kButtonBorder;
    auto& button = obj.AddComponent<engine::Button>();
    // An empty callback is not registered, because calling an empty std::function throws.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // The caption gets a copy of the button's size, so resizing the button later does not resize
    // the caption.
    auto& txt = Label(scene, &obj, name + "Txt", label, {{0.5f, 0.5f}, {0, 0}, box.size},
                      FontSize::kButton, engine::TextAlign::MiddleCenter, Palette::kText);
    // Label returns the object, not its Text, so the component it has just added is looked up
    // here.
    txt.GetComponent<engine::Text>()->bold = true;
    return obj;
}

}  // namespace starsail::content
