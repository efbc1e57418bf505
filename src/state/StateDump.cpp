/*
 * Writes the fields of ClsData as one JSON object by a recursive walk that follows each type's own
 * Fields visitor, so the visitor's order is the order of the output.
 */
#include "state/StateDump.h"

#include <string_view>
#include <vector>

#include "state/ClsData.h"
#include "state/JsonWriter.h"

namespace starsail {

namespace {

// Declared ahead so that the list overload below can call it for elements that are records or
// plain values.
template <class T>
void WriteValue(JsonWriter& w, const T& v);

template <class T>
void WriteValue(JsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const auto& e : list) WriteValue(w, e);
    w.EndArray();
}

template <class T>
void WriteValue(JsonWriter& w, const T& v) {
    // A type with a Fields visitor becomes an object; anything else must be a type
    // JsonWriter::Value accepts.
    if constexpr (requires { v.Fields([](std::string_view, const auto&) {}); }) {
        w.BeginObject();
        v.Fields([&w](std::string_view name, const auto& member) {
            w.Key(name);
            WriteValue(w, member);
        });
        w.EndObject();
    } else {
        w.Value(v);
    }
}

}  // namespace

std::string DumpStateJson() {
    JsonWriter w;
    w.BeginObject();
    ClsData::StaticFields([&w](std::string_view name, const auto& field) {
        w.Key(name);
        WriteValue(w, field);
    });
    w.EndObject();
    return w.Finish();
}

}  // namespace starsail
