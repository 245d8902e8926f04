/*
 * Turns an angle into a turning speed and eases both speeds into the state machine.
 */
#include "core/animation/AnimatorSetup.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace hoplark {

void AnimatorSetup::Setup(float speed, float angle) {
    constexpr float kQuickestResponse = 0.01f;
    if (!_anim || !_hash) return;
    // The floor keeps the divisor above zero; an angle of 90 over 0.6 gives 150.
    const float angularSpeed = angle / std::max(kQuickestResponse, AngleResponseTime);
    _anim->SetFloat(_hash->speedFloat, speed, SpeedDampTime, Time::Delta());
    _anim->SetFloat(_hash->angularSpeedFloat, angularSpeed, AngularSpeedDampTime, Time::Delta());
}

}  // namespace hoplark
