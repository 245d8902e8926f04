#pragma once

#include <string>
#include <string_view>

/// Between the bytes that the game keeps its texts in and the characters that a player counts.
namespace hoplark::Utf8 {

/// Each byte that is no part of a sound sequence becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

}  // namespace hoplark::Utf8
