/*
 * Builds the gift panel's tiles and the full-screen advert card out of UI objects, then hands
 * pointers to the parts that change to the classes that run them. Tile makes one gift tile, stores
 * its live texts in a ClsAD and wires the tap to that same component; Build repeats this for each
 * slot and fills the manager's list in slot order. BuildAdCard does the like for a HouseAdCard.
 * Captions are written once here, while amounts, times and messages start empty and are filled
 * through the stored pointers.
 */
#include "content/RewardsContent.h"

#include <string>

#include "content/Palette.h"
#include "content/PanelKit.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ClsAD.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsVideoAD.h"
#include "services/HouseAdCard.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;

namespace {

using PanelKit::Icon;
using PanelKit::TextAt;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTileSize{620, 600};
constexpr float kColumnX = 322;
// Centres of the three rows. The 610 step leaves 10 units between tiles 600 high, and three rows
// of two columns hold slots 0 to 5, so a larger slot count needs another entry here.
constexpr float kRowY[3] = {540, -70, -680};

// Indexed by slot. With more slots than titles the remaining entries would be null pointers, so
// add a title whenever kRewardSlots grows.
const char* const kTitles[ClsADMgr::kRewardSlots] = {"DAILY GIFT", "10-HOUR GIFT", "VIDEO GIFT",
                                                     "MONEY",      "TITANIUM",     "DIAMONDS"};

// One amount row: the number, with its resource's icon as a child so that both hide together.
engine::Text* AmountRow(Scene& scene, GameObject& tile, const std::string& name, float y,
                        const std::shared_ptr<engine::Sprite>& icon, Color colour) {
    auto& text = TextAt(scene, &tile, name, {40, y}, {420, 84}, FontSize::kButton,
                        TextAlign::MiddleLeft, colour);
    text.bold = true;
    // The offset counts from the text, not from the tile, because the icon is the text's child.
    Icon(scene, &text.gameObject(), name + "Icon", {-260, 0}, 80, icon);
    return &text;
}

ClsAD& Tile(Scene& scene, GameObject* panel, int32_t slot,
            const std::vector<std::shared_ptr<engine::Sprite>>& resources) {
    const std::string name = "AD" + std::to_string(slot);
    // Even slots go left and odd ones right, and every two slots start a new row: slot 3 gives
    // column 322 and row 3 / 2 = 1, so its centre is (322, -70).
    auto& obj =
        UiKit::Panel(scene, panel, name,
                     {kCentre, {slot % 2 == 0 ? -kColumnX : kColumnX, kRowY[slot / 2]}, kTileSize});
    auto& tile = obj.AddComponent<ClsAD>();
    // The listener holds the component by reference. Both sit on the same object, so keep them
    // together if the tile is ever split up.
    obj.AddComponent<engine::Button>().onClick.AddListener([&tile] { tile.OnClick(); });
    // The slot number is the tile's identity; it must match the tile's index in the manager's
    // list.
    tile.Kind_ = slot;
    auto& title = TextAt(scene, &obj, name + "Title", {0, 236}, {580, 90}, FontSize::kButton,
                         TextAlign::MiddleCenter, Palette::kAccent, kTitles[slot]);
    title.bold = true;
    TextAt(scene, &obj, name + "Every", {-110, 160}, {350, 60}, FontSize::kBody,
           TextAlign::MiddleRight, Palette::kTextDim, slot >= 2 ? "VIDEO, EVERY" : "EVERY")
        .wrap = false;
    tile.txttimeStd_ = &TextAt(scene, &obj, name + "Std", {210, 160}, {250, 60}, FontSize::kBody,
                               TextAlign::MiddleLeft, Palette::kText);
    // A list shorter than three gives a null sprite for the missing icons instead of reading past
    // its end.
    auto icon = [&resources](size_t i) { return i < resources.size() ? resources[i] : nullptr; };
    tile.txtMoney_ = AmountRow(scene, obj, name + "Money", 60, icon(0), Palette::kGold);
    tile.txtRes1_ = AmountRow(scene, obj, name + "Res1", -40, icon(1), Palette::kTitanium);
    tile.txtDia_ = AmountRow(scene, obj, name + "Dia", -140, icon(2), Palette::kDiamond);
    tile.txttimeRest_ = &TextAt(scene, &obj, name + "Rest", {0, -236}, {580, 80}, FontSize::kButton,
                                TextAlign::MiddleCenter, Palette::kText);
    // Takes exactly the place of the Rest text, so only one of the two should show at a time; this
    // one starts hidden.
    auto& ready = TextAt(scene, &obj, name + "Ready", {0, -236}, {580, 80}, FontSize::kButton,
                         TextAlign::MiddleCenter, Palette::kGold, "COLLECT");
    ready.bold = true;
    tile.readyMark = &ready.gameObject();
    ready.gameObject().SetActive(false);
    return tile;
}

}  // namespace

