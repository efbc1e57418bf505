// Moves game records in and out of binary-serialized documents, in the five root shapes the
// save files use: one record, an array of records, an array of int32, one boxed double or int32,
// and a growable list of records. Members are matched by name (any order, extra members
// ignored) and must hold a value of the member's own type; anything else throws
// std::runtime_error. Records are visited through their Fields(f) and named by R::TypeName.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/ClsData.h"
#include "state/NrbfDocument.h"

namespace starsail {

class NrbfRecords final {
  public:
    // A growable list as stored: every slot of its storage (its capacity), how many are in
    // use, and its change counter.
    template <class T>
    struct List {
        std::vector<T> items;
        int32_t size = 0;
        int32_t version = 0;
        bool operator==(const List&) const = default;
    };

    // Reading. Each checks the root's shape and type names; library names are not checked.
    template <class R>
    static R ReadRecord(const NrbfDocument& d) {
        R r{};
        ReadMembers(d, d.RootObject(), R::TypeName, r);
        return r;
    }
    template <class R>
    static std::vector<R> ReadRecordArray(const NrbfDocument& d) {
        return ReadElements<R>(d, d.RootObject());
    }
    static std::vector<int32_t> ReadInt32Array(const NrbfDocument& d);
    static double ReadBoxedDouble(const NrbfDocument& d);
    static int32_t ReadBoxedInt32(const NrbfDocument& d);
    template <class R>
    static List<R> ReadList(const NrbfDocument& d) {
        const NrbfDocument::Object& root = d.RootObject();
        CheckListClass(d, root, R::TypeName);
        List<R> list;
        list.items = ReadElements<R>(d, Target(d, Member(d, root, "_items"), "_items"));
        FromValue(d, Member(d, root, "_size"), list.size, "_size");
        FromValue(d, Member(d, root, "_version"), list.version, "_version");
        if (list.size < 0 || size_t(list.size) > list.items.size())
            throw std::runtime_error("list size beyond its storage");
        return list;
    }

    // Writing: documents as a standard formatter lays them out, naming `library` wherever a
    // record type of the game is used.
    template <class R>
    static NrbfDocument WriteRecord(const R& r, std::string_view library) {
        NrbfDocument d;
        d.root = AddRecord(d, r, R::TypeName, d.AddLibrary(std::string(library)), false);
        return d;
    }
    // Puts r's values into `d`, a document WriteRecord made for the same type and library,
    // without allocating. False, and `d` untouched, when `d` is not such a document or the
    // record holds texts (their objects would have to be made anew).
    template <class R>
    static bool RefillRecord(NrbfDocument& d, const R& r, std::string_view library) {
        if (d.root < 0 || size_t(d.root) >= d.objects.size() || d.libraries.size() != 1 ||
            d.libraries[0] != library || d.layouts.size() != 1 || d.objects.size() != 1)
            return false;
        NrbfDocument::Object& o = d.objects[size_t(d.root)];
        if (o.layout != 0 || d.layouts[0].name != R::TypeName) return false;
        size_t count = 0;
        bool plain = true;
        r.Fields([&](std::string_view, const auto& field) {
            ++count;
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Text>) plain = false;
        });
        if (!plain || count != o.values.size()) return false;
        size_t k = 0;
        r.Fields([&](std::string_view, const auto& field) { o.values[k++] = ToValue(d, field); });
        return true;
    }
    template <class R>
    static NrbfDocument WriteRecordArray(const std::vector<R>& items, std::string_view library) {
        NrbfDocument d;
        d.root = AddArray(d, items, d.AddLibrary(std::string(library)));
        return d;
    }
    static NrbfDocument WriteInt32Array(const std::vector<int32_t>& items);
    static NrbfDocument WriteBoxedDouble(double v);
    static NrbfDocument WriteBoxedInt32(int32_t v);
    template <class R>
    static NrbfDocument WriteList(const List<R>& list, std::string_view library) {
        if (list.size < 0 || size_t(list.size) > list.items.size())
            throw std::runtime_error("list size beyond its storage");
        NrbfDocument d;
        const int32_t lib = d.AddLibrary(std::string(library));
        NrbfDocument::ClassLayout l;
        l.name = ListTypeName(R::TypeName, library);
        l.memberNames = {"_items", "_size", "_version"};
        NrbfDocument::TypeInfo items;
        items.binary = NrbfBinaryType::Class;
        items.className = std::string(R::TypeName) + "[]";
        items.library = lib;
        l.memberTypes = {items, PrimitiveType(NrbfPrimitive::Int32),
                         PrimitiveType(NrbfPrimitive::Int32)};
        NrbfDocument::Object root;
        root.layout = d.AddLayout(std::move(l));
        d.root = d.AddObject(std::move(root));
        const int32_t array = AddArray(d, list.items, lib);
        d.objects[size_t(d.root)].values = {NrbfDocument::Value::Ref(array),
                                            NrbfDocument::Value::Int32(list.size),
                                            NrbfDocument::Value::Int32(list.version)};
        return d;
    }

    // "System.Collections.Generic.List`1[[<element>, <library>]]".
    static std::string ListTypeName(std::string_view element, std::string_view library);

