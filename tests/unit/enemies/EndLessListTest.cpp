/*
 * Checks the endless records panel at two levels: the text built for a single row, and the whole
 * panel in a small scene. The panel test puts one record in each mode's table, wires text objects
 * to the panel's fields, then loads one table at a time and reads back what is shown. The table
 * loaded last decides which mode a click starts, so each click here follows a load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/ClsEndLess.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"

namespace starsail::test {

TEST(EndLessList, RowsShowWaveKillsAndDateOrNoData) {
    engine::DateTime when{2026, 3, 4, 5, 6, 7};
    const ClsData::EndLessStru full(1234, 56789, {when.Ticks(), 2});
    const auto row = ClsEndLess::RowText(1, full);
    EXPECT_EQ(row.wave, "1. 1,234 Wave");
    EXPECT_EQ(row.kills, "56,789 Kill");
    EXPECT_EQ(row.date, "2026-03-04 05:06:07");
    // A default record counts as an empty slot: the row keeps its number, while kills and date
    // stay blank.
    const auto empty = ClsEndLess::RowText(6, ClsData::EndLessStru{});
    EXPECT_EQ(empty.wave, "6. No Data");
    EXPECT_EQ(empty.kills, "");
    EXPECT_EQ(empty.date, "");
}

TEST(EndLessList, ThePanelShowsTheChosenModesRecordsAndStartsThatMode) {
    ClsData::ResetAll();
    const auto previousSink = engine::Debug::SetSink([](std::string_view, bool) {});
    ClsData::G_Lang_S[35] = "You have to kill more than 10 enemies to be recorded.";
    ClsData::G_Lang_S[34] = "Killed with only one hit.";
    // Different numbers in the two tables show which one was read: wave 12 with 340 kills against
    // wave 3 with 21.
    ClsData::EndLessInfo[0] = {12, 340, {}};
    ClsData::EndLessInfo2[0] = {3, 21, {}};
    auto scene = std::make_unique<engine::Scene>();
    auto& panel = scene->CreateObject("PanEndLessList");
    auto& list = panel.AddComponent<ClsEndLess>();
    auto text = [&](const std::string& name) {
        auto& o = scene->CreateObject(name, &panel);
        o.AddComponent<engine::Text>();
        return &o;
    };
    list.Msg_ = text("Msg");
    for (int b = 0; b < ClsEndLess::kRows; ++b) {
        list.Wave_[b] = text("Wave" + std::to_string(b));
        list.Rank_[b] = text("Rank" + std::to_string(b));
        list.RankDate_[b] = text("Date" + std::to_string(b));
    }
    auto shown = [](engine::GameObject* o) { return o->GetComponent<engine::Text>()->text; };
    // The screen flow starts the mode; it is switched off so that it plays no start-up.
    scene->CreateObject("ObjectMgr").AddComponent<ObjectMgr>().SetEnabled(false);

    list.SetEndLessData();
    EXPECT_EQ(shown(list.Msg_), "You have to kill more than 10 enemies to be recorded.");
    EXPECT_EQ(shown(list.Wave_[0]), "1. 12 Wave");
    EXPECT_EQ(shown(list.Rank_[0]), "340 Kill");
    EXPECT_EQ(shown(list.Wave_[5]), "6. No Data");
    list.OnClick();
    EXPECT_EQ(ClsData::G_GameMode, 9);
    EXPECT_TRUE(ClsData::G_IsPlay);
    // The start button does nothing while the game it started runs.
    list.SetEndLessData2();
    // The second table is loaded by now, so a click that got through would set mode 99. G_IsPlay
    // is still true from the first start, and the mode stays 9.
    list.OnClick();
    EXPECT_EQ(ClsData::G_GameMode, 9);
    ClsData::G_IsPlay = false;

    list.SetEndLessData2();
    EXPECT_EQ(shown(list.Msg_), "Killed with only one hit.");
    EXPECT_EQ(shown(list.Wave_[0]), "1. 3 Wave");
    EXPECT_EQ(shown(list.Rank_[0]), "21 Kill");
    list.OnClick();
    EXPECT_EQ(ClsData::G_GameMode, 99);

    // The scene goes first, so that whatever is written while it is torn down still meets the
    // silent sink.
    scene.reset();
    engine::Debug::SetSink(previousSink);
    ClsData::ResetAll();
}

}  // namespace starsail::test
