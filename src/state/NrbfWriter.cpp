/*
 * Turns the object table of a document into one byte stream in a single forward pass. Run writes
 * the header and then drains a queue. WriteObject numbers an object and passes it to WriteClass or
 * WriteArray, which send values of a declared primitive type to Primitive and other values to
 * Item. Item goes back into WriteObject for strings and value records, and queues other objects
 * behind a reference, so nesting depth comes from value records alone. The numbers, flags and
 * queue live in a Scratch per thread, which the Emitter constructor resets, so one Emitter serves
 * one write.
 */
#include "state/NrbfWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace starsail {

namespace {

using Value = NrbfDocument::Value;
using TypeInfo = NrbfDocument::TypeInfo;
using Object = NrbfDocument::Object;
using ObjectKind = NrbfDocument::ObjectKind;

// The emitter's bookkeeping, kept from one write to the next so that a save in play allocates
// nothing once the first has been written.
struct Scratch {
    // Indexed like the document's objects. 0 means no number has been given yet; a value record
    // holds the negative number of its latest writing.
    std::vector<int32_t> ids;
    std::vector<bool> written;
    std::vector<bool> open;  // being written now: a value record met again inside itself
    // Indexed like the document's libraries; 0 means the library's record is not in the stream
    // yet.
    std::vector<int32_t> libraryIds;
    std::vector<int32_t> layoutIds;  // id of the first object written with each layout
    std::vector<int32_t> queue;      // objects referenced and not yet written, from queueHead
};

class Emitter final {
  public:
    // Sizes the tables to this document and clears them, so nothing shows through from an earlier
    // document or from a write that threw halfway and left its open flags set.
    Emitter(const NrbfDocument& doc, std::vector<uint8_t>& out, Scratch& s)
        : doc_(doc),
          out_(out),
          ids_(s.ids),
          written_(s.written),
          open_(s.open),
          libraryIds_(s.libraryIds),
          layoutIds_(s.layoutIds),
          queue_(s.queue) {
        out_.clear();
        ids_.assign(doc.objects.size(), 0);
        written_.assign(doc.objects.size(), false);
        open_.assign(doc.objects.size(), false);
        libraryIds_.assign(doc.libraries.size(), 0);
        layoutIds_.assign(doc.layouts.size(), 0);
        queue_.clear();
    }

    void Run() {
        if (doc_.root < 0 || size_t(doc_.root) >= doc_.objects.size())
            throw std::runtime_error("document has no root object");
        // The root takes its number before anything else is written, because the header has to
        // name it.
        ids_[size_t(doc_.root)] = next_++;
        U8(0);
        I32(ids_[size_t(doc_.root)]);
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(doc_.root);
        // The loop goes by index because WriteObject can append to the queue and move its storage.
        // Objects appended on the way are reached by this same loop.
        for (size_t head = 0; head < queue_.size(); ++head) {
            const int32_t o = queue_[head];
            if (!written_[size_t(o)]) WriteObject(o);
        }
        U8(11);
    }

  private:
    const NrbfDocument& doc_;
    std::vector<uint8_t>& out_;
    std::vector<int32_t>& ids_;
    std::vector<bool>& written_;
    std::vector<bool>& open_;
    std::vector<int32_t>& libraryIds_;
    std::vector<int32_t>& layoutIds_;
    std::vector<int32_t>& queue_;
    // One counter serves objects, libraries and value records: after object 1 and library 2, a
    // value record becomes -3 and the next object 4.
    int32_t next_ = 1;

