#include "state/XmlTables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/GameLimits.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

// Length in bytes of the first UTF-8 character of `text`. A byte that cannot start a character
// decodes to one replacement character, and so does a sequence cut short.
std::size_t FirstCharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t want = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        want = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        want = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        want = 4;
    std::size_t n = 1;
    while (n < want && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The numbers accept what a strict decimal reader of the invariant culture accepts: optional
// blanks around the value and one leading sign. Nothing else may follow the number.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseInteger(std::string_view raw, int64_t lo, int64_t hi, int64_t& out) {
    std::string_view s = TrimBlanks(raw);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > hi + 1) return false;  // far enough past any 32-bit bound to stop early
    }
    if (negative) value = -value;
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

// Digits with an optional point, then an optional exponent: no hexadecimal, no infinity, no
// "not a number", no digit grouping.
bool IsDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

template <class T>
bool ParseReal(std::string_view raw, T& out) {
    std::string_view s = TrimBlanks(raw);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!IsDecimalNumber(s)) return false;
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Beyond the range of the type (either way) is a value that does not convert.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

// One row element and the conversions of its attributes. Every lookup is by exact name; a
// missing attribute or a value that does not convert throws. The attributes are gathered once
// per row, sorted by name: lookups are then a binary search, and a name that appears twice
// (which is not XML, though the parser would quietly take the first) sits next to its twin.
class RowReader {
  public:
    using Attr = std::pair<std::string_view, std::string_view>;

    RowReader(const pugi::xml_node& row, std::string_view list, std::size_t index,
              std::vector<Attr>& attrs)
        : attrs_(attrs), list_(list), index_(index) {
        attrs_.clear();
        for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute())
            attrs_.emplace_back(a.name(), a.value());
        std::sort(attrs_.begin(), attrs_.end(),
                  [](const Attr& x, const Attr& y) { return Before(x.first, y.first); });
        for (std::size_t i = 1; i < attrs_.size(); ++i)
            if (attrs_[i].first == attrs_[i - 1].first)
                Fail(Where() + ": attribute \"" + std::string(attrs_[i].first) +
                     "\" appears twice");
    }

    std::string_view Raw(const char* name) const {
        const std::string_view key(name);
        const auto it =
            std::lower_bound(attrs_.begin(), attrs_.end(), key,
                             [](const Attr& a, std::string_view k) { return Before(a.first, k); });
        if (it == attrs_.end() || it->first != key)
            Fail(Where() + ": attribute \"" + name + "\" is missing");
        return it->second;
    }
    int32_t Int(const char* name) const { return Integer(name, INT32_MIN, INT32_MAX, "int"); }
    int32_t Int16(const char* name) const { return Integer(name, INT16_MIN, INT16_MAX, "int16"); }
    double Double(const char* name) const { return Real<double>(name, "double"); }
    float Float(const char* name) const { return Real<float>(name, "float"); }
    Text String(const char* name) const { return std::string(Raw(name)); }
    bool Flag(const char* name) const { return Raw(name) == "Y"; }
    // "<list> row <index>", for messages.
    std::string Where() const { return std::string(list_) + " row " + std::to_string(index_); }

  private:
    // Shorter names first, then byte order: most comparisons end at the length.
    static bool Before(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return a.size() < b.size();
        return std::memcmp(a.data(), b.data(), a.size()) < 0;
    }
    [[noreturn]] void Bad(const char* name, std::string_view value, const char* type) const {
        Fail(Where() + ": attribute \"" + name + "\" value \"" + std::string(value) +
             "\" is not a valid " + type);
    }
    int32_t Integer(const char* name, int64_t lo, int64_t hi, const char* type) const {
        const std::string_view v = Raw(name);
        int64_t value = 0;
        if (!ParseInteger(v, lo, hi, value)) Bad(name, v, type);
        return static_cast<int32_t>(value);
    }
    template <class T>
    T Real(const char* name, const char* type) const {
        const std::string_view v = Raw(name);
        T value{};
        if (!ParseReal(v, value)) Bad(name, v, type);
        return value;
    }

    std::vector<Attr>& attrs_;
    std::string_view list_;
    std::size_t index_;
};

