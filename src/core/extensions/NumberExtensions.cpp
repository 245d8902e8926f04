/*
 * Brings angles and other floats into a range by taking remainders.
 */
#include "core/extensions/NumberExtensions.h"

#include <algorithm>

namespace hoplark::FloatExtensions {

float NormalizeAngle(float angle) {
    const float rest = std::fmod(angle, 360.f);
    // The second `fmod` is for tiny negative rests, where adding 360 rounds to 360 itself; `abs`
    // turns -0 into 0.
    return rest < 0 ? std::fmod(rest + 360, 360.f) : std::abs(rest);
}

float ReverseUpDown(float angle) {
    return NormalizeAngle(NormalizeAngle(angle) + 180);
}

float ReverseLeftRight(float angle) {
    return NormalizeAngle(360 - NormalizeAngle(angle));
}

float Wrap(float value, float low, float high) {
    const auto [min, max] = std::minmax(low, high);
    if (min == max) return min;
    const float range = max - min;
    // Between 0 and 10, 23 becomes 3 and -3 becomes 7. Whole multiples stop at the bound they come
    // from: 20 gives 10, and -10 gives 0.
    if (value > max) return max - std::fmod(range - std::fmod(value - max, range), range);
    if (value < min) return min + std::fmod(range - std::fmod(min - value, range), range);
    return value;
}

}  // namespace hoplark::FloatExtensions
