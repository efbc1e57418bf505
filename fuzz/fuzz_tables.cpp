// Fuzzes the table readers: the first byte picks the table, the rest is the file's text. Every
// reader either fills its table or throws std::runtime_error; anything else is a finding. Road
// naming then runs over whatever the star and road tables hold.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/core/Debug.h"
#include "state/ClsData.h"
#include "state/XmlTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starsail;
    static const bool quiet = [] {
        engine::Debug::SetSink([](std::string_view, bool) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    ClsData::ResetAll();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 5) {
            case 0:
                XmlTables::XmlLoadMapList(text);
                break;
            case 1:
                XmlTables::XmlLoadRoadList(text);
                break;
            case 2:
                XmlTables::XmlLoadEnemyList(text);
                break;
            case 3:
                XmlTables::XmlLoadBossSailList(text);
                break;
            default:
                XmlTables::XmlLoadBossList(text);
                break;
        }
    } catch (const std::runtime_error&) {
        // A refused file: the rows stored before the fault stay, which naming must survive.
    }
    XmlTables::InitMapRoadInfo();
    return 0;
}
