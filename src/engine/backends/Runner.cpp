#include "engine/backends/Runner.h"

#include "engine/audio/AudioBackend.h"
#include "engine/backends/Backend.h"
#include "engine/backends/QuitSignals.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
// A fixed step adds up in single precision; this keeps a limit of whole seconds exact.
constexpr double kLimitSlack = 1e-6;
}  // namespace

Runner::End Runner::Run(const Options& options) {
    stopRequested_ = false;
    End end = End::Stopped;
    for (;;) {
        if (stopRequested_) {
            end = End::Stopped;
            break;
        }
        // A stop asked for by the operating system is a quit like a closed window.
        if (Platform::Get().quitRequested() || QuitSignals::Pending()) {
            end = End::Quit;
            break;
        }
        if (options.seconds > 0 && scene_.time().realtime + kLimitSlack >= options.seconds) {
            end = End::TimeLimit;
            break;
        }
        float dt = backend_.WaitNextFrame();
        backend_.PollInput(input_);
        if (input_.quit) {
            end = End::Quit;
            break;
        }
        if (int pause = backend_.TakePauseChange(); pause >= 0) {
            scene_.SendApplicationPause(pause == 1);
            AudioBackend::Get().SetPaused(pause == 1);
        }
        if (options.onInput) options.onInput(input_);
        if (stopRequested_) continue;
        scene_.Step(dt, input_);
        // Sound runs on real time: a paused game's music and the end of a one-shot still count.
        AudioBackend::Get().Update(dt);
        backend_.Render(scene_);
        ++frames_;
        if (options.afterFrame) options.afterFrame();
    }
    if (options.sendQuitOnEnd) scene_.SendApplicationQuit();
    return end;
}

}  // namespace engine
