/*
 * Makes and checks tokens without storing any: whatever `Verify` needs is in the token, the secret
 * and the time.
 */
#include "server/SignInToken.h"

#include <fmt/format.h>

#include "platform/Crypto.h"
#include "platform/Strings.h"

namespace hoplark::SignInToken {

// Hex contains no dot, so an account that has one still yields exactly three pieces.
std::string Make(std::string_view secret, std::string_view account, int64_t expiresMs) {
    const std::string claim = fmt::format("{}.{}", Crypto::ToHex(account), expiresMs);
    return claim + "." + Crypto::ToHex(Crypto::HmacSha256(secret, claim));
}

std::optional<std::string> Verify(std::string_view secret, std::string_view token, int64_t nowMs) {
    const std::vector<std::string> pieces = Strings::Split(token, '.');
    if (secret.empty() || pieces.size() != 3) return std::nullopt;
    const auto account = Crypto::FromHex(pieces[0]);
    const auto expires = Strings::Parse<int64_t>(pieces[1]);
    if (!account || account->empty() || !expires || *expires < nowMs) return std::nullopt;
    // Comparing the whole rebuilt token also refuses other spellings, such as an expiry with
    // leading zeros.
    return Crypto::SecretsEqual(token, Make(secret, *account, *expires)) ? account : std::nullopt;
}

}  // namespace hoplark::SignInToken
