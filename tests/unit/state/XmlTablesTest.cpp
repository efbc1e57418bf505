// The table readers against small inline files: the layout rules, the conversions, and how a
// failure leaves the tables and ends the loading sequence.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/XmlTables.h"

namespace starsail {
namespace {

// The three bytes of the UTF-8 byte-order mark. The loaders drop the first character of their
// text, so a document has to begin with something other than its first '<'.
const std::string kBom = "\xEF\xBB\xBF";

// Wraps rows in a complete document with the given root element. Rows go in unescaped, so a test
// can slip in comments, stray text or broken attributes as well as good rows.
std::string Doc(const std::string& root, const std::string& rows) {
    return kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n" + rows + "</" +
           root + ">\n";
}

// The name is pasted in as is, so the caller has to escape special characters, as in "Mars &amp;
// more". The attributes without a parameter are fixed, and tests compare against their values.
std::string StarRow(int idx, const std::string& name, int x = 10, int y = 20) {
    return "  <SpaceMap idx=\"" + std::to_string(idx) + "\" Name=\"" + name +
           "\" Sactor=\"2\" X_=\"" + std::to_string(x) + "\" Y_=\"" + std::to_string(y) +
           "\" PlanetKind=\"99\" Planetidx=\"3\" />\n";
}

// Both stars are passed as text rather than numbers, which lets a test write values such as
// "40000" or " +7 " that check the conversion itself.
std::string RoadRow(const std::string& p1, const std::string& p2 = "1") {
    return "  <Road idx=\"0\" Sactor=\"1\" P1=\"" + p1 + "\" P2=\"" + p2 +
           "\" HP=\"12.5\" Attack=\"3\" />\n";
}

// Tests search this text for exact pieces, such as Speed="2.25" and idx="0", and replace them by
// length. Changing a fixed value or the quoting here means changing those searches as well, since
// a failed find gives npos and replace then throws.
std::string EnemyRow(int idx, const std::string& hp = "100", const std::string& respon = "1",
                     const std::string& bombs = "3") {
    return "  <Enemy idx=\"" + std::to_string(idx) + "\" HP=\"" + hp +
           "\" Attack=\"5\" Money=\"66\" Count=\"25\" Speed=\"2.25\" FireRate=\"6\" "
           "Item01=\"1\" Item01Cnt=\"3000\" Item02=\"2\" Item02Cnt=\"10\" Item03=\"3\" "
           "Item03Cnt=\"2\" ResponTime=\"3\" ResponCnt=\"" +
           respon + "\" BombCnt=\"" + bombs +
           "\" PlayerAutoTarget=\"N\" EnemyK=\"1\" IsBos=\"Y\" />\n";
}

// A boss row with turret 1's multi-shot flag as given.
std::string BossRow(int idx, const std::string& multi = "Y", const std::string& extra = "") {
    std::string row = "  <Boss idx=\"" + std::to_string(idx) +
                      "\" Kind=\"2\" HP=\"17000\" Shield=\"0\" Exp=\"130\" Item01=\"1\" "
                      "Item01_cnt=\"12000\" Item02=\"2\" Item02_cnt=\"22\" Item03=\"3\" "
                      "Item03_cnt=\"2\"";
    // Each turn writes one turret's attributes under the prefix T1, T2 or T3. The Kind equals the
    // turret number, so T2_Kind_ must load as 2 and T3_Kind_ as 3, which shows up turrets read
    // under a wrong prefix.
    for (int t = 1; t <= 3; ++t) {
        const std::string p = "T" + std::to_string(t);
        row += " " + p + "Kind=\"" + std::to_string(t) + "\" " + p + "Attack=\"44\" " + p +
               "HP=\"1700\" " + p + "Speed=\"3.5\" " + p + "FireRate=\"2.75\" " + p + "Multi=\"" +
               (t == 1 ? multi : std::string("N")) + "\"";
    }
    return row + extra + " />\n";
}

std::string Repeat(int n, const std::function<std::string(int)>& row) {
    std::string out;
    for (int i = 0; i < n; ++i) out += row(i);
    return out;
}

class XmlTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // object goes away; otherwise later output would be written into destroyed vectors.
        oldSink_ = engine::Debug::SetSink([this](std::string_view text, bool isError) {
            (isError ? errors_ : logs_).emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Debug::SetSink(oldSink_);
        ClsData::ResetAll();
    }

    std::vector<std::string> errors_, logs_;
    engine::Debug::Sink oldSink_;
};

TEST_F(XmlTablesTest, StarsFillInDocumentOrderAndIgnoreIdx) {
    // idx does not choose the element; whitespace, an XML declaration and blank lines are fine.
    XmlTables::XmlLoadMapList(Doc("SpaceMapList", StarRow(7, "Earth", -600, 1000) + "\n\t\n" +
                                                      StarRow(3, "Mars &amp; more", 5, -1000)));
    const auto& c = ClsData::city_a;
    // The table keeps its length of 119 although two rows were loaded: rows overwrite elements
    // from the front and the remainder stays as it was.
    ASSERT_EQ(c.size(), 119u);
    EXPECT_EQ(c[0].city_nm, "Earth");
    EXPECT_EQ(c[0].x, -600);
    EXPECT_EQ(c[0].y, 1000);
    EXPECT_EQ(c[0].Sactor, 2);
    EXPECT_EQ(c[0].PlanetKind, 99);
    EXPECT_EQ(c[0].PlanetIdx, 3);
    EXPECT_EQ(c[1].city_nm, "Mars & more");
    EXPECT_EQ(c[1].y, -1000);
    EXPECT_EQ(c[2], ClsData::city_i{});
}

TEST_F(XmlTablesTest, FirstCharacterIsSkippedWhateverItIs) {
    const std::string body = "<SpaceMapList>" + StarRow(0, "A") + "</SpaceMapList>";
    // Without the byte-order mark the '<' is lost and the text is no longer XML.
    EXPECT_THROW(XmlTables::XmlLoadMapList(body), std::runtime_error);
    EXPECT_EQ(ClsData::city_a[0], ClsData::city_i{});
    // A declaration without the mark loses its '<' too.
    EXPECT_THROW(XmlTables::XmlLoadMapList("<?xml version=\"1.0\"?>" + body), std::runtime_error);
    // Any single character, of one byte or several, is skipped as a whole.
    for (const char* first : {" ", "x", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80", "\xFF"}) {
        // The characters take one, one, two, three and four bytes, and the last is a byte that is
        // not valid UTF-8 and counts as one character. The reset makes sure that the name "A"
        // comes from this round and not from the one before.
        ClsData::ResetAll();
        XmlTables::XmlLoadMapList(std::string(first) + body);
        EXPECT_EQ(ClsData::city_a[0].city_nm, "A")
            << "first character bytes: " << std::string(first).size();
    }
}

TEST_F(XmlTablesTest, WrongRootOrNoRowsLeavesTheTableWithoutError) {
    // A marker no row here holds: StarRow writes x as 10 by default, so 42 surviving all four
    // calls shows that none of them wrote or cleared element 0.
    ClsData::city_a[0].x = 42;
    XmlTables::XmlLoadMapList(Doc("RoadList", StarRow(0, "A")));
    XmlTables::XmlLoadMapList(Doc("spacemaplist", StarRow(0, "A")));  // the name's case counts
    XmlTables::XmlLoadMapList(Doc("SpaceMapList", "  \n  "));
    XmlTables::XmlLoadMapList(kBom + "<SpaceMapList/>");
    EXPECT_EQ(ClsData::city_a[0].x, 42);
    EXPECT_FALSE(ClsData::city_a[0].city_nm.has_value());
}

TEST_F(XmlTablesTest, TextThatIsNotOneXmlDocumentFails) {
    // In order: nothing at all, the mark alone, only blanks, no markup, a root that is never
    // closed, two roots, and text after the root. The last two begin with a complete root element,
    // so the reader has to check the text to its end.
    for (const std::string& text : {std::string(), kBom, kBom + "   ", kBom + "not xml at all",
                                    kBom + "<SpaceMapList>" + StarRow(0, "A"),
                                    kBom + "<SpaceMapList></SpaceMapList><SpaceMapList/>",
                                    kBom + "<SpaceMapList/>trailing text"}) {
        EXPECT_THROW(XmlTables::XmlLoadMapList(text), std::runtime_error) << text;
    }
}

TEST_F(XmlTablesTest, ANonElementChildEndsTheLoadAfterTheRowsBeforeIt) {
    for (const char* bad :
         {"  <!-- a comment -->\n", "  stray text\n", "  <![CDATA[x]]>\n", "  <?pi data?>\n"}) {
        ClsData::ResetAll();
        EXPECT_THROW(
            XmlTables::XmlLoadMapList(Doc("SpaceMapList", StarRow(0, "A") + bad + StarRow(1, "B"))),
            std::runtime_error)
            << bad;
        // Rows are stored as they are read, not after the whole document has been checked, so a
        // failure in the middle keeps "A" and never reaches "B".
        EXPECT_EQ(ClsData::city_a[0].city_nm, "A");
        EXPECT_FALSE(ClsData::city_a[1].city_nm.has_value());
    }
}

TEST_F(XmlTablesTest, MissingOrRepeatedAttributeFailsAndNamesIt) {
    std::string row = StarRow(0, "A");
    row.replace(row.find("X_="), 3, "x_=");  // attribute names are exact
    try {
        // The good row comes first so that the broken one is the second, which the message calls
        // "row 1" because rows count from zero.
        XmlTables::XmlLoadMapList(Doc("SpaceMapList", StarRow(0, "A") + row));
        FAIL() << "a missing attribute must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"X_\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("row 1"), std::string::npos) << e.what();
    }
    // The failing row is not half written.
    EXPECT_EQ(ClsData::city_a[1], ClsData::city_i{});
    // idx is read although no field takes it.
    std::string noIdx = StarRow(0, "A");
    noIdx.replace(noIdx.find("idx=\"0\""), 7, "");
    EXPECT_THROW(XmlTables::XmlLoadMapList(Doc("SpaceMapList", noIdx)), std::runtime_error);
    std::string twice = StarRow(0, "A");
    // The second Sactor goes in just before the closing mark. A repeated attribute is not
    // well-formed XML, so the load must fail.
    twice.insert(twice.find(" />"), " Sactor=\"3\"");
    EXPECT_THROW(XmlTables::XmlLoadMapList(Doc("SpaceMapList", twice)), std::runtime_error);
}

TEST_F(XmlTablesTest, RoadStarsAreSixteenBitNumbers) {
    struct Case {
        const char* p1;
        bool ok;
        int32_t value;
    };
    // Both ends of the range and the first value beyond each are tried. 40000 would fit a 32-bit
    // int but must fail instead of wrapping to -25536, and " +7 " shows that blanks around the
    // number and a plus sign are accepted.
    for (const Case& c :
         {Case{"32767", true, 32767}, Case{"-32768", true, -32768}, Case{"40000", false, 0},
          Case{"32768", false, 0}, Case{"-32769", false, 0}, Case{" +7 ", true, 7}}) {
        ClsData::ResetAll();
        const std::string doc = Doc("RoadList", RoadRow(c.p1));
        if (c.ok) {
            XmlTables::XmlLoadRoadList(doc);
            EXPECT_EQ(ClsData::road_a[0].city_1, c.value) << c.p1;
            EXPECT_EQ(ClsData::road_a[0].city_2, 1);
            EXPECT_EQ(ClsData::road_a[0].HP, 12.5);
            EXPECT_EQ(ClsData::road_a[0].Attack, 3);
            EXPECT_EQ(ClsData::road_a[0].Sactor, 1);
        } else {
            EXPECT_THROW(XmlTables::XmlLoadRoadList(doc), std::runtime_error) << c.p1;
        }
    }
}

TEST_F(XmlTablesTest, NumbersConvertStrictly) {
    // Each case puts one value into the enemy row's "HP" (double) or "idx" (int) attribute.
    struct Case {
        const char* value;
        // The two flags differ where a text is a valid number but not a valid int: a fraction, an
        // exponent, or 2147483648, which is one above the largest 32-bit int. Where both are
        // false, expect is not used.
        bool intOk, doubleOk;
        double expect;
    };
    const Case cases[] = {
        {"12", true, true, 12},
        {"-3", true, true, -3},
        {" 8\t", true, true, 8},
        {"+5", true, true, 5},
        {"1.5", false, true, 1.5},
        {"-0.25", false, true, -0.25},
        {".5", false, true, 0.5},
        {"2.", false, true, 2},
        {"1e3", false, true, 1000},
        {"2.5E-1", false, true, 0.25},
        {"", false, false, 0},
        {" ", false, false, 0},
        {"abc", false, false, 0},
        {"12abc", false, false, 0},
        {"1,000", false, false, 0},
        {"1 000", false, false, 0},
        {"0x10", false, false, 0},
        {"NaN", false, false, 0},
        {"Infinity", false, false, 0},
        {"inf", false, false, 0},
        {"1e400", false, false, 0},
        {"--1", false, false, 0},
        {"1e", false, false, 0},
        {"2147483647", true, true, 2147483647},
        {"2147483648", false, true, 2147483648.0},
        {"-2147483648", true, true, -2147483648.0},
    };
    for (const Case& c : cases) {
        // Each text is tried twice, once as idx and once as HP, with the rest of the row valid.
        // The state is reset before each load so that an earlier result cannot pass for the
        // current one.
        ClsData::ResetAll();
        std::string intRow = EnemyRow(0);
        intRow.replace(intRow.find("idx=\"0\""), 7, std::string("idx=\"") + c.value + "\"");
        if (c.intOk) {
            XmlTables::XmlLoadEnemyList(Doc("EnemyList", intRow));
            EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[0].Level_, c.expect) << c.value;
        } else {
            EXPECT_THROW(XmlTables::XmlLoadEnemyList(Doc("EnemyList", intRow)), std::runtime_error)
                << "int \"" << c.value << "\"";
        }
        ClsData::ResetAll();
        const std::string doubleDoc = Doc("EnemyList", EnemyRow(0, c.value));
        if (c.doubleOk) {
            XmlTables::XmlLoadEnemyList(doubleDoc);
            EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[0].HP_, c.expect) << c.value;
        } else {
            EXPECT_THROW(XmlTables::XmlLoadEnemyList(doubleDoc), std::runtime_error)
                << "double \"" << c.value << "\"";
        }
    }
    // A float beyond single precision does not convert, though it would as a double.
    std::string row = EnemyRow(0);
    // 1e39 is above the largest float, about 3.4e38, but well within double. The conversion has to
    // report it rather than store infinity.
    row.replace(row.find("Speed=\"2.25\""), 12, "Speed=\"1e39\"");
    EXPECT_THROW(XmlTables::XmlLoadEnemyList(Doc("EnemyList", row)), std::runtime_error);
}

