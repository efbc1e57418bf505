// One binary-serialized object graph, held as plain data: the classes, arrays and strings of a
// stream, their member layouts and the libraries they name. The reader fills one from bytes, the
// writer turns one back into bytes, and the record codec moves game records in and out of it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace starsail {

// Primitive type codes of the stream format.
enum class NrbfPrimitive : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member or an array element is typed in the stream.
enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

class NrbfDocument final {
  public:
    // The declared type of one member or of an array's elements.
    struct TypeInfo {
        NrbfBinaryType binary = NrbfBinaryType::Object;
        NrbfPrimitive primitive = NrbfPrimitive::None;  // Primitive and PrimitiveArray
        std::string className;                          // SystemClass and Class
        int32_t library = -1;                           // Class: index into `libraries`
    };

    // A member value or array element: nothing, a primitive, or one of the document's objects.
    // In arrays of objects a run of nulls may stand as one NullRun value, so that a short
    // stream claiming many nulls stays short in memory.
    struct Value {
        enum class Kind : uint8_t { Null, Primitive, Object, NullRun };
        Kind kind = Kind::Null;
        NrbfPrimitive primitive = NrbfPrimitive::None;
        int32_t object = -1;  // Object: index into `objects`; Char and Decimal: into `texts`
        uint64_t bits = 0;    // the payload as stored, zero-extended; NullRun: the count

        static Value Null() { return {}; }
        static Value Ref(int32_t index) {
            Value v;
            v.kind = Kind::Object;
            v.object = index;
            return v;
        }
        static Value NullRun(uint32_t count) {
            Value v;
            v.kind = Kind::NullRun;
            v.bits = count;
            return v;
        }
        // How many elements this value stands for.
        uint64_t Count() const { return kind == Kind::NullRun ? bits : 1; }
        static Value Bits(NrbfPrimitive type, uint64_t b) {
            Value v;
            v.kind = Kind::Primitive;
            v.primitive = type;
            v.bits = b;
            return v;
        }
        static Value Boolean(bool b) { return Bits(NrbfPrimitive::Boolean, b ? 1 : 0); }
        static Value Int32(int32_t i) { return Bits(NrbfPrimitive::Int32, uint32_t(i)); }
        static Value Int64(int64_t i) { return Bits(NrbfPrimitive::Int64, uint64_t(i)); }
        static Value Double(double d) {
            uint64_t b;
            std::memcpy(&b, &d, sizeof b);
            return Bits(NrbfPrimitive::Double, b);
        }
        static Value Single(float f) {
            uint32_t b;
            std::memcpy(&b, &f, sizeof b);
            return Bits(NrbfPrimitive::Single, b);
        }
        static Value DateTime(uint64_t raw) { return Bits(NrbfPrimitive::DateTime, raw); }

        bool Is(NrbfPrimitive type) const { return kind == Kind::Primitive && primitive == type; }
        int32_t AsInt32() const { return int32_t(uint32_t(bits)); }
        double AsDouble() const {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        float AsSingle() const {
            uint32_t b = uint32_t(bits);
            float f;
            std::memcpy(&f, &b, sizeof f);
            return f;
        }
    };

    // The member layout of a class, shared by every object written with it.
    struct ClassLayout {
        std::string name;
        int32_t library = -1;  // index into `libraries`; -1 for a system class
        std::vector<std::string> memberNames;
        std::vector<TypeInfo> memberTypes;
        bool hasTypes = true;  // false: the stream gave no member types, values are records
    };

    enum class ObjectKind : uint8_t { Class, Array, String };

    // Stream record codes for the four array forms.
    static constexpr uint8_t kBinaryArray = 7;
    static constexpr uint8_t kArraySinglePrimitive = 15;
    static constexpr uint8_t kArraySingleObject = 16;
    static constexpr uint8_t kArraySingleString = 17;

    struct Object {
        ObjectKind kind = ObjectKind::Class;
        int32_t id = 0;          // the id the stream gave it (0 in documents built in memory)
        bool valueType = false;  // a value record: written in place with a negative id
        // Class
        int32_t layout = -1;  // index into `layouts`
        // Class members in layout order, or array elements in storage order (the product of
        // `lengths` counts NullRun values by their count)
        std::vector<Value> values;
        // Array
        uint8_t arrayRecord = kBinaryArray;
        uint8_t arrayType = 0;  // 0 single, 1 jagged, 2 rectangular, 3-5 the same with bounds
        std::vector<int32_t> lengths;
        std::vector<int32_t> lowerBounds;
        TypeInfo element;
        // String
        std::string text;
    };

    std::vector<std::string> libraries;
    std::vector<std::string> texts;  // the UTF-8 of Char values and the text of Decimal values
    std::vector<ClassLayout> layouts;
    std::vector<Object> objects;
    int32_t root = -1;  // index into `objects`

    const Object& RootObject() const { return objects.at(size_t(root)); }
    const ClassLayout& LayoutOf(const Object& o) const { return layouts.at(size_t(o.layout)); }

    int32_t AddLibrary(std::string name) {
        for (size_t i = 0; i < libraries.size(); ++i)
            if (libraries[i] == name) return int32_t(i);
        libraries.push_back(std::move(name));
        return int32_t(libraries.size() - 1);
    }
    int32_t AddLayout(ClassLayout layout) {
        layouts.push_back(std::move(layout));
        return int32_t(layouts.size() - 1);
    }
    int32_t AddObject(Object o) {
        objects.push_back(std::move(o));
        return int32_t(objects.size() - 1);
    }
    int32_t AddString(std::string text) {
        Object o;
        o.kind = ObjectKind::String;
        o.text = std::move(text);
        return AddObject(std::move(o));
    }
};

}  // namespace starsail
