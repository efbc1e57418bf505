// Keys and game controllers as the game's input record. Keys: arrows move the focus (and, held,
// steer with WASD), Enter or Space press the focused control, Escape is the back key, P pauses;
// while a text field edits, the keyboard types into it instead.
// Controllers (plugged in or out at any time, found each frame): the D-pad moves the focus, A
// presses, B is the back key, Start pauses, the left stick steers. A virtual controller can be
// attached so that scripts play with a pad on any machine, headless included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace engine {

class SdlKeys final {
  public:
    // A key going down (not a repeat), by SDL key code, into this frame's record; false for a
    // key the game does not use.
    // While the platform's text input is on, keys type (ApplyTyping) instead.
    static bool Apply(int32_t keycode, InputFrame& frame);
    // Enter ends the entry, Escape cancels it, Backspace erases; other keys type text.
    static bool ApplyTyping(int32_t keycode, InputFrame& frame);
    // The same for a key by its SDL name ("Return", "Up", "P"); false for an unknown name.
    static bool ApplyNamed(const std::string& name, InputFrame& frame);
};

class SdlPads final {
  public:
    // Stick values nearer the centre than this are none.
    static constexpr float kDeadZone = 0.25f;

    SdlPads() = default;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads();

    // Starts SDL's controller support; false with the reason when it cannot.
    bool Start(std::string& error);
    bool started() const { return started_; }
    // Opens new controllers, closes unplugged ones, and adds their presses and the left stick
    // to `frame` (the stick only where the keys do not steer).
    void Poll(InputFrame& frame);
    size_t connected() const { return pads_.size(); }

    // A virtual controller; starts the support first when needed.
    bool AttachVirtual(std::string& error);
    void DetachVirtual();
    // By SDL's names ("a", "start", "dpup"; "leftx", "lefty"); false for an unknown name.
    bool SetVirtualButton(const std::string& name, bool down);
    // `value` in [-1, 1]; for "lefty" positive is down, as on a real stick.
    bool SetVirtualAxis(const std::string& name, float value);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1;       // the joystick's instance id
        uint32_t buttons = 0;  // held last frame, one bit per SDL button
    };

    bool started_ = false;
    std::vector<Pad> pads_;
    _SDL_Joystick* virtual_ = nullptr;
    int virtualIndex_ = -1;
};

}  // namespace engine
