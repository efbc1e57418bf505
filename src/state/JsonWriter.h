// Writes the canonical JSON text of the save inspector and the state dump: two-space pretty
// layout, minimal escaping, and numbers as the shortest digits that read back as the same
// double (or float), laid out the way script engines print numbers.
//
//   JsonWriter w;
//   w.BeginObject();
//   w.Key("Money");  w.Value(123456789.125);
//   w.Key("Speed_"); w.ValueFloat(0.1f);
//   w.EndObject();
//   std::string text = w.Finish();   // ends with one LF
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/ClsData.h"

namespace starsail {

class JsonWriter final {
  public:
    // Containers. Inside an object every value is preceded by Key.
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    // Values.
    void Value(bool v);
    void Value(int32_t v);
    void Value(int64_t v);
    void Value(double v);
    void Value(float v) { ValueFloat(v); }
    void ValueFloat(float v);  // digits of the float32 value, not of its double widening
    void Value(std::string_view text);
    void Value(const char* text) { Value(std::string_view(text)); }
    void Value(const std::string& text) { Value(std::string_view(text)); }
    void Value(const std::optional<std::string>& text);  // absent prints as null
    void Value(const DateTimeValue& v);                  // {"ticks": N, "kind": K}
    void Null();

    // A record's members, through its Fields visitor, into the object now open; Record wraps
    // them in an object that starts with "$type".
    template <class R>
    void Members(const R& r) {
        r.Fields([this](std::string_view name, const auto& v) {
            Key(name);
            Value(v);
        });
    }
    template <class R>
    void Record(const R& r, std::string_view typeName = R::TypeName) {
        BeginObject();
        Key("$type");
        Value(typeName);
        Members(r);
        EndObject();
    }

    // The document so far; Finish adds the closing line end once every container is closed.
    const std::string& str() const { return out_; }
    std::string Finish() const;

    // Single pieces, for callers that lay out text themselves.
    static std::string Number(double v);
    static std::string NumberFloat(float v);
    static std::string Quote(std::string_view text);

  private:
    struct Level {
        bool isArray;
        int count;
    };
    void BeforeValue();  // separator and indentation for the next value
    void Open(char bracket, bool isArray);
    void Close(char bracket, bool isArray);
    void Raw(std::string_view text);

    std::string out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

}  // namespace starsail
