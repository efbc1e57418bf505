// The object pool: every shot, enemy, drop and effect that comes and goes in play is made once
// and reused. An instance is free while it is inactive; taking one never destroys anything.
// Instances are children of the pool object and are recognised by their name alone
// (template name + "(Clone)"), so two templates of one name share their instances.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "state/Manager.h"

namespace starsail {

class PoolingController final : public Manager<PoolingController> {
  public:
    struct PoolingObjects {
        engine::Template objectToPool;
        int32_t count = 0;  // instances made in advance
    };

    std::vector<PoolingObjects> poolingObjectsClass;     // scene setting
    std::vector<engine::GameObject*> pooledObjectsList;  // every instance, in the order made

    void Awake() override;
    void Start() override;

    // A free (inactive) instance of the template, made when none is free. The caller places,
    // arms and activates it.
    engine::GameObject& GetPoolingObject(const engine::Template& tmpl);
    // A newly made inactive instance, already in the list.
    engine::GameObject& AddNewObject(const engine::Template& tmpl);
    static std::string GetCloneName(const engine::Template& tmpl);
    // The instances tagged "Enemy" or "EnemyF", in the list's order: a search for an enemy
    // walks these alone, not the thousands of shots and effects beside them. A tag is its
    // template's and does not change, so an instance is sorted once, when it is first seen.
    const std::vector<engine::GameObject*>& enemies();
    // Makes the advance instances of every entry, in order.
    void CreateNewList();

    // Removes a pooled object from play: deactivated, and its old references read as gone.
    static void Release(engine::GameObject& obj);
    // The removal rule of every projectile: deactivate when pooled, else destroy.
    static void Remove(engine::GameObject& obj, bool isPooled);

  private:
    // pooledObjectsList by name, each group in the list's order, so that a search walks only
    // the instances of one name. Rebuilt when the list has grown by other hands.
    struct Group {
        std::string cloneName;
        std::vector<engine::GameObject*> members;
    };
    Group* GroupOf(const std::string& templateName);
    void Reindex();
    std::vector<Group> groups_;
    size_t indexed_ = 0;
    std::vector<engine::GameObject*> enemies_;
    size_t enemiesSeen_ = 0;  // how much of pooledObjectsList enemies_ has looked at
    bool listMade_ = false;
};

}  // namespace starsail
