// What a pointer handler is told about a press, a drag step or a release.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Canvas;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                // window pixels, origin top-left, y down
    Vector2 delta;                   // window pixels since the previous event of this pointer
    Vector2 pressPosition;           // where the pointer went down
    const Canvas* canvas = nullptr;  // the canvas the press landed on
};

}  // namespace engine
