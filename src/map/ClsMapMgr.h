// The star map panel: one sector's stars and roads, the ship marker and the zoom. The map screen
// is not laid out yet; the manager is in the scene so that the map can be built into it.
#pragma once

#include "state/Manager.h"

namespace starsail {

class ClsMapMgr final : public Manager<ClsMapMgr> {
  public:
    void Awake() override { RegisterInstance(); }
};

}  // namespace starsail
