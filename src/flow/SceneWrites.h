// The writes the scene flow makes to its scene objects, shared by the screen flow and the voyage
// (ObjectMgr.cpp, ObjectMgrSail.cpp). Each skips an object the scene lacks: a unit test builds
// only the part of the scene it looks at.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/ClsComFun.h"

namespace starsail::flow {

inline void Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

inline void SetText(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
}

inline void SetFill(engine::GameObject* obj, float amount) {
    if (!obj) return;
    if (auto* img = obj->GetComponent<engine::Image>()) img->fillAmount = amount;
}

// Numbers in their default text form.
inline std::string Num(double v) {
    return ClsComFun::GeneralText(v);
}

inline std::string Num(float v) {
    return ClsComFun::GeneralText(v, 7);
}

}  // namespace starsail::flow
