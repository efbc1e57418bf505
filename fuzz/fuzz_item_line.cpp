// Fuzzes the item file's line reader: the input as a plain line, as an enciphered line, and as
// a whole file without the cipher. Each either reads or throws std::runtime_error; a line that
// reads and can be written again must read back to the same item.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/AesEncryptor.h"
#include "state/ClsData.h"
#include "state/ItemFile.h"

namespace {

using namespace starsail;

void Check(const struItemList& item) {
    std::string line;
    try {
        line = ItemFile::FormatLine(item);
    } catch (const std::runtime_error&) {
        return;  // a value too wide for its columns
    }
    if (line.size() != ItemFile::kLineLength || !(ItemFile::ParseLine(line) == item))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Check(ItemFile::ParseLine(text));
    } catch (const std::runtime_error&) {
    }
    ClsData::G_EncryptFlag = true;
    try {
        Check(ItemFile::ParseLine(AesEncryptor::Decrypt(text)));
    } catch (const std::runtime_error&) {
    }
    ClsData::G_EncryptFlag = false;
    try {
        ItemFile::Parse(text, Check);
    } catch (const std::runtime_error&) {
    }
    ClsData::G_EncryptFlag = true;
    return 0;
}