TEST_F(XmlTablesTest, EnemyRowFillsEveryFieldAndClearsTheCountedKills) {
    // No attribute feeds GetCount_, so the 9 is there to show that loading a row sets it back to 0
    // instead of leaving it alone.
    ClsData::Enemy_Info_Sail_Default[0].GetCount_ = 9;
    XmlTables::XmlLoadEnemyList(Doc("EnemyList", EnemyRow(5)));
    const ClsData::Enemy_Info& e = ClsData::Enemy_Info_Sail_Default[0];
    EXPECT_EQ(e.Level_, 5);
    EXPECT_EQ(e.HP_, 100);
    EXPECT_EQ(e.Attack_, 5);
    EXPECT_EQ(e.Getmoney_, 66);
    EXPECT_EQ(e.GetCount_, 0);
    EXPECT_EQ(e.Count_, 25);
    EXPECT_EQ(e.Speed_, 2.25f);
    EXPECT_EQ(e.FireRate_, 6.0f);
    EXPECT_EQ(e.item01, 1);
    EXPECT_EQ(e.item01_cnt, 3000);
    EXPECT_EQ(e.item02, 2);
    EXPECT_EQ(e.item02_cnt, 10);
    EXPECT_EQ(e.item03, 3);
    EXPECT_EQ(e.item03_cnt, 2);
    EXPECT_EQ(e.ResponTime_, 3.0f);
    EXPECT_EQ(e.ResponCnt_, 1);
    EXPECT_EQ(e.BombCnt_, 3);
    EXPECT_EQ(e.PlayerAutoTarget_, "N");
    EXPECT_EQ(e.EnemyK_, 1);
    EXPECT_EQ(e.IsBos_, "Y");
}

