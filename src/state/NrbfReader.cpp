/*
 * Parses a binary-serialized object stream into an NrbfDocument in one forward pass. Run takes the
 * top-level records, while ReadObject, ReadClass, ReadArray and ReadItem call one another for
 * records that stand in place of values. Objects are filed under their stream ids but linked by
 * index, and references are collected in pending_ and filled in only after the end record, since
 * they may point forward. Classes and libraries are different: they must be defined before they
 * are used. Malformed input throws std::runtime_error with a byte offset, and no partial document
 * is returned.
 */
#include "state/NrbfReader.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace starsail {

namespace {

using Value = NrbfDocument::Value;
using TypeInfo = NrbfDocument::TypeInfo;
using Object = NrbfDocument::Object;
using ObjectKind = NrbfDocument::ObjectKind;

// Record codes of the stream format.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Replaces every ill-formed UTF-8 sequence by U+FFFD, as a standard decoder does, so that the
// texts handed on are always valid UTF-8.
std::string SanitizeUtf8(const uint8_t* p, size_t n) {
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        uint8_t c = p[i];
        // Stays 0 for bytes that cannot start a character: 0x80 to 0xC1 and 0xF5 up. Leaving out
        // 0xC0 and 0xC1 already rules out overlong two-byte forms, so the later check needs only
        // lengths 3 and 4.
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out.push_back(char(c));
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        }
        // A character cut off by the end of the text is ill-formed too.
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        if (ok) {
            // Overlong forms, surrogates and values past U+10FFFF are not characters.
            if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                ok = false;
        }
        if (ok) {
            out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            // Only one byte is skipped, and the next is judged afresh. E2 82 41 therefore gives
            // two replacement characters and then "A", so a good character after a broken one is
            // not lost.
            ++i;
        }
    }
    return out;
}

bool ValidPrimitive(uint8_t t) {
    // 4 has no type in this format; 17 and 18 (Null and String) are refused because they have no
    // primitive payload to read.
    return t >= 1 && t <= 16 && t != 4;
}

// Bytes of a primitive's payload; Char and Decimal vary, so this is their least size.
size_t PrimitiveSize(NrbfPrimitive t) {
    switch (t) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte:
        case NrbfPrimitive::Char:
        case NrbfPrimitive::Decimal:
            return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        // Int64, UInt64, Double, TimeSpan and DateTime. Codes come through ValidPrimitive first,
        // so None does not reach this.
        default:
            return 8;
    }
}

// A cursor over borrowed bytes plus the tables that turn stream ids into document indices. It
// serves one Run, which moves the document out.
class Parser final {
  public:
    explicit Parser(std::span<const uint8_t> bytes) : b_(bytes) {}

    NrbfDocument Run() {
        if (U8() != kHeader) Fail("stream does not start with a header record");
        int32_t rootId = I32();
        I32();  // header id: no meaning for a plain object graph
        int32_t major = I32();
        int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        // Only an end record leaves the loop; a stream that stops without one fails in U8. Bytes
        // after the end record are not looked at.
        for (;;) {
            uint8_t rt = U8();
            if (rt == kMessageEnd) break;
            if (rt == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(rt)) Fail("unexpected record " + std::to_string(rt));
            ReadObject(rt);
        }
        // Each reference left a null in its slot, which is now replaced by the index of the object
        // with that id. The error gives the offset noted when the reference was read, as pos_ is
        // at the end by now.
        for (const Pending& p : pending_) {
            auto it = objectById_.find(p.id);
            if (it == objectById_.end())
                throw std::runtime_error("reference to unknown object " + std::to_string(p.id) +
                                         " at offset " + std::to_string(p.at));
            doc_.objects[size_t(p.object)].values[p.value] = Value::Ref(it->second);
        }
        auto root = objectById_.find(rootId);
        if (root == objectById_.end()) Fail("root object " + std::to_string(rootId) + " missing");
        doc_.root = root->second;
        return std::move(doc_);
    }

