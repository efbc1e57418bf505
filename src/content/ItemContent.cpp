/*
 * Builds the item sub-screen and a set of closable pop-ups, and hands the pieces to the managers
 * that drive them. Build fills a ClsItemCreate with the wallet text, six empty holders and a
 * template from which item tiles can be made; no tile is created here. BuildPopUps works from a
 * table, making one hidden panel per row and storing it in the matching PopUPMgr field. Text and
 * panels are written into the managers as plain pointers, so those stay usable only while the
 * scene objects exist.
 */
#include "content/ItemContent.h"

#include <functional>
#include <string>

#include "content/Palette.h"
#include "content/PanelKit.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ClsItem.h"
#include "progress/ClsItemCreate.h"
#include "ui/PopUPMgr.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
// Three rows that fill the sub-screen's panel under the wallet line.
constexpr Vector2 kTileSize{620, 530};

// One template shared by the whole program, made on the first call. Being static, it outlives
// Build, which lets the manager keep a bare pointer to it.
engine::Template& TileTemplate() {
    static engine::Template t;
    return t;
}

engine::Text& Label(Scene& scene, GameObject* parent, const std::string& name, Vector2 at,
                    Vector2 size, float font, engine::Color colour, const std::string& text = {}) {
    return PanelKit::TextAt(scene, parent, name, at, size, font, TextAlign::MiddleCenter, colour,
                            text);
}

}  // namespace

// With no panel it returns before touching the manager, so the wallet text, holders and template
// pointer keep their earlier values. Holders are appended without clearing the list, so a second
// run on the same manager would leave twelve.
void ItemContent::Build(Scene& scene, GameObject* panItem, ClsItemCreate& mgr) {
    if (!panItem) return;
    mgr.TxtWallet = &Label(scene, panItem, "TxtItemWallet", {0, 860}, {1240, 80}, FontSize::kBody,
                           Palette::kGold);
    for (int i = 0; i < 6; ++i) {
        auto& holder = scene.CreateObject("ItemSlot" + std::to_string(i), panItem);
        // Two columns, three rows: even slots go left, odd ones right, and i / 2 is the row. Slot
        // 3 lands at x 322, y 450 - 570 = -120. The 570 step leaves 40 between tiles 530 high, and
        // columns 644 apart leave 24 between tiles 620 wide, so a change to kTileSize needs these
        // numbers changed too.
        UiKit::Place(holder,
                     {kCentre,
                      {i % 2 == 0 ? -322.f : 322.f, 450.f - 570.f * static_cast<float>(i / 2)},
                      kTileSize});
        mgr.itemHolders.push_back(&holder);
    }
    // The builder holds the scene by reference and runs after Build has returned, so the scene
    // must outlive any use of the template. Another Build replaces the builder, and with it the
    // scene that it uses.
    TileTemplate() = {
        "Item", [&scene](GameObject& root) {
            UiKit::Place(root, {kCentre, {0, 0}, kTileSize});
            auto& frame = root.AddComponent<engine::Image>();
            frame.color = Palette::kPanel;
            frame.cornerRadius = 28;
            frame.borderWidth = 4;
            frame.borderColor = Palette::kPanelBorder;
            auto& item = root.AddComponent<ClsItem>();
            // The listener refers to the ClsItem on the same root, so button and item belong to
            // one tile.
            root.AddComponent<engine::Button>().onClick.AddListener([&item] { item.OnClick(); });
            auto& title = Label(scene, &root, "ItemTitle", {0, 170}, {560, 90}, FontSize::kButton,
                                Palette::kAccent, "ITEM");
            title.bold = true;
            item.TxtTitle = &title;
            item.TxtLevel = &Label(scene, &root, "ItemLevel", {0, 50}, {560, 70}, FontSize::kBody,
                                   Palette::kText);
            item.TxtValue = &Label(scene, &root, "ItemValue", {0, -50}, {560, 70}, FontSize::kBody,
                                   Palette::kTextDim);
            item.TxtCond = &Label(scene, &root, "ItemCond", {0, -170}, {560, 70}, FontSize::kBody,
                                  Palette::kGold);
        }};
    mgr.m_Item = &TileTemplate();
}