// A wave of a hundred million enemies or a scatter of two billion shots would hang the first
// frame of the fight: the counts are clipped to what the game can show, and each clip is logged.
TEST_F(XmlTablesTest, WaveAndBombCountsAreClippedToWhatTheGameCanShow) {
    // Row 0 is above both limits, row 1 below zero, and row 2 sits exactly on 10 and 36. The
    // limits themselves are allowed, so row 2 must load unchanged and without a log line.
    XmlTables::XmlLoadEnemyList(Doc("EnemyList", EnemyRow(0, "1", "100000000", "2147483647") +
                                                     EnemyRow(1, "1", "-3", "-1") +
                                                     EnemyRow(2, "1", "10", "36")));
    const auto& rows = ClsData::Enemy_Info_Sail_Default;
    EXPECT_EQ(rows[0].ResponCnt_, 10);
    EXPECT_EQ(rows[0].BombCnt_, 36);
    EXPECT_EQ(rows[1].ResponCnt_, 0);
    EXPECT_EQ(rows[1].BombCnt_, 0);
    EXPECT_EQ(rows[2].ResponCnt_, 10);
    EXPECT_EQ(rows[2].BombCnt_, 36);
    // Comparing the whole list also fixes the order, row by row with ResponCnt before BombCnt, and
    // proves that row 2 logged nothing. A clip is a plain log line and does not stop the load.
    EXPECT_EQ(logs_, (std::vector<std::string>{"EnemyList row 0: ResponCnt 100000000 clipped to 10",
                                               "EnemyList row 0: BombCnt 2147483647 clipped to 36",
                                               "EnemyList row 1: ResponCnt -3 clipped to 0",
                                               "EnemyList row 1: BombCnt -1 clipped to 0"}));
}

