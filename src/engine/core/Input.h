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

// A step of keyboard or pad focus between the controls on screen.
enum class NavMove : uint8_t { None, Up, Down, Left, Right };

struct InputFrame {
    static constexpr int kMaxPointerEvents = 16;
    std::array<PointerEvent, kMaxPointerEvents> pointer{};
    int pointerCount = 0;
    bool back = false;       // the back key (Escape on desktop)
    bool quit = false;       // the window was closed
    Vector2 axis;            // keyboard or pad steering, each component in [-1, 1]
    NavMove navigate = NavMove::None;  // arrows or the D-pad: move the focus
    bool submit = false;               // Enter, Space or the pad's A: press the focused control
    bool pause = false;                // P or the pad's Start

    void AddPointer(PointerEvent::Kind kind, int id, Vector2 screen) {
        if (pointerCount < kMaxPointerEvents) pointer[pointerCount++] = {kind, id, screen};
    }
};

}  // namespace engine
