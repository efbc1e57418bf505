/*
 * Fills the board of endless runs and starts the mode it shows. SetEndLessData and SetEndLessData2
 * each record their mode in EndLessKind and pass their own list to Fill; OnClick reads
 * EndLessKind, so it starts the mode whose board was filled last.
 */
#include "enemies/ClsEndLess.h"

#include <exception>

#include "engine/core/Scene.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsComFun.h"
#include "state/LocalText.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {
void SetText(engine::GameObject* obj, const std::string& text) {
    // A label that is not set, or has no Text, is passed over.
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
}

// The interface text idx of the chosen language, empty when it is missing.
std::string LangText(int idx) {
    const auto& texts = ClsData::G_Lang_S;
    if (idx < 0 || idx >= static_cast<int>(texts.size())) return {};
    return texts[idx].value_or("");
}
}  // namespace

void ClsEndLess::Awake() {
    if (!RegisterInstance()) return;
}

ClsEndLess::Row ClsEndLess::RowText(int rank, const ClsData::EndLessStru& record) {
    const std::string r = std::to_string(rank);
    // No kills marks an empty record, whatever its wave: rank 3 then reads "3. No Data" with the
    // other two labels blank.
    if (record.KillCount == 0) return {r + ". No Data", "", ""};
    return {r + ". " + ClsComFun::WholeText(record.Wave, true) + " Wave",
            ClsComFun::WholeText(record.KillCount, true) + " Kill",
            engine::DateTime::FromTicks(record.WDate.ticks).ToString()};
}

void ClsEndLess::Fill(const std::vector<ClsData::EndLessStru>& records, int langIdx,
                      const char* title) {
    if (Title_) LocalText::Set(Title_->GetComponent<engine::Text>(), title);
    SetText(Msg_, LangText(langIdx));
    // Every row is written, so nothing of the other board stays behind. Records keep the order of
    // the list, and those past kRows are not shown.
    for (int b = 0; b < kRows; ++b) {
        const Row row = b < static_cast<int>(records.size())
                            ? RowText(b + 1, records[b])
                            : RowText(b + 1, ClsData::EndLessStru{});
        SetText(Wave_[b], row.wave);
        // Rank_ takes the kills; the rank number itself is part of the Wave_ text.
        SetText(Rank_[b], row.kills);
        SetText(RankDate_[b], row.date);
    }
}

void ClsEndLess::SetEndLessData() {
    EndLessKind = 1;
    Fill(ClsData::EndLessInfo, 35, "ENDLESS");
}

void ClsEndLess::SetEndLessData2() {
    EndLessKind = 2;
    Fill(ClsData::EndLessInfo2, 34, "ENDLESS 2");
}

void ClsEndLess::OnClick() {
    try {
        if (ObjectMgr::instance && ObjectMgr::instance->GameStarting()) {
            LogMgr::ShowLog("ClsEndLess::OnClick ignored: a game is running or starting", false, 3);
            return;
        }
        // Any other kind starts nothing.
        if (EndLessKind == 1) {
            if (auto* om = ObjectMgr::Get()) om->PlayerEndLessStart();
        } else if (EndLessKind == 2) {
            if (auto* om = ObjectMgr::Get()) om->PlayerEndLess2Start();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsEndLess::OnClick=") + e.what(), true, 1);
    }
}

}  // namespace starsail
