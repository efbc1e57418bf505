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
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        // Nothing changes below an object whose own state did not change.
        return;
    }
    activeInHierarchy_ = now;
    if (now) {
        for (auto& c : components_) scene_.Activate(*c);
    } else {
        for (auto& c : components_) scene_.Deactivate(*c);
    }
    for (auto* child : children_) child->RefreshActive(now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(parent != this);
    Vector3 worldPos = transform_.position();
    float worldRot = transform_.eulerZ();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetEulerZ(worldRot);
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void GameObject::InvalidateRefs() { scene_.InvalidateRefs(*this); }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_.Register(raw);
}

}  // namespace engine
