#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class SimpleCameraZone;

/// The lobby's camera: follows the avatar from behind along a fixed direction, pulls in before walls, takes the
/// set-up of the camera zone the avatar walks into, and frames a character while it talks.
class SimpleCamera : public DebugBehaviour {
public:
    Ref<Node> Target;
    Vec3 TargetOffset{0};
    float FollowSpeed = 2;  ///< per second, the weight with which the followed point chases the target
    float MinDistance = 2;  ///< behind the followed point
    float MaxDistance = 8;
    bool LookAt = true;
    bool Follow = true;
    bool IgnoreClipping = false;
    float ClipOffset = 0.1f;  ///< kept in front of a wall

    static void Describe(Schema<SimpleCamera>& type);

    void StartConversation(const Ref<Node>& conversationPos, bool instant);
    void StopConversation();
    void LookForZone();
    void StartTransition(const Ref<Node>& newSnapPos, bool newFollow, bool newLookAt, bool instant);
    void FinishTransition();
    /// The camera's distance that the walls allow along this ray.
    float CheckClipping(const Ray& ray) const;

    bool InConversation() const { return _conversation; }
    bool InTransition() const { return _transition; }
    float Offset() const { return _offset; }

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    Quat AlongDirection() const;

    Vec3 _direction = kForward;
    float _offset = 0;
    Vec3 _groundPos{0};
    Ref<Node> _snapPos;
    bool _transition = false;
    float _transitionTick = 0;
    bool _nextSnapFollow = true;
    bool _nextSnapLookAt = true;
    Vec3 _startPos{0};
    Quat _startRot{1, 0, 0, 0};
    Ref<Node> _conversationPos;
    bool _conversation = false;
    float _conversationTick = 0;
    std::vector<Ref<SimpleCameraZone>> zones;
    bool zonesFound_ = false;
    bool _defaultFollow = true;
    bool _defaultLookAt = true;
};

}  // namespace hoplark
