// The game-data tables shipped in assets/data: the star map, the roads, the enemy level and the
// sail boss of every road, and the boss-challenge levels. Each reader takes the whole decoded
// text of its file and fills its array of ClsData in place.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace starsail {

class XmlTables final {
  public:
    // The readers. Each skips the text's first character (the byte-order mark), parses the rest
    // as one XML document and, when the root carries the table's list name and has children,
    // stores one row per child element in document order. A root of another name, or one
    // without children, leaves the table as it was and is not an error. Anything else that is
    // wrong throws std::runtime_error and leaves the rows stored so far in place: text that is
    // not XML, a child that is not an element, a missing attribute, a number that does not
    // convert, more rows than the array holds.
    static void XmlLoadMapList(std::string_view text);   // SpaceMapList  -> city_a
    static void XmlLoadRoadList(std::string_view text);  // RoadList      -> road_a
    static void XmlLoadEnemyList(
        std::string_view text);  // EnemyList     -> Enemy_Info_Sail_Default
    static void XmlLoadBossSailList(std::string_view text);  // BossSailList  -> Boss_SailInfo
    static void XmlLoadBossList(std::string_view text);      // BossList      -> Boss_Info_Default

    // The loading sequence: reads "data/<file>" of the assets for each of the five tables in
    // order and hands the text to its reader. A file that cannot be read (missing, not a
    // regular file, over kMaxTableBytes) or does not convert is the first failure: it is written
    // to the engine's error output with the file and the reason and ends the sequence, so the
    // later tables stay as they were. Returns the number of tables read without failure (5 when
    // all went well). The wave and bomb counts of the enemy rows are clipped to GameLimits.
    static int LoadAllTables();

    // Names every road after its two stars: city_1_nm, city_2_nm and road_nm ("A-B"). Run after
    // the stars have taken the chosen language's names. A road whose star index lies outside
    // city_a is logged as "ObjectMgr::InitMapRoadInfo=" + message and ends the naming there;
    // the roads before it keep their new names.
    static void InitMapRoadInfo();

    // A table file larger than this is refused (the largest shipped one is under 50 KB).
    static constexpr size_t kMaxTableBytes = 1024 * 1024;

    // The five files in loading order.
    static constexpr std::array<std::string_view, 5> kFileNames = {
        "SpaceMap.xml", "SpaceRoad.xml", "EnemyList.xml", "BossSailList.xml", "BossList.xml"};
};

}  // namespace starsail