    void U8(uint8_t v) { out_.push_back(v); }
    // Low byte first, whatever the machine's own order: 0x0102 in four bytes gives 02 01 00 00.
    void Raw(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) out_.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { Raw(uint32_t(v), 4); }
    // The byte length goes first, seven bits at a time from the low end, with the top bit set
    // while more follow. A length of 300 gives AC 02: 300 | 0x80 cut to a byte is AC, and 300 >> 7
    // is 2.
    void Lps(const std::string& s) {
        uint32_t n = uint32_t(s.size());
        while (n >= 0x80) {
            U8(uint8_t(n | 0x80));
            n >>= 7;
        }
        U8(uint8_t(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    const Object& Obj(int32_t index) const {
        if (index < 0 || size_t(index) >= doc_.objects.size())
            throw std::runtime_error("value refers to a missing object");
        return doc_.objects[size_t(index)];
    }
    const std::string& Text(const Value& v) const {
        if (v.object < 0 || size_t(v.object) >= doc_.texts.size())
            throw std::runtime_error("primitive refers to a missing text");
        return doc_.texts[size_t(v.object)];
    }

    // The library's id, writing its record first when this is its first use.
    int32_t Library(int32_t lib) {
        if (lib < 0 || size_t(lib) >= doc_.libraries.size())
            throw std::runtime_error("class refers to a missing library");
        // The record goes straight into the output, so a first use in the middle of another record
        // would split that record. WriteClass and WriteArray therefore ask for their libraries
        // before their own first byte.
        if (libraryIds_[size_t(lib)] == 0) {
            libraryIds_[size_t(lib)] = next_++;
            U8(12);
            I32(libraryIds_[size_t(lib)]);
            Lps(doc_.libraries[size_t(lib)]);
        }
        return libraryIds_[size_t(lib)];
    }
    void NeedLibrary(const TypeInfo& t) {
        if (t.binary == NrbfBinaryType::Class) Library(t.library);
    }

    // Writes the bare value with no type tag, since the type already stands in the class metadata,
    // the array header or the tag Item wrote. The check matters because a value of another width
    // would shift everything after it.
    void Primitive(const Value& v, NrbfPrimitive type) {
        if (v.kind != Value::Kind::Primitive || v.primitive != type)
            throw std::runtime_error("primitive member holds a value of another type");
        switch (type) {
            case NrbfPrimitive::Boolean:
            case NrbfPrimitive::Byte:
            case NrbfPrimitive::SByte:
                Raw(v.bits, 1);
                break;
            case NrbfPrimitive::Int16:
            case NrbfPrimitive::UInt16:
                Raw(v.bits, 2);
                break;
            case NrbfPrimitive::Int32:
            case NrbfPrimitive::UInt32:
            case NrbfPrimitive::Single:
                Raw(v.bits, 4);
                break;
            // The text's bytes go out with no length in front, unlike a decimal's text below.
            case NrbfPrimitive::Char: {
                const std::string& s = Text(v);
                out_.insert(out_.end(), s.begin(), s.end());
                break;
            }
            case NrbfPrimitive::Decimal:
                Lps(Text(v));
                break;
            default:
                Raw(v.bits, 8);
                break;
        }
    }

    void TypeCodes(const TypeInfo& t) {
        switch (t.binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                U8(uint8_t(t.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                Lps(t.className);
                break;
            case NrbfBinaryType::Class:
                Lps(t.className);
                // NeedLibrary has already written this library's record, so the call gives back
                // its number and adds nothing here.
                I32(Library(t.library));
                break;
            default:
                break;
        }
    }

    // A value where a record stands: null, a typed primitive, a string or value record in
    // place, or a reference to an object written later.
    void Item(const Value& v) {
        // WriteArray gathers runs before it calls here, so a run arriving at this point stands in
        // a class member, where one value belongs to one name.
        if (v.kind == Value::Kind::NullRun)
            throw std::runtime_error("a run of nulls outside an array");
        if (v.kind == Value::Kind::Null) {
            U8(10);
            return;
        }
        if (v.kind == Value::Kind::Primitive) {
            U8(8);
            U8(uint8_t(v.primitive));
            Primitive(v, v.primitive);
            return;
        }
        const Object& o = Obj(v.object);
        const size_t i = size_t(v.object);
        if (o.kind == ObjectKind::String || o.valueType) {
            // A string is written at the moment it is numbered, so a number means its text is
            // already in the stream and a reference is enough. Value records have no such shortcut
            // and are written out again at each use.
            if (o.kind == ObjectKind::String && ids_[i] != 0) {
                U8(9);
                I32(ids_[i]);
                return;
            }
            WriteObject(v.object);
            return;
        }
        // The object is queued once, at its first mention. Later mentions find the number and
        // repeat the reference, which is also what lets objects that refer to each other end.
        if (ids_[i] == 0) {
            ids_[i] = next_++;
            queue_.push_back(v.object);
        }
        U8(9);
        I32(ids_[i]);
    }

    // Picks the shortest form and resets the run: one null takes 1 byte, 2 to 255 take 2 bytes,
    // and from 256 on the count needs four bytes, 5 in total. A run of 0 writes nothing.
    void Nulls(uint32_t& run) {
        if (run == 1) {
            U8(10);
        } else if (run > 1 && run < 256) {
            U8(13);
            U8(uint8_t(run));
        } else if (run >= 256) {
            U8(14);
            I32(int32_t(run));
        }
        run = 0;
    }

    void WriteObject(int32_t index) {
        const Object& o = doc_.objects[size_t(index)];
        const size_t i = size_t(index);
        // Value records take a fresh negative number each time they are written.
        if (o.valueType && int32_t(i) != doc_.root)
            ids_[i] = -(next_++);
        else if (ids_[i] == 0)
            ids_[i] = next_++;
        written_[i] = true;
        // Strings hold no values and other objects wait in the queue, so an object still open can
        // be met here through value records alone. Without the check the recursion would not end.
        if (open_[i]) throw std::runtime_error("value record contains itself");
        open_[i] = true;
        const int32_t id = ids_[i];

        switch (o.kind) {
            case ObjectKind::String:
                U8(6);
                I32(id);
                Lps(o.text);
                break;
            case ObjectKind::Class:
                WriteClass(o, id);
                break;
            case ObjectKind::Array:
                WriteArray(o, id);
                break;
        }
        open_[i] = false;
    }

    void WriteClass(const Object& o, int32_t id) {
        if (o.layout < 0 || size_t(o.layout) >= doc_.layouts.size())
            throw std::runtime_error("class object without a layout");
        const NrbfDocument::ClassLayout& l = doc_.layouts[size_t(o.layout)];
        // The loop at the end pairs values, names and types by position, so the three counts must
        // agree before anything is written, even for a layout whose types are not written out.
        if (o.values.size() != l.memberNames.size() || l.memberTypes.size() != l.memberNames.size())
            throw std::runtime_error("class " + l.name + " has the wrong number of values");
        int32_t& first = layoutIds_[size_t(o.layout)];
        // The layout's names and types are already in the stream, so the number of the object that
        // carried them stands in for them.
        if (first != 0) {
            U8(1);
            I32(id);
            I32(first);
        } else {
            first = id;
            // This object already has its number, so a library first met here gets a later one
            // although its record comes earlier: root 1, then library 2.
            int32_t lib = l.library >= 0 ? Library(l.library) : 0;
            if (l.hasTypes)
                for (const TypeInfo& t : l.memberTypes) NeedLibrary(t);
            const bool system = l.library < 0;
            U8(l.hasTypes ? (system ? 4 : 5) : (system ? 2 : 3));
            I32(id);
            Lps(l.name);
            I32(int32_t(l.memberNames.size()));
            for (const std::string& n : l.memberNames) Lps(n);
            if (l.hasTypes) {
                // The kinds of the members go out together first, then the extra details of those
                // kinds that have them; the two loops must not be merged.
                for (const TypeInfo& t : l.memberTypes) U8(uint8_t(t.binary));
                for (const TypeInfo& t : l.memberTypes) TypeCodes(t);
            }
            if (!system) I32(lib);
        }
        for (size_t k = 0; k < o.values.size(); ++k) {
            // A member declared primitive is written bare. Other members, and those of a layout
            // without types, go through Item, which tags a primitive with its type.
            if (l.hasTypes && l.memberTypes[k].binary == NrbfBinaryType::Primitive)
                Primitive(o.values[k], l.memberTypes[k].primitive);
            else
                Item(o.values[k]);
        }
    }

    void WriteArray(const Object& o, int32_t id) {
        uint64_t total = 1;
        for (int32_t len : o.lengths) {
            if (len < 0) throw std::runtime_error("negative array length");
            // The cap at 2^32 keeps the product within 64 bits, since a length is below 2^31. A
            // zero length still brings the total to 0 after the cap was reached.
            total = std::min<uint64_t>(total * uint64_t(len), uint64_t(1) << 32);
        }
        if (total > 0x7FFFFFFF) throw std::runtime_error("array too large");
        uint64_t count = 0;
        for (const Value& v : o.values) count += v.Count();
        // Null runs count with their full length: lengths 2 and 3 need 6, which three values and a
        // run of three nulls fill. Without lengths the total would stay 1, hence the separate
        // test.
        if (o.lengths.empty() || total != count)
            throw std::runtime_error("array lengths do not match its elements");
        NeedLibrary(o.element);
        U8(o.arrayRecord);
        I32(id);
        if (o.arrayRecord == NrbfDocument::kBinaryArray) {
            U8(o.arrayType);
            I32(int32_t(o.lengths.size()));
            for (int32_t len : o.lengths) I32(len);
            if (o.arrayType >= 3) {
                if (o.lowerBounds.size() != o.lengths.size())
                    throw std::runtime_error("array bounds do not match its rank");
                for (int32_t b : o.lowerBounds) I32(b);
            }
            U8(uint8_t(o.element.binary));
            TypeCodes(o.element);
        } else {
            if (o.lengths.size() != 1) throw std::runtime_error("single array of another rank");
            I32(o.lengths[0]);
            if (o.arrayRecord == NrbfDocument::kArraySinglePrimitive) {
                if (o.element.binary != NrbfBinaryType::Primitive)
                    throw std::runtime_error("primitive array of another element type");
                U8(uint8_t(o.element.primitive));
            } else if (o.arrayRecord != NrbfDocument::kArraySingleObject &&
                       o.arrayRecord != NrbfDocument::kArraySingleString) {
                throw std::runtime_error("unknown array record");
            }
        }
        // Primitive elements have no form for null, so a null or a run among them makes Primitive
        // throw.
        if (o.element.binary == NrbfBinaryType::Primitive) {
            for (const Value& v : o.values) Primitive(v, o.element.primitive);
            return;
        }
        uint32_t run = 0;
        // Neighbouring nulls and runs are added up before anything is written: a null followed by
        // a run of 3 goes out as one run of 4.
        for (const Value& v : o.values) {
            if (v.kind == Value::Kind::Null || v.kind == Value::Kind::NullRun) {
                run += uint32_t(v.Count());
                continue;
            }
            Nulls(run);
            Item(v);
        }
        // Nulls at the end of the array have no value after them to set off the write.
        Nulls(run);
    }
};

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const NrbfDocument& doc) {
    std::vector<uint8_t> out;
    Write(doc, out);
    return out;
}

// When the document is refused partway, `out` keeps the bytes written so far, so a caller must not
// use it after an exception.
void NrbfWriter::Write(const NrbfDocument& doc, std::vector<uint8_t>& out) {
    static thread_local Scratch scratch;
    Emitter(doc, out, scratch).Run();
}

}  // namespace starsail
