// The item file's line cipher: AES-128 in CBC mode with PKCS#7 padding, a fresh random 16-byte
// vector in front of every line, the whole in standard Base64. While ClsData::G_EncryptFlag is
// false both directions hand the text back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace starsail {

class AesEncryptor final {
  public:
    static constexpr int IvLength = 16;
    // Declared size; the key actually used is the first 16 bytes of the key text (AES-128).
    static constexpr int keySize = 256;

    // The key text: the configured item-file key.
    static std::string keyString();

    // Throws std::runtime_error when the key is shorter than 16 bytes or the cipher fails.
    static std::string Encrypt(std::string_view text);
    // Throws std::runtime_error on bad Base64, a short or misaligned cipher text, or bad padding.
    static std::string Decrypt(std::string_view text);

    static std::string Base64Encode(std::string_view bytes);
    // Standard alphabet with "=" padding; anything else throws std::runtime_error.
    static std::string Base64Decode(std::string_view text);
};

}  // namespace starsail
