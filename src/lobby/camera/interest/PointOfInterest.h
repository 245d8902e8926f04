#pragma once

#include <cstdint>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace hoplark {

class PointOfInterestCollection;

/// What the last search of its collection found out about a point of interest.
enum class PointOfInterestFlags : uint8_t {
    None = 0,
    ClosestToTarget = 1,
    InDetectionRange = 2,
    PullingCamera = 4,
    ClosestAndInDetectionRange = 3,
    ClosestAndInDetectionRangeAndPullingCamera = 7,
};

constexpr PointOfInterestFlags operator|(PointOfInterestFlags a, PointOfInterestFlags b) {
    return static_cast<PointOfInterestFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr PointOfInterestFlags operator&(PointOfInterestFlags a, PointOfInterestFlags b) {
    return static_cast<PointOfInterestFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr PointOfInterestFlags operator~(PointOfInterestFlags a) {
    return static_cast<PointOfInterestFlags>(~static_cast<uint8_t>(a));
}

/// A camera pose of its own for a point of interest, placed apart from the point that the avatar walks up to.
struct UnCoupledCamera {
    Vec3 Position{0};  ///< in the world
    Quat Rotation = kNoRotation;

    static void Describe(Schema<UnCoupledCamera>& type);

    /// A wireframe camera at the pose, for whoever lays a hall out: a yellow frame with wires of `colour`.
    void DrawGizmos(Color colour) const;
};

/// A spot in a showroom or the lobby that takes the third-person camera over while the avatar is within its range: the
/// camera stands `SingleCameraDistance` along the point's forward axis and looks back at it, or stands at the nearest
/// of the point's own camera poses.
class PointOfInterest : public DebugBehaviour {
public:
    // The colours that show a hall's points of interest as gizmos.
    static constexpr Color InactiveColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color GhostedInactiveColor{0.4f, 0.4f, 0.4f, 0.2f};
    static constexpr Color EditedColor{0, 1, 0, 1};
    static constexpr Color SphereSelectedInDetectionRangeColor{1, 1, 1, 1};
    static constexpr Color InDetectionRangeColor{1, 0, 0, 1};
    static constexpr Color SphereInDetectionRangeColor{0, 1, 0, 1};

    float SingleCameraDistance = 2;  ///< metres along the point's forward axis
    float DetectionRange = 2;        ///< metres from the avatar
    bool IsCameraUncoupledFromDetection = false;
    std::vector<UnCoupledCamera> UnCoupledCameras;
    /// Set by the collection's search.
    PointOfInterestFlags Flags = PointOfInterestFlags::None;
    float DistanceToTarget = 0;

    static void Describe(Schema<PointOfInterest>& type);

    /// For a valid index into `UnCoupledCameras` of an uncoupled point, that pose; otherwise the point's own.
    Vec3 GetCameraPivot(int index) const;
    Quat GetCameraRotation(int index) const;
    Vec3 GetCameraHandlePosition(int index) const;
    /// The pose nearest to `position`, the first on a tie; none for a coupled point or an empty list.
    const UnCoupledCamera* GetClosestUncoupledCamera(Vec3 position) const;
    Vec3 DetectionRangeHandlePosition() const;

    /// The collection on the parent node, if any.
    Ref<PointOfInterestCollection> Collection();
    Vec3 CollectionTargetPosition();

    bool IsClosestToTarget() const { return Has(PointOfInterestFlags::ClosestToTarget); }
    bool IsInDetectionRange() const { return Has(PointOfInterestFlags::InDetectionRange); }

    /// Of the camera pose: red while the avatar is in range.
    Color CameraColor() const;
    /// Of the detection range, ghosted out of range unless the collection shows every point's reach.
    Color DetectionSphereColor();
    /// Of the line from the point to the avatar: the collection's closest colour for the closest point.
    Color LineOfSightColor();

private:
    bool ValidUncoupled(int index) const;
    bool Has(PointOfInterestFlags bit) const { return (Flags & bit) != PointOfInterestFlags::None; }

    Ref<PointOfInterestCollection> collection_;
    bool collectionLooked_ = false;
};

}  // namespace hoplark
