/*
 * Sends each debug message, with a flag that marks errors, to one process-wide sink, or to
 * standard error while no sink is set.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
void Write(std::string_view text, bool isError) {
    if (auto& sink = CurrentSink()) {
        sink(text, isError);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
}
}  // namespace

void Debug::Log(std::string_view text) {
    Write(text, false);
}
void Debug::LogError(std::string_view text) {
    Write(text, true);
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine
