/*
 * Lays out the exchange panel once and leaves its live parts with ClsExchMgr: the four tiles go
 * into LstExch, and the name, icon, count, price, slider and trade caption of the selected
 * exchange go into the manager's fields. A tile tap goes straight to that tile's ClsExch, while
 * the slider and the buttons go through ClickMgr. The count, the price and the upper limit start
 * without text and are for the manager to fill. Icons arrive in the order Money, Titanium,
 * Diamonds, and every index used below depends on that order.
 */
#include "content/ExchangeContent.h"

#include <string>

#include "content/Palette.h"
#include "content/PanelKit.h"
#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progress/ClsExch.h"
#include "progress/ClsExchMgr.h"
#include "state/ClsComFun.h"
#include "state/LocalText.h"
#include "ui/ClickMgr.h"

namespace starsail::content {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;
using SpritePtr = std::shared_ptr<engine::Sprite>;

namespace {

using PanelKit::Icon;
using PanelKit::TextAt;
constexpr auto OnClick = PanelKit::Forward;

constexpr Vector2 kCentre{0.5f, 0.5f};
// Fits the tile positions below: the columns at -322 and 322 leave a gap of 644 - 620 = 24, the
// rows at 700 and 370 a gap of 330 - 300 = 30. A larger tile needs new positions too.
constexpr Vector2 kTileSize{620, 300};

struct TileLook {
    int32_t kind;
    const char* verb;
    const char* resource;
    int icon;  // 1 Titanium, 2 Diamonds
    Vector2 at;
};

}  // namespace

void ExchangeContent::Build(Scene& scene, GameObject* panExch, ClsExchMgr& mgr,
                            const std::vector<SpritePtr>& resources) {
    // Without the panel the manager keeps all its fields as they were; nothing is half bound.
    if (!panExch) return;
    // An index past the end gives a null sprite instead of reading outside the list. The lambda
    // holds the list by reference, so it must not be stored in a handler that outlives Build.
    auto icon = [&resources](size_t i) { return i < resources.size() ? resources[i] : nullptr; };
    mgr.resSkins.Res1 = icon(1);
    mgr.resSkins.Dia = icon(2);
    mgr.tileColour = Palette::kPanelBorder;
    mgr.selectedColour = Palette::kGold;

    const TileLook tiles[] = {
        {ClsExchMgr::kSellRes1, "SELL", "TITANIUM", 1, {-322, 700}},
        {ClsExchMgr::kSellDia, "SELL", "DIAMONDS", 2, {322, 700}},
        {ClsExchMgr::kBuyRes1, "BUY", "TITANIUM", 1, {-322, 370}},
        {ClsExchMgr::kBuyDia, "BUY", "DIAMONDS", 2, {322, 370}},
    };
    for (const auto& t : tiles) {
        const std::string name = "Exch" + std::to_string(t.kind);
        auto& obj = UiKit::Panel(scene, panExch, name, {kCentre, t.at, kTileSize});
        auto& tile = obj.AddComponent<ClsExch>();
        tile.Kind = t.kind;
        tile.frame = obj.GetComponent<engine::Image>();
        // The listener keeps a reference to the ClsExch just added and LstExch keeps its address,
        // so that component must stay in place for as long as the button can be pressed.
        obj.AddComponent<engine::Button>().onClick.AddListener([&tile] { tile.OnClick(); });
        mgr.LstExch.push_back(&tile);
        Icon(scene, &obj, name + "Icon", {-200, 0}, 150, icon(static_cast<size_t>(t.icon)));
        auto& verb = TextAt(scene, &obj, name + "Verb", {90, 70}, {380, 90}, FontSize::kButton,
                            TextAlign::MiddleLeft,
                            ClsExchMgr::Sells(t.kind) ? Palette::kGold : Palette::kAccent, t.verb);
        verb.bold = true;
        TextAt(scene, &obj, name + "Res", {90, 0}, {380, 60}, FontSize::kBody,
               TextAlign::MiddleLeft, Palette::kText, t.resource);
        // The unit price is turned into text once, while the scene is built; a price that changed
        // later would need this label set again.
        LocalText::Set(&TextAt(scene, &obj, name + "Price", {90, -70}, {380, 60}, FontSize::kBody,
                               TextAlign::MiddleLeft, Palette::kTextDim),
                       "{} EACH", {ClsComFun::WholeText(ClsExchMgr::UnitPrice(t.kind), true)});
    }

    // The selected exchange: the amount of the resource for its price in Money.
    auto& detail =
        UiKit::Panel(scene, panExch, "PanExchDetail", {kCentre, {0, -330}, {1280, 1060}});
    auto& kindName = TextAt(scene, &detail, "TxtKindName", {0, 420}, {1200, 120}, FontSize::kTitle,
                            TextAlign::MiddleCenter, Palette::kAccent);
    kindName.bold = true;
    mgr.TxtKindName_ = &kindName;
    mgr.ImgResIcon1 = &Icon(scene, &detail, "ImgResIcon1", {-500, 240}, 130, icon(1));
    auto& count = TextAt(scene, &detail, "TxtResCount", {-190, 240}, {440, 110}, FontSize::kTitle,
                         TextAlign::MiddleLeft, Palette::kText);
    count.bold = true;
    mgr.TxtResCount_ = &count;
    TextAt(scene, &detail, "TxtExchFor", {80, 240}, {120, 80}, FontSize::kBody,
           TextAlign::MiddleCenter, Palette::kTextDim, "FOR");
    Icon(scene, &detail, "ImgExchMoney", {200, 240}, 110, icon(0));
    auto& price = TextAt(scene, &detail, "TxtResPrice", {420, 240}, {340, 110}, FontSize::kButton,
                         TextAlign::MiddleLeft, Palette::kGold);
    price.bold = true;
    mgr.TxtResPrice_ = &price;

    auto& slider = engine::ui::CreateSlider(scene, &detail, "SliderExch", engine::ui::kCenter,
                                            {0, 70}, {1080, 90}, 0, 1, ClsExchMgr::kStartShare);
    mgr.SliderExch = slider.GetComponent<engine::Slider>();
    // Attached after the slider has been given its start share, so building the panel does not
    // reach ClickMgr through it. The manager is looked up at each change, and a missing one makes
    // the change a no-op.
    mgr.SliderExch->onValueChanged.AddListener([](float v) {
        if (ClickMgr::instance) ClickMgr::instance->ExchangeChange(v);
    });
    mgr.TxtMinCount_ = &TextAt(scene, &detail, "TxtMinCount", {-440, -30}, {300, 60},
                               FontSize::kBody, TextAlign::MiddleLeft, Palette::kTextDim, "0");
    mgr.TxtMaxCount_ = &TextAt(scene, &detail, "TxtMaxCount", {390, -30}, {400, 60},
                               FontSize::kBody, TextAlign::MiddleRight, Palette::kTextDim);

    const struct {
        const char* name;
        const char* label;
        void (ClickMgr::*op)();
        float x;
    } quick[] = {{"BtnExch10", "10", &ClickMgr::ExchBtn10Click, -360},
                 {"BtnExch100", "100", &ClickMgr::ExchBtn100Click, 0},
                 {"BtnExch1000", "1000", &ClickMgr::ExchBtn1000Click, 360}};
    for (const auto& q : quick)
        UiKit::Button(scene, &detail, q.name, q.label, {kCentre, {q.x, -180}, {320, 150}},
                      OnClick(q.op));
    auto& trade = UiKit::Button(scene, &detail, "BtnExch1", "", {kCentre, {0, -390}, {720, 180}},
                                OnClick(&ClickMgr::ExchBtn1Click));
    // The button is built with an empty caption, and its text object is fetched by the button's
    // name plus "Txt". The result is used unchecked, so renaming the button means changing this
    // lookup as well.
    mgr.TxtBtnKindName_ = trade.FindChild("BtnExch1Txt")->GetComponent<engine::Text>();
}

}  // namespace starsail::content
