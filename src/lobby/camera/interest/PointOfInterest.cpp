/*
 * Works out where the camera stands and turns for a point of interest, and which colours its
 * gizmos take. The pose getters share ValidUncoupled, so an index that fails it falls back to the
 * node's own transform. The colours follow Flags, which the search in PointOfInterestCollection
 * writes, so they show the state of the last search and not of this moment. The link to that
 * collection is looked up on first use through Collection().
 */
#include "lobby/camera/interest/PointOfInterest.h"

#include <limits>

#include "core/drawing/Gizmos.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/camera/interest/PointOfInterestCollection.h"

namespace hoplark {

void UnCoupledCamera::Describe(Schema<UnCoupledCamera>& type) {
    type.Field("Position", &UnCoupledCamera::Position).Field("Rotation", &UnCoupledCamera::Rotation);
}

// Flags and DistanceToTarget are not fields of the schema, because the collection's search fills
// them in at run time.
void PointOfInterest::Describe(Schema<PointOfInterest>& type) {
    type.Base<DebugBehaviour>()
        .Field("SingleCameraDistance", &PointOfInterest::SingleCameraDistance)
        .Field("DetectionRange", &PointOfInterest::DetectionRange)
        .Field("IsCameraUncoupledFromDetection", &PointOfInterest::IsCameraUncoupledFromDetection)
        .Field("UnCoupledCameras", &PointOfInterest::UnCoupledCameras);
}

void UnCoupledCamera::DrawGizmos(Color colour) const {
    constexpr float kSize = 0.5f;
    constexpr Color kFrame{1, 0.9215686f, 0.0156863f, 1};
    TransformExtensions::DrawWireframeCamera(Compose(Position, Rotation, Vec3(1)), kFrame, colour, kSize);
}

// With three cameras, 0 to 2 pass, while -1 and 3 fail. With the switch off every index fails,
// even when the list is filled. The size is cast to int so that a negative index is compared as a
// signed number.
bool PointOfInterest::ValidUncoupled(int index) const {
    return IsCameraUncoupledFromDetection && index >= 0 && index < static_cast<int>(UnCoupledCameras.size());
}

Vec3 PointOfInterest::GetCameraPivot(int index) const {
    return ValidUncoupled(index) ? UnCoupledCameras[index].Position : Owner().Position();
}

Quat PointOfInterest::GetCameraRotation(int index) const {
    return ValidUncoupled(index) ? UnCoupledCameras[index].Rotation : Owner().Rotation();
}

// Differs from GetCameraPivot only in the fallback: an unrotated point at the origin with a
// distance of 2 gives (0, 0, 2) here and (0, 0, 0) there.
Vec3 PointOfInterest::GetCameraHandlePosition(int index) const {
    if (ValidUncoupled(index)) return UnCoupledCameras[index].Position;
    return Owner().Position() + Owner().Rotation() * Vec3(0, 0, SingleCameraDistance);
}

// The result points into UnCoupledCameras, so it must not be kept across a change of that list.
// Squared distances order the poses just as real ones would, without a square root for each.
const UnCoupledCamera* PointOfInterest::GetClosestUncoupledCamera(Vec3 position) const {
    if (!IsCameraUncoupledFromDetection) return nullptr;
    const UnCoupledCamera* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const UnCoupledCamera& camera : UnCoupledCameras) {
        const Vec3 offset = camera.Position - position;
        const float squared = Dot(offset, offset);
        if (squared < best) {
            best = squared;
            closest = &camera;
        }
    }
    return closest;
}

Vec3 PointOfInterest::DetectionRangeHandlePosition() const {
    return Owner().Position() + Owner().Rotation() * Vec3(DetectionRange, 0, 0);
}

Color PointOfInterest::CameraColor() const {
    return IsInDetectionRange() ? InDetectionRangeColor : InactiveColor;
}

Color PointOfInterest::DetectionSphereColor() {
    if (IsInDetectionRange()) return SphereInDetectionRangeColor;
    const Ref<PointOfInterestCollection> collection = Collection();
    // The search marks at most one point of a collection as in range, so its other points end up
    // here.
    return collection && collection->ShowInfluenceSphereOnAll ? InactiveColor : GhostedInactiveColor;
}

Color PointOfInterest::LineOfSightColor() {
    const Ref<PointOfInterestCollection> collection = Collection();
    if (!collection)
        return IsClosestToTarget() ? PointOfInterestCollection::kClosestColor : PointOfInterestCollection::kColor;
    return IsClosestToTarget() ? collection->ClosestColor : collection->Color;
}

// The parent is asked once. A miss is remembered as well, so a collection added to the parent
// after the first call is not picked up.
Ref<PointOfInterestCollection> PointOfInterest::Collection() {
    if (!collectionLooked_) {
        collectionLooked_ = true;
        if (Ref<Node> parent = Owner().Parent()) collection_ = parent->Get<PointOfInterestCollection>();
    }
    return collection_;
}

Vec3 PointOfInterest::CollectionTargetPosition() {
    const Ref<PointOfInterestCollection> collection = Collection();
    return collection ? collection->TargetPosition() : Vec3(0);
}

}  // namespace hoplark
