#include "engine/audio/AudioBackend.h"

#include "engine/backends/null/NullAudio.h"

namespace engine {

namespace {
// Never destroyed: sources that outlive main's scope (static scenes) may still stop through it.
std::unique_ptr<AudioBackend>& Instance() {
    static auto* b = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudio>());
    return *b;
}
}  // namespace

AudioBackend& AudioBackend::Get() {
    return *Instance();
}

std::unique_ptr<AudioBackend> AudioBackend::Set(std::unique_ptr<AudioBackend> b) {
    auto old = std::move(Instance());
    Instance() = b ? std::move(b) : std::make_unique<NullAudio>();
    return old;
}

}  // namespace engine