// The common layout of every table file. `fill` converts one row element into a record; the
// record starts as a copy of the element it replaces, so the fields a table does not name keep
// their values, and it is written back only when the whole row converted.
template <class Row, class Fill>
void LoadRows(std::string_view text, const char* listName, std::vector<Row>& target, Fill fill) {
    if (text.empty()) Fail(std::string(listName) + ": the text is empty");
    text.remove_prefix(FirstCharLength(text));

    pugi::xml_document doc;
    // Comments, processing instructions and text are kept as nodes so that they can be refused;
    // whitespace between rows is dropped by the parser.
    const unsigned options =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed)
        Fail(std::string(listName) + ": not XML (" + parsed.description() + " at byte " +
             std::to_string(parsed.offset + 1) + ")");

    // A document is one root element, with nothing but markup around it.
    pugi::xml_node root;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            if (root) Fail(std::string(listName) + ": not XML (more than one root element)");
            root = n;
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            Fail(std::string(listName) + ": not XML (text outside the root element)");
        }
    }
    if (!root) Fail(std::string(listName) + ": not XML (no root element)");

    if (std::strcmp(root.name(), listName) != 0 || !root.first_child()) return;

    std::vector<RowReader::Attr> attrs;
    std::size_t index = 0;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            Fail(std::string(listName) + " row " + std::to_string(index) +
                 ": a child that is not an element");
        if (index >= target.size())
            Fail(std::string(listName) + ": more than " + std::to_string(target.size()) + " rows");
        Row row = target[index];
        fill(RowReader(node, listName, index, attrs), row);
        target[index] = std::move(row);
        ++index;
    }
}

// Tables 4 and 5 share one layout.
void FillBoss(const RowReader& r, ClsData::Boss_Info& b) {
    b.Level_ = r.Int("idx");
    b.Kind_ = r.Int("Kind");
    b.HP_ = r.Double("HP");
    b.Shield_ = r.Double("Shield");
    b.Exp_ = r.Double("Exp");
    b.item01 = r.Int("Item01");
    b.item01_cnt = r.Double("Item01_cnt");
    b.item02 = r.Int("Item02");
    b.item02_cnt = r.Double("Item02_cnt");
    b.item03 = r.Int("Item03");
    b.item03_cnt = r.Double("Item03_cnt");
    b.T1_Kind_ = r.Int("T1Kind");
    b.T1_Attack_ = r.Double("T1Attack");
    b.T1_HP_ = r.Double("T1HP");
    b.T1_Speed_ = r.Float("T1Speed");
    b.T1_FireRate_ = r.Float("T1FireRate");
    b.T1_Multi_ = r.Flag("T1Multi");
    b.T2_Kind_ = r.Int("T2Kind");
    b.T2_Attack_ = r.Double("T2Attack");
    b.T2_HP_ = r.Double("T2HP");
    b.T2_Speed_ = r.Float("T2Speed");
    b.T2_FireRate_ = r.Float("T2FireRate");
    b.T2_Multi_ = r.Flag("T2Multi");
    b.T3_Kind_ = r.Int("T3Kind");
    b.T3_Attack_ = r.Double("T3Attack");
    b.T3_HP_ = r.Double("T3HP");
    b.T3_Speed_ = r.Float("T3Speed");
    b.T3_FireRate_ = r.Float("T3FireRate");
    b.T3_Multi_ = r.Flag("T3Multi");
}

}  // namespace

void XmlTables::XmlLoadMapList(std::string_view text) {
    LoadRows(text, "SpaceMapList", ClsData::city_a, [](const RowReader& r, ClsData::city_i& c) {
        r.Raw("idx");
        c.city_nm = r.String("Name");
        c.Sactor = r.Int("Sactor");
        c.x = r.Int("X_");
        c.y = r.Int("Y_");
        c.PlanetKind = r.Int("PlanetKind");
        c.PlanetIdx = r.Int("Planetidx");
    });
}

