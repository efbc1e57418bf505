#include "player/PoolingController.h"

#include <cstring>

#include "engine/core/Scene.h"

namespace starsail {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Whether `name` is the template's name + "(Clone)", without building that text.
bool IsCloneOf(const std::string& name, const std::string& tmplName) {
    return name.size() == tmplName.size() + kCloneSuffix.size() &&
           std::memcmp(name.data(), tmplName.data(), tmplName.size()) == 0 &&
           std::memcmp(name.data() + tmplName.size(), kCloneSuffix.data(), kCloneSuffix.size()) ==
               0;
}

}  // namespace

void PoolingController::Awake() {
    if (!RegisterInstance()) return;
}

void PoolingController::Start() {
    if (instance == this) CreateNewList();
}

void PoolingController::CreateNewList() {
    if (listMade_) return;
    listMade_ = true;
    for (auto& entry : poolingObjectsClass)
        for (int32_t i = 0; i < entry.count; ++i) AddNewObject(entry.objectToPool);
}

void PoolingController::Reindex() {
    groups_.clear();
    for (auto* obj : pooledObjectsList) {
        Group* g = nullptr;
        for (auto& candidate : groups_)
            if (candidate.cloneName == obj->name) g = &candidate;
        if (!g) g = &groups_.emplace_back(Group{obj->name, {}});
        g->members.push_back(obj);
    }
    indexed_ = pooledObjectsList.size();
}

PoolingController::Group* PoolingController::GroupOf(const std::string& templateName) {
    if (indexed_ != pooledObjectsList.size()) Reindex();
    for (auto& g : groups_)
        if (IsCloneOf(g.cloneName, templateName)) return &g;
    return nullptr;
}

engine::GameObject& PoolingController::GetPoolingObject(const engine::Template& tmpl) {
    // The first free instance of the name in the list's order.
    if (Group* g = GroupOf(tmpl.name)) {
        for (auto* obj : g->members) {
            if (!obj->activeSelf() && obj->name == g->cloneName) {
                // Whoever still points at its last life (a rocket's target) now sees it gone.
                obj->InvalidateRefs();
                return *obj;
            }
        }
    }
    return AddNewObject(tmpl);
}

engine::GameObject& PoolingController::AddNewObject(const engine::Template& tmpl) {
    // Switched off inside the build, so that it wakes first when it is taken and activated
    // (a scatter bomb scatters on activation, not when the pool makes it).
    scene().BeginBuild();
    auto& obj = scene().Instantiate(tmpl, &gameObject());
    obj.SetActive(false);
    scene().EndBuild();
    pooledObjectsList.push_back(&obj);
    if (indexed_ + 1 == pooledObjectsList.size()) {
        Group* g = nullptr;
        for (auto& candidate : groups_)
            if (candidate.cloneName == obj.name) g = &candidate;
        if (!g) g = &groups_.emplace_back(Group{obj.name, {}});
        g->members.push_back(&obj);
        indexed_ = pooledObjectsList.size();
    }
    return obj;
}

const std::vector<engine::GameObject*>& PoolingController::enemies() {
    if (enemiesSeen_ > pooledObjectsList.size()) {
        enemies_.clear();  // the list was cut by other hands: sort it again
        enemiesSeen_ = 0;
    }
    for (; enemiesSeen_ < pooledObjectsList.size(); ++enemiesSeen_) {
        engine::GameObject* obj = pooledObjectsList[enemiesSeen_];
        if (obj->tag == "Enemy" || obj->tag == "EnemyF") enemies_.push_back(obj);
    }
    return enemies_;
}

std::string PoolingController::GetCloneName(const engine::Template& tmpl) {
    return tmpl.name + std::string(kCloneSuffix);
}

void PoolingController::Release(engine::GameObject& obj) {
    obj.SetActive(false);
}

void PoolingController::Remove(engine::GameObject& obj, bool isPooled) {
    if (isPooled)
        obj.SetActive(false);
    else
        obj.scene().Destroy(&obj);
}

}  // namespace starsail
