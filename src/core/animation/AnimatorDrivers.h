#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

// Behaviours that feed the parameters of a state machine.
namespace hoplark {

class Animator;

/// Lets bindings set a parameter of this node's state machine, with the value that an event passes: name the parameter
/// first, then call a setter.
class AnimatorParameterSetter : public Component {
public:
    static void Describe(Schema<AnimatorParameterSetter>& type);

    void SetTargetParameter(std::string target) { _parameterName = std::move(target); }
    void AnimatorSetInt(int value);
    void AnimatorSetBool(bool value);
    void AnimatorSetFloat(float value);
    void AnimatorSetTrigger();
    /// Whether there is a state machine; logs an error if not.
    bool AnimatorCheck();

private:
    std::string _parameterName;
    Ref<Animator> animator_;
};

/// Writes a random number into a parameter at a fixed interval, so that a bystander varies what it does.
class RandomAnimatorInt : public DebugBehaviour {
public:
    std::string AnimatorIntParameterName = "Move";
    int MinValue = 0;
    int MaxValue = 2;        ///< included
    float TimeInterval = 1;  ///< seconds
    bool AvoidConsecutiveDuplicates = true;

    static void Describe(Schema<RandomAnimatorInt>& type);

    void OnFrame() override;

private:
    float _previousTime = 0;
    int _previousValue = -999999;
};

/// Tells a falling figure's state machine how high it is, and picks a new move whenever it is near the ground.
class Animate : public Component {
public:
    Ref<Animator> animator;
    float maxheight = 0;  ///< its height when it started

    static void Describe(Schema<Animate>& type);

    void OnStart() override;
    void OnFrame() override;
};

/// Sets a parameter to 1 when anything enters this node's trigger, and to 0 when anything leaves it.
class AnimateOnTrigger : public Component {
public:
    std::string AnimatorIntParameterName = "Move";

    static void Describe(Schema<AnimateOnTrigger>& type);

    void OnTriggerEnter(Collider&) override { Set(1); }
    void OnTriggerExit(Collider&) override { Set(0); }

private:
    void Set(int value);
};

}  // namespace hoplark