TEST_F(XmlTablesTest, BossRowsFillBothBossTablesAndOnlyYIsTrue) {
    ClsData::Boss_SailInfo[0].Attack_ = 7;  // not in the table: keeps its value
    ClsData::Boss_SailInfo[0].Recovery_ = 0.5f;
    // The flag is compared with "Y" exactly: lower case, "1", an empty value and a leading blank
    // all give false without an error, although numbers may have blanks around them.
    XmlTables::XmlLoadBossSailList(Doc(
        "BossSailList",
        BossRow(0, "Y") + BossRow(1, "y") + BossRow(2, "1") + BossRow(3, "") + BossRow(4, " Y")));
    const auto& b = ClsData::Boss_SailInfo;
    EXPECT_TRUE(b[0].T1_Multi_);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(b[i].T1_Multi_) << i;
    EXPECT_EQ(b[0].Level_, 0);
    EXPECT_EQ(b[3].Level_, 3);
    EXPECT_EQ(b[0].Kind_, 2);
    EXPECT_EQ(b[0].HP_, 17000);
    EXPECT_EQ(b[0].Shield_, 0);
    EXPECT_EQ(b[0].Exp_, 130);
    EXPECT_EQ(b[0].Attack_, 7);
    EXPECT_EQ(b[0].Recovery_, 0.5f);
    EXPECT_EQ(b[0].item01_cnt, 12000);
    EXPECT_EQ(b[0].item02_cnt, 22);
    EXPECT_EQ(b[0].item03, 3);
    EXPECT_EQ(b[0].item03_cnt, 2);
    EXPECT_EQ(b[0].T2_Kind_, 2);
    EXPECT_EQ(b[0].T3_Kind_, 3);
    EXPECT_EQ(b[0].T3_Attack_, 44);
    EXPECT_EQ(b[0].T3_HP_, 1700);
    EXPECT_EQ(b[0].T3_Speed_, 3.5f);
    EXPECT_EQ(b[0].T3_FireRate_, 2.75f);

    XmlTables::XmlLoadBossList(Doc("BossList", BossRow(0)));
    EXPECT_EQ(ClsData::Boss_Info_Default[0].HP_, 17000);
    // The two tables name their item counts differently.
    std::string enemyStyle = BossRow(0);
    enemyStyle.replace(enemyStyle.find("Item01_cnt"), 10, "Item01Cnt");
    EXPECT_THROW(XmlTables::XmlLoadBossList(Doc("BossList", enemyStyle)), std::runtime_error);
}

