// Input as plain data: one record per frame, made by a backend, the script driver or the pilot.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;      // mouse is 0, touches their finger id
    Vector2 screen;  // window pixels, origin top-left, y down
};

// A step of keyboard or pad focus between the controls on screen.
enum class NavMove : uint8_t { None, Up, Down, Left, Right };

struct InputFrame {
    static constexpr int kMaxPointerEvents = 16;
    std::array<PointerEvent, kMaxPointerEvents> pointer{};
    int pointerCount = 0;
    bool back = false;                 // the back key (Escape on desktop)
    bool quit = false;                 // the window was closed
    Vector2 axis;                      // keyboard or pad steering, each component in [-1, 1]
    NavMove navigate = NavMove::None;  // arrows or the D-pad: move the focus
    bool submit = false;               // Enter, Space or the pad's A: press the focused control
    bool pause = false;                // P or the pad's Start
    // While the platform's text input is on (a text field edits) the keyboard types instead:
    // the text typed this frame (UTF-8), Backspace presses, and Enter or Escape ending the entry
    // in place of submit and back.
    static constexpr int kMaxText = 64;
    std::array<char, kMaxText> text{};
    int textBytes = 0;
    int erase = 0;
    bool textDone = false;
    bool textCancel = false;

    // Typed text is added whole or, when the frame has no room left, not at all.
    void AddText(std::string_view utf8) {
        if (utf8.size() > static_cast<size_t>(kMaxText - textBytes)) return;
        for (char c : utf8) text[static_cast<size_t>(textBytes++)] = c;
    }
    std::string_view typed() const { return {text.data(), static_cast<size_t>(textBytes)}; }

    void AddPointer(PointerEvent::Kind kind, int id, Vector2 screen) {
        if (pointerCount < kMaxPointerEvents) pointer[pointerCount++] = {kind, id, screen};
    }
};

}  // namespace engine
