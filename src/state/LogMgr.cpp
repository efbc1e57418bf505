#include "state/LogMgr.h"

#include <exception>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
    const std::string path = folder + "/ErrorLog.log";
    std::ofstream out;
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(path, std::ios::app | std::ios::binary);
    const std::string line = engine::Platform::Get().Now().ToString() + "::" + std::string(Msg);
    out << line << '\n';
    out.flush();
    out.close();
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
        try {
            engine::Debug::Log(std::string("Com01::ShowLog Error=") + e.what());
        } catch (...) {
            // Nowhere left to report to; a log call must never take the game down.
        }
    } catch (...) {
    }
}

void LogMgr::Awake() {
    if (!RegisterInstance()) return;
}

}  // namespace starsail