  private:
    struct Pending {
        int32_t object;
        // Position in the stored `values`, where a run of nulls takes one place; it is not the
        // element number in the array.
        size_t value;
        int32_t id;
        size_t at;
    };
    // One record read where a value may stand.
    struct Item {
        Value value;
        int32_t refId = 0;     // a reference still to be resolved
        bool isRun = false;    // a run of nulls (arrays only) ...
        uint32_t nullRun = 0;  // ... of this many
    };

    std::span<const uint8_t> b_;
    size_t pos_ = 0;
    // Object records now open, one inside another; ReadObject raises and lowers it.
    int depth_ = 0;
    NrbfDocument doc_;
    // Stream id to index in the document's objects. Indices are kept rather than pointers because
    // that vector moves as it grows.
    std::unordered_map<int32_t, int32_t> objectById_;
    std::unordered_map<int32_t, int32_t> libraryById_;
    std::vector<Pending> pending_;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + " at offset " + std::to_string(pos_));
    }
    size_t Left() const { return b_.size() - pos_; }
    void Need(size_t n) const {
        // Comparing with what is left, instead of adding n to pos_, cannot overflow. Since every
        // read checks here before it advances, pos_ never passes the end and Left never wraps.
        if (Left() < n) Fail("unexpected end of stream");
    }
    uint8_t U8() {
        Need(1);
        return b_[pos_++];
    }
    uint64_t Raw(size_t n) {
        Need(n);
        uint64_t v = 0;
        // Lowest byte first: 01 02 00 00 reads as 0x0201, or 513. Callers ask for at most 8 bytes.
        for (size_t i = 0; i < n; ++i) v |= uint64_t(b_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    int32_t I32() { return int32_t(uint32_t(Raw(4))); }
    int32_t Count() {
        int32_t n = I32();
        if (n < 0) Fail("negative count");
        return n;
    }

    // A string with its byte length in front, seven bits to a byte, lowest group first, the top
    // bit saying that another byte follows. AC 02 is 0x2C + (2 << 7) = 300.
    std::string Lps() {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t c = U8();
            // The fifth byte may add only three bits, which keeps the length below 2^31. The mask
            // also covers the continuation bit, so the loop ends here at the latest.
            if (shift == 28 && (c & 0xF8)) Fail("string length out of range");
            len |= uint32_t(c & 0x7F) << shift;
            if (!(c & 0x80)) break;
        }
        // Checked before the text is copied, so a false length cannot cause a large allocation.
        Need(len);
        std::string s = SanitizeUtf8(b_.data() + pos_, len);
        pos_ += len;
        return s;
    }

    static bool IsObjectRecord(uint8_t rt) {
        // The records that define an object with an id of its own; codes 8 to 14 are values,
        // nulls, libraries and the end mark.
        return (rt >= kClassWithId && rt <= kBinaryArray) ||
               (rt >= kArraySinglePrimitive && rt <= kArraySingleString);
    }

    void ReadLibrary() {
        int32_t id = I32();
        std::string name = Lps();
        if (libraryById_.count(id)) Fail("library " + std::to_string(id) + " defined twice");
        doc_.libraries.push_back(std::move(name));
        libraryById_[id] = int32_t(doc_.libraries.size() - 1);
    }
    int32_t Library(int32_t id) const {
        auto it = libraryById_.find(id);
        if (it == libraryById_.end()) Fail("unknown library " + std::to_string(id));
        return it->second;
    }

    // Adds an empty object and files its id at once, before its contents are read, so that an
    // object inside it can already name its class. Id 0 is refused because Item uses 0 for "no
    // reference".
    int32_t NewObject(ObjectKind kind, int32_t id) {
        if (id == 0) Fail("object id 0");
        if (objectById_.count(id)) Fail("object " + std::to_string(id) + " defined twice");
        Object o;
        o.kind = kind;
        o.id = id;
        // Ids of value records are negative.
        o.valueType = id < 0;
        int32_t index = doc_.AddObject(std::move(o));
        objectById_[id] = index;
        return index;
    }

    NrbfPrimitive PrimitiveCode() {
        uint8_t t = U8();
        if (!ValidPrimitive(t)) Fail("bad primitive type " + std::to_string(t));
        return NrbfPrimitive(t);
    }

    TypeInfo AdditionalInfo(NrbfBinaryType binary) {
        TypeInfo t;
        t.binary = binary;
        switch (binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                t.primitive = PrimitiveCode();
                break;
            case NrbfBinaryType::SystemClass:
                t.className = Lps();
                break;
            case NrbfBinaryType::Class:
                t.className = Lps();
                t.library = Library(I32());
                break;
            // The other kinds have no further bytes in the stream.
            default:
                break;
        }
        return t;
    }
    NrbfBinaryType BinaryTypeCode() {
        uint8_t t = U8();
        if (t > 7) Fail("bad member type " + std::to_string(t));
        return NrbfBinaryType(t);
    }

    Value Primitive(NrbfPrimitive t) {
        switch (t) {
            case NrbfPrimitive::Char: {
                // One UTF-16 unit: a well-formed UTF-8 character of one to three bytes.
                const uint8_t lead = U8();
                // Leads from 0xF0 up are refused: a four-byte character needs two UTF-16 units and
                // a Char is one.
                const size_t len = lead < 0x80                      ? 1
                                   : (lead >= 0xC2 && lead <= 0xDF) ? 2
                                   : (lead >= 0xE0 && lead <= 0xEF) ? 3
                                                                    : 0;
                if (len == 0) Fail("bad Char");
                // Steps back onto the lead byte, so that the length check and the copy cover the
                // whole character.
                pos_ -= 1;
                Need(len);
                std::string c(reinterpret_cast<const char*>(b_.data() + pos_), len);
                // Sanitizing changes only ill-formed text, so any difference means the bytes were
                // no valid character.
                if (SanitizeUtf8(b_.data() + pos_, len) != c) Fail("bad Char");
                doc_.texts.push_back(std::move(c));
                pos_ += len;
                // The payload bits stay 0; the character is found through `object`, which here
                // indexes `texts`.
                Value v = Value::Bits(t, 0);
                v.object = int32_t(doc_.texts.size() - 1);
                return v;
            }
            case NrbfPrimitive::Decimal: {
                // Kept as the text the stream gives, without conversion to a number.
                doc_.texts.push_back(Lps());
                Value v = Value::Bits(t, 0);
                v.object = int32_t(doc_.texts.size() - 1);
                return v;
            }
            case NrbfPrimitive::Boolean:
                // Any non-zero byte is stored as 1.
                return Value::Boolean(U8() != 0);
            default:
                return Value::Bits(t, Raw(PrimitiveSize(t)));
        }
    }

    // Reads the record at a place where a value stands: a member of a class without a primitive
    // type, or an element of an array of objects.
    Item ReadItem(bool inArray) {
        for (;;) {
            uint8_t rt = U8();
            Item item;
            switch (rt) {
                case kBinaryLibrary:
                    ReadLibrary();
                    // A library may be defined just before the object that needs it. It is no
                    // value itself, so the loop goes on to the next record.
                    continue;
                case kObjectNull:
                    return item;
                case kMemberReference:
                    item.refId = I32();
                    if (item.refId == 0) Fail("reference to object 0");
                    return item;
                case kMemberPrimitiveTyped:
                    item.value = Primitive(PrimitiveCode());
                    return item;
                case kObjectNullMultiple256:
                case kObjectNullMultiple:
                    // Each class member has exactly one slot, so a run has nowhere to go there.
                    if (!inArray) Fail("null run outside an array");
                    item.isRun = true;
                    // The short form has a one-byte count, the long form four bytes.
                    item.nullRun = rt == kObjectNullMultiple256 ? U8() : uint32_t(Count());
                    return item;
                default:
                    if (!IsObjectRecord(rt)) Fail("unexpected record " + std::to_string(rt));
                    item.value = Value::Ref(ReadObject(rt));
                    return item;
            }
        }
    }

    void Store(int32_t object, std::vector<Value>& values, Item&& item) {
        // The slot number is the size before the push below. The value pushed for a reference is
        // null until Run fills it in.
        if (item.refId != 0) pending_.push_back({object, values.size(), item.refId, pos_});
        values.push_back(std::move(item.value));
    }

    int32_t ReadObject(uint8_t rt) {
        // Nested records recurse, so this limit keeps the input from exhausting the call stack.
        // The depth is not restored on a throw, as the parser is then abandoned.
        if (++depth_ > NrbfReader::kMaxDepth) Fail("records nested too deeply");
        int32_t index;
        if (rt == kBinaryObjectString) {
            index = NewObject(ObjectKind::String, I32());
            std::string s = Lps();
            doc_.objects[size_t(index)].text = std::move(s);
        } else if (rt == kBinaryArray || rt >= kArraySinglePrimitive) {
            index = ReadArray(rt);
        } else {
            index = ReadClass(rt);
        }
        --depth_;
        return index;
    }

    int32_t ReadClass(uint8_t rt) {
        int32_t index;
        int32_t layoutIndex;
        // This form has no layout of its own: it names an earlier object and shares the layout of
        // that object's class.
        if (rt == kClassWithId) {
            int32_t id = I32();
            int32_t metadataId = I32();
            auto it = objectById_.find(metadataId);
            if (it == objectById_.end() ||
                doc_.objects[size_t(it->second)].kind != ObjectKind::Class)
                Fail("metadata of unknown class object " + std::to_string(metadataId));
            // Taken before NewObject, whose insertion into the map may invalidate `it`.
            layoutIndex = doc_.objects[size_t(it->second)].layout;
            index = NewObject(ObjectKind::Class, id);
        } else {
            NrbfDocument::ClassLayout layout;
            int32_t id = I32();
            layout.name = Lps();
            int32_t count = Count();
            // Each name takes at least its length byte, so a count above the bytes left cannot be
            // true; refusing it here bounds the reserve below.
            if (size_t(count) > Left()) Fail("member count beyond the stream");
            layout.memberNames.reserve(size_t(count));
            for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(Lps());
            layout.hasTypes =
                rt == kSystemClassWithMembersAndTypes || rt == kClassWithMembersAndTypes;
            if (layout.hasTypes) {
                Need(size_t(count));
                std::vector<NrbfBinaryType> kinds;
                kinds.reserve(size_t(count));
                // The stream lists every member's type code first and the extra details
                // afterwards, so the two need separate loops.
                for (int32_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeCode());
                layout.memberTypes.reserve(size_t(count));
                for (NrbfBinaryType k : kinds) layout.memberTypes.push_back(AdditionalInfo(k));
            } else {
                // The default type is Object, so each member will be read as a record; the list
                // still matches the names in length.
                layout.memberTypes.resize(size_t(count));
            }
            if (rt == kClassWithMembers || rt == kClassWithMembersAndTypes)
                layout.library = Library(I32());
            layoutIndex = doc_.AddLayout(std::move(layout));
            index = NewObject(ObjectKind::Class, id);
        }
        // Set before the members are read, because a nested object may already take its layout
        // from this one.
        doc_.objects[size_t(index)].layout = layoutIndex;

        // The layout may be shared and `doc_` may grow while members are read: copy what the
        // loop needs first.
        const size_t count = doc_.layouts[size_t(layoutIndex)].memberNames.size();
        const bool hasTypes = doc_.layouts[size_t(layoutIndex)].hasTypes;
        // Every member value takes at least one byte.
        if (count > Left()) Fail("members beyond the stream");
        std::vector<Value> values;
        values.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // Looked up again on each turn: a nested class can add a layout and move the vector,
            // leaving an older reference dangling.
            const TypeInfo& t = doc_.layouts[size_t(layoutIndex)].memberTypes[i];
            if (hasTypes && t.binary == NrbfBinaryType::Primitive) {
                NrbfPrimitive p = t.primitive;
                values.push_back(Primitive(p));
            } else {
                Store(index, values, ReadItem(false));
            }
        }
        // The members were gathered aside because nested objects may have moved `objects`
        // meanwhile; the index still holds.
        doc_.objects[size_t(index)].values = std::move(values);
        return index;
    }

    int32_t ReadArray(uint8_t rt) {
        int32_t id = I32();
        // Gathers the array's header, so that the object is added only once the header has been
        // checked.
        Object shape;
        shape.arrayRecord = rt;
        // Element counts beyond this are refused: no standard array holds more.
        constexpr uint64_t kMaxElements = 0x7FFFFFFF;
        uint64_t total = 0;
        if (rt == kBinaryArray) {
            shape.arrayType = U8();
            if (shape.arrayType > 5) Fail("bad array type");
            int32_t rank = Count();
            if (rank < 1 || rank > 32) Fail("bad array rank");
            total = 1;
            for (int32_t i = 0; i < rank; ++i) {
                int32_t len = Count();
                shape.lengths.push_back(len);
                // Capped one above the limit at each step, so the product stays under 2^62 and
                // cannot overflow. 65536 by 65536 is capped at 2^31 and refused below, while a
                // zero length anywhere makes the total 0, an empty array.
                total = std::min<uint64_t>(total * uint64_t(len), kMaxElements + 1);
            }
            if (total > kMaxElements) Fail("array too large");
            if (shape.arrayType >= 3)
                for (int32_t i = 0; i < rank; ++i) shape.lowerBounds.push_back(I32());
            shape.element = AdditionalInfo(BinaryTypeCode());
        } else {
            // The three short forms have one dimension and no lower bound. An array of objects
            // keeps the default element type, Object.
            int32_t len = Count();
            shape.lengths.push_back(len);
            total = uint64_t(len);
            if (rt == kArraySinglePrimitive) {
                shape.element.binary = NrbfBinaryType::Primitive;
                shape.element.primitive = PrimitiveCode();
            } else if (rt == kArraySingleString) {
                shape.element.binary = NrbfBinaryType::String;
            }
        }
        const bool raw = shape.element.binary == NrbfBinaryType::Primitive;
        // Uses the least size of an element: with 40 bytes left, at most 5 doubles can follow.
        // Arrays of records are not held to this, since a few bytes can stand for many nulls.
        if (raw && total > Left() / PrimitiveSize(shape.element.primitive))
            Fail("array longer than the stream");

        int32_t index = NewObject(ObjectKind::Array, id);
        {
            // The reference lives only in this block, as reading elements may move `objects`.
            Object& o = doc_.objects[size_t(index)];
            o.arrayRecord = shape.arrayRecord;
            o.arrayType = shape.arrayType;
            o.lengths = std::move(shape.lengths);
            o.lowerBounds = std::move(shape.lowerBounds);
            o.element = shape.element;
        }
        // Every value kept took at least one byte of the stream, so memory stays in
        // proportion to the input whatever the lengths claim.
        std::vector<Value> values;
        // A claim of 1,000,000 elements with 50 bytes left reserves 50 places.
        values.reserve(size_t(std::min<uint64_t>(total, Left())));
        uint64_t filled = 0;
        while (filled < total) {
            if (raw) {
                // Primitive elements follow one another without record codes.
                values.push_back(Primitive(shape.element.primitive));
                ++filled;
                continue;
            }
            Item item = ReadItem(true);
            if (item.isRun) {
                // filled is below total here, so the subtraction cannot wrap, and a run can at
                // most fill the array exactly.
                if (item.nullRun > total - filled) Fail("null run past the array's end");
                // An empty run adds nothing, but it has used up bytes, so the loop still comes to
                // an end.
                if (item.nullRun == 0) continue;
                // Stored as one value, so `values` may be shorter than the product of the lengths;
                // Value::Count gives the true number.
                values.push_back(Value::NullRun(item.nullRun));
                filled += item.nullRun;
                continue;
            }
            Store(index, values, std::move(item));
            ++filled;
        }
        doc_.objects[size_t(index)].values = std::move(values);
        return index;
    }
};

}  // namespace

NrbfDocument NrbfReader::Read(std::span<const uint8_t> bytes) {
    // A new parser for each call, so nothing carries over between streams. The document holds
    // copies of its texts and does not need the bytes afterwards.
    return Parser(bytes).Run();
}

}  // namespace starsail
