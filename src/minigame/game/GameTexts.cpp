/*
 * Turns times, scores and plain numbers into HUD text.
 */
#include "minigame/game/GameTexts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace hoplark::GameTexts {

std::string Clock(float seconds) {
    // Whole milliseconds first, so that 0.29 s, held as 0.28999..., still shows 29 hundredths.
    const auto milliseconds = static_cast<int64_t>(std::llround(std::max(0.0, static_cast<double>(seconds)) * 1000));
    // 3725.5 s is 62 whole minutes, shown as 2, then 5 seconds and 50 hundredths: "02:05:50".
    const int64_t minutes = milliseconds / 60000 % 60;
    const int64_t wholeSeconds = milliseconds / 1000 % 60;
    const int64_t hundredths = milliseconds % 1000 / 10;
    return fmt::format("{:02}:{:02}:{:02}", minutes, wholeSeconds, hundredths);
}

std::string Score(float score, std::string_view format) {
    const auto places = static_cast<int>(std::count(format.begin(), format.end(), '0'));
    const auto whole = static_cast<int64_t>(std::round(static_cast<double>(score)));
    // The sign goes in front of the padding and takes none of its places: -5 in "000" reads
    // "-005".
    if (whole < 0) return fmt::format("-{:0{}}", -whole, std::max(places, 1));
    // A format without a 0 still counts as one place.
    return fmt::format("{:0{}}", whole, std::max(places, 1));
}

std::string Short(float number) {
    return fmt::format("{}", number);
}

}  // namespace hoplark::GameTexts
