/*
 * Wraps OpenSSL's digests, keyed digests, random source and Base64 for bytes held in strings, and
 * adds hex. The digests and random bytes throw std::runtime_error when the library fails, while
 * text that cannot be decoded gives nothing. Digests come back as raw bytes, not as hex.
 */
#include "platform/Crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>

namespace hoplark::Crypto {
namespace {

// An empty view may hold a null pointer; the literal gives the library a real address to go with
// the length 0.
const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    // The library writes straight into the string, so it needs its full size beforehand: 20 bytes
    // for SHA-1, 32 for SHA-256.
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr)) {
        throw std::runtime_error("cannot compute a digest");
    }
    return digest;
}

std::string Hmac(const EVP_MD* kind, std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!HMAC(kind, In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(digest), nullptr)) {
        throw std::runtime_error("cannot compute a keyed digest");
    }
    return digest;
}

}  // namespace

std::string Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha1(std::string_view key, std::string_view bytes) {
    return Hmac(EVP_sha1(), key, bytes);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    return Hmac(EVP_sha256(), key, bytes);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("no secure random source");
    return bytes;
}

// For equal lengths the time taken does not tell where the first difference lies, as an ordinary
// comparison's would.
bool SecretsEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string ToHex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        unsigned char byte = 0;
        // Both characters must be used up: "4g" parses as 4 but stops after one.
        if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, and one for the zero that the encoder appends:
    // 5 bytes need 8 + 1, and the resize then drops the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
    // The decoder counts padding as zero bytes: "TQ==" gives size 3 and padding 1 + 1 = 2, which
    // leaves one byte. Its -1 for a failure is below any padding.
    const int padding = text.ends_with("==") + text.ends_with('=');
    if (size < padding) return std::nullopt;
    bytes.resize(size - padding);
    // The decoder lets blanks and misplaced padding through.
    if (ToBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace hoplark::Crypto
