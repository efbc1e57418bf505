// Writes an NrbfDocument as one binary-serialized stream, numbering and ordering the records the
// way a standard binary formatter does: the root is object 1; every object and library takes the
// next number when it is first met; a library record goes just before the first record that
// needs it; a class met again reuses its first object's metadata; strings and value records are
// written where they are met (value records with negative ids), other objects are referenced and
// written after the object being written; runs of nulls in arrays are compressed. Documents read
// from such a stream therefore write back to the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "state/NrbfDocument.h"

namespace starsail {

class NrbfWriter final {
  public:
    // Throws std::runtime_error when the document is not well formed (a primitive member
    // holding something else, an index out of range, element counts that do not match).
    static std::vector<uint8_t> Write(const NrbfDocument& doc);
    // The same into `out`, replacing what it held and keeping its storage.
    static void Write(const NrbfDocument& doc, std::vector<uint8_t>& out);
};

}  // namespace starsail
