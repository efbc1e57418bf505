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

    void Awake() override;
};

}  // namespace starsail