void ItemContent::BuildPopUps(Scene& scene, GameObject* canvas, PopUPMgr& mgr) {
    // Each row pairs the manager's field with the setter that closes that pop-up. The setters
    // differ in name and signature, so small lambdas give them one common shape.
    const struct {
        GameObject** slot;
        const char* name;
        const char* text;
        std::function<void(PopUPMgr&)> close;
    } popups[] = {
        {&mgr.SprVersionUP1, "SprVersionUP1", "A NEW VERSION IS OUT",
         [](PopUPMgr& m) { m.SetVersionUP01Select(false); }},
        {&mgr.SprVersionUP2, "SprVersionUP2", "PLEASE UPDATE TO KEEP PLAYING",
         [](PopUPMgr& m) { m.SetVersionUP02Select(false); }},
        {&mgr.SprDataSave, "SprDataSave", "SAVE TO THE CLOUD",
         [](PopUPMgr& m) { m.SetDataSaveSelectFalse(); }},
        {&mgr.SprDataLoad, "SprDataLoad", "LOAD FROM THE CLOUD",
         [](PopUPMgr& m) { m.SetDataLoadSelectFalse(); }},
        {&mgr.SprINAppNOAD, "SprINAppNOAD", "PLAY WITHOUT ADVERTS",
         [](PopUPMgr& m) { m.SetInAppNoADSelectFalse(); }},
        {&mgr.SprCloudSaveLoading, "SprCloudSaveLoading", "SAVING...",
         [](PopUPMgr& m) { m.SetSprCloudSaveLoadingStart(false); }},
        {&mgr.SprCloudSaveMsg, "SprCloudSaveMsg", "SAVED",
         [](PopUPMgr& m) { m.SetSprCloudSaveMsgStart(false); }},
        {&mgr.SprCloudLoadLoading, "SprCloudLoadLoading", "LOADING...",
         [](PopUPMgr& m) { m.SetSprCloudLoadLoadingStart(false); }},
        {&mgr.SprCloudLoadMsg, "SprCloudLoadMsg", "LOADED",
         [](PopUPMgr& m) { m.SetSprCloudLoadMsgStart(false); }},
        {&mgr.SprInAppNOAdLoading, "SprInAppNOAdLoading", "PURCHASING...",
         [](PopUPMgr& m) { m.SetSprInAppNOAdLoadingStart(false); }},
        {&mgr.SprInAppNOAdFail, "SprInAppNOAdFail", "THE PURCHASE FAILED",
         [](PopUPMgr& m) { m.SetSprInAppNOAdFailStart(false); }},
        {&mgr.SprInAppNOAdSuccess, "SprInAppNOAdSuccess", "THE ADVERTS ARE GONE",
         [](PopUPMgr& m) { m.SetSprInAppNOAdSuccessStart(false); }},
    };
    for (const auto& p : popups) {
        auto& panel = UiKit::Panel(scene, canvas, p.name, {kCentre, {0, 0}, {1100, 600}});
        Label(scene, &panel, std::string(p.name) + "Msg", {0, 90}, {1000, 160}, FontSize::kButton,
              Palette::kText, p.text);
        // Copied because the table is local and gone by the time the button is pressed; capturing
        // p itself would leave a dangling reference.
        auto close = p.close;
        UiKit::Button(scene, &panel, std::string(p.name) + "Close", "OK",
                      {kCentre, {0, -170}, {420, 150}}, [close] {
                          // The manager is looked up at the press, not captured, so a press with
                          // no current instance does nothing.
                          if (auto* m = PopUPMgr::instance) close(*m);
                      });
        // Pop-ups start hidden, and the manager's field is set only once the panel is complete.
        panel.SetActive(false);
        *p.slot = &panel;
    }
}

}  // namespace starsail::content
