#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Digests, secrets and their text forms. Digests and random bytes are raw: pass them to `ToHex` or `ToBase64`.
namespace hoplark::Crypto {

std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// Good enough for keys and tokens.
std::string RandomBytes(size_t count);
/// Takes as long wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

/// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
/// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace hoplark::Crypto