TEST_F(XmlTablesTest, FewerRowsLeaveTheRestAllZeroAndMoreRowsFail) {
    // 106 rows use indexes 0 to 105, so element 106 is the first that no row reaches. It must
    // still equal a default-built record, as ResetAll left it.
    XmlTables::XmlLoadRoadList(Doc("RoadList", Repeat(106, [](int) { return RoadRow("3"); })));
    XmlTables::XmlLoadEnemyList(Doc("EnemyList", Repeat(106, [](int i) { return EnemyRow(i); })));
    XmlTables::XmlLoadBossSailList(
        Doc("BossSailList", Repeat(106, [](int i) { return BossRow(i); })));
    EXPECT_EQ(ClsData::road_a[105].city_1, 3);
    EXPECT_EQ(ClsData::road_a[106], ClsData::road_i{});
    EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[105].Level_, 105);
    EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[106], ClsData::Enemy_Info{});
    EXPECT_EQ(ClsData::Boss_SailInfo[106], ClsData::Boss_Info{});

    ClsData::ResetAll();
    // The boss table has 50 elements, so the row with index 50 has no place. It must fail rather
    // than grow the table or be dropped silently.
    EXPECT_THROW(
        XmlTables::XmlLoadBossList(Doc("BossList", Repeat(51, [](int i) { return BossRow(i); }))),
        std::runtime_error);
    EXPECT_EQ(ClsData::Boss_Info_Default.size(), 50u);
    EXPECT_EQ(ClsData::Boss_Info_Default[49].Level_, 49);  // the rows that fit are kept
}

