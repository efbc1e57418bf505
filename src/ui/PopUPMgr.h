// The small modal pop-ups (saving, loading, purchases, updates) and which of them is open. None is
// built yet; the manager is in the scene so that they can be built into it.
#pragma once

#include "state/Manager.h"

namespace starsail {

class PopUPMgr final : public Manager<PopUPMgr> {
  public:
    void Awake() override { RegisterInstance(); }
};

}  // namespace starsail
