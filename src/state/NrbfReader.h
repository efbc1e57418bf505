// Reads one binary-serialized stream into an NrbfDocument. The reader follows the format's
// records and references (shared strings, null runs, metadata reuse, objects written after the
// object that refers to them) and accepts any library name. It checks every length against the
// bytes that are left before it allocates, caps nesting, and never allocates more element slots
// than the stream has bytes; any fault throws std::runtime_error naming the offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "state/NrbfDocument.h"

namespace starsail {

class NrbfReader final {
  public:
    // Inline records nested deeper than this are refused (a hostile file could otherwise
    // exhaust the stack).
    static constexpr int kMaxDepth = 64;

    static NrbfDocument Read(std::span<const uint8_t> bytes);
};

}  // namespace starsail
