#pragma once

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// A camera rig that trails a target smoothly: it turns with the target's heading or its way of travel, holds its
/// turn while the target spins fast, and rolls gently with it. It can also bring its camera home from wherever a scene
/// has moved it, in a timed move, and then switch the protection from walls back on and show a list of objects.
///
/// The rig is the node it is on; the camera sits under a pivot under it, and its local pose at creation is its home.
class AutoCam : public Component {
public:
    enum class eUpdateType { Frame, PhysicsStep };

    Ref<Node> target;
    eUpdateType updateType = eUpdateType::Frame;
    Ref<Node> Cam;                  ///< the first camera below the rig when left empty
    Ref<Component> WallProtection;  ///< the component that keeps the camera in front of walls, if any
    float moveSpeed = 3;            ///< share of the way to the target a second
    float turnSpeed = 1;            ///< share of the turn a second
    float rollSpeed = 0.2f;         ///< 0 or less keeps world up
    bool followVelocity = false;    ///< face the way the target's body travels
    bool followTilt = true;
    float spinTurnLimit = 90;  ///< degrees a second of the target's spin at which the rig stops turning; 0 never
    float targetVelocityLowerLimit = 4;  ///< units a second below which the way of travel is not used
    float smoothTurnTime = 0.2f;         ///< seconds

    float lastFlatAngle = 0;  ///< degrees
    float currentTurnAmount = 0;
    float turnSpeedVelocityChange = 0;
    Vec3 rollUp = kUp;

    static void Describe(Schema<AutoCam>& type);

    Ref<Node> TheTarget() const { return target; }
    bool IsProtectCameraFromWallEnabled() const;
    void SetProtectCameraFromWallEnabled(bool enabled);
    bool IsTransitionRunning() const { return transitionRunning_; }

    /// One step of following, `deltaTime` in seconds.
    void FollowTarget(float deltaTime);
    /// Brings the camera home from where it is now over `transitionToAvatarModeDuration` seconds, then shows the
    /// objects.
    void StrobeInterpolateCameraLocations(float transitionToAvatarModeDuration,
                                          std::vector<Ref<Node>> sceneObjectsToEnableWhenDone = {});
    void InterpolateCameraPositions();

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    /// The camera exactly at its home pose.
    void ResetCamera();

    Vec3 homePosition_{0};
    Quat homeRotation_{1, 0, 0, 0};
    Vec3 startPos{0};
    Quat startRot{1, 0, 0, 0};
    bool transitionRunning_ = false;
    float transitionToAvatarModeDuration = 0;
    float startTime = 0;
    std::vector<Ref<Node>> sceneObjectsToEnableWhenDone;
};

}  // namespace hoplark