void RewardsContent::Build(Scene& scene, GameObject* panAD, ClsADMgr& mgr,
                           const std::vector<std::shared_ptr<engine::Sprite>>& resources) {
    if (!panAD) return;
    // Dropping the old pointers first keeps a second Build from appending after tiles of an
    // earlier one. A null panel returns before this, leaving the list as it was.
    mgr.LstADScript.clear();
    for (int32_t slot = 0; slot < ClsADMgr::kRewardSlots; ++slot)
        mgr.LstADScript.push_back(&Tile(scene, panAD, slot, resources));
    UiKit::Label(scene, panAD, "TxtADHint",
                 "A gift rests after it is collected; videos keep the game free.",
                 {{0.5f, 0}, {0, 60}, {1240, 70}}, FontSize::kBody, TextAlign::MiddleCenter,
                 Palette::kTextDim);
}

void RewardsContent::BuildAdCard(Scene& scene, GameObject* canvas, HouseAdCard& card,
                                 const std::shared_ptr<engine::Sprite>& starfield,
                                 const std::shared_ptr<engine::Sprite>& emblem) {
    // Full screen and opaque to touches: nothing behind it can be pressed while it is up.
    auto& pan = UiKit::Backdrop(scene, canvas, "PanAdCard", Palette::kSpaceDeep);
    pan.GetComponent<engine::Image>()->sprite = starfield;
    Icon(scene, &pan, "ImgAdCardEmblem", {0, 380}, 700, emblem);
    auto& title = TextAt(scene, &pan, "TxtAdCardTitle", {0, -120}, {1300, 200}, 160,
                         TextAlign::MiddleCenter, Palette::kAccent, "STARSAIL");
    title.bold = true;
    card.message = &TextAt(scene, &pan, "TxtAdCardMessage", {0, -330}, {1240, 200},
                           FontSize::kButton, TextAlign::MiddleCenter, Palette::kText);
    card.countdown = &TextAt(scene, &pan, "TxtAdCardCountdown", {560, 1150}, {160, 140},
                             FontSize::kButton, TextAlign::MiddleCenter, Palette::kTextDim);
    TextAt(scene, &pan, "TxtAdCardTag", {-560, 1150}, {200, 100}, FontSize::kBody,
           TextAlign::MiddleCenter, Palette::kTextDim, "AD");
    // Shares its centre with the countdown text, so the two are meant to take turns in that
    // corner. The handler keeps a reference to the card, which must outlive the button.
    card.closeButton =
        &UiKit::Button(scene, &pan, "BtnAdCardClose", "X", {kCentre, {560, 1150}, {150, 150}},
                       [&card] { card.Close(); });
    card.card = &pan;
    card.placements = {ClsVideoAD::InterstitialPlacement(), ClsVideoAD::RewardedPlacement()};
    card.lineVideo = "Humankind sails on. Andromeda is waiting.";
    card.lineRewarded = "Thank you for watching. Safe travels, captain.";
    // Hidden only after all parts exist and are stored in the card, so it starts complete but out
    // of sight.
    pan.SetActive(false);
}

}  // namespace starsail::content
