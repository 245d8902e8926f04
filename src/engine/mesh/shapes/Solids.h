#pragma once

#include "engine/mesh/shapes/Surface.h"

// The simple shapes of the model language. Each is centred on the origin, and the round ones stand along y.
namespace hoplark {

/// A point of the line that a lathe spins.
struct ProfilePoint {
    Vec2 At;      ///< the distance from the axis, and the height
    Vec2 Normal;  ///< outwards and upwards
};
using Profile = std::vector<ProfilePoint>;

/// Adds part of a circle, between two angles above the horizontal.
void AddArc(Profile& profile, Vec2 centre, float radius, Vec2 degrees, int steps);
/// The profile through points that run from the bottom up: smooth at gentle corners, creased at sharp ones.
Profile ProfileThrough(const std::vector<Vec2>& points);

/// Spins a profile between two yaws. The middle of a picture comes to lie at yaw 0, which is +z.
Surface MakeLathe(const Profile& profile, int sides, Vec2 sweep);
/// `steps` is the number of facets round each rounded edge.
Surface MakeBox(Vec3 size, float rounding, int steps);
/// Lies flat, facing up.
Surface MakeSheet(Vec2 size, glm::ivec2 cells);
/// Each point of the path has the tube's radius there as its fourth part. `capSteps` rings round off each end.
Surface MakeTube(const std::vector<Vec4>& path, int sides, int capSteps);

/// A curve that flows through the points, with `steps` pieces between each two.
std::vector<Vec4> SmoothPath(const std::vector<Vec4>& points, int steps);

}  // namespace hoplark
