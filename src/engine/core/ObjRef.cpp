/*
 * Pairs an object's slot with the generation its scene reports at that moment, and has the scene
 * check the pair again on every Get.
 */
#include "engine/core/ObjRef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

ObjRef::ObjRef(GameObject* obj) {
    if (!obj) return;
    scene_ = &obj->scene();
    slot_ = obj->slot();
    generation_ = scene_->GenerationOf(slot_);
}

GameObject* ObjRef::Get() const {
    // A reference made from null has no scene and reads as gone.
    return scene_ ? scene_->FromSlot(slot_, generation_) : nullptr;
}

GameObject* ObjRef::GetActive() const {
    GameObject* o = Get();
    return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace engine
