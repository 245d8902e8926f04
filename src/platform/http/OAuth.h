#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Signing a request with OAuth 1.0 and HMAC-SHA1, for a client and for a server that checks it.
namespace hoplark::OAuth {

/// Names and values as they travel, each percent-encoded once.
using Parameters = std::vector<std::pair<std::string, std::string>>;

/// Every byte but letters, digits and "-._~" becomes "%" and two upper-case hex digits.
std::string Encode(std::string_view text);
/// Sorted by name, then value, in byte order, as name=value joined by "&".
std::string Normalize(Parameters parameters);
/// "GET&" + the encoded address + "&" + the encoded normalized parameters. `address` has no query.
std::string BaseString(std::string_view method, std::string_view address, const Parameters& parameters);
/// The encoded consumer secret, "&" and the encoded token secret.
std::string SigningKey(std::string_view consumerSecret, std::string_view tokenSecret);
/// Base64 of the HMAC-SHA1 of the base string under the key.
std::string Sign(std::string_view baseString, std::string_view key);

/// The members of an "Authorization" value "OAuth name="value", ...", still encoded; none for another form.
std::optional<Parameters> ReadAuthorization(std::string_view header);

}  // namespace hoplark::OAuth
