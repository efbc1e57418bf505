// Reads JSON text (any valid spelling) into a small tree, and turns its nodes into the values of
// game records: numbers are rounded to the member's own type straight from their decimal text
// (a number beyond the type's range is refused; non-finite values are the strings "NaN",
// "Infinity" and "-Infinity"), whole-number members take whole numbers only, and a record's
// members must be exactly "$type" followed by its fields in declaration order. Every fault throws
// std::runtime_error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/ClsData.h"

namespace starsail {

class JsonReader final {
  public:
    struct Node {
        enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };
        Type type = Type::Null;
        bool boolean = false;
        std::string text;               // Number: its text as written; String: the decoded text
        std::vector<Node> items;        // Array: the elements; Object: the member values
        std::vector<std::string> keys;  // Object: the member names, one per value
    };

    // Containers nested deeper than this are refused.
    static constexpr int kMaxDepth = 256;

    static Node Parse(std::string_view text);

    // Member values. `what` names the member in error messages.
    static void Read(const Node& n, int32_t& out, std::string_view what);
    static void Read(const Node& n, int64_t& out, std::string_view what);
    static void Read(const Node& n, double& out, std::string_view what);
    static void Read(const Node& n, float& out, std::string_view what);
    static void Read(const Node& n, bool& out, std::string_view what);
    static void Read(const Node& n, Text& out, std::string_view what);
    static void Read(const Node& n, DateTimeValue& out, std::string_view what);

    // A record: an object whose members are "$type" (equal to `typeName`) and then every field
    // of R in order.
    template <class R>
    static void ReadRecord(const Node& n, std::string_view typeName, R& out) {
        const Node& body = Object(n, typeName);
        size_t i = 0;
        CheckMember(body, i++, "$type", typeName);
        const Node& type = body.items[0];
        if (type.type != Node::Type::String || type.text != typeName)
            throw Error(std::string("\"$type\" is not \"") + std::string(typeName) + "\"");
        out.Fields([&](std::string_view name, auto& field) {
            CheckMember(body, i, name, typeName);
            Read(body.items[i], field, name);
            ++i;
        });
        if (i != body.keys.size())
            throw Error("unexpected member \"" + body.keys[i] + "\" in " + std::string(typeName));
    }
    template <class R>
    static R ReadRecord(const Node& n) {
        R r{};
        ReadRecord(n, R::TypeName, r);
        return r;
    }
    template <class R>
    static std::vector<R> ReadRecordArray(const Node& n) {
        const Node& a = Array(n, R::TypeName);
        std::vector<R> out;
        out.reserve(a.items.size());
        for (const Node& item : a.items) out.push_back(ReadRecord<R>(item));
        return out;
    }

    static const Node& Object(const Node& n, std::string_view what);
    static const Node& Array(const Node& n, std::string_view what);
    // Member `index` of object `body` must be named `name`.
    static void CheckMember(const Node& body, size_t index, std::string_view name,
                            std::string_view where);
    static std::runtime_error Error(const std::string& what);
};

}  // namespace starsail
