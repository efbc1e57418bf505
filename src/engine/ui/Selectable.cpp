#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SceneList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g ? g->gameObject().ref() : ObjRef{};
    graphicOwner_ = nullptr;
    ApplyTint();
}

Graphic* Selectable::targetGraphic() const {
    GameObject* obj = target_.Get();
    if (!obj) return nullptr;
    // The tint is applied every frame; the look-up is done when the target is new to it, and
    // again while it has no Graphic yet.
    if (obj != graphicOwner_ || !graphic_) {
        graphicOwner_ = obj;
        graphic_ = obj->GetComponent<Graphic>();
    }
    return graphic_;
}

void Selectable::Awake() {
    if (!target_ && gameObject().GetComponent<Graphic>()) {
        target_ = gameObject().ref();
        graphicOwner_ = nullptr;
    }
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// The interactable switch is a plain field, so the tint follows it every frame.
void Selectable::Update() {
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::SetFocused(bool on) {
    if (focused_ == on) return;
    focused_ = on;
    auto* image = dynamic_cast<Image*>(targetGraphic());
    if (!image) return;
    if (on) {
        savedBorderColor_ = image->borderColor;
        savedBorderWidth_ = image->borderWidth;
        image->borderColor = focusedBorderColor;
        image->borderWidth = std::max(image->borderWidth, focusedBorderWidth);
    } else {
        image->borderColor = savedBorderColor_;
        image->borderWidth = savedBorderWidth_;
    }
}

void Selectable::OnEnable() {
    SceneList<Selectable>::Add(scene(), this);
}

void Selectable::OnDisable() {
    SceneList<Selectable>::Remove(scene(), this);
    pressed_ = false;
    SetFocused(false);
    ApplyTint();
}

}  // namespace engine
