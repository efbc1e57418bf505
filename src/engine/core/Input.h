// Input as plain data: one record per frame, made by a backend, the script driver or the pilot.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;              // mouse is 0, touches their finger id
    Vector2 screen;          // window pixels, origin top-left, y down
};

struct InputFrame {
    static constexpr int kMaxPointerEvents = 16;
    std::array<PointerEvent, kMaxPointerEvents> pointer{};
    int pointerCount = 0;
    bool back = false;       // the back key (Escape on desktop)
    bool quit = false;       // the window was closed
    Vector2 axis;            // keyboard steering, each component in [-1, 1]

    void AddPointer(PointerEvent::Kind kind, int id, Vector2 screen) {
        if (pointerCount < kMaxPointerEvents) pointer[pointerCount++] = {kind, id, screen};
    }
};

}  // namespace engine
