#include "progress/ClsADMgr.h"

#include <vector>

#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsADMgr::Awake() { RegisterInstance(); }

void ClsADMgr::SetADInfoInit() { ClsData::ADInfo = std::vector<ClsData::ADInfoStru>(kSlots); }

void ClsADMgr::SetAdInfoStd() {
    // Empty until the reward panel exists: its slots have no standard times yet.
    LogMgr::ShowLog("ClsADMgr::SetAdInfoStd: not built yet", false, 3);
}

void ClsADMgr::CallADRestTime() {
    // Empty until the reward panel exists: no slot counts down yet.
    LogMgr::ShowLog("ClsADMgr::CallADRestTime: not built yet", false, 3);
}

void ClsADMgr::ADCheck() {
    // Empty until the video service exists: there is no video to show.
    LogMgr::ShowLog("ClsADMgr::ADCheck: not built yet", false, 3);
}

}  // namespace starsail
