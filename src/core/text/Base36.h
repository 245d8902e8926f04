#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hoplark::Base36 {

// The short text form in which keys, seeds, sequence values and vouchers are stored and sent.

inline constexpr std::string_view CharList = "0123456789abcdefghijklmnopqrstuvwxyz";

/// 0 is the empty text. Throws std::out_of_range for a negative number.
std::string Encode(int64_t input);
/// Takes either case and validates nothing: a foreign character counts as -1, and too long a text wraps round.
int64_t Decode(std::string_view input);

}  // namespace hoplark::Base36
