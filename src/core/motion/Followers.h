#pragma once

#include "core/RunningGame.h"
#include "core/logging/DebugBehaviour.h"

// Behaviours that keep a node with, or turned to, something else.
namespace hoplark {

/// Keeps its node at an offset from a target, or moves it as the target moves.
class FollowTarget : public Component {
public:
    enum class eType { Default, FollowConstrain };

    Ref<Node> target;
    eType Type = eType::Default;
    Vec3 offset{0, 7.5f, 0};
    bool UseLerp = true;
    bool LocalPosition = false;  ///< copies the target's movement from where both started
    float FollowSpeed = 1;
    Vec3 LimitUp{0};  ///< of that movement, when constrained
    Vec3 LimitDown{0};

    static void Describe(Schema<FollowTarget>& type);

    void OnStart() override;
    void OnLateFrame() override;

private:
    void NoteTarget();

    Vec3 LocPos{0};
    Vec3 TargetPos{0};
    bool isReady = false;
};

/// Turns its node to a target, as a spectator's head follows the player.
class LookAt : public Component {
public:
    Ref<Node> Target;
    bool MakeTargetPlayer = false;
    Vec3 Offset{0};
    Vec3 AddRotation{0};
    float LerpSpeed = 2.5f;  ///< 0 turns at once
    bool OffsetConstrain = false;
    Vec3 LimitUp{0};  ///< how far the aim may stray from where it was at the start
    Vec3 LimitDown{0};

    static void Describe(Schema<LookAt>& type);

    void OnStart() override;
    void OnLateFrame() override;

private:
    std::optional<Vec3> lookLerp;
    RunningGameRef _miniGame;
    Vec3 TargetPos{0};
    bool isReady = false;
};

/// Pins a blob shadow to the ground, and shrinks it by how high it had been lifted.
class StickToGround : public DebugBehaviour {
public:
    float GroundHeight = 0.2f;
    float ScaleAtGround = 0.08f;
    float ScaleWithDistanceAboveGround = 30;  ///< 1 leaves the scale alone

    static void Describe(Schema<StickToGround>& type);

    void OnStart() override { startScale_ = Owner().LocalScale(); }
    void OnFrame() override;

private:
    Vec3 startScale_{1};
};

}  // namespace hoplark
