/*
 * Turns key presses and controller state into fields of an InputFrame. SdlKeys keeps no state:
 * each call maps one key code, through the game's keys or the typing keys depending on the
 * platform's text input. SdlPads keeps the open controllers and the buttons they held at the last
 * Poll, so that a button is reported only in the frame it goes down. Poll does nothing until Start
 * has succeeded; AttachVirtual calls Start itself, and Poll then finds the virtual controller
 * among the plugged-in ones.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"

namespace engine {

bool SdlKeys::Apply(int32_t keycode, InputFrame& frame) {
    if (Platform::Get().textInput()) return ApplyTyping(keycode, frame);
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            frame.back = true;
            return true;
        case SDLK_UP:
            // The record holds one move, so a later arrow in the same frame replaces an earlier
            // one.
            frame.navigate = NavMove::Up;
            return true;
        case SDLK_DOWN:
            frame.navigate = NavMove::Down;
            return true;
        case SDLK_LEFT:
            frame.navigate = NavMove::Left;
            return true;
        case SDLK_RIGHT:
            frame.navigate = NavMove::Right;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            frame.submit = true;
            return true;
        case SDLK_p:
            frame.pause = true;
            return true;
        default:
            return false;
    }
}

bool SdlKeys::ApplyTyping(int32_t keycode, InputFrame& frame) {
    // The characters themselves arrive as text input events.
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            frame.textCancel = true;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            frame.textDone = true;
            return true;
        case SDLK_BACKSPACE:
            // A count, not a flag, so that several presses within one frame are all kept.
            ++frame.erase;
            return true;
        default:
            return false;
    }
}

bool SdlKeys::ApplyNamed(const std::string& name, InputFrame& frame) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    // A known name still gives false when the game has no use for the key, and typing mode applies
    // here as well.
    return key != SDLK_UNKNOWN && Apply(key, frame);
}

// Handles are closed before the subsystem behind them quits. A virtual controller can be open
// twice, in pads_ and as virtual_, and each handle needs its own close.
SdlPads::~SdlPads() {
    for (auto& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    DetachVirtual();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::Start(std::string& error) {
    // SDL counts the starts of a subsystem, so a second one would outlast the single quit in the
    // destructor.
    if (started_) return true;
    // A pad keeps working while another window has the keyboard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("controllers: ") + SDL_GetError();
        return false;
    }
    // Polled each frame: no queue of controller events to fill up in a headless run.
    SDL_GameControllerEventState(SDL_IGNORE);
    started_ = true;
    return true;
}

void SdlPads::Poll(InputFrame& frame) {
    if (!started_) return;
    // Refreshes the attached state, buttons and axes that the rest of this method reads.
    SDL_GameControllerUpdate();
    // Unplugged ones go; a drag of the stick ends with them.
    pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                               [](Pad& p) {
                                   if (SDL_GameControllerGetAttached(p.controller)) return false;
                                   SDL_GameControllerClose(p.controller);
                                   return true;
                               }),
                pads_.end());
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // A device index can shift as controllers come and go, while the instance id stays with a
        // controller as long as it is plugged in, so the id tells open pads from new ones.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; }))
            continue;
        // A controller that fails to open is not recorded and is tried again next frame. A new pad
        // starts with no buttons held, so one already down when it is found counts as a press.
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads_.push_back({c, id, 0});
    }
    Vector2 stick;
    for (auto& p : pads_) {
        uint32_t held = 0;
        // The limit of 32 keeps the shift within the mask's bits.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b)
            if (SDL_GameControllerGetButton(p.controller, static_cast<SDL_GameControllerButton>(b)))
                held |= 1u << b;
        // Down now and not at the last Poll: 0b101 after 0b001 leaves 0b100, so a held button does
        // not repeat.
        const uint32_t pressed = held & ~p.buttons;
        p.buttons = held;
        auto went = [&](SDL_GameControllerButton b) { return (pressed >> b) & 1u; };
        if (went(SDL_CONTROLLER_BUTTON_DPAD_UP)) frame.navigate = NavMove::Up;
        if (went(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) frame.navigate = NavMove::Down;
        if (went(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) frame.navigate = NavMove::Left;
        if (went(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) frame.navigate = NavMove::Right;
        if (went(SDL_CONTROLLER_BUTTON_A)) frame.submit = true;
        if (went(SDL_CONTROLLER_BUTTON_B)) frame.back = true;
        if (went(SDL_CONTROLLER_BUTTON_START)) frame.pause = true;
        const float x =
            SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f;
        const float y =
            SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f;
        // The dead zone is measured on the stick's length, not per axis: (0.2, 0.2) has length
        // 0.28 and passes. The first pad beyond it steers and later ones are ignored. The clamp is
        // needed because a raw -32768 divides to slightly less than -1.
        if (std::hypot(x, y) >= kDeadZone && stick.x == 0 && stick.y == 0)
            stick = {std::clamp(x, -1.f, 1.f),
                     std::clamp(-y, -1.f, 1.f)};  // the game's y points up
    }
    // A steering value already in the frame wins, so keys that steer have to be written before
    // Poll runs.
    if (frame.axis.x == 0 && frame.axis.y == 0) frame.axis = stick;
}

bool SdlPads::AttachVirtual(std::string& error) {
    if (virtual_) return true;
    if (!Start(error)) return false;
    // Asking for SDL's full number of axes and buttons lets the setters below pass its enum values
    // straight through as indexes.
    virtualIndex_ = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualIndex_ < 0 || !(virtual_ = SDL_JoystickOpen(virtualIndex_))) {
        error = std::string("virtual controller: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Poll may hold its own handle to this device; the next Poll closes that one, once the device no
// longer counts as attached.
void SdlPads::DetachVirtual() {
    if (!virtual_) return;
    SDL_JoystickClose(virtual_);
    SDL_JoystickDetachVirtual(virtualIndex_);
    virtual_ = nullptr;
    virtualIndex_ = -1;
}

// A virtual controller's buttons and axes come in SDL's own order of controller buttons and axes.
bool SdlPads::SetVirtualButton(const std::string& name, bool down) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (!virtual_ || b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    // Poll samples the state, so a press and release between two Polls leaves no trace.
    return SDL_JoystickSetVirtualButton(virtual_, b, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SdlPads::SetVirtualAxis(const std::string& name, float value) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (!virtual_ || a == SDL_CONTROLLER_AXIS_INVALID) return false;
    // Scaling by 32767 keeps both ends within Sint16: 0.5 gives 16383.5, rounded to 16384, and -1
    // gives -32767.
    const auto v = static_cast<Sint16>(std::lround(std::clamp(value, -1.f, 1.f) * 32767));
    return SDL_JoystickSetVirtualAxis(virtual_, a, v) == 0;
}

}  // namespace engine