// An assets folder of our own for the loading sequence.
class LoadAllTablesTest : public XmlTablesTest {
  protected:
    void SetUp() override {
        XmlTablesTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("starsail-tables-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "data");
        // The assets path belongs to the shared platform, so the old one is saved before the
        // override and TearDown puts it back; other tests would otherwise look in a deleted
        // folder.
        oldAssets_ = engine::Platform::Get().assetsPath();
        engine::Platform::Get().SetAssetsPath(dir_.string());
        // A complete valid set is written up front, so a test replaces just the file it is about
        // and a different outcome comes from that file.
        Write("SpaceMap.xml", Doc("SpaceMapList", StarRow(0, "Earth") + StarRow(1, "Mars")));
        Write("SpaceRoad.xml", Doc("RoadList", RoadRow("0", "1")));
        Write("EnemyList.xml", Doc("EnemyList", EnemyRow(0)));
        Write("BossSailList.xml", Doc("BossSailList", BossRow(0)));
        Write("BossList.xml", Doc("BossList", BossRow(0)));
    }
    void TearDown() override {
        engine::Platform::Get().SetAssetsPath(oldAssets_);
        std::filesystem::remove_all(dir_);
        XmlTablesTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a loader opens it. An existing file of that name is replaced.
        std::ofstream(dir_ / "data" / name, std::ios::binary) << text;
    }

    std::filesystem::path dir_;
    std::string oldAssets_;
};

TEST_F(LoadAllTablesTest, ReadsAllFiveTablesInOrder) {
    EXPECT_EQ(XmlTables::LoadAllTables(), 5);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(ClsData::city_a[1].city_nm, "Mars");
    EXPECT_EQ(ClsData::road_a[0].city_2, 1);
    EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[0].Count_, 25);
    EXPECT_EQ(ClsData::Boss_SailInfo[0].HP_, 17000);
    // The boss-challenge table is read as well, or every challenge would be all-zero.
    EXPECT_EQ(ClsData::Boss_Info_Default[0].HP_, 17000);
}

TEST_F(LoadAllTablesTest, AFailureStopsTheSequenceAndIsReported) {
    Write("SpaceRoad.xml", Doc("RoadList", RoadRow("0") + "  <!-- no -->\n"));
    // The result counts the tables finished before the sequence ended. SpaceMap.xml is done;
    // SpaceRoad.xml, second in line, fails and is not counted, and the three tables after it stay
    // at their defaults.
    EXPECT_EQ(XmlTables::LoadAllTables(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("SpaceRoad.xml"), std::string::npos) << errors_[0];
    EXPECT_EQ(ClsData::city_a[0].city_nm, "Earth");
    EXPECT_EQ(ClsData::road_a[0].city_2, 1);  // the row before the comment stays
    EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[0], ClsData::Enemy_Info{});
    EXPECT_EQ(ClsData::Boss_SailInfo[0], ClsData::Boss_Info{});
    EXPECT_EQ(ClsData::Boss_Info_Default[0], ClsData::Boss_Info{});
}

