/*
 * Converts between numbers and base 36 text, most significant digit first.
 */
#include "core/text/Base36.h"

#include <stdexcept>
#include "platform/Strings.h"

namespace hoplark::Base36 {

std::string Encode(int64_t input) {
    if (input < 0) throw std::out_of_range("input cannot be negative");
    std::string text;
    // Remainders come out lowest digit first, hence the insertion at the front: 71 gives 'z' (35),
    // then '1', so "1z".
    for (; input != 0; input /= std::ssize(CharList)) text.insert(text.begin(), CharList[input % std::ssize(CharList)]);
    return text;
}

int64_t Decode(std::string_view input) {
    // Unsigned, so that overflow wraps instead of being undefined.
    uint64_t value = 0;
    // "Not found" is -1 in this arithmetic.
    for (const char digit : Strings::Lower(input)) value = value * CharList.size() + CharList.find(digit);
    return static_cast<int64_t>(value);
}

}  // namespace hoplark::Base36
