#pragma once

#include "core/objects/PlayerPresence.h"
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

/// Does what content has bound to it when the player walks in, and out again. With no `LeaveDelay` each of the
/// player's shapes calls as it goes in and out; with one the player calls once on arrival, and once on leaving when
/// no shape of it has been inside for that long, so that a walk along the edge does not call again and again.
class ExecuteEventOnTrigger : public Component {
public:
    Bindings<> events;
    Bindings<> onExitEvents;
    float LeaveDelay = 0;  ///< seconds

    static void Describe(Schema<ExecuteEventOnTrigger>& type);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnFrame() override;

private:
    void Act(PlayerPresence::Change change);

    PlayerPresence presence_;
};

/// Tells the state machine on its first child whether the player is near, once the player has been gone for
/// `LeaveDelay`.
class MessageTrigger : public Component {
public:
    float LeaveDelay = 0.4f;  ///< seconds

    static void Describe(Schema<MessageTrigger>& type);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnFrame() override;

private:
    void Tell(PlayerPresence::Change change);

    PlayerPresence presence_;
};

}  // namespace hoplark
