#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// A custom control in the way the game's joystick is one: press, drag and release handlers.
class Pad final : public Component,
                  public PointerDownHandler,
                  public DragHandler,
                  public PointerUpHandler {
  public:
    std::vector<std::string> log;
    Vector2 lastDrag;
    void OnPointerDown(const PointerEventData& e) override {
        log.push_back("down" + std::to_string(e.pointerId));
    }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData& e) override {
        log.push_back("drag");
        lastDrag = e.position;
    }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
};

}  // namespace

class EventRoutingTest : public UiFixture {
  protected:
    Button& MakeButton(const char* name, GameObject* parent, Vector2 pos,
                       std::vector<std::string>& clicks) {
        GameObject& obj = ui::CreateButton(*scene, parent, name, ui::kCenter, pos, {300, 200},
                                           {0.2f, 0.3f, 0.8f, 1}, name);
        auto& b = *obj.GetComponent<Button>();
        b.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
        return b;
    }
    void ClickAt(Vector2 at) {
        Press(at);
        Release(at);
    }
};

TEST_F(EventRoutingTest, TopmostGraphicTakesThePress) {
    std::vector<std::string> clicks;
    Button& under = MakeButton("Under", canvas, {0, 0}, clicks);
    Button& over = MakeButton("Over", canvas, {100, 0}, clicks);  // later sibling: drawn on top
    Vector2 overlap = CentreOf(under.gameObject()) + Vector2{30, 0};
    ClickAt(overlap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));

    // A child over its parent; the label text inside a button does not get in the way.
    Button& child = MakeButton("Child", &over.gameObject(), {0, 0}, clicks);
    child.gameObject().GetComponent<RectTransform>()->sizeDelta = {100, 100};
    ClickAt(CentreOf(child.gameObject()));
    EXPECT_EQ(clicks.back(), "Child");

    // A later canvas with a higher sorting order covers everything of the first.
    GameObject& top = ui::CreateCanvas(*scene, "Popup");
    top.GetComponent<Canvas>()->sortingOrder = 10;
    ui::CreatePanel(*scene, &top, "Dim", ui::kStretch, {}, {}, {0, 0, 0, 0.6f});
    size_t before = clicks.size();
    ClickAt(overlap);
    EXPECT_EQ(clicks.size(), before) << "the dimming panel swallows presses behind the pop-up";
    EXPECT_EQ(ui::Raycast(*scene, overlap)->name, "Dim");
}

TEST_F(EventRoutingTest, InactiveAndNonInteractableControlsDoNotReact) {
    std::vector<std::string> clicks;
    Button& under = MakeButton("Under", canvas, {0, 0}, clicks);
    Button& over = MakeButton("Over", canvas, {0, 0}, clicks);
    Vector2 at = CentreOf(under.gameObject());

    over.gameObject().SetActive(false);
    ClickAt(at);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}))
        << "an inactive object is passed through";

    over.gameObject().SetActive(true);
    over.interactable = false;
    ClickAt(at);
    EXPECT_EQ(clicks.size(), 1u) << "a disabled button covers what is under it but does nothing";

    over.interactable = true;
    over.SetEnabled(false);
    ClickAt(at);
    EXPECT_EQ(clicks.size(), 1u) << "a disabled component is no handler; its image still covers";

    // Through ui::Click, as the script driver does it.
    over.SetEnabled(true);
    EXPECT_EQ(ui::Click(over.gameObject()), &over.gameObject());
    EXPECT_EQ(clicks.back(), "Over");
    under.gameObject().SetActive(false);
    EXPECT_EQ(ui::Click(under.gameObject()), nullptr);
}

