#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Strings.h"

namespace hoplark::Base36 {

// The short text form in which keys, seeds, sequence values and vouchers are stored and sent. It is all in this
// header so that the server can use it without linking the engine.

inline constexpr std::string_view CharList = "0123456789abcdefghijklmnopqrstuvwxyz";

/// 0 is the empty text. Throws std::out_of_range for a negative number.
inline std::string Encode(int64_t input) {
    if (input < 0) throw std::out_of_range("input cannot be negative");
    std::string text;
    for (; input != 0; input /= std::ssize(CharList)) text.insert(text.begin(), CharList[input % std::ssize(CharList)]);
    return text;
}

/// Takes either case and validates nothing: a foreign character counts as -1, and too long a text wraps round.
inline int64_t Decode(std::string_view input) {
    uint64_t value = 0;
    // "Not found" is -1 in this arithmetic.
    for (const char digit : Strings::Lower(input)) value = value * CharList.size() + CharList.find(digit);
    return static_cast<int64_t>(value);
}

}  // namespace hoplark::Base36
