/*
 * Turns events, timers, height and trigger contacts into parameter values of a state machine.
 * AnimatorParameterSetter and AnimateOnTrigger act when they are called, while RandomAnimatorInt
 * and Animate work from OnFrame. Apart from Animate, whose animator is a described field, they
 * look for the state machine on their own node.
 */
#include "core/animation/AnimatorDrivers.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {

void AnimatorParameterSetter::Describe(Schema<AnimatorParameterSetter>& type) {
    type.Field("_parameterName", &AnimatorParameterSetter::_parameterName)
        .Action("SetTargetParameter", &AnimatorParameterSetter::SetTargetParameter)
        .Action("AnimatorSetInt", &AnimatorParameterSetter::AnimatorSetInt)
        .Action("AnimatorSetBool", &AnimatorParameterSetter::AnimatorSetBool)
        .Action("AnimatorSetFloat", &AnimatorParameterSetter::AnimatorSetFloat)
        .Action("AnimatorSetTrigger", &AnimatorParameterSetter::AnimatorSetTrigger);
}

bool AnimatorParameterSetter::AnimatorCheck() {
    // A machine once found is kept. A failed search is repeated at the next call, so an Animator
    // added later is still picked up.
    if (!animator_) animator_ = Owner().Get<Animator>();
    if (!animator_) Log::Error("No Animator attached to the object, can't execute Animator");
    return static_cast<bool>(animator_);
}

void AnimatorParameterSetter::AnimatorSetInt(int value) {
    if (AnimatorCheck()) animator_->SetInteger(_parameterName, value);
}

void AnimatorParameterSetter::AnimatorSetBool(bool value) {
    if (AnimatorCheck()) animator_->SetBool(_parameterName, value);
}

void AnimatorParameterSetter::AnimatorSetFloat(float value) {
    if (AnimatorCheck()) animator_->SetFloat(_parameterName, value);
}

void AnimatorParameterSetter::AnimatorSetTrigger() {
    if (AnimatorCheck()) animator_->SetTrigger(_parameterName);
}

void RandomAnimatorInt::Describe(Schema<RandomAnimatorInt>& type) {
    type.Base<DebugBehaviour>()
        .Field("AnimatorIntParameterName", &RandomAnimatorInt::AnimatorIntParameterName)
        .Field("MinValue", &RandomAnimatorInt::MinValue)
        .Field("MaxValue", &RandomAnimatorInt::MaxValue)
        .Field("TimeInterval", &RandomAnimatorInt::TimeInterval)
        .Field("AvoidConsecutiveDuplicates", &RandomAnimatorInt::AvoidConsecutiveDuplicates);
}

void RandomAnimatorInt::OnFrame() {
    constexpr int kMostRedraws = 10;
    if (Time::Now() < _previousTime + TimeInterval) return;
    // The next interval counts from this frame, so a late frame delays the later writes instead of
    // causing a burst of them.
    _previousTime = Time::Now();

    // The upper bound of Range is excluded, hence the one added: 0 and 2 give 0, 1 or 2.
    int value = Dice().Range(MinValue, MaxValue + 1);
    // The limit ends the loop when MinValue equals MaxValue and every draw repeats. After ten
    // redraws the repeat is accepted.
    for (int redraws = 0; AvoidConsecutiveDuplicates && value == _previousValue && redraws < kMostRedraws; ++redraws) {
        value = Dice().Range(MinValue, MaxValue + 1);
    }
    DebugLog(fmt::format("Setting {} to {} on {}", AnimatorIntParameterName, value, Owner().Name()));
    Owner().Get<Animator>()->SetInteger(AnimatorIntParameterName, value);
    _previousValue = value;
}

void Animate::Describe(Schema<Animate>& type) {
    type.Field("animator", &Animate::animator);
}

void Animate::OnStart() {
    maxheight = Owner().Position().y;
}

void Animate::OnFrame() {
    constexpr float kNearGround = 0.05f;
    constexpr int kMoves = 4;
    const float height = Owner().Position().y;
    // A figure that started at height 0 reports 0, which avoids a division by zero. One that
    // started at 8 and is now at 2 reports 0.25.
    animator->SetFloat("Height", maxheight == 0 ? 0 : Clamp01(height / maxheight));
    // Drawn anew in each frame spent below the limit, from 0 to 3.
    if (height < kNearGround) animator->SetInteger("Move", Dice().Range(0, kMoves));
}

void AnimateOnTrigger::Describe(Schema<AnimateOnTrigger>& type) {
    type.Field("AnimatorIntParameterName", &AnimateOnTrigger::AnimatorIntParameterName);
}

void AnimateOnTrigger::Set(int value) {
    Owner().Get<Animator>()->SetInteger(AnimatorIntParameterName, value);
}

}  // namespace hoplark
