// Builds binary-serialized streams byte by byte, for tests of streams no serializer writes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace starsail::testing {

class StreamBuilder final {
  public:
    StreamBuilder& U8(uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    StreamBuilder& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b_.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& Raw(std::initializer_list<uint8_t> bytes) {
        b_.insert(b_.end(), bytes);
        return *this;
    }
    StreamBuilder& Raw(const std::vector<uint8_t>& bytes) {
        b_.insert(b_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A length-prefixed string (lengths below 128).
    StreamBuilder& Str(std::string_view s) {
        b_.push_back(uint8_t(s.size()));
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    // The header record: root 1, header -1, version 1.0.
    StreamBuilder& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    // The message end; returns the stream.
    std::vector<uint8_t> End() {
        U8(11);
        return b_;
    }
    std::vector<uint8_t> Bytes() const { return b_; }

  private:
    std::vector<uint8_t> b_;
};

}  // namespace starsail::testing
