/*
 * Converts colours to six hexadecimal digits and back, one pair per channel; alpha is not written.
 */
#include "core/text/HexColor.h"

#include <fmt/format.h>
#include <stdexcept>
#include "platform/Strings.h"

namespace hoplark::HexColor {

namespace {

int ToByte(float channel) {
    // The comparison is false for NaN too, which therefore becomes 0. A channel of 0.2 gives 51,
    // written as "33".
    return channel > 0 ? RoundToInt(Clamp01(channel) * 255) : 0;
}

float ToChannel(std::string_view pair) {
    const std::string_view digits = Strings::Trim(pair);
    unsigned byte = 0;
    // Parsing must reach the end of the pair, so "1G" is refused instead of being read as 1.
    if (digits.empty() || std::from_chars(digits.begin(), digits.end(), byte, 16).ptr != digits.end()) {
        throw std::invalid_argument(fmt::format("'{}' is not a hexadecimal number", pair));
    }
    return static_cast<float>(byte) / 255;
}

}  // namespace

std::string ColorToHex(Color col) {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(col.r), ToByte(col.g), ToByte(col.b));
}

Color HexToColor(std::string_view hex) {
    if (hex.size() != 6) return Color::White();
    return {ToChannel(hex.substr(0, 2)), ToChannel(hex.substr(2, 2)), ToChannel(hex.substr(4, 2)), 0};
}

}  // namespace hoplark::HexColor
