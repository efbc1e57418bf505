// The operating system's requests to stop (SIGTERM, SIGINT, SIGHUP) turned into a quit, so that
// a game told to stop ends the way a closed window does: the quit step runs and saves. The
// handler only sets a flag that the frame loop reads; a second such signal ends the process at
// once, as it would without the game.
#pragma once

namespace engine {

class QuitSignals final {
  public:
    // Installs the handlers for the rest of the process (again is harmless).
    static void Install();
    // Whether a stop was asked for since Install, and which signal asked (0 for none).
    static bool Pending();
    static int Signal();
    // Forgets a stop asked for (tests).
    static void Clear();
};

}  // namespace engine