TEST_F(EventRoutingTest, ReleaseAndDragStayWithThePressedElement) {
    std::vector<std::string> clicks;
    Button& a = MakeButton("A", canvas, {-400, 0}, clicks);
    Button& b = MakeButton("B", canvas, {400, 0}, clicks);
    // Press on A, release on B: neither clicks, A sees its release.
    Press(CentreOf(a.gameObject()));
    EXPECT_TRUE(a.isPressed());
    Release(CentreOf(b.gameObject()));
    EXPECT_FALSE(a.isPressed());
    EXPECT_TRUE(clicks.empty());

    // A release that never came: the next press of that pointer cancels the old one unclicked.
    Press(CentreOf(a.gameObject()));
    Press(CentreOf(a.gameObject()));
    EXPECT_TRUE(clicks.empty());
    Release(CentreOf(a.gameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    clicks.clear();

    GameObject& padObj =
        ui::CreatePanel(*scene, canvas, "Pad", ui::kCenter, {0, -800}, {400, 400}, {1, 1, 1, 0.3f});
    Pad& pad = padObj.AddComponent<Pad>();
    Vector2 c = CentreOf(padObj);
    Press(c);
    MoveTo(c + Vector2{2, 0});         // a drag on the pressed control itself starts at once
    MoveTo(CentreOf(b.gameObject()));  // far outside: the pad keeps the pointer
    Release(CentreOf(b.gameObject()));
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down0", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(pad.lastDrag, CentreOf(b.gameObject()));
    EXPECT_TRUE(clicks.empty()) << "B never saw the press";

    // Switched off in the middle of a drag, it hears nothing more.
    pad.log.clear();
    Press(c);
    MoveTo(c + Vector2{5, 5});
    padObj.SetActive(false);
    MoveTo(c + Vector2{50, 5});
    Release(c);
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down0", "begin", "drag"}));
}

TEST_F(EventRoutingTest, PointersAreFollowedEachOnTheirOwn) {
    std::vector<std::string> clicks;
    Button& a = MakeButton("A", canvas, {-400, 0}, clicks);
    GameObject& padObj =
        ui::CreatePanel(*scene, canvas, "Pad", ui::kCenter, {0, -800}, {400, 400}, {1, 1, 1, 1});
    Pad& pad = padObj.AddComponent<Pad>();
    Vector2 c = CentreOf(padObj);
    InputFrame f;
    f.AddPointer(PointerEvent::Kind::Down, 3, c);                         // a finger on the pad
    f.AddPointer(PointerEvent::Kind::Down, 4, CentreOf(a.gameObject()));  // another on the button
    Frame(f);
    f = {};
    f.AddPointer(PointerEvent::Kind::Move, 3, c + Vector2{40, 0});
    f.AddPointer(PointerEvent::Kind::Up, 4, CentreOf(a.gameObject()));
    Frame(f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down3", "begin", "drag"}));
    EXPECT_TRUE(EventSystem::Of(*scene)->anyPointerDown());
    Release(c + Vector2{40, 0}, 3);
    EXPECT_FALSE(EventSystem::Of(*scene)->anyPointerDown());
}

TEST_F(EventRoutingTest, DraggingAListTakesThePointerFromItsButton) {
    GameObject& sv =
        ui::CreateScrollView(*scene, canvas, "List", ui::kCenter, {}, {800, 800}, {0, 0, 0, 0.5f});
    GameObject* content = sv.GetComponent<ScrollView>()->content();
    content->GetComponent<RectTransform>()->sizeDelta = {0, 2000};
    std::vector<std::string> clicks;
    Button& row = MakeButton("Row", content, {0, -150}, clicks);
    row.gameObject().GetComponent<RectTransform>()->anchorMin = {0.5f, 1};
    row.gameObject().GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    Vector2 at = CentreOf(row.gameObject());

    // A small wobble stays a click.
    Press(at);
    MoveTo(at + Vector2{0, -3});
    Release(at + Vector2{0, -3});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));

    // A real drag scrolls and cancels the click. 60 px up on a 0.375 screen is 160 units.
    Press(at);
    MoveTo(at + Vector2{0, -30});
    MoveTo(at + Vector2{0, -60});
    EXPECT_FALSE(row.isPressed());
    Release(at + Vector2{0, -60});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(content->transform().localPosition.y, 160, 0.01f);

    // Rows scrolled out of the viewport are masked: a press there misses them.
    content->transform().localPosition.y = 1200;
    ASSERT_NE(ui::Raycast(*scene, {270, 400}), nullptr);
    EXPECT_EQ(ui::Raycast(*scene, {270, 400})->name, "List");
    Vector2 rowNow = CentreOf(row.gameObject());
    EXPECT_LT(rowNow.y, 480 - 400 * 0.375f) << "above the viewport's top";
    EXPECT_EQ(ui::Click(row.gameObject()), nullptr);
    EXPECT_EQ(clicks.size(), 1u);
}
