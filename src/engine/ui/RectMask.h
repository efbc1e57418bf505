// Clips the object's children to its rectangle, for drawing and for presses (a scroll view's
// viewport). Rotated masks clip to their bounding box.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
