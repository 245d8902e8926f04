#pragma once

#include <string>
#include <string_view>

namespace hoplark {

/// What the game uploads for one e-mail address or phone number of the player's address book, and what the backend
/// matches against the players it knows: never the value itself. 24 lower-case hex digits: the head of the SHA-1 of
/// the value lower-cased and trimmed, so that "Ann@Park.com " and "ann@park.com" are one contact, while "+1 555 0100"
/// and "5550100" stay two.
std::string ContactHash(std::string_view value);

}  // namespace hoplark
