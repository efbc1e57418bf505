/*
 * Each poll hands back an empty input frame and reports the fixed screen size to the platform
 * again.
 */
#include "engine/backends/null/NullBackend.h"

#include "engine/platform/Platform.h"

namespace engine {

NullBackend::NullBackend(Vector2 screen, float step) : screen_(screen), step_(step) {
    Platform::Get().SetScreenSize(screen_);
}

void NullBackend::PollInput(InputFrame& frame) {
    frame = InputFrame{};
    Platform::Get().SetScreenSize(screen_);
}

}  // namespace engine
