#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

// Behaviours that tie other objects to what a state machine is doing.
namespace hoplark {

class Animator;

/// Switches an object on or off by the state that a watched machine is in.
class EnableAtAnimation : public Component {
public:
    Ref<Node> TargetObject;
    Ref<Animator> TraceAnimator;
    std::vector<std::string> EnableAtAnimations;
    std::vector<std::string> DisableAtAnimations;  ///< these win over the others
    int UpdateFrame = 5;                           ///< frames between two looks
    bool Force = false;

    static void Describe(Schema<EnableAtAnimation>& type);

    /// Switches the target now, and leaves it so for at least one more full wait.
    void ForceObject(bool Active);

    void OnStart() override { Start(Watch()); }

private:
    Routine Watch();
    void Look();
};

/// Holds a group of state machines back for a while, then starts them in the same frame.
class SyncAnimation : public Component {
public:
    float delay = 10;  ///< seconds
    std::vector<Ref<Animator>> animators;

    static void Describe(Schema<SyncAnimation>& type);

    void OnStart() override { Start(HoldBack()); }

private:
    Routine HoldBack();
    void EnableAll(bool enabled);
};

}  // namespace hoplark
