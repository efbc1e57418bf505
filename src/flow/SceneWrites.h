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

// A text or picture that is also shown and hidden: its object.
inline void Show(engine::Component* part, bool on) {
    if (part) part->gameObject().SetActive(on);
}

inline void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

inline void SetFill(engine::Image* bar, float amount) {
    if (bar) bar->fillAmount = amount;
}

// Numbers in their default text form.
inline std::string Num(double v) {
    return ClsComFun::GeneralText(v);
}

inline std::string Num(float v) {
    return ClsComFun::GeneralText(v, 7);
}

}  // namespace starsail::flow
