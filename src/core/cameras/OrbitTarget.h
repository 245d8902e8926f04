#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

/// Flies a camera from its resting point onto a circle round a target, circles ever faster in front of the walls, and
/// halts at a given heading. It only places the camera; something else must aim it.
class OrbitTarget : public DebugBehaviour {
public:
    enum class eAxis { X, Y, Z };

    struct OrbitSettings {
        eAxis Axis = eAxis::X;
        float StartAngle = 0;  ///< degrees
        float Range = 0;
        static void Describe(Schema<OrbitSettings>& type);
    };

    struct TargetSettings {
        Ref<Node> MainTarget;
        Vec3 PositionOffset{0};
        static void Describe(Schema<TargetSettings>& type);
    };

    struct StartSettings {
        bool hasStartTarget = false;
        Ref<Node> StartTarget;
        bool _isTargetReached = false;
        static void Describe(Schema<StartSettings>& type);
    };

    static constexpr float kNoLimit = -1;

    OrbitSettings Orbit;
    TargetSettings Target;
    StartSettings initStart;
    float Speed = 5;
    float Steps = 0.02f;            ///< speed gained each frame
    float MinLerpSpeed = 0.3f;      ///< share of the speed that is left when it reaches a halt heading
    float errorRangeOffset = 0.5f;  ///< how far every point is pulled towards the centre
    bool TraceCollision = false;
    std::string collisionLayerName = "Walls";
    float endStep = 0.5f;  ///< seconds before the end of a timed move at which it begins to creep
    std::vector<Ref<Component>> ActivateOthersWhenDone;
    bool isEnabled = false;

    static void Describe(Schema<OrbitTarget>& type);

    void ActivateCamera(float Duration);
    void DeActivateCamera();
    void Reset();
    void HaltOnEndPosition(float RelAngle, bool Immediate, float ImmediateTime);
    /// Eases most of the way to a heading, then creeps on until `Reset`.
    Routine GotoPoint(float TargetAngle, float inTime);
    Vec3 CalculateOrbitPostion() const;
    /// The share of the turn to the halt heading that is still to go.
    float GetRelativeEndAngle();

    void OnStart() override { _currentAngle = Orbit.StartAngle; }
    void OnLateFrame() override;

private:
    Vec3 Centre() const;
    Vec3 PointInFrontOfWalls(Vec3 offset) const;
    float OwnHeading() const;
    void EaseTo(Vec3 point);
    void EaseToHeading(float heading);
    void Rest();
    void FlyIn();
    void Circle();

    float _currentAngle = 0;
    float _setDuration = kNoLimit;
    float _intDuration = 0;
    float Lerp = 0;  ///< speed gained so far
    bool HaltAngle = false;
    float TargetAngle = 0;
    bool StartValue = false;
    float StartAngle = 0;  ///< the turn that was left when the halt heading was first measured
};

}  // namespace hoplark
