#pragma once

#include <array>

#include "core/RunningGame.h"

namespace hoplark {

/// Runs its node round a smooth loop through waypoints, for as long as a mini-game runs unpaused.
class FollowClosedSpline : public Component {
public:
    std::vector<Ref<Node>> WayPoints;  ///< their places are read once
    float Speed = 1;                   ///< loops per second
    bool AlignToPath = true;
    bool FlipLookAt = false;
    float Angle = -90;  ///< degrees about `Axis`, added after aligning
    Vec3 Axis{1, 0, 0};
    bool AutoUpdate = true;  ///< places the node, rather than only working out where it should be
    int StepCount = 10;      ///< lines per segment in the debug drawing
    Vec3 SavedPosition{0};
    Quat SavedRotation = kNoRotation;

    static void Describe(Schema<FollowClosedSpline>& type);

    float NormalizedPosition() const { return _normalizedPosition; }
    void SetNormalizedPosition(float position);
    const std::vector<Vec3>& WayPointVectors();

    /// The index counts segments, and 0 lies on the second waypoint.
    Vec3 EvaluateTransformSplinePosition(float glidingIndex);
    Vec3 EvaluateTransformSplinePosition(float glidingIndex, std::array<int, 4>& indices);
    Vec3 CatmulRom(int p0, int p1, int p2, int p3, float t);
    static Vec3 CatmulRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

    /// Debug drawing, for a GUI hook.
    void DrawSplineSegment(int index) { DrawSplineSegment(index, WayPointVectors()); }
    void DrawSplineSegment(int index, const std::vector<Vec3>& points) const;
    static void DrawLine(const Mat4& matrix, Vec3 a, Vec3 b);

    void OnFrame() override;

private:
    std::vector<Vec3> _wayPointVectors;
    float _normalizedPosition = 0;
    RunningGameRef _gameController;
};

}  // namespace hoplark
