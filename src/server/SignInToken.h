#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// How an account service vouches for a player: "<account>.<expiry>.<signature>", signed with a secret that it shares
/// with the backend.
namespace hoplark::SignInToken {

std::string Make(std::string_view secret, std::string_view account, int64_t expiresMs);
/// The account, if the token is genuine and still valid. With an empty secret none is.
std::optional<std::string> Verify(std::string_view secret, std::string_view token, int64_t nowMs);

}  // namespace hoplark::SignInToken
