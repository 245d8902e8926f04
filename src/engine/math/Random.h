#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace hoplark {

/// A sequence of random numbers that the same seed repeats on every machine. Not for secrets.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : state_(seed) {}

    uint32_t Next();
    /// In [0, 1).
    float Fraction();
    float Range(float low, float high);
    /// From `low` up to but not including `high`; `low` when there is nothing between them.
    int Range(int low, int high);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    uint64_t state_;
};

/// The game's dice, for the main thread. Each world seeds them anew. What only decorates (sparks, say) keeps a stream
/// of its own, so that adding an effect does not change a seeded game.
RandomStream& Dice();

}  // namespace hoplark
