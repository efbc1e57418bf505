// The engine's debug output. Backends may redirect it; tests can capture it.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Debug final {
  public:
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    // Replaces the sink (nullptr restores standard error); returns the previous one.
    using Sink = std::function<void(std::string_view text, bool isError)>;
    static Sink SetSink(Sink sink);
};

}  // namespace engine
