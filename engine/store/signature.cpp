/*
 * Turns a key and a message into a hexadecimal SHA-256 authentication code through OpenSSL, and
 * compares two such texts without stopping at the first difference.
 */
#include "engine/store/signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine {

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty key still needs a valid pointer.
    static const unsigned char kNothing = 0;
    const void* keyData = key.empty() ? &kNothing : static_cast<const void*>(key.data());
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    if (!HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()),
              message.empty() ? &kNothing : data, message.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    // The high half of a byte goes first, so 0xA3 becomes "a3".
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    return text;
}

bool SameSignature(std::string_view a, std::string_view b) {
    // Sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both sides. Letter
    // case counts: "A3" does not match "a3".
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
