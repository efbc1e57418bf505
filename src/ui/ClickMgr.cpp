#include "ui/ClickMgr.h"

#include <exception>
#include <string>

#include "engine/core/Scene.h"
#include "flow/ObjectMgr.h"
#include "state/LogMgr.h"

namespace starsail {

void ClickMgr::Awake() {
    if (instance && instance != this) {
        scene().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void ClickMgr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ClickMgr::GameStartClick() {
    try {
        if (ObjectMgr::instance) ObjectMgr::instance->GameStartClick();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::GameStartClick=") + e.what(), true, 1);
    }
}

}  // namespace starsail
