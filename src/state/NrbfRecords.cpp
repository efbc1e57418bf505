/*
 * Converts between C++ values and the objects of an NrbfDocument, one member value at a time. On
 * reading, the root's kind and type name are checked first, then Member finds a value by name and
 * a FromValue overload checks its type and unpacks it. On writing, ToValue packs a field into a
 * Value, and the Write functions wrap such values in an object that becomes the document's root.
 * The record templates in the header rely on the same checks and overloads, so a change to one
 * conversion affects records, arrays and lists alike.
 */
#include "state/NrbfRecords.h"

namespace starsail {

namespace {

using Value = NrbfDocument::Value;
using Object = NrbfDocument::Object;
using ObjectKind = NrbfDocument::ObjectKind;

// The low 62 bits of a date-time hold its ticks and the top two its kind, so this mask is also the
// largest tick count that fits.
constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

[[noreturn]] void Wrong(std::string_view what, std::string_view expected) {
    throw std::runtime_error("\"" + std::string(what) + "\" is not " + std::string(expected));
}

// No conversion is tried: an Int32 stored where a double is wanted throws instead of being
// widened.
void Expect(const Value& v, NrbfPrimitive type, std::string_view what, std::string_view name) {
    if (!v.Is(type)) Wrong(what, name);
}

}  // namespace

// Element "A.B" with library "L" gives "System.Collections.Generic.List`1[[A.B, L]]".
// CheckListClass must keep accepting what this builds, since WriteList uses it as the class name.
std::string NrbfRecords::ListTypeName(std::string_view element, std::string_view library) {
    return std::string(kListPrefix) + std::string(element) + ", " + std::string(library) + "]]";
}

const NrbfDocument::ClassLayout& NrbfRecords::CheckClass(const NrbfDocument& d, const Object& o,
                                                         std::string_view typeName) {
    // The kind is tested before LayoutOf, so a layout is looked up only for class objects.
    if (o.kind != ObjectKind::Class)
        throw std::runtime_error("expected a record " + std::string(typeName));
    const NrbfDocument::ClassLayout& l = d.LayoutOf(o);
    if (l.name != typeName)
        throw std::runtime_error("expected a record " + std::string(typeName) + ", found " +
                                 l.name);
    return l;
}

void NrbfRecords::CheckListClass(const NrbfDocument& d, const Object& o, std::string_view element) {
    if (o.kind != ObjectKind::Class) throw std::runtime_error("expected a list");
    const std::string& name = d.LayoutOf(o).name;
    // The element's library follows the comma; any library name is accepted.
    const std::string head = std::string(kListPrefix) + std::string(element) + ",";
    // Because head ends in the comma, element "A.B" does not match a list of "A.BC". The size test
    // keeps the closing brackets from overlapping head and runs before size() - 2 is computed,
    // which could otherwise wrap around.
    if (name.compare(0, head.size(), head) != 0 || name.size() < head.size() + 2 ||
        name.compare(name.size() - 2, 2, "]]") != 0)
        throw std::runtime_error("expected a list of " + std::string(element) + ", found " + name);
}

// Callers check the object's class first. The result refers into o.values, so it lasts only as
// long as that vector is left unchanged.
const Value& NrbfRecords::Member(const NrbfDocument& d, const Object& o, std::string_view name) {
    const NrbfDocument::ClassLayout& l = d.LayoutOf(o);
    // Names and values pair up by index. Stopping at the shorter of the two means a name without a
    // value is reported as missing, and with duplicate names the first wins.
    for (size_t i = 0; i < l.memberNames.size() && i < o.values.size(); ++i)
        if (l.memberNames[i] == name) return o.values[i];
    throw std::runtime_error("member \"" + std::string(name) + "\" missing from " + l.name);
}

const Object& NrbfRecords::Target(const NrbfDocument& d, const Value& v, std::string_view what) {
    // The negative test must come before the cast to size_t. A null reference is refused here too,
    // so a null element in a record array throws.
    if (v.kind != Value::Kind::Object || v.object < 0 || size_t(v.object) >= d.objects.size())
        Wrong(what, "an object");
    return d.objects[size_t(v.object)];
}

const std::vector<Value>& NrbfRecords::Elements(const Object& o) {
    if (o.kind != ObjectKind::Array || o.lengths.size() != 1)
        throw std::runtime_error("expected an array of rank 1");
    return o.values;
}

std::vector<int32_t> NrbfRecords::ReadInt32Array(const NrbfDocument& d) {
    const Object& root = d.RootObject();
    const auto& values = Elements(root);
    // The element type is checked once for the whole array, after Elements has confirmed kind and
    // rank. An empty array of the right type gives an empty vector.
    if (root.element.binary != NrbfBinaryType::Primitive ||
        root.element.primitive != NrbfPrimitive::Int32)
        throw std::runtime_error("expected an array of Int32");
    std::vector<int32_t> out;
    out.reserve(values.size());
    for (const Value& v : values) out.push_back(v.AsInt32());
    return out;
}

double NrbfRecords::ReadBoxedDouble(const NrbfDocument& d) {
    const Object& root = d.RootObject();
    CheckClass(d, root, "System.Double");
    double v = 0;
    FromValue(d, Member(d, root, "m_value"), v, "m_value");
    return v;
}

int32_t NrbfRecords::ReadBoxedInt32(const NrbfDocument& d) {
    const Object& root = d.RootObject();
    CheckClass(d, root, "System.Int32");
    int32_t v = 0;
    FromValue(d, Member(d, root, "m_value"), v, "m_value");
    return v;
}

namespace {

// Builds a one-member class object, the shape ReadBoxedDouble and ReadBoxedInt32 look for; the
// class name and "m_value" must match on both sides.
NrbfDocument Boxed(std::string_view name, NrbfPrimitive type, Value v) {
    NrbfDocument d;
    NrbfDocument::ClassLayout l;
    l.name = std::string(name);
    l.memberNames = {"m_value"};
    l.memberTypes = {NrbfRecords::PrimitiveType(type)};
    Object o;
    // The layout is added first because the object stores the index it gets.
    o.layout = d.AddLayout(std::move(l));
    o.values = {std::move(v)};
    d.root = d.AddObject(std::move(o));
    return d;
}

}  // namespace

NrbfDocument NrbfRecords::WriteInt32Array(const std::vector<int32_t>& items) {
    NrbfDocument d;
    Object a;
    a.kind = ObjectKind::Array;
    // The numbers sit directly in the array's values, so neither a layout nor a library is added.
    a.arrayRecord = NrbfDocument::kArraySinglePrimitive;
    a.lengths = {int32_t(items.size())};
    a.element = PrimitiveType(NrbfPrimitive::Int32);
    a.values.reserve(items.size());
    for (int32_t v : items) a.values.push_back(Value::Int32(v));
    d.root = d.AddObject(std::move(a));
    return d;
}

NrbfDocument NrbfRecords::WriteBoxedDouble(double v) {
    return Boxed("System.Double", NrbfPrimitive::Double, Value::Double(v));
}

NrbfDocument NrbfRecords::WriteBoxedInt32(int32_t v) {
    return Boxed("System.Int32", NrbfPrimitive::Int32, Value::Int32(v));
}

void NrbfRecords::FromValue(const NrbfDocument&, const Value& v, int32_t& out,
                            std::string_view what) {
    Expect(v, NrbfPrimitive::Int32, what, "an Int32");
    out = v.AsInt32();
}

void NrbfRecords::FromValue(const NrbfDocument&, const Value& v, double& out,
                            std::string_view what) {
    Expect(v, NrbfPrimitive::Double, what, "a Double");
    out = v.AsDouble();
}

void NrbfRecords::FromValue(const NrbfDocument&, const Value& v, float& out,
                            std::string_view what) {
    Expect(v, NrbfPrimitive::Single, what, "a Single");
    out = v.AsSingle();
}

void NrbfRecords::FromValue(const NrbfDocument&, const Value& v, bool& out, std::string_view what) {
    Expect(v, NrbfPrimitive::Boolean, what, "a Boolean");
    out = v.bits != 0;
}

void NrbfRecords::FromValue(const NrbfDocument& d, const Value& v, Text& out,
                            std::string_view what) {
    // Null clears the text, which keeps it distinct from a string object that is empty.
    if (v.kind == Value::Kind::Null) {
        out.reset();
        return;
    }
    const Object& o = Target(d, v, what);
    if (o.kind != ObjectKind::String) Wrong(what, "a string");
    out = o.text;
}

void NrbfRecords::FromValue(const NrbfDocument&, const Value& v, DateTimeValue& out,
                            std::string_view what) {
    Expect(v, NrbfPrimitive::DateTime, what, "a DateTime");
    // Bits 0x8000000000000005 split into ticks 5 and kind 2.
    out.ticks = int64_t(v.bits & kTicksMask);
    // Kind 3 is local time inside the hour that repeats when clocks go back: still local.
    const int kind = int(v.bits >> 62);
    out.kind = kind == 3 ? 2 : kind;
}

// Number, boolean and date-time values fit in the Value itself, so these overloads leave the
// document alone. RefillRecord depends on that to overwrite values in place.
Value NrbfRecords::ToValue(NrbfDocument&, int32_t v) {
    return Value::Int32(v);
}

Value NrbfRecords::ToValue(NrbfDocument&, double v) {
    return Value::Double(v);
}

Value NrbfRecords::ToValue(NrbfDocument&, float v) {
    return Value::Single(v);
}

Value NrbfRecords::ToValue(NrbfDocument&, bool v) {
    return Value::Boolean(v);
}

Value NrbfRecords::ToValue(NrbfDocument& d, const Text& v) {
    // Every text is its own string object: equal texts are not merged.
    if (!v) return Value::Null();
    // This adds an object to the document, so no reference into d.objects should be held across
    // the call.
    return Value::Ref(d.AddString(*v));
}

Value NrbfRecords::ToValue(NrbfDocument&, const DateTimeValue& v) {
    // Negative or oversized ticks would spill into the two kind bits. Kind 3 is accepted here, but
    // FromValue reads it back as 2.
    if (v.ticks < 0 || uint64_t(v.ticks) > kTicksMask || v.kind < 0 || v.kind > 3)
        throw std::runtime_error("date-time out of range");
    return Value::DateTime(uint64_t(v.ticks) | (uint64_t(v.kind) << 62));
}

}  // namespace starsail
