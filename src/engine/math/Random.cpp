/*
 * Every number is drawn from one 64-bit state that `Next` steps and mixes, so a seeded sequence
 * depends on how many draws come before, and adding a draw shifts all later ones.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace hoplark {

uint32_t RandomStream::Next() {
    // SplitMix64: neighbouring seeds give unrelated sequences.
    uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((bits ^ (bits >> 31)) >> 32);
}

float RandomStream::Fraction() {
    return static_cast<float>(Next() >> 8) / (1 << 24);
}

float RandomStream::Range(float low, float high) {
    return low + (high - low) * Fraction();
}

int RandomStream::Range(int low, int high) {
    if (high <= low) return low;
    const auto count = static_cast<uint64_t>(int64_t{high} - low);
    // Scales 32 random bits by `count` and keeps the high half. For 1 up to 7, a draw of 2^31
    // gives 6 / 2 = 3, so 4.
    return static_cast<int>(low + static_cast<int64_t>((Next() * count) >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
    const float angle = Range(0.f, 2 * kPi);
    // The root spreads points evenly by area; a plain fraction would crowd them at the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Fraction());
}

Vec3 RandomStream::OnUnitSphere() {
    const float height = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * kPi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Vec3 RandomStream::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Fraction());
}

RandomStream& Dice() {
    static RandomStream dice;
    return dice;
}

}  // namespace hoplark