// Missing, not a regular file, or larger than a table may be: the sequence ends there, with the
// file and the reason, and without waiting on a FIFO or reading a device without end.
TEST_F(LoadAllTablesTest, AFileThatCannotBeReadEndsTheSequenceNamingWhy) {
    const auto enemies = dir_ / "data" / "EnemyList.xml";
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { std::filesystem::remove(enemies); }, "no such file"},
        {[&] { ::mkfifo(enemies.c_str(), 0644); }, "a FIFO, not a regular file"},
        {[&] { std::filesystem::create_symlink("/dev/zero", enemies); },
         "a device, not a regular file"},
        {[&] {
             // One byte over the limit, 1048577 in all. Blanks are not a valid table either, so
             // the message must name the size for this case to pass.
             std::ofstream(enemies, std::ios::binary)
                 << std::string(XmlTables::kMaxTableBytes + 1, ' ');
         },
         "more than the 1048576 it may hold"},
    };
    for (const auto& [make, why] : cases) {
        SCOPED_TRACE(why);
        ClsData::ResetAll();
        errors_.clear();
        // Clears what the last round left, including a symlink, which is removed itself while its
        // target stays. mkfifo and create_symlink would fail on a path that exists.
        std::filesystem::remove(enemies);
        make();
        // EnemyList.xml is third in the sequence, so the star and road tables are counted in each
        // case.
        EXPECT_EQ(XmlTables::LoadAllTables(), 2);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("EnemyList.xml: " + enemies.string() + ": "), std::string::npos)
            << errors_[0];
        EXPECT_NE(errors_[0].find(why), std::string::npos) << errors_[0];
        EXPECT_EQ(ClsData::Boss_Info_Default[0], ClsData::Boss_Info{});
    }
}

TEST_F(LoadAllTablesTest, AWrongRootIsSilentAndTheSequenceGoesOn) {
    Write("EnemyList.xml", Doc("EnemyLists", EnemyRow(0)));
    // The count covers files read without a failure, not tables that received rows: the mismatched
    // root fills nothing and is still counted.
    EXPECT_EQ(XmlTables::LoadAllTables(), 5);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(ClsData::Enemy_Info_Sail_Default[0], ClsData::Enemy_Info{});
    EXPECT_EQ(ClsData::Boss_Info_Default[0].HP_, 17000);
}

TEST_F(XmlTablesTest, RoadNamesComeFromTheirStars) {
    ClsData::city_a[0].city_nm = "Earth";
    ClsData::city_a[1].city_nm = "Mars";
    ClsData::road_a[0].city_1 = 0;
    ClsData::road_a[0].city_2 = 1;
    ClsData::road_a[1].city_1 = 1;
    ClsData::road_a[1].city_2 = 2;  // star 2 has no name: absent text adds nothing
    // Roads hold star indexes and take their names from the star table, so that table must be
    // filled before this call.
    XmlTables::InitMapRoadInfo();
    EXPECT_EQ(ClsData::road_a[0].road_nm, "Earth-Mars");
    EXPECT_EQ(ClsData::road_a[0].city_1_nm, "Earth");
    EXPECT_EQ(ClsData::road_a[0].city_2_nm, "Mars");
    EXPECT_EQ(ClsData::road_a[1].road_nm, "Mars-");
    EXPECT_FALSE(ClsData::road_a[1].city_2_nm.has_value());
    EXPECT_EQ(ClsData::road_a[106].road_nm, "Earth-Earth");  // all-zero roads join star 0
    EXPECT_TRUE(logs_.empty());
}

TEST_F(XmlTablesTest, RoadNamingStopsAtAStarOutsideTheMap) {
    for (auto& c : ClsData::city_a) c.city_nm = "S";
    // The map has stars 0 to 118, so 119 is the first index past its end.
    ClsData::road_a[2].city_2 = 119;
    XmlTables::InitMapRoadInfo();
    EXPECT_EQ(ClsData::road_a[1].road_nm, "S-S");
    EXPECT_FALSE(ClsData::road_a[2].road_nm.has_value());
    EXPECT_FALSE(ClsData::road_a[3].road_nm.has_value());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].rfind("ObjectMgr::InitMapRoadInfo=", 0), 0u) << logs_[0];
    EXPECT_NE(logs_[0].find("119"), std::string::npos) << logs_[0];

    logs_.clear();
    // Road 2 is repaired so the second run gets past it and meets the index below zero at road 5.
    // Road 4 had no name after the first run, so finding one proves the second got that far.
    ClsData::road_a[2].city_2 = 0;
    ClsData::road_a[5].city_1 = -1;
    XmlTables::InitMapRoadInfo();
    EXPECT_EQ(ClsData::road_a[4].road_nm, "S-S");
    EXPECT_EQ(logs_.size(), 1u);
}

}  // namespace
}  // namespace starsail
