#include "state/LogMgr.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"

namespace starsail {

namespace {

// Appends "date time::Msg" to the error log; throws when the file cannot be written. Before
// start-up has set the save folder there is no log file: an empty folder would put it at the
// root of the file system.
void AppendErrorLine(std::string_view Msg) {
    const std::string folder = ClsData::G_RootPAthpersistentDataPath.value_or("");
    if (folder.empty()) return;
    // A FIFO or a link in the log's place is refused rather than waited on or followed.
    engine::Files::AppendLine(folder + "/ErrorLog.log",
                              engine::Platform::Get().Now().ToString() + "::" + std::string(Msg));
}

// The last resort of a failing log call: the debug output, and never a throw.
void ReportLogFailure(const char* what) {
    try {
        engine::Debug::Log(std::string("Com01::ShowLog Error=") + what);
    } catch (...) {
        // Nowhere left to report to; a log call must never take the game down.
    }
}

}  // namespace

void LogMgr::ShowLog(std::string_view Msg, bool ShowFlag, int32_t Level) {
    try {
        if (ShowFlag) {
            if (ClsData::G_LogLevel >= Level && ClsData::IsShowDebug) engine::Debug::Log(Msg);
            if (Level == 1) AppendErrorLine(Msg);
        } else if (ClsData::IsShowDebug) {
            engine::Debug::Log(Msg);
        }
    } catch (const std::exception& e) {
        ReportLogFailure(e.what());
    } catch (...) {
    }
}

void LogMgr::ShowError(std::string_view Msg) {
    try {
        engine::Debug::LogError(Msg);
        AppendErrorLine(Msg);
    } catch (const std::exception& e) {
        ReportLogFailure(e.what());
    } catch (...) {
    }
}

void LogMgr::Awake() {
    if (!RegisterInstance()) return;
}

}  // namespace starsail
