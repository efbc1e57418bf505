// The one logging entry point: messages to the debug output, errors (level 1) also appended as
// one line to ErrorLog.log in the save folder. Logging never fails its caller.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "state/Manager.h"

namespace starsail {

class LogMgr final : public Manager<LogMgr> {
  public:
    // Levels: 1 error (also written to the file), 3 trace (debug output only). With ShowFlag
    // false the message goes to the debug output only, whatever its level.
    static void ShowLog(std::string_view Msg, bool ShowFlag, int32_t Level);
    // A fault the player has to hear of (a save that failed): one line on the engine's error
    // output whatever the log levels, and the same line in the error-log file when it can be
    // written. Never fails its caller either.
    static void ShowError(std::string_view Msg);

    void Awake() override;
};

}  // namespace starsail
