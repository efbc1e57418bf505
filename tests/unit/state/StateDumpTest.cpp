/*
 * Tests the JSON text that DumpStateJson makes from ClsData's static fields, and uses that text to
 * check ResetAll. A dump taken before main runs is the reference: one test alters the fields
 * through Scribble, resets them and expects the same text again, while another compares pieces of
 * the reference with known names and values. Both tests that write to the shared static state call
 * ResetAll afterwards, so the next one starts from the initial values. The last test checks only
 * which constructor argument lands in which record member.
 */
#include "state/StateDump.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "state/ClsData.h"

namespace starsail {
namespace {

// Taken during static initialisation, before any test has touched the state: ClsData's fields
// are defined (and so initialised) ahead of this variable in this file.
const std::string kProcessStartDump = DumpStateJson();

// Changes every value reachable from a field, records and arrays included.
struct Scribble {
    template <class T>
    void operator()(std::string_view, T& v) const {
        Change(v);
    }
    template <class T>
    static void Change(T& v) {
        // bool counts as arithmetic, so it has to be caught first: true + 7 cast back to bool
        // would still be true, and the field would not change.
        if constexpr (std::is_same_v<T, bool>) {
            v = !v;
        } else if constexpr (std::is_arithmetic_v<T>) {
            v = static_cast<T>(v + 7);
        } else if constexpr (std::is_same_v<T, Text>) {
            v = v ? Text{} : Text{"x"};
        } else if constexpr (std::is_same_v<T, DateTimeValue>) {
            v.ticks += 5;
            v.kind = 2;
        } else if constexpr (requires { v.Fields(Scribble{}); }) {
            v.Fields(Scribble{});
        } else {
            for (auto& e : v) Change(e);
            // Growing the array by one makes the reset prove that it restores lengths as well as
            // element values.
            v.resize(v.size() + 1);
        }
    }
};

TEST(StateDump, ResetAllRestoresEveryFieldToItsProcessStartValue) {
    ClsData::StaticFields(Scribble{});
    ASSERT_NE(DumpStateJson(), kProcessStartDump);
    ClsData::ResetAll();
    EXPECT_EQ(DumpStateJson(), kProcessStartDump);
}

TEST(StateDump, FieldsAreKeyedByNameWithRecordsAsObjects) {
    ClsData::ResetAll();
    const std::string& d = kProcessStartDump;
    EXPECT_EQ(d.rfind("{\n  \"G_RootPAthpersistentDataPath\": \"\",\n  \"G_ScreenW\": 1440,\n", 0),
              0u);
    for (const char* piece : {
             "\n  \"G_UserID\": \"\",\n",
             "\n  \"G_AccRate2\": 0.5,\n",
             "\n  \"BossRestTime\": 300,\n",
             "\n  \"ShipCurrInfoLevelSave\": -1,\n",
             "\n  \"Enemy_Info_TraningLevelSave\": 0,\n",
             "\n  \"PlaySetting\": {\n    \"FirstGame\": false,\n    \"NOAdMode\": false,\n",
             "\n  \"city_a\": [\n    {\n      \"city_nm\": null,\n      \"x\": 0,\n",
             "\n  \"BossSuccessCount\": [\n    0,\n    0,\n",
             "\n      \"WDate\": {\n        \"ticks\": 0,\n        \"kind\": 0\n      }\n",
             "\n  \"G_LangPlanet_S\": [\n    null,\n",
         })
        EXPECT_NE(d.find(piece), std::string::npos) << piece;
    EXPECT_EQ(d.substr(d.size() - 15), "    null\n  ]\n}\n");

    ClsData::RoadCurr.IsBos_ = "Y";
    // The float must print as 0.1, not as the longer decimal that widening it to double would
    // give.
    ClsData::PlayerInfo.Speed_ = 0.1f;
    ClsData::EndLessInfo.resize(1);
    const std::string changed = DumpStateJson();
    EXPECT_NE(changed.find("\"IsBos_\": \"Y\""), std::string::npos);
    EXPECT_NE(changed.find("\"Speed_\": 0.1,"), std::string::npos);
    EXPECT_NE(changed.find("\"EndLessInfo\": [\n    {\n      \"Wave\": 0,"), std::string::npos);
    ClsData::ResetAll();
}

TEST(ClsData, RecordConstructorsTakeTheirMembersInOrder) {
    const ClsData::Boss_CurrInfo boss(4, 1000, 250.5, 300, 12.5f);
    EXPECT_EQ(boss.Level_, 4);
    EXPECT_EQ(boss.HP_, 1000);
    EXPECT_EQ(boss.HPRest_, 250.5);
    EXPECT_EQ(boss.MaxTime_, 300);
    EXPECT_EQ(boss.RestTime_, 12.5f);
    // These ticks lie above 2^53, so a detour through double could round them.
    const ClsData::EndLessStru row(12, 480, DateTimeValue{639316701031234567, 2});
    EXPECT_EQ(row.Wave, 12);
    EXPECT_EQ(row.KillCount, 480);
    EXPECT_EQ(row.WDate, (DateTimeValue{639316701031234567, 2}));
}

}  // namespace
}  // namespace starsail
