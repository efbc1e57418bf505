// Drives the real game from a script, one command a line, by object names:
//   wait S | click NAME | drag NAME DX DY S | key NAME | pad BUTTON | pad-axis AXIS VALUE S
//   type TEXT (the rest of the line, into the text field being edited)
//   screenshot FILE
//   expect active NAME | expect inactive NAME | expect text NAME TEXT | dump-state FILE
//   dump-texts FILE (every text shown on screen, as JSON [{"name": ..., "text": ...}])
// Blank lines and lines starting with '#' are skipped. Each frame the driver adds its input to
// the frame's record; the first failed expectation ends the run with a message naming the line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace starsail::app {

// What the driver needs of the running game.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // The object of that name, active or not; nullptr when there is none.
    virtual engine::GameObject* FindObject(const std::string& name) = 0;
    // The centre of an interface object in window pixels; false when it has no screen rectangle.
    virtual bool ScreenCentre(engine::GameObject& obj, engine::Vector2& pixels) = 0;
    // Window pixels per canvas unit, for drag distances given in canvas units.
    virtual float PixelsPerCanvasUnit() = 0;
    // The text shown by an object's text component, if it has one.
    virtual std::optional<std::string> TextOf(engine::GameObject& obj) = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual bool DumpState(const std::string& path, std::string& error) = 0;
    virtual bool DumpTexts(const std::string& path, std::string& error) = 0;
    // Seconds of unscaled time since the run began: waits hold while the game is paused too.
    virtual double Realtime() = 0;
    // A key press by its SDL name ("Return", "Up", "P", "back") into this frame's input.
    virtual bool Key(const std::string& name, engine::InputFrame& input, std::string& error) = 0;
    // A virtual game controller's button ("a", "start", "dpup") or axis ("leftx", value in
    // [-1, 1]); its state is read with the frame's input.
    virtual bool PadButton(const std::string& name, bool down, std::string& error) = 0;
    virtual bool PadAxis(const std::string& name, float value, std::string& error) = 0;
};

class ScriptDriver final {
  public:
    struct Command {
        enum class Kind {
            Wait,
            Click,
            Drag,
            Key,
            Type,
            Pad,
            PadAxis,
            Screenshot,
            ExpectActive,
            ExpectInactive,
            ExpectText,
            DumpState,
            DumpTexts
        };
        Kind kind;
        int line;
        std::string name;  // object name, or file
        std::string text;  // expected text
        double seconds = 0;
        float dx = 0, dy = 0;
    };

    // Parses a whole script; a line that does not parse is an error naming it.
    bool Load(const std::string& scriptText, std::string& error);

    // Adds this frame's input; runs commands that are due. False once the script failed.
    bool Tick(ScriptHost& host, engine::InputFrame& input);
    bool finished() const { return next_ >= commands_.size() && phase_ == Phase::Idle; }
    const std::string& error() const { return error_; }
    const std::vector<Command>& commands() const { return commands_; }

  private:
    enum class Phase { Idle, Waiting, Releasing, Dragging, PadReleasing, PadHolding };

    bool Fail(const Command& c, const std::string& what);

    std::vector<Command> commands_;
    size_t next_ = 0;
    Phase phase_ = Phase::Idle;
    double phaseStart_ = 0, phaseEnd_ = 0;
    engine::Vector2 from_, to_;
    std::string padControl_;  // the button to release or the axis to centre
    std::string error_;
};

}  // namespace starsail::app
