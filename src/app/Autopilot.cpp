#include "app/Autopilot.h"

#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "state/ClsData.h"

namespace starsail::app {

void Autopilot::Tick(engine::InputFrame& input, ScriptHost& host) {
    using PK = engine::PointerEvent::Kind;
    engine::Vector2 at;
    if (pressed_) {
        // Release where the press went down: a click.
        input.AddPointer(PK::Up, 0, at);
        pressed_ = false;
        return;
    }
    if (auto* start = scene_.Find("BtnGameStart"); start && host.ScreenCentre(*start, at)) {
        input.AddPointer(PK::Down, 0, at);
        input.AddPointer(PK::Up, 0, at);
        return;
    }
    if (ClsData::G_LevelMode == 100 && !reportedMenu_) {
        reportedMenu_ = true;
        report_ << "autoplay: reached the menu at " << scene_.time().time << " s\n";
    }
}

}  // namespace starsail::app
