/*
 * Fills a row of the level list and turns a tap on it into a game start. SetTraningInit must run
 * first: OnClick chooses its branch by the stored Kind, and with the initial 0 a tap starts
 * nothing.
 */
#include "progress/ClsTraning.h"

#include <exception>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsTraning::SetTraningInit(int kind, int level) {
    Kind = kind;
    Level = level;
    if (Kind == kKindTraning) {
        Icon = {ClsShipMgr::PictureSet::Sicon, 0};
        TraningName_ = "WAVE " + std::to_string(Level) + " START";
    } else if (Kind == kKindBoss) {
        Icon = {ClsShipMgr::PictureSet::Sicon, 1};
        // A level beyond the win counts has simply never been won.
        const auto& wins = ClsData::BossSuccessCount;
        // The bounds are checked before the read, and a negative level counts as no wins. Level 3
        // with two stored wins reads WAVE 3 START(2).
        int won = Level >= 0 && static_cast<size_t>(Level) < wins.size() ? wins[Level] : 0;
        TraningName_ = "WAVE " + std::to_string(Level) + " START(" + std::to_string(won) + ")";
    } else {
        // The new kind and level are already stored here, but the row's text and icon keep their
        // earlier state.
        return;
    }
    if (label) label->text = TraningName_;
    if (iconImage) iconImage->sprite = Sicon_[Icon.index == 1 ? 1 : 0];
}

void ClsTraning::OnClick() {
    try {
        ClsShipMgr* mgr = ClsShipMgr::instance;
        if (!mgr) return;
        if (ObjectMgr::instance && ObjectMgr::instance->GameStarting()) {
            LogMgr::ShowLog("ClsTraning::OnClick ignored: a game is running or starting", false, 3);
            return;
        }
        if (Kind == kKindTraning) {
            mgr->StartTraning(Level, true);
        } else if (Kind == kKindBoss) {
            if (auto* om = ObjectMgr::Get()) om->PlayBossSet(Level);
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsTraning::OnClick=") + e.what(), true, 1);
    }
}

}  // namespace starsail
