/*
 * Moves a node round a closed Catmull-Rom curve. Each unpaused frame advances a loop fraction
 * between 0 and 1; multiplied by the number of waypoints it becomes a gliding index, whose whole
 * part picks four neighbouring points and whose remainder is the place between the middle two. The
 * points come from a cache that is filled at the first use.
 */
#include "core/motion/FollowClosedSpline.h"

#include <cmath>

#include "core/cameras/WorldLine.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void FollowClosedSpline::Describe(Schema<FollowClosedSpline>& type) {
    type.Field("WayPoints", &FollowClosedSpline::WayPoints)
        .Field("Speed", &FollowClosedSpline::Speed)
        .Field("AlignToPath", &FollowClosedSpline::AlignToPath)
        .Field("FlipLookAt", &FollowClosedSpline::FlipLookAt)
        .Field("Angle", &FollowClosedSpline::Angle)
        .Field("Axis", &FollowClosedSpline::Axis)
        .Field("AutoUpdate", &FollowClosedSpline::AutoUpdate)
        .Field("StepCount", &FollowClosedSpline::StepCount)
        .Field("SavedPosition", &FollowClosedSpline::SavedPosition)
        .Field("SavedRotation", &FollowClosedSpline::SavedRotation)
        .Action("SetNormalizedPosition", &FollowClosedSpline::SetNormalizedPosition);
}

void FollowClosedSpline::SetNormalizedPosition(float position) {
    // Dropping the whole part closes the loop: 1.25 becomes 0.25, and 1 becomes 0, which is the
    // same place on the curve.
    _normalizedPosition = Clamp01(position - std::trunc(position));
}

const std::vector<Vec3>& FollowClosedSpline::WayPointVectors() {
    // Missing waypoints are skipped, so the number of segments follows this list and not
    // `WayPoints`. While no waypoint is usable the list stays empty, and each call tries again.
    if (_wayPointVectors.empty()) {
        for (const Ref<Node>& point : WayPoints) {
            if (point) _wayPointVectors.push_back(point->Position());
        }
    }
    return _wayPointVectors;
}

Vec3 FollowClosedSpline::EvaluateTransformSplinePosition(float glidingIndex) {
    std::array<int, 4> indices{};
    return EvaluateTransformSplinePosition(glidingIndex, indices);
}

Vec3 FollowClosedSpline::EvaluateTransformSplinePosition(float glidingIndex, std::array<int, 4>& indices) {
    const int count = static_cast<int>(WayPointVectors().size());
    indices = {};
    if (count == 0) return Vec3(0);
    const float segment = std::floor(glidingIndex);
    // The remainder of a negative index is negative, and adding `count` lifts it back into range:
    // with 5 points, index -1 gives 4, 0, 1, 2. With fewer than four points some indices repeat.
    for (int i = 0; i < 4; ++i) indices[i] = (static_cast<int>(segment) % count + count + i) % count;
    return CatmulRom(indices[0], indices[1], indices[2], indices[3], glidingIndex - segment);
}

Vec3 FollowClosedSpline::CatmulRom(int p0, int p1, int p2, int p3, float t) {
    const std::vector<Vec3>& points = WayPointVectors();
    return CatmulRom(points.at(p0), points.at(p1), points.at(p2), points.at(p3), t);
}

Vec3 FollowClosedSpline::CatmulRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // At t = 0 the sum comes to p1 and at t = 1 to p2. The outer points only shape the bend, so
    // that neighbouring segments meet in the same direction.
    const Vec3 square = 2.f * p0 - 5.f * p1 + 4.f * p2 - p3, cube = -p0 + 3.f * p1 - 3.f * p2 + p3;
    return 0.5f * (2.f * p1 + t * (p2 - p0 + t * (square + t * cube)));
}

void FollowClosedSpline::DrawSplineSegment(int index, const std::vector<Vec3>& points) const {
    if (points.empty()) return;
    const auto point = [&](int offset) { return points[(index + offset) % points.size()]; };
    const auto sample = [&](int step) {
        return CatmulRom(point(0), point(1), point(2), point(3), static_cast<float>(step) / StepCount);
    };
    for (int step = 0; step < StepCount; ++step) DrawWorldLine(sample(step), sample(step + 1));
}

// The fourth component of 1 lets the matrix's translation act on the points.
void FollowClosedSpline::DrawLine(const Mat4& matrix, Vec3 a, Vec3 b) {
    DrawWorldLine(Vec3(matrix * Vec4(a, 1)), Vec3(matrix * Vec4(b, 1)));
}

void FollowClosedSpline::OnFrame() {
    const RunningGame* game = _gameController.Find();
    if (!game || WayPointVectors().empty()) return;
    if (!game->IsPaused()) SetNormalizedPosition(_normalizedPosition + Time::Delta() * Speed);
    // With 8 waypoints, a position of 0.5 gives index 4, which lies on `points[5]`, since a
    // segment starts at its second index.
    SavedPosition = EvaluateTransformSplinePosition(_normalizedPosition * WayPointVectors().size());

    // Standing still it has no direction, and keeps the one it had.
    const Vec3 forward = Normalized(SavedPosition - Owner().Position());
    if (AlignToPath && forward != Vec3(0) && !game->IsPaused()) {
        SavedRotation = LookRotation(FlipLookAt ? -forward : forward) * AngleAxis(Angle, Axis);
    }
    if (!AutoUpdate) return;
    Owner().SetPosition(SavedPosition);
    Owner().SetRotation(SavedRotation);
}

}  // namespace hoplark
