/*
 * Reads a script into a list of commands and plays them as input, frame by frame. Load checks the
 * form of each line before anything runs. Tick first carries on the phase that the previous
 * command left open, then runs commands until one needs a frame to pass: waits, pointer, key, text
 * and controller commands end the tick, while screenshots, dumps and expectations let the next
 * command run in the same frame. The first failure while running is kept in error_ and stops the
 * script for good.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <sstream>

#include "engine/core/GameObject.h"

namespace starsail::app {

namespace {

// The whole word must be the number, so "2s" is refused. A missing word arrives as an empty text
// and is refused as well, which is how Load notices that a number was left out.
bool ToNumber(const std::string& s, double& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// The carriage return is cut too, so scripts with Windows line ends read the same. A line of
// blanks alone gives an empty text.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

// Replaces the commands loaded before. On a bad line it returns false at once, with only the lines
// before it in commands_.
bool ScriptDriver::Load(const std::string& scriptText, std::string& error) {
    commands_.clear();
    std::istringstream in(scriptText);
    std::string raw;
    int line = 0;
    using K = Command::Kind;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted too, so that the number in a message matches the
        // line in the file.
        ++line;
        std::string s = Trim(raw);
        if (s.empty() || s[0] == '#') continue;
        std::istringstream words(s);
        std::string verb, a, b, c, d;
        words >> verb;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(line) + ": " + why + ": " + s;
            return false;
        };
        // The kind starts as Wait, which is why the wait branch sets only the seconds.
        Command cmd{K::Wait, line, {}, {}, 0, 0, 0};
        if (verb == "wait") {
            words >> a;
            if (!ToNumber(a, cmd.seconds) || cmd.seconds < 0) return bad("wait takes seconds");
        } else if (verb == "click") {
            words >> cmd.name;
            cmd.kind = K::Click;
            if (cmd.name.empty()) return bad("click takes an object name");
        } else if (verb == "drag") {
            double dx, dy;
            words >> cmd.name >> a >> b >> c;
            cmd.kind = K::Drag;
            if (cmd.name.empty() || !ToNumber(a, dx) || !ToNumber(b, dy) ||
                !ToNumber(c, cmd.seconds) || cmd.seconds < 0)
                return bad("drag takes NAME DX DY SECONDS");
            cmd.dx = static_cast<float>(dx);
            cmd.dy = static_cast<float>(dy);
        } else if (verb == "key") {
            // SDL key names may hold blanks ("Left Alt"): the rest of the line.
            std::getline(words, cmd.name);
            cmd.name = Trim(cmd.name);
            cmd.kind = K::Key;
            if (cmd.name.empty()) return bad("key takes a key name");
        } else if (verb == "type") {
            // The text as written after one blank, blanks inside it included.
            std::getline(words, cmd.text);
            // Only the one blank that parts the verb from the text goes: with two blanks after the
            // verb the text begins with a blank. Blanks at the end of the line are already gone
            // with the Trim above.
            if (!cmd.text.empty() && cmd.text[0] == ' ') cmd.text.erase(0, 1);
            cmd.kind = K::Type;
            if (cmd.text.empty()) return bad("type takes a text");
            // Tick puts the whole text into a single frame's input, so a line may not exceed what
            // one frame holds. The size counts bytes, not letters.
            if (cmd.text.size() > static_cast<size_t>(engine::InputFrame::kMaxText))
                return bad("type takes at most " + std::to_string(engine::InputFrame::kMaxText) +
                           " bytes a line");
        } else if (verb == "pad") {
            words >> cmd.name;
            cmd.kind = K::Pad;
            if (cmd.name.empty()) return bad("pad takes a button name");
        } else if (verb == "pad-axis") {
            double v;
            words >> cmd.name >> a >> b;
            cmd.kind = K::PadAxis;
            if (cmd.name.empty() || !ToNumber(a, v) || v < -1 || v > 1 ||
                !ToNumber(b, cmd.seconds) || cmd.seconds < 0)
                return bad("pad-axis takes AXIS VALUE SECONDS, the value in [-1, 1]");
            // The axis value travels in dx, from where Tick hands it to the host.
            cmd.dx = static_cast<float>(v);
        } else if (verb == "screenshot" || verb == "dump-state" || verb == "dump-texts") {
            words >> cmd.name;
            cmd.kind = verb == "screenshot"   ? K::Screenshot
                       : verb == "dump-state" ? K::DumpState
                                              : K::DumpTexts;
            if (cmd.name.empty()) return bad(verb + " takes a file name");
        } else if (verb == "expect") {
            words >> a >> cmd.name;
            if (cmd.name.empty()) return bad("expect takes a kind and an object name");
            if (a == "active") {
                cmd.kind = K::ExpectActive;
            } else if (a == "inactive") {
                cmd.kind = K::ExpectInactive;
            } else if (a == "text") {
                cmd.kind = K::ExpectText;
                // The expected text is the rest of the line after the name, as written.
                std::string rest;
                std::getline(words, rest);
                // Unlike type, this drops all the blanks before the text. With nothing after the
                // name the expected text is empty, and the command then passes only if the
                // object's text is empty.
                size_t first = rest.find_first_not_of(' ');
                cmd.text = first == std::string::npos ? std::string() : rest.substr(first);
            } else {
                return bad("expect takes active, inactive or text");
            }
        } else {
            return bad("unknown command '" + verb + "'");
        }
        commands_.push_back(std::move(cmd));
    }
    // The position is set back only after the whole script has parsed, so Tick starts with the
    // first command and no open phase.
    next_ = 0;
    phase_ = Phase::Idle;
    return true;
}

// The message is never empty, and a non-empty error_ is what makes each later Tick return false at
// once. The false result lets Tick return the call directly.
bool ScriptDriver::Fail(const Command& c, const std::string& what) {
    error_ = "script line " + std::to_string(c.line) + ": " + what;
    return false;
}

// Called once a frame. False means a failure, now or earlier; true also comes back when all
// commands are done, so the result does not tell the end of the script.
bool ScriptDriver::Tick(ScriptHost& host, engine::InputFrame& input) {
    if (!error_.empty()) return false;
    const double now = host.Realtime();
    using K = Command::Kind;
    using PK = engine::PointerEvent::Kind;
    // A pending phase of the previous command comes first.
    switch (phase_) {
        case Phase::Waiting:
            // When the time is up this leaves the switch instead of returning, so the next command
            // starts in the same frame. Even "wait 0" lasts until the next tick.
            if (now < phaseEnd_) return true;
            phase_ = Phase::Idle;
            break;
        case Phase::Releasing:
            // The release comes in a later frame than the press. It goes to to_, which is the
            // pressed point for a click and the end point for a drag.
            input.AddPointer(PK::Up, 0, to_);
            phase_ = Phase::Idle;
            return true;
        case Phase::Dragging: {
            // t is the share of the drag's time that has passed: for a drag of 2 seconds begun at
            // 10, the time 10.5 gives 0.25, a quarter of the way. A span of 0 takes t as 1, which
            // avoids the division and moves straight to the end.
            double span = phaseEnd_ - phaseStart_;
            float t = span <= 0 ? 1.f : static_cast<float>((now - phaseStart_) / span);
            if (t >= 1) {
                // The last move lands exactly on the end point however late the frame is, and the
                // release follows in the next tick.
                input.AddPointer(PK::Move, 0, to_);
                phase_ = Phase::Releasing;
            } else {
                input.AddPointer(PK::Move, 0, engine::Vector2::Lerp(from_, to_, t));
            }
            return true;
        }
        case Phase::PadReleasing: {
            std::string err;
            phase_ = Phase::Idle;
            // next_ already points past the command that opened this phase, so next_ - 1 is the
            // one whose line belongs in the message.
            if (!host.PadButton(padControl_, false, err)) return Fail(commands_[next_ - 1], err);
            return true;
        }
        case Phase::PadHolding: {
            if (now < phaseEnd_) return true;
            std::string err;
            phase_ = Phase::Idle;
            // The axis is set back to 0 once its time is over; without this the virtual stick
            // would stay pushed for the commands that follow.
            if (!host.PadAxis(padControl_, 0, err)) return Fail(commands_[next_ - 1], err);
            return true;
        }
        case Phase::Idle:
            break;
    }
    // Run commands until one needs frames to pass.
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        engine::GameObject* obj = nullptr;
        if (c.kind == K::Click || c.kind == K::Drag || c.kind == K::ExpectActive ||
            c.kind == K::ExpectInactive || c.kind == K::ExpectText) {
            // Names are looked up when the command runs, not at loading, so a script may name
            // objects that appear only later. A missing object is a failure even for "expect
            // inactive", which asks for one that exists and is off.
            obj = host.FindObject(c.name);
            if (!obj) return Fail(c, "no object named '" + c.name + "'");
        }
        std::string err;
        switch (c.kind) {
            case K::Wait:
                phase_ = Phase::Waiting;
                phaseEnd_ = now + c.seconds;
                return true;
            case K::Click:
            case K::Drag: {
                if (!obj->activeInHierarchy()) return Fail(c, "'" + c.name + "' is not active");
                engine::Vector2 centre;
                if (!host.ScreenCentre(*obj, centre))
                    return Fail(c, "'" + c.name + "' has no place on the screen");
                input.AddPointer(PK::Down, 0, centre);
                // Both ends start at the centre, so a click is released where it was pressed; a
                // drag moves to_ below.
                from_ = to_ = centre;
                if (c.kind == K::Click) {
                    phase_ = Phase::Releasing;
                } else {
                    // With 0.5 pixels to a canvas unit, "drag NAME 100 50 1" ends 50 pixels to the
                    // right of the centre and 25 pixels above it.
                    float k = host.PixelsPerCanvasUnit();
                    // Canvas y points up, window pixels down.
                    to_ = centre + engine::Vector2{c.dx * k, -c.dy * k};
                    phase_ = Phase::Dragging;
                    phaseStart_ = now;
                    phaseEnd_ = now + c.seconds;
                }
                return true;
            }
            case K::Key:
                if (!host.Key(c.name, input, err)) return Fail(c, err);
                // Returning here gives each key its own frame, so two key lines in a row arrive
                // one after the other.
                return true;
            case K::Type:
                input.AddText(c.text);
                return true;
            case K::Pad:
                // Down for one frame, up the next: a press.
                if (!host.PadButton(c.name, true, err)) return Fail(c, err);
                padControl_ = c.name;
                phase_ = Phase::PadReleasing;
                return true;
            case K::PadAxis:
                if (!host.PadAxis(c.name, c.dx, err)) return Fail(c, err);
                padControl_ = c.name;
                phase_ = Phase::PadHolding;
                phaseStart_ = now;
                // The axis is let go in the first tick at or after this time, so even 0 seconds
                // holds it until the next tick.
                phaseEnd_ = now + c.seconds;
                return true;
            case K::Screenshot:
                if (!host.Screenshot(c.name, err)) return Fail(c, err);
                break;
            case K::DumpState:
                if (!host.DumpState(c.name, err)) return Fail(c, err);
                break;
            case K::DumpTexts:
                if (!host.DumpTexts(c.name, err)) return Fail(c, err);
                break;
            case K::ExpectActive:
                if (!obj->activeInHierarchy())
                    return Fail(c, "expected '" + c.name + "' to be active");
                break;
            case K::ExpectInactive:
                if (obj->activeInHierarchy())
                    return Fail(c, "expected '" + c.name + "' to be inactive");
                break;
            case K::ExpectText: {
                auto text = host.TextOf(*obj);
                if (!text) return Fail(c, "'" + c.name + "' shows no text");
                // The comparison is exact, with case and inner blanks counting.
                if (*text != c.text)
                    return Fail(c, "expected '" + c.name + "' to show \"" + c.text +
                                       "\", it shows \"" + *text + "\"");
                break;
            }
        }
    }
    return true;
}

}  // namespace starsail::app
