#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace hoplark {

struct NavigationPath {
    std::vector<Vec3> Corners;  ///< from the start to the end, both included
    bool IsComplete = false;    ///< false when it only gets as near to the goal as it can
};

/// Questions about where one can walk, answered by the live `NavigationSurface`s.
namespace Navigation {

/// How far from walkable ground a point may lie and still count as being there.
inline constexpr float kReach = 3;

std::optional<Vec3> NearestPoint(Vec3 point, float reach = kReach);
/// Nothing when either end is out of reach of the ground.
std::optional<NavigationPath> FindPath(Vec3 from, Vec3 to);
/// Where a straight walk ends that slides along the edges it meets. For short ways, such as one frame's.
std::optional<Vec3> Slide(Vec3 from, Vec3 to);

}  // namespace Navigation
}  // namespace hoplark
