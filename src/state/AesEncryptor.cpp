/*
 * Turns one text into an enciphered Base64 line and back through OpenSSL's EVP calls. Encrypt puts
 * the random vector and the cipher blocks into one buffer and encodes the whole; Decrypt decodes
 * first, takes the vector off the front and deciphers the rest. Both look at
 * ClsData::G_EncryptFlag and then fetch the key anew at each call, so a line has to be read under
 * the flag value and key it was written with.
 */
#include "state/AesEncryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "state/ClsData.h"
#include "state/Config.h"

namespace starsail {

namespace {

// Lets the unique_ptr below release the context when a later cipher step throws.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// The cipher call takes the key as a bare pointer without a length, so a short text has to be
// refused here. Of a 20-byte text the last 4 bytes are ignored.
std::string Key() {
    std::string key = AesEncryptor::keyString();
    if (key.size() < 16) throw std::runtime_error("item-file key is shorter than 16 bytes");
    key.resize(16);
    return key;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

bool IsBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string AesEncryptor::keyString() {
    return Config::Get().ItemKey();
}

std::string AesEncryptor::Base64Encode(std::string_view bytes) {
    // Four characters for each started group of 3 bytes, plus one for the NUL that EVP_EncodeBlock
    // writes: 17 bytes need 4 * 6 + 1 = 25, cut to 24 below.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::string AesEncryptor::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::runtime_error("Base64 text of a bad length");
    // Counts the '=' signs, 0 to 2. "QQ==" decodes to 3 bytes, of which the last 2 are dropped at
    // the end.
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Padding may stand only in the last two places: among 8 characters index 5 fails,
            // since 5 + 2 < 8, and index 6 passes.
            if (i + 2 < text.size()) throw std::runtime_error("Base64 padding inside the text");
            ++pad;
        } else if (!IsBase64(c) || pad) {
            // Also reached by a letter that follows padding, as in "AB=C".
            throw std::runtime_error("not Base64");
        }
    }
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                  int(text.size()));
    if (n < 0) throw std::runtime_error("not Base64");
    // The block decoder counts the padding as zero bytes.
    out.resize(size_t(n) - pad);
    return out;
}

std::string AesEncryptor::Encrypt(std::string_view text) {
    if (!ClsData::G_EncryptFlag) return std::string(text);
    const std::string key = Key();
    unsigned char iv[IvLength];
    if (RAND_bytes(iv, IvLength) != 1) throw std::runtime_error("no random bytes");
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), iv) != 1)
        throw std::runtime_error("cipher set-up failed");
    // PKCS#7 adds 1 to 16 bytes, so a text of 16 bytes becomes 32, and 48 with the vector.
    std::string out(IvLength + text.size() + 16, '\0');
    std::copy(iv, iv + IvLength, out.begin());
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + IvLength;
    int len = 0, fin = 0;
    if (EVP_EncryptUpdate(ctx.get(), dst, &len, Bytes(text), int(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), dst + len, &fin) != 1)
        throw std::runtime_error("encryption failed");
    out.resize(size_t(IvLength + len + fin));
    return Base64Encode(out);
}

std::string AesEncryptor::Decrypt(std::string_view text) {
    if (!ClsData::G_EncryptFlag) return std::string(text);
    const std::string key = Key();
    const std::string raw = Base64Decode(text);
    // Even an empty text is padded to one full block, so 32 bytes is the least a line can hold.
    if (raw.size() < size_t(IvLength) + 16 || (raw.size() - IvLength) % 16 != 0)
        throw std::runtime_error("cipher text of a bad length");
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(raw)) != 1)
        throw std::runtime_error("cipher set-up failed");
    const std::string_view body = std::string_view(raw).substr(IvLength);
    // EVP_DecryptUpdate may ask for one block of room beyond its input.
    std::string out(body.size() + 16, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int len = 0, fin = 0;
    if (EVP_DecryptUpdate(ctx.get(), dst, &len, Bytes(body), int(body.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), dst + len, &fin) != 1)
        throw std::runtime_error("bad padding: wrong key or damaged line");
    out.resize(size_t(len + fin));
    return out;
}

}  // namespace starsail