    // Single members, for the templates above.
    static void FromValue(const NrbfDocument& d, const NrbfDocument::Value& v, int32_t& out,
                          std::string_view what);
    static void FromValue(const NrbfDocument& d, const NrbfDocument::Value& v, double& out,
                          std::string_view what);
    static void FromValue(const NrbfDocument& d, const NrbfDocument::Value& v, float& out,
                          std::string_view what);
    static void FromValue(const NrbfDocument& d, const NrbfDocument::Value& v, bool& out,
                          std::string_view what);
    static void FromValue(const NrbfDocument& d, const NrbfDocument::Value& v, Text& out,
                          std::string_view what);
    static void FromValue(const NrbfDocument& d, const NrbfDocument::Value& v, DateTimeValue& out,
                          std::string_view what);
    static NrbfDocument::Value ToValue(NrbfDocument& d, int32_t v);
    static NrbfDocument::Value ToValue(NrbfDocument& d, double v);
    static NrbfDocument::Value ToValue(NrbfDocument& d, float v);
    static NrbfDocument::Value ToValue(NrbfDocument& d, bool v);
    static NrbfDocument::Value ToValue(NrbfDocument& d, const Text& v);
    static NrbfDocument::Value ToValue(NrbfDocument& d, const DateTimeValue& v);
    static NrbfDocument::TypeInfo TypeOf(const int32_t&) {
        return PrimitiveType(NrbfPrimitive::Int32);
    }
    static NrbfDocument::TypeInfo TypeOf(const double&) {
        return PrimitiveType(NrbfPrimitive::Double);
    }
    static NrbfDocument::TypeInfo TypeOf(const float&) {
        return PrimitiveType(NrbfPrimitive::Single);
    }
    static NrbfDocument::TypeInfo TypeOf(const bool&) {
        return PrimitiveType(NrbfPrimitive::Boolean);
    }
    static NrbfDocument::TypeInfo TypeOf(const DateTimeValue&) {
        return PrimitiveType(NrbfPrimitive::DateTime);
    }
    static NrbfDocument::TypeInfo TypeOf(const Text&) {
        NrbfDocument::TypeInfo t;
        t.binary = NrbfBinaryType::String;
        return t;
    }
    static NrbfDocument::TypeInfo PrimitiveType(NrbfPrimitive p) {
        NrbfDocument::TypeInfo t;
        t.binary = NrbfBinaryType::Primitive;
        t.primitive = p;
        return t;
    }

  private:
    // The class object `o` named `typeName`, or an error.
    static const NrbfDocument::ClassLayout& CheckClass(const NrbfDocument& d,
                                                       const NrbfDocument::Object& o,
                                                       std::string_view typeName);
    static void CheckListClass(const NrbfDocument& d, const NrbfDocument::Object& o,
                               std::string_view element);
    static const NrbfDocument::Value& Member(const NrbfDocument& d, const NrbfDocument::Object& o,
                                             std::string_view name);
    // The object a value refers to, or an error.
    static const NrbfDocument::Object& Target(const NrbfDocument& d, const NrbfDocument::Value& v,
                                              std::string_view what);
    // The element values of a rank-1 array, or an error.
    static const std::vector<NrbfDocument::Value>& Elements(const NrbfDocument::Object& o);

    template <class R>
    static void ReadMembers(const NrbfDocument& d, const NrbfDocument::Object& o,
                            std::string_view typeName, R& r) {
        CheckClass(d, o, typeName);
        r.Fields([&](std::string_view name, auto& field) {
            FromValue(d, Member(d, o, name), field, name);
        });
    }
    template <class R>
    static std::vector<R> ReadElements(const NrbfDocument& d, const NrbfDocument::Object& array) {
        std::vector<R> out;
        const auto& values = Elements(array);
        out.reserve(values.size());
        for (const NrbfDocument::Value& v : values) {
            R r{};
            ReadMembers(d, Target(d, v, R::TypeName), R::TypeName, r);
            out.push_back(std::move(r));
        }
        return out;
    }

    template <class R>
    static int32_t Layout(NrbfDocument& d, const R& r, std::string_view typeName, int32_t library) {
        NrbfDocument::ClassLayout l;
        l.name = std::string(typeName);
        l.library = library;
        r.Fields([&](std::string_view name, const auto& field) {
            l.memberNames.emplace_back(name);
            l.memberTypes.push_back(TypeOf(field));
        });
        return d.AddLayout(std::move(l));
    }
    template <class R>
    static int32_t AddRecordWithLayout(NrbfDocument& d, const R& r, int32_t layout,
                                       bool valueType) {
        std::vector<NrbfDocument::Value> values;
        r.Fields([&](std::string_view, const auto& field) { values.push_back(ToValue(d, field)); });
        NrbfDocument::Object o;
        o.layout = layout;
        o.valueType = valueType;
        o.values = std::move(values);
        return d.AddObject(std::move(o));
    }
    template <class R>
    static int32_t AddRecord(NrbfDocument& d, const R& r, std::string_view typeName,
                             int32_t library, bool valueType) {
        return AddRecordWithLayout(d, r, Layout(d, r, typeName, library), valueType);
    }
    template <class R>
    static int32_t AddArray(NrbfDocument& d, const std::vector<R>& items, int32_t library) {
        const int32_t layout = Layout(d, R{}, R::TypeName, library);
        std::vector<NrbfDocument::Value> values;
        values.reserve(items.size());
        for (const R& r : items)
            values.push_back(NrbfDocument::Value::Ref(AddRecordWithLayout(d, r, layout, true)));
        NrbfDocument::Object a;
        a.kind = NrbfDocument::ObjectKind::Array;
        a.arrayRecord = NrbfDocument::kBinaryArray;
        a.lengths = {int32_t(items.size())};
        a.element.binary = NrbfBinaryType::Class;
        a.element.className = std::string(R::TypeName);
        a.element.library = library;
        a.values = std::move(values);
        return d.AddObject(std::move(a));
    }
};

}  // namespace starsail
