#pragma once

#include "engine/scene/Bindings.h"
#include "engine/scene/Component.h"

// Behaviours that turn contacts into state or actions.
namespace hoplark {

/// Knows whether anything, or anything with certain tags, touches its node.
class CollisionChecker : public Component {
public:
    std::vector<std::string> tagList;  ///< empty counts everything
    bool colliding = false;

    static void Describe(Schema<CollisionChecker>& type);

    Ref<Collider> thisCollider() const;
    /// Forgets all contacts, and switches the collider on or off.
    void Reset(bool isActivated);
    void Enter(const Ref<Node>& object);
    void Exit(const Ref<Node>& object);

    void OnEnable() override { Reset(true); }
    void OnDisable() override { Reset(false); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    std::vector<Ref<Node>> contacts_;
};

/// Does what content has bound to it when the player walks in, and out again.
class ExecuteEventOnTrigger : public Component {
public:
    Bindings<> events;
    Bindings<> onExitEvents;

    static void Describe(Schema<ExecuteEventOnTrigger>& type);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// Tells the state machine on its first child whether the player is near. A figure's swinging limbs graze the edge
/// as it walks past, so the player counts as gone only once no shape of it has been inside for `LeaveDelay`.
class MessageTrigger : public Component {
public:
    float LeaveDelay = 0.4f;  ///< seconds

    static void Describe(Schema<MessageTrigger>& type);

    void OnTriggerEnter(Collider& other) override { Tell(other, true); }
    void OnTriggerExit(Collider& other) override { Tell(other, false); }

private:
    void Tell(const Collider& other, bool near);

    void SetNear(bool near);

    int playerShapes_ = 0;  ///< of the player's colliders, those inside
    int leaves_ = 0;        ///< so that only the last departure's timed call counts
};

}  // namespace hoplark
