#pragma once

#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace hoplark {

/// The curve through every point in turn, with `between` points added between each two. The open ends are steered by
/// points mirrored beyond the first and the last.
std::vector<Vec3> CatmullRom(std::span<const Vec3> points, int between);

/// Points every `step` along the polyline from its start, up to but not including its end.
std::vector<Vec3> Resample(std::span<const Vec3> points, float step);

}  // namespace hoplark
