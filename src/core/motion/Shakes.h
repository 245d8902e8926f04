#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

// Behaviours that disturb a node, and ones that bring it back.
namespace hoplark {

/// Rattles its node about a rest pose, less and less.
class ShakeObject : public Component {
public:
    /// As an argument of `Shake`, stands for the matching field.
    static constexpr float kAsSet = -1;

    float ShakeTime = 1;  ///< seconds
    float ShakeAmmount = 0.7f;
    float SmoothFactor = 100;    ///< percent of the strength that is gone by the end
    float PositionFactor = 1;    ///< units at strength 1
    float RotationFactor = 150;  ///< degrees at strength 1
    bool DEBUGTEST = false;      ///< set it to get one shake
    bool Shaking = false;

    static void Describe(Schema<ShakeObject>& type);

    /// Takes the present pose as the one to come back to.
    void SetNewLocals(bool Position, bool Rotation);
    void Shake(float shakeAmmount, float shakeTime, float smoothFactor);

    void OnCreate() override { SetNewLocals(true, true); }
    void OnFrame() override;

private:
    Routine Rattle(float strength, float seconds, float fading);

    Running ShakeSequence;
    Vec3 intLocalPos{0};
    Vec3 intLocalRot{0};
};

/// Eases its node back to the rotation it started with, whatever has turned it.
class SoftBackToOriginalRotation : public Component {
public:
    float SpeedModifier = 0.5f;
    bool localRotation = true;

    static void Describe(Schema<SoftBackToOriginalRotation>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    Quat rotation_ = kNoRotation;
};

/// Eases its node back to where it started, along an arc round the world's origin.
class SoftBackToOriginalTransform : public Component {
public:
    float SpeedModifier = 0.5f;

    static void Describe(Schema<SoftBackToOriginalTransform>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    Vec3 position_{0};
    Quat rotation_ = kNoRotation;
};

/// Only marks a node as something soft.
class SoftBody : public Component {};

}  // namespace hoplark
