/*
 * Runs a floating number through a reusable life. Show takes a retired number if Retired finds
 * one, otherwise builds one and has Adopt record its template; either way the object's name
 * carries the text. Begin copies the name to the label and restarts the clock, called by Start for
 * a fresh number and by Show for a woken one. Update ages the number and, after its lifetime,
 * retires it by setting retired_ and switching it off, the pair of conditions Retired looks for.
 */
#include "player/BonusEffect.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {

// The longest shortest-text of a double ("-2.2250738585072014e-308") and some.
constexpr size_t kNumberRoom = 32;

// Writes the shortest text that reads back as `value` into `out`, keeping its storage.
void WriteNumber(std::string& out, double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    if (res.ec != std::errc())
        out.assign("0");
    else
        out.assign(buf, res.ptr);
}

}  // namespace

std::string BonusEffect::NumberText(double value) {
    std::string text;
    WriteNumber(text, value);
    return text;
}

BonusEffect* BonusEffect::Retired(const engine::Template& tmpl, engine::GameObject& parent) {
    for (auto* child : parent.children()) {
        // Being switched off is not enough: a number hidden by someone else has retired_ false and
        // is left alone.
        if (child->activeSelf()) continue;
        auto* number = child->GetComponent<BonusEffect>();
        if (number && number->retired_ && number->madeFrom_ == &tmpl) return number;
    }
    return nullptr;
}

void BonusEffect::MakeAhead(const engine::Template& tmpl, engine::GameObject& parent, int count) {
    if (!tmpl.build) return;
    auto& scene = parent.scene();
    for (int i = 0; i < count; ++i) {
        // Switched off inside the build, so that it first wakes when it is shown.
        scene.BeginBuild();
        auto& obj = scene.Instantiate(tmpl, &parent);
        obj.SetActive(false);
        scene.EndBuild();
        if (auto* made = Adopt(obj, tmpl)) made->retired_ = true;
    }
}

BonusEffect* BonusEffect::Adopt(engine::GameObject& obj, const engine::Template& tmpl) {
    // Room for any number, so that a woken number never outgrows its texts.
    obj.name.reserve(kNumberRoom);
    auto* made = obj.GetComponent<BonusEffect>();
    if (!made) return nullptr;
    made->madeFrom_ = &tmpl;
    // Kind_ is public and may be changed after Show returns; this copy lets the next showing start
    // from the template's value.
    made->kindWhenMade_ = made->Kind_;
    if (!made->lblscore) made->lblscore = obj.GetComponentInChildren<engine::Text>(true);
    if (made->lblscore) made->lblscore->text.reserve(kNumberRoom);
    return made;
}

engine::GameObject* BonusEffect::Show(const engine::Template& tmpl, engine::GameObject* parent,
                                      double value) {
    try {
        // These throws are caught below, so the caller gets a log entry and null, not an
        // exception.
        if (!tmpl.build) throw std::runtime_error("no template " + tmpl.name);
        if (!parent) throw std::runtime_error("no place for the number");
        engine::GameObject* obj = nullptr;
        if (auto* again = Retired(tmpl, *parent)) {
            obj = &again->gameObject();
            obj->SetAsLastSibling();
        } else {
            obj = &parent->scene().Instantiate(tmpl, parent);
            Adopt(*obj, tmpl);
        }
        auto& tf = obj->transform();
        tf.localPosition = {0, 0, 0};
        tf.localScale = {1, 1, 1};
        if (auto* rt = obj->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        // The name must be set before Begin, which copies it into the label.
        WriteNumber(obj->name, value);
        // A fresh number has retired_ false here and leaves Begin to its Start.
        if (auto* number = obj->GetComponent<BonusEffect>(); number && number->retired_) {
            number->Kind_ = number->kindWhenMade_;
            number->Begin();
        }
        obj->SetActive(true);
        return obj;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("BonusEffect::Show=") + e.what(), true, 1);
        return nullptr;
    }
}

void BonusEffect::Start() {
    Begin();
}

void BonusEffect::Begin() {
    retired_ = false;
    if (!lblscore) lblscore = gameObject().GetComponentInChildren<engine::Text>(true);
    if (lblscore) lblscore->text = gameObject().name;
    AdTime1 = AdTime2 = static_cast<float>(time().time);
}

void BonusEffect::Update() {
    AdTime2 = static_cast<float>(time().time);
    // Over three seconds this adds up to about 210 units, whatever the frame rate, since each step
    // scales with deltaTime.
    if (Kind_ == 1) transform().localPosition.y += kRiseSpeed * time().deltaTime;
    if (AdTime2 - AdTime1 <= kLifeTime) return;
    // madeFrom_ is null for a number that never went through Adopt; Retired would not find it
    // again, so it is destroyed.
    if (!madeFrom_) {
        scene().Destroy(&gameObject());
        return;
    }
    // Gone for whoever held it, and kept for the next number.
    retired_ = true;
    gameObject().InvalidateRefs();
    gameObject().SetActive(false);
}

}  // namespace starsail
