#pragma once

#include <functional>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace hoplark {

class PointOfInterest;

/// The points of interest that one height of the third-person camera heeds: they are this node's children, and the
/// collection finds the one nearest to the followed avatar.
class PointOfInterestCollection : public DebugBehaviour {
public:
    static constexpr hoplark::Color kColor{1, 0, 0, 1};
    static constexpr hoplark::Color kClosestColor{1, 0.9215686f, 0.0156863f, 1};

    // How the points show as gizmos: lines of sight in `Color`, the closest one's in `ClosestColor`.
    hoplark::Color Color = kColor;
    hoplark::Color ClosestColor = kClosestColor;
    bool ShowInfluenceSphereOnAll = false;  ///< every point's detection range shows, not only the one in range
    /// Where the followed avatar stands; the camera rig fills it in.
    std::function<Vec3()> TargetCallback;

    static void Describe(Schema<PointOfInterestCollection>& type);

    /// Found once, and again whenever a point has gone or the children no longer match in number.
    const std::vector<Ref<PointOfInterest>>& PointsOfInterest();
    /// That of `TargetCallback`, or zero without one.
    Vec3 TargetPosition() const;
    /// The point nearest to `position` (the first on a tie), flagged as closest, and as in range when strictly
    /// within its `DetectionRange`; none without points, with `distance` the largest float.
    Ref<PointOfInterest> GetClosestPointOfInterest(float& distance, Vec3 position);

private:
    bool NeedsRebuild() const;

    std::vector<Ref<PointOfInterest>> points_;
    bool found_ = false;
};

}  // namespace hoplark
