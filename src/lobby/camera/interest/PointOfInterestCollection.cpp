/*
 * Keeps the list of points below its node and searches it for the one nearest to a position.
 * GetClosestPointOfInterest fetches the list through PointsOfInterest, which rebuilds it first
 * when NeedsRebuild says so, and then leaves its findings in the points' own Flags and
 * DistanceToTarget. The points read those for their gizmo colours.
 */
#include "lobby/camera/interest/PointOfInterestCollection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/camera/interest/PointOfInterest.h"

namespace hoplark {

void PointOfInterestCollection::Describe(Schema<PointOfInterestCollection>& type) {
    type.Base<DebugBehaviour>()
        .Field("Color", &PointOfInterestCollection::Color)
        .Field("ClosestColor", &PointOfInterestCollection::ClosestColor)
        .Field("ShowInfluenceSphereOnAll", &PointOfInterestCollection::ShowInfluenceSphereOnAll);
}

// The list is kept only while it holds one live point per child: with five children but four
// points found, each call searches again. A child swapped for another leaves the number equal, so
// the dead reference is what gives it away.
bool PointOfInterestCollection::NeedsRebuild() const {
    if (!found_ || static_cast<int>(points_.size()) != Owner().ChildCount()) return true;
    return std::ranges::any_of(points_, [](const Ref<PointOfInterest>& point) { return !point; });
}

const std::vector<Ref<PointOfInterest>>& PointOfInterestCollection::PointsOfInterest() {
    if (NeedsRebuild()) {
        found_ = true;
        points_ = Owner().FindAll<PointOfInterest>();
    }
    return points_;
}

Vec3 PointOfInterestCollection::TargetPosition() const {
    return TargetCallback ? TargetCallback() : Vec3(0);
}

Ref<PointOfInterest> PointOfInterestCollection::GetClosestPointOfInterest(float& distance, Vec3 position) {
    constexpr PointOfInterestFlags kSearched =
        PointOfInterestFlags::ClosestToTarget | PointOfInterestFlags::InDetectionRange;
    Ref<PointOfInterest> closest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<PointOfInterest>& point : PointsOfInterest()) {
        // Every point loses its old marks, or the previous winner would still count as closest.
        // PullingCamera is not the search's to clear: 7 becomes 4.
        point->Flags = point->Flags & ~kSearched;
        const Vec3 offset = point->Owner().Position() - position;
        const float squared = Dot(offset, offset);
        if (squared < best) {
            best = squared;
            closest = point;
        }
    }
    // The root is taken once, for the winner: an offset of (3, 0, 4) gives 25 and so 5, which is
    // out of range for a DetectionRange of exactly 5. The points that lose keep their older
    // DistanceToTarget.
    distance = closest ? std::sqrt(best) : std::numeric_limits<float>::max();
    if (closest) {
        closest->Flags = closest->Flags | PointOfInterestFlags::ClosestToTarget;
        closest->DistanceToTarget = distance;
        if (distance < closest->DetectionRange)
            closest->Flags = closest->Flags | PointOfInterestFlags::InDetectionRange;
    }
    return closest;
}

}  // namespace hoplark
