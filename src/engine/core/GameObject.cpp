#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_, uint32_t slot)
    : name(std::move(name_)), scene_(scene), slot_(slot) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes activeInHierarchy for this subtree and sends the calls for every change.
// By index, and only while this object stays as it was switched: a call may add components or
// children, or switch the object again, in which case that inner switch did the work.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        // Nothing changes below an object whose own state did not change.
        return;
    }
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (now)
            scene_.Activate(*components_[i]);
        else
            scene_.Deactivate(*components_[i]);
    }
    for (size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i)
        children_[i]->RefreshActive(now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            assert(!"SetParent would put an object under itself");
            return;
        }
    }
    Vector3 worldPos = transform_.position();
    float worldRot = transform_.eulerZ();
    Vector2 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    LinkParent(parent);
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetEulerZ(worldRot);
        Vector2 parentScale = parent_ ? parent_->transform().lossyScale() : Vector2{1, 1};
        if (parentScale.x != 0) transform_.localScale.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) transform_.localScale.y = worldScale.y / parentScale.y;
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    if (at != siblings.end()) std::rotate(at, at + 1, siblings.end());
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void GameObject::InvalidateRefs() {
    scene_.InvalidateRefs(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_.Register(raw);
}

}  // namespace engine
