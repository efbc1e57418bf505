// The item file: one line per item, each the six fields of struItemList as 140 decimal digits
// in fixed-width, zero-padded columns, passed through AesEncryptor and ended by a line feed.
// A negative field is a minus sign followed by zero-padded digits in the same width
// ("-000000001"), so every line keeps its columns and reads back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/ShipRecords.h"

namespace starsail {

class ItemFile final {
  public:
    static constexpr size_t kLineLength = 140;

    // The 140 characters of one item. `Value` and `Cond` are rounded to whole numbers, halves
    // away from zero. Throws std::runtime_error when a value does not fit its field.
    static std::string FormatLine(const struItemList& item);
    // The item of one 140-character line; throws std::runtime_error on anything else.
    static struItemList ParseLine(std::string_view line);

    // The whole file's text: every item formatted, enciphered, and ended by a line feed.
    static std::string Compose(const std::vector<struItemList>& items);
    // Deciphers and parses the file's lines in order, handing each item on as soon as it is
    // read; throws std::runtime_error at the first bad line (items before it were handed on).
    static void Parse(std::string_view text,
                      const std::function<void(const struItemList&)>& onItem);
    static std::vector<struItemList> ParseAll(std::string_view text);
};

}  // namespace starsail
