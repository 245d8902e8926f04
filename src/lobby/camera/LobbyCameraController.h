#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class Camera;
class PointOfInterest;
class PointOfInterestCollection;

/// A third-person camera rig for the avatar with two sets of settings, low and close, high and wide. It rises to the
/// high set when the avatar speeds up and comes down behind it when it slows or stands, then turns the rig to rest
/// behind the avatar. A point of interest in range takes the camera over. The rig's own node follows the avatar,
/// `Pivot` is its child at the current height, and `TheCamera` sits under the pivot on its backward axis.
class LobbyCameraController : public DebugBehaviour {
public:
    struct Timing {
        float Delay = 0;     ///< seconds after the speed state changes before the pivot moves
        float Duration = 1;  ///< seconds of the pivot's move; at least 0.1 is used

        static void Describe(Schema<Timing>& type);
    };

    struct RestOrientationSettings {
        float Delay = 0;           ///< seconds after the pivot starts moving
        float FadeInDuration = 0;  ///< seconds over which the rate comes in; 0 at once
        float FollowRate = 0;      ///< per second
        float OffsetAngle = 180;   ///< degrees about the vertical from the avatar's own rotation

        static void Describe(Schema<RestOrientationSettings>& type);
    };

    struct Settings {
        Timing TransitionTiming;
        RestOrientationSettings RestOrientation;
        float TargetAimYOffset = 1.8f;  ///< metres above the avatar's feet that the camera looks at
        float PivotHeight = 2;          ///< metres
        float FollowPositionRate = 0.8f;
        float FollowLookatRate = 0.6f;
        float FieldOfView = 45;    ///< degrees
        float CameraDistance = 6;  ///< metres behind the pivot
        /// The points that apply while the pivot is in this half; none means no point.
        Ref<hoplark::PointOfInterestCollection> PointOfInterestCollection;

        static Settings Low();
        static Settings High();
        static void Describe(Schema<Settings>& type);
    };

    enum class SpeedState { Same = 0, GoHigh = 1, GoLow = 2 };

    static constexpr float FollowPositionBaseMultiplier = 2;
    static constexpr float FollowLookatBaseMultiplier = 5;
    static constexpr float RestOrientationFollowBaseMultiplier = 2;
    static constexpr float LowHighTransitionRateBaseMultiplier = 5;
    static constexpr float SpeedDetectionTreshold = 0.0001f;  ///< metres per step
    static constexpr float TargetSpeedMeasurementRate = 1;
    static constexpr float PointsOfInterestFollowRateMultiplier = 3;
    /// Steps of slowing down, or of speeding up, after which the state switches.
    static constexpr int kStepsToSwitch = 10;

    Ref<Node> Target;
    Ref<Node> Pivot;
    Ref<Camera> TheCamera;
    float MinimumCameraHeight = 0.3f;  ///< metres
    float LowHighTransitionRate = 0.5f;
    float PointsOfInterestFollowRate = 0.5f;
    float PointOfInterestSwitchDuration = 1;  ///< seconds; 0 switches at once
    Settings TheLowSettings = Settings::Low();
    Settings TheHighSettings = Settings::High();

    static void Describe(Schema<LobbyCameraController>& type);

    Ref<PointOfInterest> ClosestPointOfInterest() const { return _closestPointOfInterest; }
    SpeedState TheSpeedState() const { return _theSpeedState; }
    float CurrentPivotHeight() const { return _currentPivotHeight; }

    void CalculateClosestPointOfInterestData();
    /// Runs the speed states, moves the pivot, and gives how far it stands from low (0) to high (1).
    float CalculateLowHighFactorAndSetPivotHeight();

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void UpdateSpeedState(float dt, float now);
    float RestRate(float blended, float now) const;
    void FollowPointOfInterest(PointOfInterest& point, float dt);
    void FollowTarget(float dt, float a);

    float _currentPivotHeight = 0;
    Vec3 _previousTargetPosition{0};
    float _targetSpeed = 0;
    SpeedState _theSpeedState = SpeedState::Same;
    int _speedUpCounter = 0;
    int _speedDownCounter = 0;
    float _lastGoingUpStartTime = 0;
    float _lastGoingDownStartTime = 0;
    float _lastLowRestOrientationStartTime = 0;
    float _lastHighRestOrientationStartTime = 0;
    float _lastGoingDownTime = 0;
    float _lastGoingHighTime = 0;
    Ref<PointOfInterest> _closestPointOfInterest;
    Ref<PointOfInterest> _lastClosestPointOfInterest;
    float _closestPointOfInterestSwitchLastTime = 0;
    bool _started = false;
};

}  // namespace hoplark