void XmlTables::XmlLoadRoadList(std::string_view text) {
    LoadRows(text, "RoadList", ClsData::road_a, [](const RowReader& r, ClsData::road_i& road) {
        r.Raw("idx");
        road.Sactor = r.Int("Sactor");
        road.city_1 = r.Int16("P1");
        road.city_2 = r.Int16("P2");
        road.HP = r.Double("HP");
        road.Attack = r.Double("Attack");
    });
}

void XmlTables::XmlLoadEnemyList(std::string_view text) {
    LoadRows(text, "EnemyList", ClsData::Enemy_Info_Sail_Default,
             [](const RowReader& r, ClsData::Enemy_Info& e) {
                 e.Level_ = r.Int("idx");
                 e.HP_ = r.Double("HP");
                 e.Attack_ = r.Double("Attack");
                 e.Getmoney_ = r.Double("Money");
                 e.Count_ = r.Double("Count");
                 e.Speed_ = r.Float("Speed");
                 e.FireRate_ = r.Float("FireRate");
                 e.item01 = r.Int("Item01");
                 e.item01_cnt = r.Double("Item01Cnt");
                 e.item02 = r.Int("Item02");
                 e.item02_cnt = r.Double("Item02Cnt");
                 e.item03 = r.Int("Item03");
                 e.item03_cnt = r.Double("Item03Cnt");
                 e.ResponTime_ = r.Float("ResponTime");
                 e.ResponCnt_ = r.Int("ResponCnt");
                 e.BombCnt_ = r.Int("BombCnt");
                 GameLimits::ClipEnemyCounts(e, r.Where());
                 e.PlayerAutoTarget_ = r.String("PlayerAutoTarget");
                 e.EnemyK_ = r.Int("EnemyK");
                 e.IsBos_ = r.String("IsBos");
                 e.GetCount_ = 0;
             });
}

void XmlTables::XmlLoadBossSailList(std::string_view text) {
    LoadRows(text, "BossSailList", ClsData::Boss_SailInfo, FillBoss);
}

void XmlTables::XmlLoadBossList(std::string_view text) {
    LoadRows(text, "BossList", ClsData::Boss_Info_Default, FillBoss);
}

int XmlTables::LoadAllTables() {
    using Reader = void (*)(std::string_view);
    static constexpr std::array<Reader, 5> readers = {
        XmlLoadMapList, XmlLoadRoadList, XmlLoadEnemyList, XmlLoadBossSailList, XmlLoadBossList};
    int done = 0;
    for (std::size_t step = 0; step < readers.size(); ++step) {
        const std::string file(kFileNames[step]);
        std::string text, error;
        if (!engine::Platform::Get().ReadAsset("data/" + file, text, kMaxTableBytes, error)) {
            engine::Debug::LogError("MapListLoad " + file + ": " + error);
            return done;
        }
        try {
            readers[step](text);
        } catch (const std::exception& e) {
            engine::Debug::LogError("MapListLoad " + file + ": " + e.what());
            return done;
        }
        ++done;
    }
    return done;
}

void XmlTables::InitMapRoadInfo() {
    try {
        for (ClsData::road_i& road : ClsData::road_a) {
            const auto star = [](int32_t idx) -> const ClsData::city_i& {
                if (idx < 0 || static_cast<std::size_t>(idx) >= ClsData::city_a.size())
                    Fail("star index " + std::to_string(idx) + " is outside city_a (" +
                         std::to_string(ClsData::city_a.size()) + " stars)");
                return ClsData::city_a[static_cast<std::size_t>(idx)];
            };
            const Text name1 = star(road.city_1).city_nm;
            const Text name2 = star(road.city_2).city_nm;
            road.city_1_nm = name1;
            road.city_2_nm = name2;
            road.road_nm = name1.value_or("") + "-" + name2.value_or("");
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::InitMapRoadInfo=") + e.what(), true, 1);
    }
}

}  // namespace starsail
