/*
 * Fills the training list and the endless list with rows and connects them to the scripts that
 * drive them. Each training row is a button with its own ClsTraning, and the finished rows are
 * collected in the ship manager, which is then told to set them up. The endless rows are plain
 * panels whose texts are stored by row number in ClsEndLess, and its start button calls back into
 * the same object. A list whose panel is null is skipped without affecting the other.
 */
#include "content/ModeListsContent.h"

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/art/BossPainter.h"
#include "enemies/ClsEndLess.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsTraning.h"

namespace starsail::content {

using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

void BuildTraningRows(Scene& scene, GameObject& list, ClsShipMgr& hangar) {
    const auto traningIcon = BossPainter::TraningIcon();
    const auto bossIcon = BossPainter::BossIcon();
    // Emptied first, so a second build does not leave pointers to earlier rows in front of the new
    // ones.
    hangar.TraningList.clear();
    for (int i = 0; i < ModeListsContent::kRows; ++i) {
        const std::string name = "TraningRow" + std::to_string(i);
        // One row every 260 units, 220 of height and 40 of gap: -300, -560, -820 and so on.
        const float y = -300.f - i * (ModeListsContent::kRowHeight + ModeListsContent::kRowGap);
        // The click handler is left empty because the script it must call can only be added once
        // the row exists; it is attached below.
        auto& row = UiKit::Button(scene, &list, name, "",
                                  {kTop, {0, y}, {1160, ModeListsContent::kRowHeight}}, {});
        auto* script = &row.AddComponent<ClsTraning>();
        row.GetComponent<engine::Button>()->onClick.AddListener([script] { script->OnClick(); });
        // Relies on UiKit::Button naming its text child after the button with "Txt" added.
        auto* label = row.FindChild(name + "Txt")->GetComponent<engine::Text>();
        label->fontSize = FontSize::kButton;
        label->alignment = TextAlign::MiddleLeft;
        auto* labelRect = label->gameObject().GetComponent<engine::RectTransform>();
        // The row spans -580 to 580 about its middle. A label 880 wide, moved 140 to the right,
        // spans -300 to 580 and leaves the left 280 units to the icon.
        labelRect->sizeDelta = {1160 - 280, ModeListsContent::kRowHeight};
        labelRect->SetAnchoredPosition({140, 0});
        script->label = label;
        auto& icon = scene.CreateObject(name + "Icon", &row);
        auto& rt = icon.AddComponent<engine::RectTransform>();
        rt.SetAnchor(kLeft);
        rt.sizeDelta = {150, 150};
        rt.SetAnchoredPosition({120, 0});
        auto& img = icon.AddComponent<engine::Image>();
        img.preserveAspect = true;
        img.raycastTarget = false;
        img.sprite = traningIcon;
        script->iconImage = &img;
        // Index 0 is the training picture and index 1 the boss picture; the icon starts with the
        // first.
        script->Sicon_ = {traningIcon, bossIcon};
        hangar.TraningList.push_back(&row);
    }
    // Comes last, when the list is full and each script has its label and icon.
    hangar.SetTraningScript();
}

void BuildRecords(Scene& scene, GameObject& list, ClsEndLess& endless) {
    // The title is not made here: it must already be a child of the list, named after it.
    endless.Title_ = list.FindChild(list.name + "Title");
    endless.Msg_ = &UiKit::Label(scene, &list, "EndLessMsg", "", {kTop, {0, -230}, {1240, 100}},
                                 FontSize::kBody, TextAlign::MiddleCenter, Palette::kTextDim);
    for (int b = 0; b < ClsEndLess::kRows; ++b) {
        const std::string n = std::to_string(b);
        // One row every 210 units: -380, -590, -800 and so on.
        const float y = -380.f - b * (ModeListsContent::kRecordHeight + 20);
        auto& row = UiKit::Panel(scene, &list, "EndLessRow" + n,
                                 {kTop, {0, y}, {1240, ModeListsContent::kRecordHeight}});
        endless.Wave_[b] = &UiKit::Label(
            scene, &row, "EndLessWave" + n, "", {kLeft, {270, 30}, {500, 80}}, FontSize::kButton,
            TextAlign::MiddleLeft, b == 0 ? Palette::kGold : Palette::kText);
        endless.Rank_[b] =
            &UiKit::Label(scene, &row, "EndLessRank" + n, "", {kRight, {-260, 30}, {480, 80}},
                          FontSize::kButton, TextAlign::MiddleRight, Palette::kAccent);
        endless.RankDate_[b] =
            &UiKit::Label(scene, &row, "EndLessDate" + n, "", {kTop, {0, -150}, {1160, 50}},
                          FontSize::kBody, TextAlign::MiddleRight, Palette::kTextDim);
    }
    // The handler keeps a reference, so the ClsEndLess must outlive this button.
    UiKit::Button(scene, &list, "BtnEndLessStart", "START", {kBottom, {0, 190}, {640, 190}},
                  [&endless] { endless.OnClick(); });
}

}  // namespace

void ModeListsContent::Build(Scene& scene, ObjectMgr& om, ClsShipMgr& hangar, ClsEndLess& endless) {
    if (om.screens.PanTraningList) BuildTraningRows(scene, *om.screens.PanTraningList, hangar);
    if (om.screens.PanEndLessList) BuildRecords(scene, *om.screens.PanEndLessList, endless);
}

}  // namespace starsail::content
