/*
 * Builds OAuth 1.0 signatures and takes apart the header that carries them. Normalize feeds
 * BaseString, and Sign combines its result with that of SigningKey; a server can repeat these
 * steps on the members from ReadAuthorization and compare.
 */
#include "platform/http/OAuth.h"

#include <algorithm>

#include "platform/Crypto.h"
#include "platform/Strings.h"
#include "platform/http/Url.h"

namespace hoplark::OAuth {

std::string Encode(std::string_view text) {
    return Url::Escape(text);
}

std::string Normalize(Parameters parameters) {
    // Sorts its own copy: b=2, a=3, a=1 become "a=1&a=3&b=2".
    std::ranges::sort(parameters);
    std::string joined;
    for (const auto& [name, value] : parameters) joined += (joined.empty() ? "" : "&") + name + "=" + value;
    return joined;
}

std::string BaseString(std::string_view method, std::string_view address, const Parameters& parameters) {
    // Parameters arrive encoded and are encoded again as a whole: "a b" travels as "a%20b" and
    // appears here as "a%2520b".
    return std::string(method) + "&" + Encode(address) + "&" + Encode(Normalize(parameters));
}

std::string SigningKey(std::string_view consumerSecret, std::string_view tokenSecret) {
    // The "&" stays even when there is no token secret.
    return Encode(consumerSecret) + "&" + Encode(tokenSecret);
}

std::string Sign(std::string_view baseString, std::string_view key) {
    return Crypto::ToBase64(Crypto::HmacSha1(key, baseString));
}

std::optional<Parameters> ReadAuthorization(std::string_view header) {
    constexpr std::string_view kScheme = "OAuth ";
    if (!header.starts_with(kScheme)) return std::nullopt;
    Parameters members;
    for (std::string_view entry : Strings::Split(header.substr(kScheme.size()), ',')) {
        entry = Strings::Trim(entry);
        const size_t equals = entry.find('=');
        if (equals == entry.npos) return std::nullopt;
        std::string_view value = entry.substr(equals + 1);
        // The length check keeps a lone quote from passing as both opening and closing one. One
        // malformed member rejects the whole header.
        if (value.size() < 2 || !value.starts_with('"') || !value.ends_with('"')) return std::nullopt;
        members.emplace_back(std::string(Strings::Trim(entry.substr(0, equals))),
                             std::string(value.substr(1, value.size() - 2)));
    }
    return members;
}

}  // namespace hoplark::OAuth
