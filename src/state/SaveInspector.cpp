/*
 * Turns save files into JSON and JSON back into save files, as a command-line tool. SaveCommand
 * hands the arguments to Run, which picks a command; the binary saves go through a table of
 * shapes, each pairing a root type with a function for either direction. Dumping reads the bytes,
 * parses them, works out the root's type signature and lets the matching shape print into one
 * JsonWriter, whose text goes out once everything has succeeded. Packing picks its shape by name,
 * builds the whole document in memory and then writes it through WriteOut, which first asks
 * whether a running game holds the folder. The item list takes a separate path through ItemFile,
 * whose result depends on the global cipher switch that WithCipher sets and puts back. Failures
 * travel as exceptions up to SaveCommand.
 */
#include "state/SaveInspector.h"

#include <filesystem>
#include <span>
#include <stdexcept>

#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"

#include "state/ClsData.h"
#include "state/Config.h"
#include "state/ItemFile.h"
#include "state/JsonReader.h"
#include "state/JsonWriter.h"
#include "state/NrbfReader.h"
#include "state/NrbfRecords.h"
#include "state/NrbfWriter.h"
#include "state/SaveFiles.h"
#include "state/ShipRecords.h"

namespace starsail {

namespace {

namespace fs = std::filesystem;
using Node = JsonReader::Node;

// Signature cuts the element type out of the text between this prefix and the next comma.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// One root shape of the binary save files: its name, its file, the root's type signature, and
// the two directions between a document and canonical JSON.
struct Shape {
    std::string_view name;
    // Begins with a slash, so it is appended straight to a folder path; dump-dir drops that first
    // character to get the JSON key.
    std::string_view file;
    // Must equal what Signature returns for the same root, character for character, or DumpFile
    // will not find the shape.
    std::string signature;
    void (*dump)(const NrbfDocument&, JsonWriter&);
    // The library name is passed on for roots that hold the game's own classes; the number and
    // integer-array shapes ignore it.
    NrbfDocument (*pack)(const Node&, const std::string& library);
};

template <class R>
void DumpRecord(const NrbfDocument& d, JsonWriter& w) {
    w.Record(NrbfRecords::ReadRecord<R>(d));
}
template <class R>
NrbfDocument PackRecord(const Node& n, const std::string& library) {
    return NrbfRecords::WriteRecord(JsonReader::ReadRecord<R>(n), library);
}

template <class R>
void DumpRecordArray(const NrbfDocument& d, JsonWriter& w) {
    w.BeginArray();
    for (const R& r : NrbfRecords::ReadRecordArray<R>(d)) w.Record(r);
    w.EndArray();
}
template <class R>
NrbfDocument PackRecordArray(const Node& n, const std::string& library) {
    return NrbfRecords::WriteRecordArray(JsonReader::ReadRecordArray<R>(n), library);
}

void DumpInt32Array(const NrbfDocument& d, JsonWriter& w) {
    w.BeginArray();
    for (int32_t v : NrbfRecords::ReadInt32Array(d)) w.Value(v);
    w.EndArray();
}
// The index goes into the label handed to the reader, so a bad value can be traced to its place,
// such as "element 3".
NrbfDocument PackInt32Array(const Node& n, const std::string&) {
    const Node& a = JsonReader::Array(n, "integers");
    std::vector<int32_t> values(a.items.size());
    for (size_t i = 0; i < values.size(); ++i)
        JsonReader::Read(a.items[i], values[i], "element " + std::to_string(i));
    return NrbfRecords::WriteInt32Array(values);
}

// The boxed number's body: {"$type": name, "m_value": N}.
const Node& Boxed(const Node& n, std::string_view name) {
    // The checks on positions 0 and 1 have to come before the items are used, because the code
    // below takes both by index and not by name.
    const Node& body = JsonReader::Object(n, name);
    JsonReader::CheckMember(body, 0, "$type", name);
    JsonReader::CheckMember(body, 1, "m_value", name);
    if (body.items[0].type != Node::Type::String || body.items[0].text != name)
        throw std::runtime_error("\"$type\" is not \"" + std::string(name) + "\"");
    // With the two expected members in place, any other count means a surplus one, and index 2 is
    // the first of them.
    if (body.keys.size() != 2)
        throw std::runtime_error("unexpected member \"" + body.keys[2] + "\"");
    return body.items[1];
}
void DumpDouble(const NrbfDocument& d, JsonWriter& w) {
    w.BeginObject();
    w.Key("$type");
    w.Value("System.Double");
    w.Key("m_value");
    w.Value(NrbfRecords::ReadBoxedDouble(d));
    w.EndObject();
}
NrbfDocument PackDouble(const Node& n, const std::string&) {
    double v = 0;
    JsonReader::Read(Boxed(n, "System.Double"), v, "m_value");
    return NrbfRecords::WriteBoxedDouble(v);
}
void DumpInt32(const NrbfDocument& d, JsonWriter& w) {
    w.BeginObject();
    w.Key("$type");
    w.Value("System.Int32");
    w.Key("m_value");
    w.Value(NrbfRecords::ReadBoxedInt32(d));
    w.EndObject();
}
NrbfDocument PackInt32(const Node& n, const std::string&) {
    int32_t v = 0;
    JsonReader::Read(Boxed(n, "System.Int32"), v, "m_value");
    return NrbfRecords::WriteBoxedInt32(v);
}

// Builds the same "List<element>" text that Signature derives from a file, so one string serves
// for matching the root and as the "$type" in the JSON.
template <class R>
std::string ListName() {
    return "List<" + std::string(R::TypeName) + ">";
}
// The member order here is the one PackList checks by index, so the two must change together.
template <class R>
void DumpList(const NrbfDocument& d, JsonWriter& w) {
    const NrbfRecords::List<R> list = NrbfRecords::ReadList<R>(d);
    w.BeginObject();
    w.Key("$type");
    w.Value(ListName<R>());
    w.Key("_items");
    w.BeginArray();
    for (const R& r : list.items) w.Record(r);
    w.EndArray();
    w.Key("_size");
    w.Value(list.size);
    w.Key("_version");
    w.Value(list.version);
    w.EndObject();
}
// Takes size and version from the JSON as they stand and does not work them out from the items.
// Someone who adds an item by hand must therefore raise "_size" as well.
template <class R>
NrbfDocument PackList(const Node& n, const std::string& library) {
    const std::string name = ListName<R>();
    const Node& body = JsonReader::Object(n, name);
    const char* members[] = {"$type", "_items", "_size", "_version"};
    for (size_t i = 0; i < 4; ++i) JsonReader::CheckMember(body, i, members[i], name);
    // Four members are expected, so index 4 names the first surplus one.
    if (body.keys.size() != 4)
        throw std::runtime_error("unexpected member \"" + body.keys[4] + "\"");
    if (body.items[0].type != Node::Type::String || body.items[0].text != name)
        throw std::runtime_error("\"$type\" is not \"" + name + "\"");
    NrbfRecords::List<R> list;
    list.items = JsonReader::ReadRecordArray<R>(body.items[1]);
    JsonReader::Read(body.items[2], list.size, "_size");
    JsonReader::Read(body.items[3], list.version, "_version");
    return NrbfRecords::WriteList(list, library);
}

// Built on the first call and kept for the life of the process, so references and pointers to its
// entries, such as the one Run keeps while packing, stay valid. The order of the entries is also
// the order of the keys that dump-dir prints.
const std::vector<Shape>& Shapes() {
    using D = ClsData;
    using S = SaveFiles;
    static const std::vector<Shape> shapes = {
        {"PlaySetting", S::kPlaySettingFile, std::string(D::PlaySettingStru::TypeName),
         DumpRecord<D::PlaySettingStru>, PackRecord<D::PlaySettingStru>},
        {"SoundSetting", S::kSoundSettingFile, std::string(D::SoundSettingStru::TypeName),
         DumpRecord<D::SoundSettingStru>, PackRecord<D::SoundSettingStru>},
        {"PlayerInfo", S::kPlayerInfoFile, std::string(D::PlayerInfoS::TypeName),
         DumpRecord<D::PlayerInfoS>, PackRecord<D::PlayerInfoS>},
        {"RoadCurr", S::kRoadInfoFile, std::string(D::RoadInfoS::TypeName),
         DumpRecord<D::RoadInfoS>, PackRecord<D::RoadInfoS>},
        {"ShipCurrInfo", S::kShipDataFile, std::string(D::ShipLevelUPInfo::TypeName),
         DumpRecord<D::ShipLevelUPInfo>, PackRecord<D::ShipLevelUPInfo>},
        {"EnemyInfoSail", S::kEnemyInfoSailFile, std::string(D::Enemy_Info::TypeName),
         DumpRecord<D::Enemy_Info>, PackRecord<D::Enemy_Info>},
        {"EnemyInfoTraning", S::kEnemyInfoTraningFile, std::string(D::Enemy_Info::TypeName) + "[]",
         DumpRecordArray<D::Enemy_Info>, PackRecordArray<D::Enemy_Info>},
        {"TotalKillCount", S::kKillCountFile, "System.Double", DumpDouble, PackDouble},
        {"CompletedCount", S::kCompleteCountFile, "System.Int32", DumpInt32, PackInt32},
        {"BossSuccessCount", S::kBossSuccessFile, "Int32[]", DumpInt32Array, PackInt32Array},
        {"EndLessInfo", S::kEndLessFile, std::string(D::EndLessStru::TypeName) + "[]",
         DumpRecordArray<D::EndLessStru>, PackRecordArray<D::EndLessStru>},
        {"EndLessInfo2", S::kEndLess2File, std::string(D::EndLessStru::TypeName) + "[]",
         DumpRecordArray<D::EndLessStru>, PackRecordArray<D::EndLessStru>},
        {"ADInfo", S::kADInfoFile, std::string(D::ADInfoStru::TypeName) + "[]",
         DumpRecordArray<D::ADInfoStru>, PackRecordArray<D::ADInfoStru>},
        {"ShipParts", S::kShipPartsFile, ListName<struShipPartsList>(), DumpList<struShipPartsList>,
         PackList<struShipPartsList>},
        {"Weapons", S::kWeaponFile, ListName<struWeaponList>(), DumpList<struWeaponList>,
         PackList<struWeaponList>},
    };
    return shapes;
}

// The root's type as the shape table names it: a class name, "List<element>", or an array's
// element type followed by "[]".
std::string Signature(const NrbfDocument& d) {
    const NrbfDocument::Object& root = d.RootObject();
    switch (root.kind) {
        case NrbfDocument::ObjectKind::Class: {
            const std::string& name = d.LayoutOf(root).name;
            // A list's class name carries its element type inside double brackets. The prefix is
            // 35 characters long, so with "Foo, Lib" after it the comma is found at 38, the 3
            // characters between are taken, and the result is "List<Foo>". Without a comma the
            // full name is returned.
            if (name.compare(0, kListPrefix.size(), kListPrefix) == 0) {
                const size_t comma = name.find(',', kListPrefix.size());
                if (comma != std::string::npos)
                    return "List<" + name.substr(kListPrefix.size(), comma - kListPrefix.size()) +
                           ">";
            }
            return name;
        }
        case NrbfDocument::ObjectKind::Array:
            // An integer array is told by its primitive type, and gets the fixed text that the
            // BossSuccessCount shape uses.
            if (root.element.binary == NrbfBinaryType::Primitive &&
                root.element.primitive == NrbfPrimitive::Int32)
                return "Int32[]";
            return root.element.className + "[]";
        case NrbfDocument::ObjectKind::String:
            break;
    }
    // No shape has this signature, so DumpFile refuses a file whose root is a string.
    return "String";
}

// The JSON of a save file is a few times its size.
constexpr size_t kMaxJsonBytes = 16 * SaveFiles::kMaxSaveBytes;

// The whole of a regular file of at most `cap` bytes; anything else throws, naming the file.
std::string ReadFile(const std::string& path, size_t cap) {
    std::string text, error;
    switch (engine::Files::ReadRegular(path, cap, text, error)) {
        case engine::Files::Read::Ok:
            return text;
        case engine::Files::Read::Missing:
            throw std::runtime_error(path + ": no such file");
        case engine::Files::Read::Refused:
            break;
    }
    throw std::runtime_error(error);
}

// Prints one binary save file's document into `w`.
void DumpFile(const std::string& path, JsonWriter& w) {
    const std::string bytes = ReadFile(path, SaveFiles::kMaxSaveBytes);
    const NrbfDocument d =
        NrbfReader::Read(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    const std::string sig = Signature(d);
    // The first match wins. EndLessInfo and EndLessInfo2 share a signature, which does no harm
    // here because both print with the same function; pack needs the shape's name to tell what is
    // meant.
    for (const Shape& s : Shapes()) {
        if (s.signature == sig) {
            s.dump(d, w);
            return;
        }
    }
    throw std::runtime_error("root of type " + sig + " is not a save file shape");
}

// Parses under the current value of ClsData::G_EncryptFlag, so a caller that wants plain text has
// to wrap this in WithCipher.
void DumpItems(const std::string& path, JsonWriter& w) {
    const std::vector<struItemList> items =
        ItemFile::ParseAll(ReadFile(path, SaveFiles::kMaxItemFileBytes));
    w.BeginArray();
    for (const struItemList& item : items) w.Record(item);
    w.EndArray();
}

// Writes a packed file, unless a running game holds the folder it goes into (its save folder,
// or the data folder that holds it): the game would overwrite it, or it the game's saves.
void WriteOut(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    // A bare name such as "out.icfg" has an empty parent path; making it absolute first gives a
    // real folder to check.
    const fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    // For "/data/saves/x.icfg" this asks about "/data/saves" and then "/data".
    for (const fs::path& f : {folder, folder.parent_path()}) {
        std::string holder;
        if (!f.empty() && engine::FolderLock::IsHeld(f.string(), holder))
            throw std::runtime_error(
                "a running game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                " holds the data folder " + f.string() + ": quit it first");
    }
    SaveFiles::WriteFileAtomic(path, bytes);
}

// Runs `body` with the item cipher switched as asked, restoring the switch afterwards.
template <class Body>
void WithCipher(bool plain, Body&& body) {
    // The switch is global, so it is put back on both ways out, normal and by exception. Without
    // `plain` it keeps whatever value it had; this never turns the cipher on.
    const bool saved = ClsData::G_EncryptFlag;
    if (plain) ClsData::G_EncryptFlag = false;
    try {
        body();
    } catch (...) {
        ClsData::G_EncryptFlag = saved;
        throw;
    }
    ClsData::G_EncryptFlag = saved;
}

constexpr const char* kUsage =
    "usage: save dump FILE | dump-dir DIR | pack SHAPE IN.json OUT | items-dump [--plain] FILE | "
    "items-pack [--plain] IN.json OUT";

// Takes the arguments by value because it strips them from the front as it goes. What remains
// after the command and its option must match the expected count exactly, or the usage text is
// thrown.
int Run(std::vector<std::string> args, std::ostream& out) {
    // The leading word is optional: "save dump FILE" and "dump FILE" do the same.
    if (!args.empty() && args[0] == "save") args.erase(args.begin());
    if (args.empty()) throw std::invalid_argument(kUsage);
    const std::string cmd = args[0];
    args.erase(args.begin());
    bool plain = false;
    // The option counts only directly after the command. In "items-dump FILE --plain" it stays in
    // the list as a second argument, and the count check fails.
    if ((cmd == "items-dump" || cmd == "items-pack") && !args.empty() && args[0] == "--plain") {
        plain = true;
        args.erase(args.begin());
    }
    JsonWriter w;
    if (cmd == "dump" && args.size() == 1) {
        DumpFile(args[0], w);
    } else if (cmd == "dump-dir" && args.size() == 1) {
        if (!fs::is_directory(args[0])) throw std::runtime_error(args[0] + ": not a folder");
        w.BeginObject();
        for (const Shape& s : Shapes()) {
            const std::string path = args[0] + std::string(s.file);
            // A folder need not hold every save; those absent get no key.
            if (!fs::exists(path)) continue;
            w.Key(s.file.substr(1));
            try {
                DumpFile(path, w);
            } catch (const std::exception& e) {
                // Puts the file's name in front of the cause, since one unreadable file ends the
                // whole dump.
                throw std::runtime_error(std::string(s.file.substr(1)) + ": " + e.what());
            }
        }
        const std::string items = args[0] + std::string(SaveFiles::kItemFile);
        if (fs::exists(items)) {
            w.Key(SaveFiles::kItemFile.substr(1));
            try {
                // Not wrapped in WithCipher, so dump-dir reads the item file with the switch as it
                // stands.
                DumpItems(items, w);
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string(SaveFiles::kItemFile.substr(1)) + ": " +
                                         e.what());
            }
        }
        w.EndObject();
    } else if (cmd == "pack" && args.size() == 3) {
        const Shape* shape = nullptr;
        for (const Shape& s : Shapes())
            if (s.name == args[0]) shape = &s;
        if (!shape) throw std::runtime_error("unknown shape " + args[0]);
        // Reading, parsing and packing all finish before WriteOut runs, so faulty JSON leaves an
        // existing output file as it was. The input may be up to 16 times 256 KiB, which is 4 MiB.
        const NrbfDocument d = shape->pack(JsonReader::Parse(ReadFile(args[1], kMaxJsonBytes)),
                                           Config::Get().LibraryName());
        const std::vector<uint8_t> bytes = NrbfWriter::Write(d);
        WriteOut(args[2],
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The pack commands leave without reaching the print at the end, as nothing was put into
        // the writer.
        return 0;
    } else if (cmd == "items-dump" && args.size() == 1) {
        WithCipher(plain, [&] { DumpItems(args[0], w); });
    } else if (cmd == "items-pack" && args.size() == 2) {
        const std::vector<struItemList> items = JsonReader::ReadRecordArray<struItemList>(
            JsonReader::Parse(ReadFile(args[0], kMaxJsonBytes)));
        std::string text;
        // Only the composing depends on the switch; reading the JSON and writing the result stay
        // outside.
        WithCipher(plain, [&] { text = ItemFile::Compose(items); });
        WriteOut(args[1], text);
        return 0;
    } else {
        throw std::invalid_argument(kUsage);
    }
    // Reached by the dump commands alone. A dump that fails halfway has thrown before this, so no
    // partial JSON appears on the output.
    out << w.Finish();
    return 0;
}

}  // namespace

// These are the names that pack accepts as SHAPE, in table order.
std::vector<std::string> SaveInspector::ShapeNames() {
    std::vector<std::string> names;
    for (const Shape& s : Shapes()) names.emplace_back(s.name);
    return names;
}

// Gives 0 on success and 1 on any standard exception, wrong usage included, with the message on
// `err` so that it does not mix with the JSON on `out`.
int SaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Run(args, out);
    } catch (const std::exception& e) {
        err << "save: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace starsail
