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

std::string BonusEffect::NumberText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

engine::GameObject* BonusEffect::Show(const engine::Template& tmpl, engine::GameObject* parent,
                                      double value) {
    try {
        if (!tmpl.build) throw std::runtime_error("no template " + tmpl.name);
        if (!parent) throw std::runtime_error("no place for the number");
        auto& obj = parent->scene().Instantiate(tmpl, parent);
        auto& tf = obj.transform();
        tf.localPosition = {0, 0, 0};
        tf.localScale = {1, 1, 1};
        if (auto* rt = obj.GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        obj.name = NumberText(value);
        obj.SetActive(true);
        return &obj;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("BonusEffect::Show=") + e.what(), true, 1);
        return nullptr;
    }
}

void BonusEffect::Start() {
    if (!lblscore) lblscore = gameObject().GetComponentInChildren<engine::Text>(true);
    if (lblscore) lblscore->text = gameObject().name;
    AdTime1 = AdTime2 = static_cast<float>(time().time);
}

void BonusEffect::Update() {
    AdTime2 = static_cast<float>(time().time);
    if (Kind_ == 1) transform().localPosition.y += kRiseSpeed * time().deltaTime;
    if (AdTime2 - AdTime1 > kLifeTime) scene().Destroy(&gameObject());
}

}  // namespace starsail
