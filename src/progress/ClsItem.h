// One item: its working copy of an entry of the item list, raised one level per tap at a price
// in Money or Diamonds. Its value does nothing in play; it is the item's own record.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace starsail {

class ClsItem final : public engine::Component {
  public:
    int32_t NKind = 0;
    int32_t NLevel = 0;
    double NValue = 0;
    int32_t NCondKind = 0;
    double NCond = 0;
    int32_t NCoolTime = 0;
    bool isWork = false;

    // The tile's texts.
    engine::Text* TxtTitle = nullptr;
    engine::Text* TxtLevel = nullptr;
    engine::Text* TxtValue = nullptr;
    engine::Text* TxtCond = nullptr;

    void Start() override;

    void SetItem(int32_t idx);
    int32_t isCondCheck() const;
    void UpCal(double NCondBef) const;
    void OnClick();
    void WriteFileFileItem();
    void ShowItem();
};

}  // namespace starsail
